#ifndef TX_COREKIT2_MESSAGE_ROUTINES_H_
#define TX_COREKIT2_MESSAGE_ROUTINES_H_

// One routine per message of the suite that the engine shows. Each fills its
// resource text (message_texts.h) with its arguments, shows it in a centred
// box (message_box.h: FormCentredMessageDlg) of the kind, buttons, default
// button and help topic it stands for, and turns the answer into its
// result. None carries the "never show this again" check box; only SavedOK
// has a time-out. CR below is a carriage return (u'\r'), which starts a new
// line of the box.
//
// Every routine takes the host window to centre on first (0: a plain box,
// see FormCentredMessageDlg). Without a host callback each answers its
// default button at once.

#include <cstdint>
#include <string_view>

#include "corekit2/corekit2_api.h"
#include "corekit2/message_box.h"

namespace tx {

// How long SavedOK waits for an answer before it closes itself.
inline constexpr std::int32_t kSavedOKTimeoutSeconds = 8;

// Help topics of the suite's help file that the routines name.
inline constexpr std::int32_t kHelpBrackets = 1270;
inline constexpr std::int32_t kHelpEditingColumns = 1300;
inline constexpr std::int32_t kHelpReadingFiles = 3340;
inline constexpr std::int32_t kHelpFailedToSave = 3350;
inline constexpr std::int32_t kHelpFailedToFind = 3390;
inline constexpr std::int32_t kHelpReferenceCorpusMismatch = 3470;
inline constexpr std::int32_t kHelpTwoNumbers = 3790;
inline constexpr std::int32_t kHelpMenuShortcuts = 4440;
inline constexpr std::int32_t kHelpLanguagesDiffer = 4480;
inline constexpr std::int32_t kHelpCollocateAssociation = 4700;
inline constexpr std::int32_t kHelpSavingInUnicode = 4990;

// TXAreYouSureYouWantTo with text. Confirmation; Yes, No, Help (default
// Yes); help_topic. True when Yes.
TX_COREKIT2_API bool AreYouSureYouWantTo(TOwnerForm owner, std::u16string_view text,
                                         std::int32_t help_topic);
// TXCannotComputeXIfLangsDiffer with TXKeywords. Information; OK, Help;
// 4480. True.
TX_COREKIT2_API bool CantComputeKWSIfDifferentLanguages(TOwnerForm owner);
// TXCanTEditColumn with column, CR, TXBracketsOnly, text, ")". Information;
// OK, Help; 1300. True.
TX_COREKIT2_API bool CantEditThisColumnOfData(TOwnerForm owner, std::int32_t column,
                                              std::u16string_view text);
// TXYouHavenTYetComp, CR, TXClickHelpForAdvic. Warning; OK, Help; 4700.
// The answer.
TX_COREKIT2_API MsgDlgAnswer CollocateAssociationNotComputed(TOwnerForm owner);
// TXCouldnTFindFileS with file_name; TXNoFileSpecifiedPleaseChooseOne when
// file_name is blank once trimmed. Information; OK, Cancel, Help (default
// Cancel); 3390. The answer.
TX_COREKIT2_API MsgDlgAnswer FailedToFind(TOwnerForm owner, std::u16string_view file_name);
// TXCouldnTFindS with (TXDefaultsFile with file_name). Information; OK,
// Cancel, Help (default Cancel); 3390. The answer.
TX_COREKIT2_API MsgDlgAnswer FailedToFindIni(TOwnerForm owner, std::u16string_view file_name);
// TXFailedToReadX with text. Information; OK, Help; 3340. False.
TX_COREKIT2_API bool FailedToRead(TOwnerForm owner, std::u16string_view text);
// TXFailedToSave with file_name in double quotes. Information; OK, Help;
// 3350.
TX_COREKIT2_API void FailedToSave(TOwnerForm owner, std::u16string_view file_name);
// TXInsertBracket with text. Confirmation; Yes, No (default Yes); 1270.
// True when Yes.
TX_COREKIT2_API bool InsertBrackets(TOwnerForm owner, std::u16string_view text);
// TXMenuShortcutInUse with the three texts. Warning; OK, Help; 4440. The
// answer.
TX_COREKIT2_API MsgDlgAnswer MenuShortcutAlreadyInUse(TOwnerForm owner,
                                                      std::u16string_view shortcut,
                                                      std::u16string_view item,
                                                      std::u16string_view menu);
// TXNoColumnSelected. Information; OK; no help topic.
TX_COREKIT2_API void NoColumnSelected(TOwnerForm owner);
// TXOKToDeleteXQ with text. Confirmation; OK, Cancel (default Cancel); no
// help topic. True when OK.
TX_COREKIT2_API bool OKtoDelete(TOwnerForm owner, std::u16string_view text);
// TXReplaceXWithNewVersionWithBackupQ with file_name. Confirmation; Yes,
// No, No to all, Yes to all (default Yes); no help topic. The answer.
TX_COREKIT2_API MsgDlgAnswer OKtoReplaceWithNewVersionWithBackup(TOwnerForm owner,
                                                                 std::u16string_view file_name);
// TXOKToSaveXInUnicode with file_name. Confirmation; Yes, No, No to all,
// Yes to all, Help (default Yes); 4990. The answer.
TX_COREKIT2_API MsgDlgAnswer OKtoSaveXInUnicode(TOwnerForm owner, std::u16string_view file_name);
// TXRefCorpWLincompat with text, entries and found. Warning; Yes, No, Help
// (default Yes); 3470. The answer (Yes: stop the run).
TX_COREKIT2_API MsgDlgAnswer RefCorpusAndKWMismatch(TOwnerForm owner, std::u16string_view text,
                                                    float entries, float found);
// file_name, CR, TXSavedOK. Information; OK; no help topic; closes itself
// after 8 seconds. When timed_out is given, it receives the box's TimedOut
// (left as it was for a plain box).
TX_COREKIT2_API void SavedOK(TOwnerForm owner, std::u16string_view file_name,
                             bool* timed_out = nullptr);
// TXStoppedWhenTryingToProcessX with text. Information; OK, Help; 3340.
// False.
TX_COREKIT2_API bool StoppedWhenProcessingX(TOwnerForm owner, std::u16string_view text);
// TXIsnTTwoValidNum with the two texts. Warning; OK, Help; 3790. True when
// OK.
TX_COREKIT2_API bool TwoNumbersAndComma(TOwnerForm owner, std::u16string_view what,
                                        std::u16string_view value);
// TXunmatched_bracket with text. Error; OK, Help; 1270. True.
TX_COREKIT2_API bool UnMatchedBracketInX(TOwnerForm owner, std::u16string_view text);
// file_name, CR, TXHasToBeOpenedWit, CR, the tool's name (ToolName).
// Information; OK; no help topic. True.
TX_COREKIT2_API bool WrongToolForFile(TOwnerForm owner, std::u16string_view file_name,
                                      std::int32_t tool);

}  // namespace tx

#endif  // TX_COREKIT2_MESSAGE_ROUTINES_H_
