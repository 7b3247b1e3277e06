/*
 * Shows message boxes by handing each one to the host, either through the installed box callback
 * or through the plain dialog layer. The host hooks sit in one mutex-guarded settings record, and
 * each box works from a copy of it. For each box ShowBox picks a real default button, builds a
 * request and asks the host. Boxes with an owner also pass through a TWrapper, which may suppress
 * the box and which decides the time-out from the measured call time. The host's answer is then
 * checked against the box's buttons, and a ticked check box is saved with the final answer.
 */
#include "corekit2/message_box.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>

#include "base/log.h"
#include "base/utf16.h"
#include "corekit2/message_dialogs.h"
#include "corekit2/message_texts.h"
#include "corekit2/message_wrapper.h"

namespace tx {
namespace {

// The host hooks. Setters change them under SettingsMutex, and boxes read only a copy.
struct BoxSettings {
  MessageBoxCallback callback = nullptr;
  void* callback_context = nullptr;
  std::int64_t (*now_ms)(void* context) = nullptr;
  void* clock_context = nullptr;
  std::function<std::u16string()> folder_source;
};

// Function-local statics exist from the first call, so a setter run during static initialisation
// still finds a valid mutex and record.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

BoxSettings& SettingsRef() {
  static BoxSettings settings;
  return settings;
}

// Returns a copy, so the lock is released before the host runs. A callback that calls a setter
// therefore cannot deadlock on the non-recursive mutex, and a box keeps one consistent set of
// hooks.
BoxSettings SettingsSnapshot() {
  const std::lock_guard<std::mutex> lock(SettingsMutex());
  return SettingsRef();
}

// Atomic because ShowBox writes it and CurrentHelpContext reads it from any thread.
std::atomic<std::int32_t> gCurrentHelpContext{0};

// Milliseconds from the host's clock when one is installed, else from the steady clock. Only
// differences between two readings are used.
std::int64_t Now(const BoxSettings& settings) {
  if (settings.now_ms != nullptr) return settings.now_ms(settings.clock_context);
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The default button a box really has, and what it answers.
struct DefaultChoice {
  MsgDlgButton button = MsgDlgButton::kCancel;
  bool present = false;  // false: the box has no button to press (answers Cancel)
  MsgDlgAnswer answer = MsgDlgAnswer::kCancel;
  MsgDlgAnswer suppressed_answer = MsgDlgAnswer::kCancel;
};

// Example: with buttons Yes and No and wanted OK, the loop takes the first non-Help button in
// ordinal order. With only Help, or no buttons, present stays false and both answers stay Cancel.
DefaultChoice ChooseDefault(MsgDlgButtons buttons, MsgDlgButton wanted) {
  DefaultChoice choice;
  if (HasButton(buttons, wanted)) {
    choice.button = wanted;
    choice.present = true;
  } else {
    for (std::int32_t i = 0; i < kMsgDlgButtonCount && !choice.present; ++i) {
      const auto button = static_cast<MsgDlgButton>(i);
      if (button != MsgDlgButton::kHelp && HasButton(buttons, button)) {
        choice.button = button;
        choice.present = true;
      }
    }
  }
  if (choice.present) {
    choice.answer = AnswerOfButton(choice.button);
    choice.suppressed_answer = SuppressedAnswerOfButton(choice.button);
  }
  return choice;
}

// The host's answer when one of the box's buttons gives it, else the default.
MsgDlgAnswer CheckedAnswer(MsgDlgAnswer answer, MsgDlgButtons buttons,
                           const DefaultChoice& choice) {
  // Accepts the host's answer only if it is the default's answer or the answer of a non-Help
  // button on the box. For a Yes/No box, an answer of OK becomes the default answer.
  if (answer == choice.answer) return answer;
  for (std::int32_t i = 0; i < kMsgDlgButtonCount; ++i) {
    const auto button = static_cast<MsgDlgButton>(i);
    if (button != MsgDlgButton::kHelp && HasButton(buttons, button) &&
        AnswerOfButton(button) == answer)
      return answer;
  }
  return choice.answer;
}

// The final return covers values outside the four named kinds.
DialogKind PlainDialogKind(MsgDlgKind kind) {
  switch (kind) {
    case MsgDlgKind::kWarning:
      return DialogKind::kWarning;
    case MsgDlgKind::kError:
      return DialogKind::kError;
    case MsgDlgKind::kInformation:
      return DialogKind::kInformation;
    case MsgDlgKind::kConfirmation:
      return DialogKind::kConfirmation;
  }
  return DialogKind::kInformation;
}

// Hands the box to the host: its box callback, else the plain dialog layer
// (which logs the box itself).
TMessageBoxReply AskHost(const BoxSettings& settings, const TMessageBoxRequest& request) {
  // Starts from the default answer, so a callback that leaves reply untouched answers the default
  // button.
  TMessageBoxReply reply;
  reply.answer = request.default_answer;
  if (settings.callback != nullptr) {
    // Logged here only on the callback path; the plain dialog layer logs the box itself.
    Log("dialog: " + ToUtf8(request.caption) + ": " + ToUtf8(request.text));
    settings.callback(settings.callback_context, request, reply);
    return reply;
  }
  // The answer enums are converted by their integer value in both directions.
  const DialogAnswer answer = ShowMessageDialog(
      PlainDialogKind(request.kind), request.text, request.caption,
      static_cast<DialogAnswer>(static_cast<std::int32_t>(request.default_answer)));
  reply.answer = static_cast<MsgDlgAnswer>(static_cast<std::int32_t>(answer));
  return reply;
}

MsgDlgAnswer ShowBox(TOwnerForm owner, bool& timed_out, std::u16string_view msg,
                     const std::u16string_view* caption, MsgDlgKind kind, MsgDlgButtons buttons,
                     std::int32_t help_ctx, THelpProc help_proc, MsgDlgButton default_button,
                     std::int32_t timeout_seconds, bool with_dont_show) {
  // Drops unknown button bits before the default is chosen, so they can neither be picked nor
  // match an answer.
  buttons &= kAllMsgDlgButtons;
  const DefaultChoice choice = ChooseDefault(buttons, default_button);
  // Stored before the host is asked, so CurrentHelpContext reports this box while it is open.
  gCurrentHelpContext.store(help_ctx);
  const BoxSettings settings = SettingsSnapshot();
  // The request points into text and title, which live until ShowBox returns.
  const std::u16string text(msg);
  // A caption, when given (and not empty), replaces the kind's title; a plain
  // box always has the kind's title.
  const std::u16string title(
      caption != nullptr && !caption->empty() && owner != 0 ? *caption : MsgDlgKindTitle(kind));

  TMessageBoxRequest request;
  request.owner = owner;
  request.kind = kind;
  request.text = text.c_str();
  request.caption = title.c_str();
  request.buttons = buttons;
  request.default_button = choice.button;
  request.default_answer = choice.answer;
  request.help_context = help_ctx;

  if (owner == 0) {
    // A plain box: no check box, no time-out, timed_out untouched.
    const TMessageBoxReply reply = AskHost(settings, request);
    return CheckedAnswer(reply.answer, buttons, choice);
  }

  // The folder source is asked only when the check box is wanted. An empty folder means nothing is
  // suppressed or saved.
  const std::u16string folder =
      with_dont_show && settings.folder_source ? settings.folder_source() : std::u16string();
  TWrapper wrapper(with_dont_show, timeout_seconds, text, folder);
  // A stored choice skips the host and answers the default's suppressed answer, e.g. Yes to all
  // gives Yes.
  if (wrapper.QuitReason() == TQuitReason::q_already_saved) {
    Log("dialog not shown again: " + ToUtf8(title) + ": " + ToUtf8(text));
    timed_out = false;
    return choice.suppressed_answer;
  }

  request.help_proc = help_proc;
  request.timeout_seconds = wrapper.TimeoutSeconds();
  request.with_dont_show = with_dont_show;
  request.dont_show_text = TXNeverShowThisAgain.data();

  // The whole host call is timed, including a callback that blocks until the user answers.
  const std::int64_t start = Now(settings);
  const TMessageBoxReply reply = AskHost(settings, request);
  const std::int64_t elapsed_ms = Now(settings) - start;
  if (reply.timed_out) wrapper.CloseTimedOut();
  // Whole seconds, truncated: 2999 ms counts as 2. The wrapper then decides whether the time-out
  // was reached.
  wrapper.Elapse(elapsed_ms / 1000);

  timed_out = wrapper.QuitReason() == TQuitReason::q_timed_out;
  // A timed-out box answers the default button, whatever the host replied.
  const MsgDlgAnswer answer =
      timed_out ? choice.answer : CheckedAnswer(reply.answer, buttons, choice);
  if (with_dont_show && reply.dont_show_ticked)
    wrapper.SaveDontShow(static_cast<std::int32_t>(answer));
  return answer;
}

}  // namespace

void SetMessageBoxCallback(MessageBoxCallback callback, void* context) {
  const std::lock_guard<std::mutex> lock(SettingsMutex());
  SettingsRef().callback = callback;
  // The context is cleared with the callback, so a stale context is never kept.
  SettingsRef().callback_context = callback == nullptr ? nullptr : context;
}

void SetMessageBoxClock(std::int64_t (*now_ms)(void* context), void* context) {
  const std::lock_guard<std::mutex> lock(SettingsMutex());
  SettingsRef().now_ms = now_ms;
  SettingsRef().clock_context = now_ms == nullptr ? nullptr : context;
}

void SetDontTellMeAgainFolderSource(std::function<std::u16string()> source) {
  const std::lock_guard<std::mutex> lock(SettingsMutex());
  SettingsRef().folder_source = std::move(source);
}

std::int32_t CurrentHelpContext() { return gCurrentHelpContext.load(); }

std::u16string_view MsgDlgKindTitle(MsgDlgKind kind) {
  switch (kind) {
    case MsgDlgKind::kWarning:
      return TXMsgDlgWarning;
    case MsgDlgKind::kError:
      return TXMsgDlgError;
    case MsgDlgKind::kInformation:
      return TXMsgDlgInformation;
    case MsgDlgKind::kConfirmation:
      return TXMsgDlgConfirm;
  }
  return TXMsgDlgInformation;
}

// Retry is returned even when the box lacks it; ChooseDefault then replaces it with a button the
// box has.
MsgDlgButton DefaultButtonFor(MsgDlgButtons buttons) {
  if (HasButton(buttons, MsgDlgButton::kOk)) return MsgDlgButton::kOk;
  if (HasButton(buttons, MsgDlgButton::kYes)) return MsgDlgButton::kYes;
  return MsgDlgButton::kRetry;
}

// The four overloads differ only in a null or given caption and in a computed or given default
// button.
MsgDlgAnswer FormCentredMessageDlg(TOwnerForm owner, bool& timed_out, std::u16string_view msg,
                                   MsgDlgKind kind, MsgDlgButtons buttons, std::int32_t help_ctx,
                                   THelpProc help_proc, std::int32_t timeout_seconds,
                                   bool with_dont_show) {
  return ShowBox(owner, timed_out, msg, nullptr, kind, buttons, help_ctx, help_proc,
                 DefaultButtonFor(buttons), timeout_seconds, with_dont_show);
}

MsgDlgAnswer FormCentredMessageDlg(TOwnerForm owner, bool& timed_out, std::u16string_view msg,
                                   std::u16string_view caption, MsgDlgKind kind,
                                   MsgDlgButtons buttons, std::int32_t help_ctx,
                                   THelpProc help_proc, std::int32_t timeout_seconds,
                                   bool with_dont_show) {
  return ShowBox(owner, timed_out, msg, &caption, kind, buttons, help_ctx, help_proc,
                 DefaultButtonFor(buttons), timeout_seconds, with_dont_show);
}

MsgDlgAnswer FormCentredMessageDlg(TOwnerForm owner, bool& timed_out, std::u16string_view msg,
                                   MsgDlgKind kind, MsgDlgButtons buttons, std::int32_t help_ctx,
                                   THelpProc help_proc, MsgDlgButton default_button,
                                   std::int32_t timeout_seconds, bool with_dont_show) {
  return ShowBox(owner, timed_out, msg, nullptr, kind, buttons, help_ctx, help_proc, default_button,
                 timeout_seconds, with_dont_show);
}

MsgDlgAnswer FormCentredMessageDlg(TOwnerForm owner, bool& timed_out, std::u16string_view msg,
                                   std::u16string_view caption, MsgDlgKind kind,
                                   MsgDlgButtons buttons, std::int32_t help_ctx,
                                   THelpProc help_proc, MsgDlgButton default_button,
                                   std::int32_t timeout_seconds, bool with_dont_show) {
  return ShowBox(owner, timed_out, msg, &caption, kind, buttons, help_ctx, help_proc,
                 default_button, timeout_seconds, with_dont_show);
}

}  // namespace tx
