#ifndef TX_API_RUN_GUARD_H_
#define TX_API_RUN_GUARD_H_

#include <utility>

#include "base/guarded.h"
#include "base/log.h"

namespace tx {

// While a computation runs, the host's yield callback may call back into
// the library. The exports that would free or replace what the run uses
// (results, chosen texts, search words, settings, the current tool) or that
// would start another computation refuse then: they fail at once with their
// failure value and log why, so nothing is freed from under the run.

// Marks a computation as running for its lifetime.
class TRunInProgress {
 public:
  TRunInProgress();
  ~TRunInProgress();
  TRunInProgress(const TRunInProgress&) = delete;
  TRunInProgress& operator=(const TRunInProgress&) = delete;

 private:
  bool fOuter;
};

bool RunInProgress() noexcept;

// The reason logged for a refused export.
inline constexpr const char* kRefusedDuringRun =
    "refused: a computation is running (called from the yield callback)";

// Guarded and GuardedVoid for the exports that must not run during a
// computation.
template <typename R, typename Body>
R GuardedOutsideRun(const char* export_name, R failure, Body&& body) noexcept {
  if (RunInProgress()) {
    LogExportFailure(export_name, kRefusedDuringRun);
    return failure;
  }
  return Guarded(export_name, failure, std::forward<Body>(body));
}

template <typename Body>
void GuardedVoidOutsideRun(const char* export_name, Body&& body) noexcept {
  if (RunInProgress()) {
    LogExportFailure(export_name, kRefusedDuringRun);
    return;
  }
  GuardedVoid(export_name, std::forward<Body>(body));
}

}  // namespace tx

#endif  // TX_API_RUN_GUARD_H_
