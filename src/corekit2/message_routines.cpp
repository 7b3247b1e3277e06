/*
 * Implements the suite's message routines. Each builds its text from resource strings, mostly
 * through FormatMessageText, and passes it to Show with its kind, button set, help topic and
 * sometimes a default button. Show forwards all of this to FormCentredMessageDlg. Routines
 * returning bool either compare the answer with one button's answer or return a fixed value
 * whatever the answer is. The others return the MsgDlgAnswer unchanged.
 */
#include "corekit2/message_routines.h"

#include <optional>
#include <string>

#include "base/utf16.h"
#include "corekit2/message_format.h"
#include "corekit2/message_texts.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

// Separates lines within the box text.
constexpr char16_t kCR = u'\r';
// Every box gets this empty THelpProc in place of a help procedure of its own.
constexpr THelpProc kNoHelpProc{};

using B = MsgDlgButton;

// Shows one box of a routine: no caption of its own, no check box.
MsgDlgAnswer Show(TOwnerForm owner, std::u16string_view text, MsgDlgKind kind,
                  MsgDlgButtons buttons, std::int32_t help,
                  std::optional<MsgDlgButton> default_button = std::nullopt,
                  std::int32_t timeout_seconds = 0, bool* timed_out = nullptr) {
  // The box's time-out flag is read from *timed_out and written back after the box. Without a
  // pointer it starts false and is dropped.
  bool box_timed_out = timed_out != nullptr && *timed_out;
  // With a default button that button is passed on; otherwise the overload without one is called.
  const MsgDlgAnswer answer =
      default_button ? FormCentredMessageDlg(owner, box_timed_out, text, kind, buttons, help,
                                             kNoHelpProc, *default_button, timeout_seconds, false)
                     : FormCentredMessageDlg(owner, box_timed_out, text, kind, buttons, help,
                                             kNoHelpProc, timeout_seconds, false);
  if (timed_out != nullptr) *timed_out = box_timed_out;
  return answer;
}

}  // namespace

// Only Yes gives true; No or any other answer gives false.
bool AreYouSureYouWantTo(TOwnerForm owner, std::u16string_view text, std::int32_t help_topic) {
  return Show(owner, FormatMessageText(TXAreYouSureYouWantTo, {text}), MsgDlgKind::kConfirmation,
              Buttons({B::kYes, B::kNo, B::kHelp}), help_topic, B::kYes) == MsgDlgAnswer::kYes;
}

// The answer is discarded and the result is always true.
bool CantComputeKWSIfDifferentLanguages(TOwnerForm owner) {
  Show(owner, FormatMessageText(TXCannotComputeXIfLangsDiffer, {TXKeywords}),
       MsgDlgKind::kInformation, Buttons({B::kOk, B::kHelp}), kHelpLanguagesDiffer);
  return true;
}

// The column number is formatted as an integer argument. text is appended after TXBracketsOnly and
// closed with ")", with no formatting.
bool CantEditThisColumnOfData(TOwnerForm owner, std::int32_t column, std::u16string_view text) {
  const std::u16string message = FormatMessageText(TXCanTEditColumn, {column}) + kCR +
                                 std::u16string(TXBracketsOnly) + std::u16string(text) + u")";
  Show(owner, message, MsgDlgKind::kInformation, Buttons({B::kOk, B::kHelp}), kHelpEditingColumns);
  return true;
}

MsgDlgAnswer CollocateAssociationNotComputed(TOwnerForm owner) {
  const std::u16string message =
      std::u16string(TXYouHavenTYetComp) + kCR + std::u16string(TXClickHelpForAdvic);
  return Show(owner, message, MsgDlgKind::kWarning, Buttons({B::kOk, B::kHelp}),
              kHelpCollocateAssociation);
}

// Trimming only chooses which message to show. A name made only of blanks gets the "no file
// specified" text; otherwise the name is formatted untrimmed.
MsgDlgAnswer FailedToFind(TOwnerForm owner, std::u16string_view file_name) {
  const std::u16string message = Trimmed(file_name).empty()
                                     ? std::u16string(TXNoFileSpecifiedPleaseChooseOne)
                                     : FormatMessageText(TXCouldnTFindFileS, {file_name});
  // Cancel, not OK, is the default button here.
  return Show(owner, message, MsgDlgKind::kInformation, Buttons({B::kOk, B::kCancel, B::kHelp}),
              kHelpFailedToFind, B::kCancel);
}

// The name first fills TXDefaultsFile, and that result then fills the placeholder of
// TXCouldnTFindS.
MsgDlgAnswer FailedToFindIni(TOwnerForm owner, std::u16string_view file_name) {
  const std::u16string what = FormatMessageText(TXDefaultsFile, {file_name});
  return Show(owner, FormatMessageText(TXCouldnTFindS, {what}), MsgDlgKind::kInformation,
              Buttons({B::kOk, B::kCancel, B::kHelp}), kHelpFailedToFind, B::kCancel);
}

// Always false, whatever the answer.
bool FailedToRead(TOwnerForm owner, std::u16string_view text) {
  Show(owner, FormatMessageText(TXFailedToReadX, {text}), MsgDlgKind::kInformation,
       Buttons({B::kOk, B::kHelp}), kHelpReadingFiles);
  return false;
}

