/*
 * Checks every message routine against one table. Each row names a call, the box it must show
 * (text, kind, buttons, default button, help context), the answer the scripted host gives, and the
 * result expected with that answer and with no host at all. The fixture installs the host before
 * each test, and each row's single recorded box is compared field by field. Another test removes
 * every hook and checks that each routine falls back to the result of its default button. The last
 * tests move the host's fake clock to check that SavedOK closes after eight seconds, and that a
 * box with owner 0 gets no timeout.
 */
#include "corekit2/message_routines.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "corekit2/message_box.h"
#include "message_test_host.h"

namespace tx {
namespace {

using B = MsgDlgButton;
using A = MsgDlgAnswer;
using Result = std::optional<std::int32_t>;  // nullopt: the routine returns nothing

// Nonzero on purpose: with owner 0, SavedOK shows no timeout and leaves its flag alone, so the
// SavedOK row's expected timeout of 8 depends on this value.
constexpr TOwnerForm kOwner = 4242;

// Maps bool and answer results onto one int type, so routines with different return types share a
// single expected-result column; true becomes 1 and false becomes 0.
Result Of(bool value) { return value ? 1 : 0; }
Result Of(MsgDlgAnswer value) { return static_cast<std::int32_t>(value); }
// Stands for routines that return nothing; void calls in the table return this, so their expected
// columns match.
Result None() { return std::nullopt; }

// One routine's expected box and results; help is checked both as the box's help context and as
// the current help context after the call.
struct RoutineCase {
  const char* name;
  std::function<Result()> call;
  std::u16string text;
  MsgDlgKind kind;
  MsgDlgButtons buttons;
  MsgDlgButton default_button;
  std::int32_t help;
  MsgDlgAnswer scripted;  // what the host answers
  Result with_answer;     // the routine's result for it
  Result without_host;    // the result when no host answers (default button)
};

// The table is built again on each call, so each test gets its own rows. For example, the
// FailedToFind row has the host answer kOk, giving kOk; with no host the default button kCancel
// gives kCancel. The blank-name row shows that a name of only whitespace changes the text but not
// the buttons.
std::vector<RoutineCase> Cases() {
  const auto ok_help = Buttons({B::kOk, B::kHelp});
  const auto ok_cancel_help = Buttons({B::kOk, B::kCancel, B::kHelp});
  return {
      {"AreYouSureYouWantTo",
       [] { return Of(AreYouSureYouWantTo(kOwner, u"delete the list", 77)); },
       u"Are you sure you want to delete the list?", MsgDlgKind::kConfirmation,
       Buttons({B::kYes, B::kNo, B::kHelp}), B::kYes, 77, A::kNo, Of(false), Of(true)},
      {"CantComputeKWSIfDifferentLanguages",
       [] { return Of(CantComputeKWSIfDifferentLanguages(kOwner)); },
       u"Cannot compute key words when the language of the text differs from the language of "
       u"the reference corpus.",
       MsgDlgKind::kInformation, ok_help, B::kOk, 4480, A::kOk, Of(true), Of(true)},
      {"CantEditThisColumnOfData",
       [] { return Of(CantEditThisColumnOfData(kOwner, 3, u"the Set column")); },
       u"Column 3 of this list can't be edited.\r(only the Set column)", MsgDlgKind::kInformation,
       ok_help, B::kOk, 1300, A::kOk, Of(true), Of(true)},
      {"CollocateAssociationNotComputed",
       [] { return Of(CollocateAssociationNotComputed(kOwner)); },
       u"You haven't yet computed the association statistics of these collocates.\rClick Help "
       u"for advice.",
       MsgDlgKind::kWarning, ok_help, B::kOk, 4700, A::kOk, Of(A::kOk), Of(A::kOk)},
      {"FailedToFind", [] { return Of(FailedToFind(kOwner, u"/t/a b.txt")); },
       u"Couldn't find the file /t/a b.txt.", MsgDlgKind::kInformation, ok_cancel_help, B::kCancel,
       3390, A::kOk, Of(A::kOk), Of(A::kCancel)},
      {"FailedToFind blank", [] { return Of(FailedToFind(kOwner, u" \t ")); },
       u"No file specified. Please choose one.", MsgDlgKind::kInformation, ok_cancel_help,
       B::kCancel, 3390, A::kOk, Of(A::kOk), Of(A::kCancel)},
      {"FailedToFindIni", [] { return Of(FailedToFindIni(kOwner, u"/t/textorin7.ini")); },
       u"Couldn't find the defaults file /t/textorin7.ini.", MsgDlgKind::kInformation,
       ok_cancel_help, B::kCancel, 3390, A::kOk, Of(A::kOk), Of(A::kCancel)},
      {"FailedToRead", [] { return Of(FailedToRead(kOwner, u"x.lst")); }, u"Failed to read x.lst.",
       MsgDlgKind::kInformation, ok_help, B::kOk, 3340, A::kOk, Of(false), Of(false)},
      {"FailedToSave",
       [] {
         // Void routine: it is called for its box only, and the lambda then returns no result.
         FailedToSave(kOwner, u"/t/out.kws");
         return None();
       },
       u"Failed to save \"/t/out.kws\".", MsgDlgKind::kInformation, ok_help, B::kOk, 3350, A::kOk,
       None(), None()},
      {"InsertBrackets", [] { return Of(InsertBrackets(kOwner, u"(a b")); },
       u"There is an unmatched bracket in \"(a b\". Insert the missing bracket?",
       MsgDlgKind::kConfirmation, Buttons({B::kYes, B::kNo}), B::kYes, 1270, A::kNo, Of(false),
       Of(true)},
      {"MenuShortcutAlreadyInUse",
       [] { return Of(MenuShortcutAlreadyInUse(kOwner, u"Ctrl+K", u"Key words", u"Compute")); },
       u"The shortcut Ctrl+K is already in use for \"Key words\" in the Compute menu.",
       MsgDlgKind::kWarning, ok_help, B::kOk, 4440, A::kOk, Of(A::kOk), Of(A::kOk)},
      {"NoColumnSelected",
       [] {
         NoColumnSelected(kOwner);
         return None();
       },
       u"No column is selected.", MsgDlgKind::kInformation, Buttons({B::kOk}), B::kOk, 0, A::kOk,
       None(), None()},
      {"OKtoDelete", [] { return Of(OKtoDelete(kOwner, u"3 entries")); },
       u"OK to delete 3 entries?", MsgDlgKind::kConfirmation, Buttons({B::kOk, B::kCancel}),
       B::kCancel, 0, A::kOk, Of(true), Of(false)},
      {"OKtoReplaceWithNewVersionWithBackup",
       [] { return Of(OKtoReplaceWithNewVersionWithBackup(kOwner, u"/t/a.lst")); },
       u"Replace /t/a.lst with the new version? The present file will be kept as a backup.",
       MsgDlgKind::kConfirmation, Buttons({B::kYes, B::kNo, B::kNoToAll, B::kYesToAll}), B::kYes, 0,
       A::kYesToAll, Of(A::kYesToAll), Of(A::kYes)},
      {"OKtoSaveXInUnicode", [] { return Of(OKtoSaveXInUnicode(kOwner, u"/t/a.txt")); },
       u"OK to save /t/a.txt in Unicode?", MsgDlgKind::kConfirmation,
       Buttons({B::kYes, B::kNo, B::kNoToAll, B::kYesToAll, B::kHelp}), B::kYes, 4990, A::kNoToAll,
       Of(A::kNoToAll), Of(A::kYes)},
      {"RefCorpusAndKWMismatch",
       [] { return Of(RefCorpusAndKWMismatch(kOwner, u"story.txt", 12345.0f, 0.0f)); },
       u"The word list of story.txt has 12,345 entries, of which 0 were found in the reference "
       u"corpus word list: the reference corpus may not suit this text. Stop now?",
       MsgDlgKind::kWarning, Buttons({B::kYes, B::kNo, B::kHelp}), B::kYes, 3470, A::kNo,
       Of(A::kNo), Of(A::kYes)},
      {"SavedOK",
       [] {
         SavedOK(kOwner, u"/t/a.lst");
         return None();
       },
       u"/t/a.lst\rsaved OK.", MsgDlgKind::kInformation, Buttons({B::kOk}), B::kOk, 0, A::kOk,
       None(), None()},
      {"StoppedWhenProcessingX",
       [] { return Of(StoppedWhenProcessingX(kOwner, u"/t/x.txt: bad")); },
       u"Stopped when trying to process /t/x.txt: bad.", MsgDlgKind::kInformation, ok_help, B::kOk,
       3340, A::kOk, Of(false), Of(false)},
      {"TwoNumbersAndComma", [] { return Of(TwoNumbersAndComma(kOwner, u"horizons", u"5;5")); },
       u"horizons should be two valid numbers separated by a comma, such as 5,5, but it is "
       u"\"5;5\".",
       MsgDlgKind::kWarning, ok_help, B::kOk, 3790, A::kOk, Of(true), Of(true)},
      {"UnMatchedBracketInX", [] { return Of(UnMatchedBracketInX(kOwner, u"(a")); },
       u"There is an unmatched bracket in \"(a\".", MsgDlgKind::kError, ok_help, B::kOk, 1270,
       A::kOk, Of(true), Of(true)},
      {"WrongToolForFile", [] { return Of(WrongToolForFile(kOwner, u"/t/a.cnc", 2)); },
       u"/t/a.cnc\rhas to be opened with\rKeyWords", MsgDlgKind::kInformation, Buttons({B::kOk}),
       B::kOk, 0, A::kOk, Of(true), Of(true)},
  };
}

// The caption each box kind must carry. The final return covers only values outside the four cases
// and gives an empty caption.
std::u16string Title(MsgDlgKind kind) {
  switch (kind) {
    case MsgDlgKind::kWarning:
      return u"Warning";
    case MsgDlgKind::kError:
      return u"Error";
    case MsgDlgKind::kInformation:
      return u"Information";
    case MsgDlgKind::kConfirmation:
      return u"Confirm";
  }
  return {};
}

using MessageRoutinesTest = MessageHostTest;

TEST_F(MessageRoutinesTest, EachRoutineShowsItsBoxAndTurnsTheAnswerIntoItsResult) {
  for (const RoutineCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Cleared per row so the size check below counts only this routine's box.
    fHost.shown.clear();
    // Set for every row, so the routine's result reflects this answer rather than the default the
    // reply was filled with.
    fHost.answer = c.scripted;
    EXPECT_EQ(c.call(), c.with_answer);
    // Each routine must show exactly one box; ASSERT stops the row before shown[0] is read if none
    // was recorded.
    ASSERT_EQ(fHost.shown.size(), 1u);
    const ShownBox& box = fHost.shown[0];
    EXPECT_EQ(ToUtf8(box.text), ToUtf8(c.text));
    EXPECT_EQ(ToUtf8(box.caption), ToUtf8(Title(c.kind)));
    EXPECT_EQ(box.owner, kOwner);
    EXPECT_EQ(box.kind, c.kind);
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_EQ(box.default_button, c.default_button);
    // The default answer sent with the box must be the answer of its default button, so a host
    // that does not answer still yields the default button's result.
    EXPECT_EQ(box.default_answer, AnswerOfButton(c.default_button));
    EXPECT_EQ(box.help_context, c.help);
    // The routine must also leave the help context it used set process-wide, not only in the
    // request.
    EXPECT_EQ(CurrentHelpContext(), c.help);
    EXPECT_FALSE(box.with_dont_show);
    // Only the SavedOK row asks for a timeout, of 8 seconds; every other box must ask for none.
    EXPECT_EQ(box.timeout_seconds, std::string(c.name) == "SavedOK" ? 8 : 0);
  }
}

// A plain TEST with no fixture. Here every routine must give its default button's result:
// OKtoDelete gives false from kCancel, though an answered kOk gives true.
TEST(MessageRoutinesNoHostTest, WithoutAHostEachRoutineGivesItsDefaultButtonsResult) {
  // Clears any hook a previous test might have left installed, so no callback or clock answers.
  ScriptedHost::Uninstall();
  for (const RoutineCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.without_host);
  }
}

TEST_F(MessageRoutinesTest, SavedOKClosesItselfAfterEightSeconds) {
  struct TimeoutCase {
    const char* name;
    std::int64_t think_ms;
    bool host_reports_time_out;
    bool timed_out;
  };
  const TimeoutCase kCases[] = {
      {"answered at once", 0, false, false},
      {"answered just inside eight seconds", 7999, false, false},
      {"left unanswered for eight seconds", 8000, false, true},
      {"left unanswered for a minute", 60000, false, true},
      {"closed by the host's own timer", 0, true, true},
  };
  for (const TimeoutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    fHost.think_ms = c.think_ms;
    fHost.report_timed_out = c.host_reports_time_out;
    // Starts at the opposite of the expected value, so a routine that fails to write the flag
    // fails the check.
    bool timed_out = !c.timed_out;  // must be overwritten either way
    // The host advances now_ms by think_ms while the box is open. The box counts as timed out when
    // the elapsed time reaches 8000 ms or the host reports a timeout, so 7999 gives false and 8000
    // gives true.
    SavedOK(kOwner, u"/t/a.lst", &timed_out);
    EXPECT_EQ(timed_out, c.timed_out);
  }
}

TEST_F(MessageRoutinesTest, SavedOKWithoutAHostAnswersAtOnceAndDoesNotTimeOut) {
  // With no clock hook no time passes, so the flag must be set to false even though it starts
  // true.
  ScriptedHost::Uninstall();
  bool timed_out = true;
  SavedOK(kOwner, u"/t/a.lst", &timed_out);
  EXPECT_FALSE(timed_out);
}

TEST_F(MessageRoutinesTest, APlainBoxWithoutOwnerHasNoTimeOutAndLeavesTheFlag) {
  // A minute of thinking would time out an owned box; here it must not.
  fHost.think_ms = 60000;
  // Both starting values are tried, to show the flag is left untouched rather than set to a fixed
  // value.
  for (const bool before : {false, true}) {
    bool timed_out = before;
    SavedOK(0, u"/t/a.lst", &timed_out);
    EXPECT_EQ(timed_out, before);
    // Guards back() below; the box must still be shown to the host even though it has no owner.
    ASSERT_FALSE(fHost.shown.empty());
    EXPECT_EQ(fHost.shown.back().timeout_seconds, 0);
    EXPECT_EQ(fHost.shown.back().owner, 0);
  }
}

}  // namespace
}  // namespace tx
