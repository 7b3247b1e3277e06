#ifndef TX_SUITE_COREKIT1_PROCESS_CONTROL_H_
#define TX_SUITE_COREKIT1_PROCESS_CONTROL_H_

#include <cstdint>

#include "base/shared_state.h"

namespace tx {

// Process-wide run state shared by every component: the current tool, the
// stop level and the host's yield callback. The engine runs on the host's
// thread only, so none of this is guarded. One copy serves the whole process
// (see base/shared_state.h).

// A host callback: the function receives the context pointer first. A null
// function is never called.
struct YieldCallback {
  void (*fn)(void* context) = nullptr;
  void* context = nullptr;
};

TX_SHARED_STATE void SetYieldCallback(YieldCallback callback);
TX_SHARED_STATE YieldCallback GetYieldCallback();
// Lets the host process its events: calls the yield callback when one is set.
TX_SHARED_STATE void ProcessMessages();

// 0 run; 1 to 3 increasingly firm requests to stop.
TX_SHARED_STATE std::uint8_t StopLevel();
TX_SHARED_STATE void SetStopLevel(std::uint8_t level);

TX_SHARED_STATE std::uint8_t CurrentTool();
TX_SHARED_STATE void SetCurrentTool(std::uint8_t tool);

// Whether the linguistic list of each kind (0 lemma, 1 match, 2 stop,
// 3 relation words) is loaded.
inline constexpr int kLinguisticListKinds = 4;
TX_SHARED_STATE bool LinguisticListLoaded(int kind);
TX_SHARED_STATE void SetLinguisticListLoaded(int kind, bool loaded);

// How far the text being read has been read: bytes up to the end of the
// chunk in hand, of the text's size in bytes. The text reader sets it at each
// chunk, so that a host can show progress inside a long text.
struct TextPosition {
  std::int64_t done = 0;
  std::int64_t size = 0;
};
TX_SHARED_STATE void SetTextPosition(TextPosition position);
TX_SHARED_STATE TextPosition CurrentTextPosition();

// Back to the state at load: tool 0, stop level 0, no callback, no lists.
TX_SHARED_STATE void ResetProcessControl();

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_PROCESS_CONTROL_H_