void FailedToSave(TOwnerForm owner, std::u16string_view file_name) {
  // The general routines' TXFailedToSave carries the name's place itself.
  const std::u16string quoted = u"\"" + std::u16string(file_name) + u"\"";
  // The quotes are added here, so callers pass the bare name.
  Show(owner, FormatMessageText(TXFailedToSave, {quoted}), MsgDlgKind::kInformation,
       Buttons({B::kOk, B::kHelp}), kHelpFailedToSave);
}

bool InsertBrackets(TOwnerForm owner, std::u16string_view text) {
  return Show(owner, FormatMessageText(TXInsertBracket, {text}), MsgDlgKind::kConfirmation,
              Buttons({B::kYes, B::kNo}), kHelpBrackets, B::kYes) == MsgDlgAnswer::kYes;
}

MsgDlgAnswer MenuShortcutAlreadyInUse(TOwnerForm owner, std::u16string_view shortcut,
                                      std::u16string_view item, std::u16string_view menu) {
  // The three texts fill the placeholders in order; any that the text has no placeholder for are
  // ignored by FormatMessageText.
  return Show(owner, FormatMessageText(TXMenuShortcutInUse, {shortcut, item, menu}),
              MsgDlgKind::kWarning, Buttons({B::kOk, B::kHelp}), kHelpMenuShortcuts);
}

void NoColumnSelected(TOwnerForm owner) {
  // The resource text is shown as is, without FormatMessageText, so a '%' in it stays literal.
  Show(owner, TXNoColumnSelected, MsgDlgKind::kInformation, Buttons({B::kOk}), 0);
}

// Cancel is the default; only OK gives true.
bool OKtoDelete(TOwnerForm owner, std::u16string_view text) {
  return Show(owner, FormatMessageText(TXOKToDeleteXQ, {text}), MsgDlgKind::kConfirmation,
              Buttons({B::kOk, B::kCancel}), 0, B::kCancel) == MsgDlgAnswer::kOk;
}

// The raw answer is returned, so a caller can tell Yes to all (14) and No to all (13) from Yes (6)
// and No (7).
MsgDlgAnswer OKtoReplaceWithNewVersionWithBackup(TOwnerForm owner, std::u16string_view file_name) {
  return Show(owner, FormatMessageText(TXReplaceXWithNewVersionWithBackupQ, {file_name}),
              MsgDlgKind::kConfirmation, Buttons({B::kYes, B::kNo, B::kNoToAll, B::kYesToAll}), 0,
              B::kYes);
}

MsgDlgAnswer OKtoSaveXInUnicode(TOwnerForm owner, std::u16string_view file_name) {
  return Show(owner, FormatMessageText(TXOKToSaveXInUnicode, {file_name}),
              MsgDlgKind::kConfirmation,
              Buttons({B::kYes, B::kNo, B::kNoToAll, B::kYesToAll, B::kHelp}), kHelpSavingInUnicode,
              B::kYes);
}

// entries and found are floats, so they become real arguments: %d rounds them, %n groups them, and
// %s writes up to 15 significant digits.
MsgDlgAnswer RefCorpusAndKWMismatch(TOwnerForm owner, std::u16string_view text, float entries,
                                    float found) {
  return Show(owner, FormatMessageText(TXRefCorpWLincompat, {text, entries, found}),
              MsgDlgKind::kWarning, Buttons({B::kYes, B::kNo, B::kHelp}),
              kHelpReferenceCorpusMismatch, B::kYes);
}

// The only routine with a time-out; it passes no default button.
void SavedOK(TOwnerForm owner, std::u16string_view file_name, bool* timed_out) {
  const std::u16string message = std::u16string(file_name) + kCR + std::u16string(TXSavedOK);
  Show(owner, message, MsgDlgKind::kInformation, Buttons({B::kOk}), 0, std::nullopt,
       kSavedOKTimeoutSeconds, timed_out);
}

// Always false, whatever the answer.
bool StoppedWhenProcessingX(TOwnerForm owner, std::u16string_view text) {
  Show(owner, FormatMessageText(TXStoppedWhenTryingToProcessX, {text}), MsgDlgKind::kInformation,
       Buttons({B::kOk, B::kHelp}), kHelpReadingFiles);
  return false;
}

// Only OK gives true; Help or any other answer gives false.
bool TwoNumbersAndComma(TOwnerForm owner, std::u16string_view what, std::u16string_view value) {
  return Show(owner, FormatMessageText(TXIsnTTwoValidNum, {what, value}), MsgDlgKind::kWarning,
              Buttons({B::kOk, B::kHelp}), kHelpTwoNumbers) == MsgDlgAnswer::kOk;
}

// The only routine here with the Error kind; the result is always true.
bool UnMatchedBracketInX(TOwnerForm owner, std::u16string_view text) {
  Show(owner, FormatMessageText(TXunmatched_bracket, {text}), MsgDlgKind::kError,
       Buttons({B::kOk, B::kHelp}), kHelpBrackets);
  return true;
}

// ToolName turns tool into text. The three parts are joined with carriage returns and are not
// formatted.
bool WrongToolForFile(TOwnerForm owner, std::u16string_view file_name, std::int32_t tool) {
  const std::u16string message =
      std::u16string(file_name) + kCR + std::u16string(TXHasToBeOpenedWit) + kCR + ToolName(tool);
  Show(owner, message, MsgDlgKind::kInformation, Buttons({B::kOk}), 0);
  return true;
}

}  // namespace tx
