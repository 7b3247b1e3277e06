/*
 * Sends every message box of the engine through one host callback kept in a function-local static.
 * SetDialogCallback replaces the callback and its context together. ShowMessageDialog logs the
 * message, then either asks that callback or returns the default answer.
 */
#include "corekit2/message_dialogs.h"

#include <string>

#include "base/log.h"
#include "base/utf16.h"

namespace tx {
namespace {

struct DialogState {
  DialogCallback callback = nullptr;
  void* context = nullptr;
};

DialogState& State() {
  static DialogState state;
  return state;
}

}  // namespace

void SetDialogCallback(DialogCallback callback, void* context) {
  State() = DialogState{callback, context};
}

DialogAnswer ShowMessageDialog(DialogKind kind, std::u16string_view text,
                               std::u16string_view caption, DialogAnswer default_answer) {
  Log("dialog: " + ToUtf8(caption) + ": " + ToUtf8(text));
  // The state is copied, so a callback that calls SetDialogCallback does not change the one used
  // for this call.
  const DialogState state = State();
  if (state.callback == nullptr) return default_answer;
  // The callback takes null-terminated pointers, and a string_view need not end in one, so both
  // texts are copied into owned strings first.
  const std::u16string text_z(text);
  const std::u16string caption_z(caption);
  const std::int32_t answer =
      state.callback(state.context, static_cast<std::int32_t>(kind), text_z.c_str(),
                     caption_z.c_str(), static_cast<std::int32_t>(default_answer));
  // Only 1, 2, 6 and 7 pass through; a callback that returns 0, 3 or 14 gets default_answer.
  switch (static_cast<DialogAnswer>(answer)) {
    case DialogAnswer::kOk:
    case DialogAnswer::kCancel:
    case DialogAnswer::kYes:
    case DialogAnswer::kNo:
      return static_cast<DialogAnswer>(answer);
  }
  return default_answer;
}

}  // namespace tx
