#ifndef TX_COREKIT2_MESSAGE_BOX_H_
#define TX_COREKIT2_MESSAGE_BOX_H_

// Centred message boxes: the boxes every message routine of the suite shows
// (message_routines.h), with buttons, a default button, a help topic, an
// optional "never show this again" check box and an optional time-out.
//
// The library draws nothing. A box is handed to the host in one of two ways:
//   1. A message-box callback (SetMessageBoxCallback) gets the whole box
//      (TMessageBoxRequest) and fills in the reply: the answer, whether its
//      own timer closed the box, whether the check box was ticked.
//   2. Without one, the box goes to the plain dialog layer
//      (message_dialogs.h: ShowMessageDialog), which logs it and lets the
//      simple dialog callback answer; with no callback at all, the default
//      button answers at once and nothing blocks.
// Either way the message is logged.
//
// Time-out: the host is told the box's TimeoutSeconds. It may close the box
// itself when that time has passed and say so (reply.timed_out). Besides,
// the library times the host's call with its clock (SetMessageBoxClock; a
// steady clock unless replaced): a host that took TimeoutSeconds or more has
// answered a box that had already closed, so the box counts as timed out
// whatever the host answered. A timed-out box answers its default button
// and sets the caller's TimedOut. Without a callback the default button
// answers at once and TimedOut stays false.
//
// Threads: the settings here are read under a lock; callbacks run on the
// caller's thread and must cope with calls from several threads.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "corekit2/corekit2_api.h"
#include "corekit2/message_box_types.h"

namespace tx {

// The host window a box is centred on; 0 is none.
using TOwnerForm = std::intptr_t;

// What the Help button runs: fn(context, help_context). Empty: the host
// shows the help topic itself.
struct THelpProc {
  void (*fn)(void* context, std::int32_t help_context) = nullptr;
  void* context = nullptr;
};

// One box, as the host sees it. The texts are zero-terminated and valid only
// during the call.
struct TMessageBoxRequest {
  TOwnerForm owner = 0;  // 0: a plain box, no check box and no time-out
  MsgDlgKind kind = MsgDlgKind::kInformation;
  const char16_t* text = u"";
  const char16_t* caption = u"";  // the title: the given caption, else the kind's title
  MsgDlgButtons buttons = 0;
  MsgDlgButton default_button = MsgDlgButton::kOk;
  MsgDlgAnswer default_answer = MsgDlgAnswer::kOk;  // what the default button answers
  std::int32_t help_context = 0;                    // 0: no help topic
  THelpProc help_proc;                   // to run when the user presses Help (the box stays open)
  std::int32_t timeout_seconds = 0;      // 0: no time-out
  bool with_dont_show = false;           // carries the check box
  const char16_t* dont_show_text = u"";  // the check box's text
};

// The host's reply. Filled with the default answer, false and false before
// the call.
struct TMessageBoxReply {
  // The answer of the button pressed. One that is not the answer of one of
  // the box's buttons (Help excepted: it does not close a box) counts as
  // the default answer.
  MsgDlgAnswer answer = MsgDlgAnswer::kOk;
  bool timed_out = false;         // the host closed the box at its time-out
  bool dont_show_ticked = false;  // the check box was ticked when it closed
};

// The host's box shower; context comes first. It may throw: the exception
// reaches the caller of the message routine.
using MessageBoxCallback = void (*)(void* context, const TMessageBoxRequest& request,
                                    TMessageBoxReply& reply);

// Installs (or, with null, removes) the host's box shower.
TX_COREKIT2_API void SetMessageBoxCallback(MessageBoxCallback callback, void* context);

// Replaces the clock that times the host's answer: now_ms(context) gives a
// time in milliseconds that never goes back. Null restores the steady clock.
TX_COREKIT2_API void SetMessageBoxClock(std::int64_t (*now_ms)(void* context), void* context);

// Where the user's read/write folder comes from (the settings' user folder),
// asked each time a box with the check box is shown. Unset, or giving "":
// no message is ever suppressed and no store file is written.
TX_COREKIT2_API void SetDontTellMeAgainFolderSource(std::function<std::u16string()> source);

// The help topic of the box shown last (0 before any).
TX_COREKIT2_API std::int32_t CurrentHelpContext();

// The kind's standard title ("Warning", "Error", "Information", "Confirm").
TX_COREKIT2_API std::u16string_view MsgDlgKindTitle(MsgDlgKind kind);

// The default button of a box that names none: OK when OK is among the
// buttons, else Yes when Yes is, else Retry.
TX_COREKIT2_API MsgDlgButton DefaultButtonFor(MsgDlgButtons buttons);

// Shows a box centred on owner and returns its answer.
//
// Without an owner (0) the box is a plain one: no caption of its own, no
// check box, no time-out, and timed_out is left as it is.
//
// With an owner: with with_dont_show and a store file present for msg
// (message_wrapper.h) the box is not shown; it answers its default button
// (Yes, All and Yes to all give Yes; No and No to all give No; the others
// their own answer) and timed_out := false. Otherwise the box is shown;
// timed_out := whether it closed by its time-out (then its answer is the
// default button's). When the check box was ticked, the store file is
// written; a failed write throws TDontTellMeAgainWriteError, which carries
// the answer.
//
// A default button that is not among the buttons is replaced by the first
// of the box's buttons (Help excepted) in button order; a box without such
// a button answers Cancel, as a box closed by its frame does.
TX_COREKIT2_API MsgDlgAnswer FormCentredMessageDlg(TOwnerForm owner, bool& timed_out,
                                                   std::u16string_view msg, MsgDlgKind kind,
                                                   MsgDlgButtons buttons, std::int32_t help_ctx,
                                                   THelpProc help_proc,
                                                   std::int32_t timeout_seconds,
                                                   bool with_dont_show);
// With a caption that replaces the kind's title.
TX_COREKIT2_API MsgDlgAnswer FormCentredMessageDlg(
    TOwnerForm owner, bool& timed_out, std::u16string_view msg, std::u16string_view caption,
    MsgDlgKind kind, MsgDlgButtons buttons, std::int32_t help_ctx, THelpProc help_proc,
    std::int32_t timeout_seconds, bool with_dont_show);
// With a default button.
TX_COREKIT2_API MsgDlgAnswer FormCentredMessageDlg(TOwnerForm owner, bool& timed_out,
                                                   std::u16string_view msg, MsgDlgKind kind,
                                                   MsgDlgButtons buttons, std::int32_t help_ctx,
                                                   THelpProc help_proc, MsgDlgButton default_button,
                                                   std::int32_t timeout_seconds,
                                                   bool with_dont_show);
// With a caption and a default button.
TX_COREKIT2_API MsgDlgAnswer FormCentredMessageDlg(
    TOwnerForm owner, bool& timed_out, std::u16string_view msg, std::u16string_view caption,
    MsgDlgKind kind, MsgDlgButtons buttons, std::int32_t help_ctx, THelpProc help_proc,
    MsgDlgButton default_button, std::int32_t timeout_seconds, bool with_dont_show);

}  // namespace tx

#endif  // TX_COREKIT2_MESSAGE_BOX_H_
