/*
 * Holds one process-wide record of the host's message callback, its context and the library's own
 * handle, and hands shell notices to that callback in place of posted window messages. Both the
 * callback and the own handle must be set before a notice sends anything.
 */
#include "api/shell_messages.h"

#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

struct ShellState {
  ShellMessageFn fn = nullptr;
  void* context = nullptr;
  std::intptr_t own_handle = 0;
};

ShellState& State() {
  static ShellState state;
  return state;
}

}  // namespace

void SetShellMessageCallback(ShellMessageFn fn, void* context) {
  State().fn = fn;
  State().context = context;
}

void SetOwnWindowHandle(std::intptr_t handle) { State().own_handle = handle; }
std::intptr_t OwnWindowHandle() { return State().own_handle; }

void NotifyShellTextsSaved(std::uint16_t code) {
  const ShellState& state = State();
  const std::intptr_t shell = Settings().GetShellWnd();
  if (state.own_handle == 0 || shell == 0 || shell == state.own_handle || state.fn == nullptr)
    return;
  const std::uintptr_t tool = CurrentTool();
  state.fn(state.context, kShellToolMessage, tool, state.own_handle);
  state.fn(state.context, kShellCodeMessage, code | (tool << 16), state.own_handle);
}

}  // namespace tx
