/*
 * Tests message boxes shown through FormCentredMessageDlg: the default-button rule, what a
 * scripted host receives and how its answer is checked, time-outs, the fallback to the plain
 * dialog callback, and the store file that suppresses a box once its check box is ticked. The
 * MessageHostTest fixture supplies fHost, whose fields script the answer, a delay, a Help press or
 * a tick of the check box, and whose shown list records every box the host displayed. Store tests
 * point SetDontTellMeAgainFolderSource at a TempFolder and build the expected file name with
 * DontTellMeAgainFileName itself. The last tests cover the file name rule, TWrapper's timer
 * counting and FormatMessageText placeholders.
 */
#include "corekit2/message_box.h"

#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "corekit2/message_dialogs.h"
#include "corekit2/message_format.h"
#include "corekit2/message_wrapper.h"
#include "message_test_host.h"

namespace tx {
namespace {

namespace fs = std::filesystem;
using B = MsgDlgButton;
using A = MsgDlgAnswer;

// Any nonzero owner; the calls with owner 0 show that a box without an owner loses its own
// caption, check box, time-out and help proc.
constexpr TOwnerForm kOwner = 7;

// A fresh folder per test, removed after it.
class TempFolder {
 public:
  // The process id plus a per-process counter keep folder names apart across tests and across test
  // processes run at the same time; remove_all first clears anything left by an earlier run that
  // reused the id.
  TempFolder() {
    static int counter = 0;
    fPath = fs::temp_directory_path() /
            ("tx_message_box_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::remove_all(fPath);
    fs::create_directories(fPath);
  }
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(fPath, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // UTF-16 form, as the folder source handed to SetDontTellMeAgainFolderSource must return it.
  std::u16string Name() const { return FromUtf8(fPath.string()); }
  const fs::path& Path() const { return fPath; }

 private:
  fs::path fPath;
};

// Uses the library's own naming, so the tests create and inspect exactly the file the box reads
// and writes.
fs::path StorePath(const TempFolder& folder, std::u16string_view message) {
  return fs::path(ToUtf8(DontTellMeAgainFileName(folder.Name(), message)));
}

// Writes a one-line store file of the same shape the box writes; the box treats the file's
// presence as the order to suppress.
void PutStoreFile(const TempFolder& folder, std::u16string_view message) {
  std::ofstream(StorePath(folder, message)) << "2024-01-02\n";
}

// A box with a check box and no time-out, default button given.
MsgDlgAnswer CheckBox(std::u16string_view msg, MsgDlgButtons buttons, MsgDlgButton default_button,
                      bool& timed_out, TOwnerForm owner = kOwner) {
  // No help topic, no help proc and time-out 0; timed_out is always written by the call.
  return FormCentredMessageDlg(owner, timed_out, msg, MsgDlgKind::kConfirmation, buttons, 0,
                               THelpProc{}, default_button, 0, true);
}

using MessageBoxTest = MessageHostTest;

TEST_F(MessageBoxTest, DefaultButtonRuleWhenNoneIsGiven) {
  struct Case {
    MsgDlgButtons buttons;
    MsgDlgButton rule;    // OK, else Yes, else Retry
    MsgDlgAnswer answer;  // what the box answers without a host
  };
  const Case kCases[] = {
      {Buttons({B::kOk, B::kCancel}), B::kOk, A::kOk},
      {Buttons({B::kYes, B::kNo, B::kOk}), B::kOk, A::kOk},
      {Buttons({B::kYes, B::kNo, B::kHelp}), B::kYes, A::kYes},
      {Buttons({B::kAbort, B::kRetry, B::kIgnore}), B::kRetry, A::kRetry},
      // Retry is not among the buttons: the first of them answers instead.
      {Buttons({B::kNo, B::kCancel}), B::kRetry, A::kNo},
      {Buttons({B::kIgnore, B::kClose}), B::kRetry, A::kIgnore},
      // Nothing to press but Help: answers as a box closed by its frame.
      {Buttons({B::kHelp}), B::kRetry, A::kCancel},
      {0, B::kRetry, A::kCancel},
  };
  // With no host the box answers its default at once, which exposes the rule. Example: No, Cancel
  // gives the rule Retry, which is not a button, so the first button, No, answers.
  ScriptedHost::Uninstall();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.buttons);
    EXPECT_EQ(DefaultButtonFor(c.buttons), c.rule);
    // Set to true beforehand so the test shows that the call clears it.
    bool timed_out = true;
    EXPECT_EQ(FormCentredMessageDlg(kOwner, timed_out, u"m", MsgDlgKind::kWarning, c.buttons, 0,
                                    THelpProc{}, 0, false),
              c.answer);
    EXPECT_FALSE(timed_out);
  }
}

TEST_F(MessageBoxTest, TheHostGetsTheWholeBox) {
  // Statics, because the help proc is a lambda without captures and cannot reach locals; marker's
  // address checks that the context is passed through unchanged.
  static std::int32_t help_seen = 0;
  static void* context_seen = nullptr;
  int marker = 0;
  const THelpProc help{[](void* context, std::int32_t topic) {
                         context_seen = context;
                         help_seen = topic;
                       },
                       &marker};
  // The host presses Help, so the help proc runs with topic 1234 before the box closes.
  fHost.press_help = true;
  bool timed_out = false;
  FormCentredMessageDlg(kOwner, timed_out, u"body", u"My title", MsgDlgKind::kError,
                        Buttons({B::kAbort, B::kRetry, B::kHelp}), 1234, help, B::kAbort, 30, true);
  ASSERT_EQ(fHost.shown.size(), 1u);
  const ShownBox& box = fHost.shown[0];
  EXPECT_EQ(box.text, u"body");
  EXPECT_EQ(box.caption, u"My title");
  EXPECT_EQ(box.kind, MsgDlgKind::kError);
  EXPECT_EQ(box.default_button, B::kAbort);
  EXPECT_EQ(box.default_answer, A::kAbort);
  EXPECT_EQ(box.timeout_seconds, 30);
  EXPECT_TRUE(box.with_dont_show);
  EXPECT_EQ(box.dont_show_text, u"Never show this message again");
  EXPECT_EQ(help_seen, 1234);
  EXPECT_EQ(context_seen, &marker);
  // The help topic stays current after the box has closed.
  EXPECT_EQ(CurrentHelpContext(), 1234);

  // An empty caption keeps the kind's title; a plain box (no owner) has no
  // caption of its own, no check box and no time-out.
  FormCentredMessageDlg(kOwner, timed_out, u"b", u"", MsgDlgKind::kWarning, Buttons({B::kOk}), 0,
                        THelpProc{}, 0, false);
  EXPECT_EQ(fHost.shown.back().caption, u"Warning");
  FormCentredMessageDlg(0, timed_out, u"b", u"Title", MsgDlgKind::kInformation, Buttons({B::kOk}),
                        0, help, 30, true);
  EXPECT_EQ(fHost.shown.back().caption, u"Information");
  EXPECT_FALSE(fHost.shown.back().with_dont_show);
  EXPECT_EQ(fHost.shown.back().timeout_seconds, 0);
  EXPECT_EQ(fHost.shown.back().help_proc.fn, nullptr);
}

// Every host answer that is not a closing button of the box, including Help, none and the
// out-of-range 99, falls back to the default Cancel.
TEST_F(MessageBoxTest, AnAnswerNoButtonGivesCountsAsTheDefault) {
  struct Case {
    const char* name;
    MsgDlgAnswer host;
    MsgDlgAnswer expected;
  };
  // Box: OK, Cancel, Help; default Cancel.
  const Case kCases[] = {
      {"OK", A::kOk, A::kOk},
      {"Cancel", A::kCancel, A::kCancel},
      {"Yes is not a button of the box", A::kYes, A::kCancel},
      {"Help does not close a box", A::kHelp, A::kCancel},
      {"no answer", A::kNone, A::kCancel},
      {"out of range", static_cast<MsgDlgAnswer>(99), A::kCancel},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fHost.answer = c.host;
    bool timed_out = true;
    EXPECT_EQ(FormCentredMessageDlg(kOwner, timed_out, u"m", MsgDlgKind::kInformation,
                                    Buttons({B::kOk, B::kCancel, B::kHelp}), 0, THelpProc{},
                                    B::kCancel, 0, false),
              c.expected);
    EXPECT_FALSE(timed_out);
  }
}

TEST_F(MessageBoxTest, ALateAnswerIsATimeOutAndGivesTheDefault) {
  fHost.answer = A::kCancel;
  // The host answers after 9000 ms against a time-out of 8 seconds. This overload takes no default
  // button, so the rule's OK answers rather than the host's Cancel.
  fHost.think_ms = 9000;
  bool timed_out = false;
  EXPECT_EQ(FormCentredMessageDlg(kOwner, timed_out, u"m", MsgDlgKind::kInformation,
                                  Buttons({B::kOk, B::kCancel}), 0, THelpProc{}, 8, false),
            A::kOk);
  EXPECT_TRUE(timed_out);

  // Without a time-out, neither a slow host nor one claiming a time-out
  // times the box out.
  fHost.report_timed_out = true;
  // Time-out 0: the delay and the host's claim of a time-out are both ignored, and Cancel comes
  // through.
  EXPECT_EQ(FormCentredMessageDlg(kOwner, timed_out, u"m", MsgDlgKind::kInformation,
                                  Buttons({B::kOk, B::kCancel}), 0, THelpProc{}, 0, false),
            A::kCancel);
  EXPECT_FALSE(timed_out);
}

TEST_F(MessageBoxTest, WithoutABoxCallbackThePlainDialogLayerAnswers) {
  // Removing the box host sends every box to the plain dialog callback, whose statics record what
  // it received.
  ScriptedHost::Uninstall();
  struct Seen {
    std::int32_t kind = -1;
    std::u16string text;
    std::u16string caption;
    std::int32_t default_answer = 0;
    std::int32_t answer = 0;
  };
  static Seen seen;
  SetDialogCallback(
      [](void*, std::int32_t kind, const char16_t* text, const char16_t* caption,
         std::int32_t default_answer) {
        seen.kind = kind;
        seen.text = text;
        seen.caption = caption;
        seen.default_answer = default_answer;
        return seen.answer;
      },
      nullptr);
  struct Case {
    MsgDlgKind kind;
    DialogKind plain_kind;
  };
  const Case kCases[] = {{MsgDlgKind::kWarning, DialogKind::kWarning},
                         {MsgDlgKind::kError, DialogKind::kError},
                         {MsgDlgKind::kInformation, DialogKind::kInformation},
                         {MsgDlgKind::kConfirmation, DialogKind::kConfirmation}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    seen.answer = static_cast<std::int32_t>(DialogAnswer::kNo);
    bool timed_out = true;
    EXPECT_EQ(FormCentredMessageDlg(kOwner, timed_out, u"Go on?", c.kind,
                                    Buttons({B::kYes, B::kNo}), 0, THelpProc{}, 0, false),
              A::kNo);
    EXPECT_FALSE(timed_out);
    EXPECT_EQ(seen.kind, static_cast<std::int32_t>(c.plain_kind));
    EXPECT_EQ(seen.text, u"Go on?");
    EXPECT_EQ(seen.caption, MsgDlgKindTitle(c.kind));
    // Yes and No without OK: the rule gives Yes as the default answer passed down.
    EXPECT_EQ(seen.default_answer, static_cast<std::int32_t>(A::kYes));
  }
  // The plain layer's answer is checked against the box's buttons too.
  seen.answer = static_cast<std::int32_t>(DialogAnswer::kOk);
  bool timed_out = false;
  EXPECT_EQ(FormCentredMessageDlg(kOwner, timed_out, u"Go on?", MsgDlgKind::kConfirmation,
                                  Buttons({B::kYes, B::kNo}), 0, THelpProc{}, B::kNo, 0, false),
            A::kNo);
}

TEST_F(MessageBoxTest, ASuppressedBoxAnswersItsDefaultWithoutBeingShown) {
  TempFolder folder;
  const std::u16string name = folder.Name();
  SetDontTellMeAgainFolderSource([name] { return name; });
  const std::u16string msg = u"OK to delete 3 entries?";
  PutStoreFile(folder, msg);

  bool timed_out = true;
  fHost.answer = A::kOk;
  // The store file exists, so the host's OK is never asked for: the default Cancel answers, no
  // time-out is reported and nothing is shown.
  EXPECT_EQ(CheckBox(msg, Buttons({B::kOk, B::kCancel}), B::kCancel, timed_out), A::kCancel);
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(fHost.shown.empty());

  struct Case {
    MsgDlgButtons buttons;
    MsgDlgButton default_button;
    MsgDlgAnswer answer;
  };
  const MsgDlgButtons all = kAllMsgDlgButtons;
  // With every button present, All and YesToAll answer Yes and NoToAll answers No. The last row's
  // default, OK, is not a button, so the first button, NoToAll, gives No.
  const Case kCases[] = {
      {all, B::kYes, A::kYes},
      {all, B::kAll, A::kYes},
      {all, B::kYesToAll, A::kYes},
      {all, B::kNo, A::kNo},
      {all, B::kNoToAll, A::kNo},
      {all, B::kOk, A::kOk},
      {all, B::kAbort, A::kAbort},
      {all, B::kRetry, A::kRetry},
      {all, B::kIgnore, A::kIgnore},
      {all, B::kHelp, A::kHelp},
      {all, B::kClose, A::kClose},
      // A default that is not a button of the box: its first button.
      {Buttons({B::kNoToAll, B::kClose}), B::kOk, A::kNo},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.default_button));
    EXPECT_EQ(CheckBox(msg, c.buttons, c.default_button, timed_out), c.answer);
  }
  EXPECT_TRUE(fHost.shown.empty());

