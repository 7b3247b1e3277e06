#ifndef TX_COREKIT2_MESSAGE_BOX_TYPES_H_
#define TX_COREKIT2_MESSAGE_BOX_TYPES_H_

// The vocabulary of the centred message boxes (message_box.h): the kind of a
// box, its buttons and the answers it gives. The numbers are those the
// suite's hosts and stored help settings know, so they are fixed.

#include <cstdint>
#include <initializer_list>

namespace tx {

// The kind of a box: its icon and its standard title.
enum class MsgDlgKind : std::int32_t {
  kWarning = 0,
  kError = 1,
  kInformation = 2,
  kConfirmation = 3,
};

// One button; a box's buttons are a set with bit n for button n.
enum class MsgDlgButton : std::int32_t {
  kYes = 0,
  kNo = 1,
  kOk = 2,
  kCancel = 3,
  kAbort = 4,
  kRetry = 5,
  kIgnore = 6,
  kAll = 7,
  kNoToAll = 8,
  kYesToAll = 9,
  kHelp = 10,
  kClose = 11,
};
inline constexpr std::int32_t kMsgDlgButtonCount = 12;

// A set of buttons: bit n for button n. Bits 12 and up are not buttons and
// are ignored by the boxes.
using MsgDlgButtons = std::uint32_t;
inline constexpr MsgDlgButtons kAllMsgDlgButtons = (1u << kMsgDlgButtonCount) - 1;

constexpr MsgDlgButtons ButtonBit(MsgDlgButton button) {
  return 1u << static_cast<std::uint32_t>(button);
}
constexpr MsgDlgButtons Buttons(std::initializer_list<MsgDlgButton> buttons) {
  MsgDlgButtons set = 0;
  for (const MsgDlgButton b : buttons) set |= ButtonBit(b);
  return set;
}
constexpr bool HasButton(MsgDlgButtons set, MsgDlgButton button) {
  return (set & ButtonBit(button)) != 0;
}

// The answer a box gives: the answer of the button that closed it. 1 to 9
// are the platform's message-box answers; the three "to all" buttons answer
// 12, 13 and 14, the numbers the platform's dialogs give them after Close
// (8), Help (9), Try again (10) and Continue (11), so that a caller can tell
// "Yes to all" from "Yes".
enum class MsgDlgAnswer : std::int32_t {
  kNone = 0,  // no answer: only ever seen inside a host callback
  kOk = 1,
  kCancel = 2,
  kAbort = 3,
  kRetry = 4,
  kIgnore = 5,
  kYes = 6,
  kNo = 7,
  kClose = 8,
  kHelp = 9,
  kAll = 12,
  kNoToAll = 13,
  kYesToAll = 14,
};

// The answer a button gives when the user presses it.
constexpr MsgDlgAnswer AnswerOfButton(MsgDlgButton button) {
  switch (button) {
    case MsgDlgButton::kYes:
      return MsgDlgAnswer::kYes;
    case MsgDlgButton::kNo:
      return MsgDlgAnswer::kNo;
    case MsgDlgButton::kOk:
      return MsgDlgAnswer::kOk;
    case MsgDlgButton::kCancel:
      return MsgDlgAnswer::kCancel;
    case MsgDlgButton::kAbort:
      return MsgDlgAnswer::kAbort;
    case MsgDlgButton::kRetry:
      return MsgDlgAnswer::kRetry;
    case MsgDlgButton::kIgnore:
      return MsgDlgAnswer::kIgnore;
    case MsgDlgButton::kAll:
      return MsgDlgAnswer::kAll;
    case MsgDlgButton::kNoToAll:
      return MsgDlgAnswer::kNoToAll;
    case MsgDlgButton::kYesToAll:
      return MsgDlgAnswer::kYesToAll;
    case MsgDlgButton::kHelp:
      return MsgDlgAnswer::kHelp;
    case MsgDlgButton::kClose:
      return MsgDlgAnswer::kClose;
  }
  return MsgDlgAnswer::kNone;
}

// The answer a suppressed box gives for its default button, without being
// shown: Yes, All and Yes to all give Yes; No and No to all give No; every
// other button gives its own answer.
constexpr MsgDlgAnswer SuppressedAnswerOfButton(MsgDlgButton button) {
  switch (button) {
    case MsgDlgButton::kYes:
    case MsgDlgButton::kAll:
    case MsgDlgButton::kYesToAll:
      return MsgDlgAnswer::kYes;
    case MsgDlgButton::kNo:
    case MsgDlgButton::kNoToAll:
      return MsgDlgAnswer::kNo;
    default:
      return AnswerOfButton(button);
  }
}

}  // namespace tx

#endif  // TX_COREKIT2_MESSAGE_BOX_TYPES_H_
