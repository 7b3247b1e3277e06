#ifndef TX_COREKIT2_MESSAGE_TEXTS_H_
#define TX_COREKIT2_MESSAGE_TEXTS_H_

// Resource texts of the message boxes and message routines
// (message_routines.h). Placeholders, filled by FormatMessageText
// (message_format.h) in the order the comments give: %s a text, %d a whole
// number, %n a number with thousands separators and two decimals, %0.n the
// same without decimals.
//
// TXFailedToSave ("Failed to save %s.") is a text of the general routines
// (suite/corekit1/resource_texts.h) and is used from there.

#include <string_view>

namespace tx {

// The check box of a box that can be suppressed.
inline constexpr std::u16string_view TXNeverShowThisAgain = u"Never show this message again";

// Standard titles of the box kinds.
inline constexpr std::u16string_view TXMsgDlgWarning = u"Warning";
inline constexpr std::u16string_view TXMsgDlgError = u"Error";
inline constexpr std::u16string_view TXMsgDlgInformation = u"Information";
inline constexpr std::u16string_view TXMsgDlgConfirm = u"Confirm";

// The action asked about (a phrase such as "delete the list").
inline constexpr std::u16string_view TXAreYouSureYouWantTo = u"Are you sure you want to %s?";
// What cannot be computed (TXKeywords).
inline constexpr std::u16string_view TXCannotComputeXIfLangsDiffer =
    u"Cannot compute %s when the language of the text differs from the language of the "
    u"reference corpus.";
inline constexpr std::u16string_view TXKeywords = u"key words";
// The column number; followed by a line with TXBracketsOnly, what can be
// edited, and ")".
inline constexpr std::u16string_view TXCanTEditColumn = u"Column %d of this list can't be edited.";
inline constexpr std::u16string_view TXBracketsOnly = u"(only ";
// Two lines of the collocate sort that needs association statistics.
inline constexpr std::u16string_view TXYouHavenTYetComp =
    u"You haven't yet computed the association statistics of these collocates.";
inline constexpr std::u16string_view TXClickHelpForAdvic = u"Click Help for advice.";
// The file name.
inline constexpr std::u16string_view TXCouldnTFindFileS = u"Couldn't find the file %s.";
inline constexpr std::u16string_view TXNoFileSpecifiedPleaseChooseOne =
    u"No file specified. Please choose one.";
// What was not found (TXDefaultsFile with the file name).
inline constexpr std::u16string_view TXCouldnTFindS = u"Couldn't find %s.";
inline constexpr std::u16string_view TXDefaultsFile = u"the defaults file %s";
// What could not be read (a file name).
inline constexpr std::u16string_view TXFailedToReadX = u"Failed to read %s.";
// The text with the unmatched bracket.
inline constexpr std::u16string_view TXInsertBracket =
    u"There is an unmatched bracket in \"%s\". Insert the missing bracket?";
// The shortcut, the menu item that uses it, the menu.
inline constexpr std::u16string_view TXMenuShortcutInUse =
    u"The shortcut %s is already in use for \"%s\" in the %s menu.";
inline constexpr std::u16string_view TXNoColumnSelected = u"No column is selected.";
// What is to be deleted.
inline constexpr std::u16string_view TXOKToDeleteXQ = u"OK to delete %s?";
// The file name.
inline constexpr std::u16string_view TXReplaceXWithNewVersionWithBackupQ =
    u"Replace %s with the new version? The present file will be kept as a backup.";
// The file name.
inline constexpr std::u16string_view TXOKToSaveXInUnicode = u"OK to save %s in Unicode?";
// The text, the number of entries of its word list, how many of them were
// found in the reference corpus word list. Yes stops the run.
inline constexpr std::u16string_view TXRefCorpWLincompat =
    u"The word list of %s has %0.n entries, of which %0.n were found in the reference corpus "
    u"word list: the reference corpus may not suit this text. Stop now?";
// Follows the file name, on a line of its own.
inline constexpr std::u16string_view TXSavedOK = u"saved OK.";
// What was being processed.
inline constexpr std::u16string_view TXStoppedWhenTryingToProcessX =
    u"Stopped when trying to process %s.";
// What was set (a setting's name), the value given.
inline constexpr std::u16string_view TXIsnTTwoValidNum =
    u"%s should be two valid numbers separated by a comma, such as 5,5, but it is \"%s\".";
// The text with the unmatched bracket.
inline constexpr std::u16string_view TXunmatched_bracket =
    u"There is an unmatched bracket in \"%s\".";
// Between the file name and the tool's name, each on a line of its own.
inline constexpr std::u16string_view TXHasToBeOpenedWit = u"has to be opened with";

}  // namespace tx

#endif  // TX_COREKIT2_MESSAGE_TEXTS_H_
