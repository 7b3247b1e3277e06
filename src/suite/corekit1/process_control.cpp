/*
 * Keeps the process-wide run state in one function-local static record that every getter and
 * setter reaches through State(), so the record is built on first use and lives until the process
 * ends. ResetProcessControl replaces the whole record with a default one.
 */
#include "suite/corekit1/process_control.h"

#include <array>

namespace tx {
namespace {

struct ProcessState {
  YieldCallback yield;
  std::uint8_t stop_level = 0;
  std::uint8_t current_tool = 0;
  std::array<bool, kLinguisticListKinds> loaded{};
  TextPosition text_position;
};

ProcessState& State() {
  static ProcessState state;
  return state;
}

}  // namespace

void SetYieldCallback(YieldCallback callback) { State().yield = callback; }
YieldCallback GetYieldCallback() { return State().yield; }

void ProcessMessages() {
  // Copied first, so a callback that replaces the yield callback while it runs does not alter the
  // call in progress.
  const YieldCallback cb = State().yield;
  if (cb.fn != nullptr) cb.fn(cb.context);
}

std::uint8_t StopLevel() { return State().stop_level; }
void SetStopLevel(std::uint8_t level) { State().stop_level = level; }

std::uint8_t CurrentTool() { return State().current_tool; }
void SetCurrentTool(std::uint8_t tool) { State().current_tool = tool; }

// Kinds outside 0 to 3 read as not loaded, and the setter ignores them.
bool LinguisticListLoaded(int kind) {
  return kind >= 0 && kind < kLinguisticListKinds && State().loaded[static_cast<std::size_t>(kind)];
}
void SetLinguisticListLoaded(int kind, bool loaded) {
  if (kind >= 0 && kind < kLinguisticListKinds)
    State().loaded[static_cast<std::size_t>(kind)] = loaded;
}

void SetTextPosition(TextPosition position) { State().text_position = position; }
TextPosition CurrentTextPosition() { return State().text_position; }

void ResetProcessControl() { State() = ProcessState{}; }

}  // namespace tx