  // The store counts only for a box with the check box, and only with an
  // owner.
  FormCentredMessageDlg(kOwner, timed_out, msg, MsgDlgKind::kConfirmation,
                        Buttons({B::kOk, B::kCancel}), 0, THelpProc{}, B::kCancel, 0, false);
  EXPECT_EQ(fHost.shown.size(), 1u);
  CheckBox(msg, Buttons({B::kOk, B::kCancel}), B::kCancel, timed_out, 0);
  EXPECT_EQ(fHost.shown.size(), 2u);
}

TEST_F(MessageBoxTest, TickingTheCheckBoxWritesTheStoreAndSuppressesFromThenOn) {
  TempFolder folder;
  const std::u16string name = folder.Name();
  SetDontTellMeAgainFolderSource([name] { return name; });
  const std::u16string msg = u"Results saved in /t/out: open them?";
  fHost.answer = A::kNo;
  fHost.tick_dont_show = true;
  bool timed_out = true;
  // The ticked box still returns the host's No, not the default.
  EXPECT_EQ(CheckBox(msg, Buttons({B::kYes, B::kNo}), B::kYes, timed_out), A::kNo);
  EXPECT_FALSE(timed_out);
  const fs::path store = StorePath(folder, msg);
  ASSERT_TRUE(fs::is_regular_file(store));
  std::ifstream in(store);
  std::string line;
  std::getline(in, line);
  // One line: the date, YYYY-MM-DD.
  ASSERT_EQ(line.size(), 10u) << line;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    EXPECT_TRUE(dash ? line[i] == '-' : std::isdigit(static_cast<unsigned char>(line[i])) != 0)
        << line;
  }
  // Only the store file was left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);

  // From now on: not shown, and the default button answers.
  EXPECT_EQ(CheckBox(msg, Buttons({B::kYes, B::kNo}), B::kYes, timed_out), A::kYes);
  EXPECT_EQ(fHost.shown.size(), 1u);
}

