#ifndef TX_API_SHELL_MESSAGES_H_
#define TX_API_SHELL_MESSAGES_H_

#include <cstdint>

namespace tx {

// Messages to the suite's shell window. Linux has no window messages: the
// host installs a message callback and receives what would have been posted,
// with the same message number, wParam and lParam.

// The private window-message base and the two messages sent per notice.
inline constexpr std::uint32_t kWmUser = 1024;
inline constexpr std::uint32_t kShellToolMessage = kWmUser + 228;  // 1252
inline constexpr std::uint32_t kShellCodeMessage = kWmUser + 1;    // 1025
// The code sent after a computation saved its chosen texts.
inline constexpr std::uint16_t kTextsSavedCode = 561;

using ShellMessageFn = void (*)(void* context, std::uint32_t message, std::uintptr_t wparam,
                                std::intptr_t lparam);

void SetShellMessageCallback(ShellMessageFn fn, void* context);
// The library's own window handle: 1 once set-up has run, 0 before.
void SetOwnWindowHandle(std::intptr_t handle);
std::intptr_t OwnWindowHandle();

// Tells the shell window about an event: only when the library's own handle
// is non-zero and the settings store's shell window is non-zero and differs
// from it, sends message 1252 (wParam = current tool, lParam = own handle),
// then 1025 (wParam = code in bits 0-15 and the current tool in bits 16-23,
// lParam = own handle).
void NotifyShellTextsSaved(std::uint16_t code);

}  // namespace tx

#endif  // TX_API_SHELL_MESSAGES_H_