TEST_F(MessageBoxTest, NoStoreWithoutACheckBoxAMessageOrAFolder) {
  TempFolder folder;
  fHost.tick_dont_show = true;
  bool timed_out = false;
  struct Case {
    const char* name;
    std::u16string source_folder;
    std::u16string msg;
    bool with_dont_show;
  };
  const Case kCases[] = {
      {"no check box", folder.Name(), u"one", false},
      {"empty message", folder.Name(), u"", true},
      {"no read/write folder", u"", u"two", true},
      {"read/write folder missing", folder.Name() + u"/missing", u"three", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::u16string source = c.source_folder;
    SetDontTellMeAgainFolderSource([source] { return source; });
    // A box is suppressed only by a store file written earlier, so a second showing proves that
    // none was written.
    for (int i = 0; i < 2; ++i)  // shown both times: nothing suppresses it
      FormCentredMessageDlg(kOwner, timed_out, c.msg, MsgDlgKind::kInformation, Buttons({B::kOk}),
                            0, THelpProc{}, 0, c.with_dont_show);
    EXPECT_EQ(fHost.shown.size(), 2u);
    fHost.shown.clear();
  }
  // No case wrote into the folder, and the missing subfolder was not created on demand.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
  EXPECT_FALSE(fs::exists(folder.Path() / "missing"));

  // No folder source at all.
  SetDontTellMeAgainFolderSource(nullptr);
  FormCentredMessageDlg(kOwner, timed_out, u"four", MsgDlgKind::kInformation, Buttons({B::kOk}), 0,
                        THelpProc{}, 0, true);
  EXPECT_EQ(fHost.shown.size(), 1u);
}

TEST_F(MessageBoxTest, AFailedStoreWriteReachesTheCallerWithTheAnswer) {
  TempFolder folder;
  const std::u16string name = folder.Name();
  SetDontTellMeAgainFolderSource([name] { return name; });
  const std::u16string msg = u"Replace the file?";
  // A folder where the store file should go: it is not a store file (the
  // box is shown) and cannot be replaced by one.
  fs::create_directory(StorePath(folder, msg));
  fHost.answer = A::kNo;
  fHost.tick_dont_show = true;
  bool timed_out = false;
  try {
    CheckBox(msg, Buttons({B::kYes, B::kNo}), B::kYes, timed_out);
    ADD_FAILURE() << "no exception";
  } catch (const TDontTellMeAgainWriteError& e) {
    EXPECT_EQ(e.Answer(), static_cast<std::int32_t>(A::kNo));
    EXPECT_NE(std::string(e.what()).find(".TXDontTellMeAgain"), std::string::npos);
  }
  EXPECT_EQ(fHost.shown.size(), 1u);
}

// Message to file name: only the first fifty characters are kept, each character not allowed in
// file names becomes an underscore, and the store suffix is added.
TEST(DontTellMeAgainFileNameTest, FirstFiftyCharactersMadeAValidFileName) {
  struct Case {
    const char* name;
    std::u16string folder;
    std::u16string msg;
    std::u16string expected;
  };
  // One character made of two UTF-16 units. Placed at units 50 and 51 it is dropped whole, leaving
  // 49 characters rather than a lone half.
  const std::u16string pair = u"\U0001F600";
  const Case kCases[] = {
      {"long, with characters invalid in file names", u"/rw",
       u"Save C:\\data/list?<new>|\"x\"*: now\r\nand\tthen 0123456789 and more after fifty",
       u"/rw/Save C__data_list__new___x___ now__and_then 012345."
       u"TXDontTellMeAgain"},
      {"folder with delimiter", u"/rw/", u"short", u"/rw/short.TXDontTellMeAgain"},
      {"a pair cut at the fiftieth character is dropped", u"/rw",
       std::u16string(49, u'a') + pair + u"b",
       u"/rw/" + std::u16string(49, u'a') + u".TXDontTellMeAgain"},
      {"a pair inside is kept", u"/rw", u"a" + pair, u"/rw/a" + pair + u".TXDontTellMeAgain"},
      {"lone surrogates", u"/rw", u"x\xD800y\xDC00", u"/rw/x_y_.TXDontTellMeAgain"},
      {"empty message", u"/rw", u"", u""},
      {"no folder", u"", u"message", u""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DontTellMeAgainFileName(c.folder, c.msg), c.expected);
  }
}

TEST(TWrapperTest, TimerCountsToTheTimeOut) {
  // Time-out of 3 seconds: the third Tick reaches it and reports the time-out; later Ticks keep
  // reporting it while Seconds stays at 3.
  TWrapper wrapper(false, 3, u"m", u"");
  EXPECT_TRUE(wrapper.HasTimer());
  EXPECT_FALSE(wrapper.Tick());
  EXPECT_FALSE(wrapper.Tick());
  EXPECT_TRUE(wrapper.Tick());
  EXPECT_EQ(wrapper.QuitReason(), TQuitReason::q_timed_out);
  EXPECT_TRUE(wrapper.Tick());
  EXPECT_EQ(wrapper.Seconds(), 3);

  TWrapper slow(false, 8, u"m", u"");
  EXPECT_FALSE(slow.Elapse(7));
  EXPECT_EQ(slow.Seconds(), 7);
  EXPECT_EQ(slow.QuitReason(), TQuitReason::q_ordinary_close);
  // Elapsing far past the time-out clamps Seconds to 8 without overflow.
  EXPECT_TRUE(slow.Elapse(INT64_MAX));
  EXPECT_EQ(slow.Seconds(), 8);

  // Zero and negative time-outs mean no timer: time never counts, and CloseTimedOut leaves the
  // reason as an ordinary close.
  for (const std::int32_t none : {0, -5}) {
    TWrapper untimed(false, none, u"m", u"");
    EXPECT_EQ(untimed.TimeoutSeconds(), 0);
    EXPECT_FALSE(untimed.Elapse(1000));
    untimed.CloseTimedOut();
    EXPECT_EQ(untimed.QuitReason(), TQuitReason::q_ordinary_close);
    EXPECT_EQ(untimed.Seconds(), 0);
  }
}

TEST(MessageFormatTest, Placeholders) {
  struct Case {
    const char* name;
    std::u16string got;
    std::u16string expected;
  };
  // %n groups thousands with two decimals and %0.n with none; -0.001 prints without a sign; NaN
  // prints as zero; %d rounds a real, 2.5 to 3; missing arguments and unknown placeholders stay as
  // written.
  const Case kCases[] = {
      {"text", FormatMessageText(u"a %s b", {u"x"}), u"a x b"},
      {"integer", FormatMessageText(u"%d", {-42}), u"-42"},
      {"number, two decimals", FormatMessageText(u"%n", {1234567.891}), u"1,234,567.89"},
      {"number without decimals", FormatMessageText(u"%0.n", {12345.0f}), u"12,345"},
      {"big number", FormatMessageText(u"%0.n", {1e20}), u"100,000,000,000,000,000,000"},
      {"negative grouped", FormatMessageText(u"%0.n", {-1234.4}), u"-1,234"},
      {"negative zero", FormatMessageText(u"%n", {-0.001}), u"0.00"},
      {"not finite", FormatMessageText(u"%n", {std::numeric_limits<double>::quiet_NaN()}), u"0.00"},
      {"real for %d is rounded", FormatMessageText(u"%d", {2.5}), u"3"},
      {"integer for %s", FormatMessageText(u"%s", {7}), u"7"},
      {"text for %d", FormatMessageText(u"%d", {u"n/a"}), u"n/a"},
      {"width and precision", FormatMessageText(u"[%5d][%-4s][%.3d][%.2s]", {42, u"ab", 7, u"xyz"}),
       u"[   42][ab  ][007][xy]"},
      {"percent", FormatMessageText(u"100%% of %s", {u"it"}), u"100% of it"},
      {"missing argument stays", FormatMessageText(u"%s and %s", {u"a"}), u"a and %s"},
      {"unknown placeholder stays", FormatMessageText(u"%x %s", {u"a"}), u"%x a"},
      {"trailing percent", FormatMessageText(u"50%", {u"a"}), u"50%"},
      {"in order", FormatMessageText(u"%s %d %0.n", {u"t", 1, 2000}), u"t 1 2,000"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Compared as UTF-8 so that a failure prints readable text.
    EXPECT_EQ(ToUtf8(c.got), ToUtf8(c.expected));
  }
}

}  // namespace
}  // namespace tx
