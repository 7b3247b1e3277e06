/*
 * Tests the progress reporter. Percentage, message, running-word, memory and timing updates are
 * written into a byte record published through Settings and are posted to the shell window as
 * numbered codes, or go to a tool's status bar when one is attached. The fixture hooks posting and
 * yielding with callbacks that record each message and count each yield. Tests then check the
 * sequence of codes and the text read back from the published record. SetUp gives the library and
 * the shell different handles, and the last test shows that nothing is posted unless the two
 * differ.
 */
#include "api/progress.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "api/shell_messages.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

// One captured post: the message number and its wparam. The callback ignores lparam.
struct Posted {
  std::uint32_t message;
  std::uintptr_t wparam;
};

// Captures what the library would post to the shell, and counts yields.
class ProgressTest : public ::testing::Test {
 protected:
  // Settings and process control are reset before the progress object, so each test starts with no
  // stored percentages. Handles 1 and 2 make the library and the shell distinct.
  void SetUp() override {
    ResetSettingsToDefaults();
    ResetProcessControl();
    ResetProgress();
    SetOwnWindowHandle(1);
    Settings().SetShellWnd(2);
    SetShellMessageCallback(
        [](void* context, std::uint32_t message, std::uintptr_t wparam, std::intptr_t) {
          // The lambda captures nothing, so it converts to a plain function pointer. The fixture
          // comes back through the context pointer.
          static_cast<ProgressTest*>(context)->fPosted.push_back({message, wparam});
        },
        this);
    SetYieldCallback({[](void* context) { ++static_cast<ProgressTest*>(context)->fYields; }, this});
  }
  void TearDown() override {
    // Unhooks the callback so that later posts cannot write into this fixture once it has been
    // destroyed.
    SetShellMessageCallback(nullptr, nullptr);
    SetOwnWindowHandle(0);
    ResetProcessControl();
  }

  // The progress codes posted so far (the 1025 messages' low 16 bits).
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Posted& p : fPosted)
      if (p.message == kShellCodeMessage) codes.push_back(static_cast<int>(p.wparam & 0xFFFF));
    return codes;
  }

  // Reads a UTF-16 string, low byte first, starting at offset. It stops at the first zero unit or
  // after 201 units, since i runs up to offset + 400. A 200-unit message plus its terminator
  // therefore fits.
  std::u16string PublishedText(std::size_t offset) const {
    const ProgressParamsBytes bytes = Settings().GetProgressParams();
    std::u16string text;
    for (std::size_t i = offset; i + 1 < offset + 402; i += 2) {
      // For example, bytes 'x' then 0 give the unit u'x'.
      const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
      if (unit == 0) break;
      text += unit;
    }
    return text;
  }

  std::vector<Posted> fPosted;
  int fYields = 0;
};

// Each setter returns true only when the value differs from the one last stored for that same
// percentage.
TEST_F(ProgressTest, RepeatedPercentagesPublishOnceEach) {
  TProgressClass& p = Progress();
  EXPECT_TRUE(p.ThisPercent(40));
  EXPECT_FALSE(p.ThisPercent(40));
  // The overall percentage has its own stored value: equal to the this-item
  // value, it still publishes.
  EXPECT_TRUE(p.OverallPercent(40));
  EXPECT_FALSE(p.OverallPercent(40));
  // 6104 is the this-item code and 6105 the overall code; a repeated value posts nothing.
  EXPECT_EQ(Codes(), (std::vector<int>{6104, 6105}));
  EXPECT_EQ(fYields, 4);  // before and after each publish
  // Offsets 4 and 8 hold the this-item and overall percentages, low byte first; 40 fits in the low
  // byte.
  EXPECT_EQ(Settings().GetProgressParams()[4], 40);
  EXPECT_EQ(Settings().GetProgressParams()[8], 40);
}

TEST_F(ProgressTest, EachUpdatePostsItsCode) {
  TProgressClass& p = Progress();
  p.ShowWhere(0);
  p.ProgressShortMessage(u"short");
  p.ProgressLongMessage(u"long");
  p.RunningWords(1234);
  p.Memory();
  p.ShowTimeToGo();
  p.ClearAllAndShow({10, 20}, 0);
  p.ShowError(u"broken");  // a message box, no code
  p.Hide();
  // Each call posts one code, in call order, and ShowError posts none. ShowWhere(0) and
  // ClearAllAndShow both post 6100.
  EXPECT_EQ(Codes(), (std::vector<int>{6100, 6113, 6106, 6108, 6101, 6102, 6100, 6112, 6107}));
  // The 1252 message carries the current tool, the 1025 message the code
  // with the tool in bits 16 to 23.
  SetCurrentTool(2);
  fPosted.clear();
  // Two posts follow: 1252 with the tool, then 1025 with the code in the low 16 bits. For tool 2
  // that is 561 | 131072 = 131633.
  NotifyShellTextsSaved(kTextsSavedCode);
  ASSERT_EQ(fPosted.size(), 2u);
  EXPECT_EQ(fPosted[0].message, 1252u);
  EXPECT_EQ(fPosted[0].wparam, 2u);
  EXPECT_EQ(fPosted[1].message, 1025u);
  EXPECT_EQ(fPosted[1].wparam, 561u | (2u << 16));
}

// The short message is stored at offset 28 and the long one at 430. Both 300 and 301 characters
// come out as exactly 200, so the cut does not depend on the input length.
TEST_F(ProgressTest, MessagesAreCutTo200Characters) {
  const std::u16string long_text(300, u'x');
  const std::u16string longer_text(301, u'x');
  Progress().ProgressShortMessage(long_text);
  Progress().ProgressLongMessage(longer_text);
  EXPECT_EQ(PublishedText(28), std::u16string(200, u'x'));
  EXPECT_EQ(PublishedText(430), std::u16string(200, u'x'));
}

// While hidden, the percentage is still stored and compared, and the reporter still yields, but
// nothing is posted. ShowWhere(0) makes it visible again and posts 6100 before the next code.
TEST_F(ProgressTest, HiddenStillYieldsButPostsNothing) {
  TProgressClass& p = Progress();
  p.Hide();
  fPosted.clear();
  const int yields = fYields;
  EXPECT_TRUE(p.ThisPercent(55));
  EXPECT_TRUE(fPosted.empty());
  EXPECT_GT(fYields, yields);
  p.ShowWhere(0);  // visible again
  EXPECT_TRUE(p.ThisPercent(56));
  EXPECT_EQ(Codes(), (std::vector<int>{6100, 6104}));
}

// Shell handle 0 means no shell, and 1 is the library's own handle set in SetUp. Neither counts as
// a distinct window.
TEST_F(ProgressTest, NoMessagesWithoutADistinctShellWindow) {
  const std::intptr_t kShells[] = {0, 1};  // none, or the library's own handle
  for (std::intptr_t shell : kShells) {
    SCOPED_TRACE(shell);
    Settings().SetShellWnd(shell);
    fPosted.clear();
    // Each round uses a different percentage (10, then 11), so the repeat check is never what
    // suppresses the post.
    Progress().ThisPercent(static_cast<std::int32_t>(shell) + 10);
    EXPECT_TRUE(fPosted.empty());
  }
}

// With a status bar attached and ShowWhere(1), the percentage goes to panel 0 as text, the short
// message to panel 4, and the long message to panel 9. ClearAllAndShow with 1 empties panel 4, and
// the overall percentage then drives bar 1.
TEST_F(ProgressTest, ToolStatusBarGetsTheUpdates) {
  TProgressStatusBar bar;
  TProgressClass& p = Progress();
  p.SetProgressStatusBar(&bar);
  p.ShowWhere(1);
  fPosted.clear();
  p.ThisPercent(30);
  p.ProgressShortMessage(u"reading");
  p.ProgressLongMessage(u"a long story");
  EXPECT_EQ(bar.panel_text[0], u"30%");
  EXPECT_EQ(bar.panel_text[4], u"reading");
  EXPECT_EQ(bar.panel_text[9], u"a long story");
  EXPECT_TRUE(fPosted.empty());  // nothing went to the shell
  p.ClearAllAndShow({0, 0}, 1);  // status-bar bars from now on
  EXPECT_TRUE(bar.panel_text[4].empty());
  p.OverallPercent(70);
  EXPECT_EQ(bar.panel_bar[1], 70);
  // Detaches the bar so the progress singleton keeps no pointer to this stack object.
  p.SetProgressStatusBar(nullptr);
}

// Both counts exceed the int32 range: 3,000,000,000 of 6,000,000,000 gives 50. A zero total
// updates only the message and leaves the stored 50 unchanged.
TEST_F(ProgressTest, OutOfPercentagesUse64BitArithmetic) {
  Progress().ProgressShortMessageOutOf(u"texts", 3'000'000'000LL, 6'000'000'000LL);
  EXPECT_EQ(Progress().Params().this_percent, 50);
  Progress().ProgressShortMessageOutOf(u"texts", 5, 0);  // no total: message only
  EXPECT_EQ(Progress().Params().this_percent, 50);
}

// Encodes a record by hand and checks selected bytes: this-item percentage at 4 and overall at 8,
// low byte first; centre_x at 12, where -2 gives 0xFE through 0xFF; centre_y at 16; running words
// at 24; the short message at 28; the long message at 430.
TEST(ProgressRecordTest, FieldsAtTheirOffsets) {
  TProgressParams params;
  params.this_percent = 0x01020304;
  params.overall_percent = 0x05060708;
  params.centre_x = -2;
  params.centre_y = 7;
  params.running_words = 0x0A0B0C0D;
  params.short_message = u"ab";
  params.long_message = u"\u00e9";
  const ProgressParamsBytes b = EncodeProgressParams(params);
  struct Field {
    std::size_t offset;
    std::uint8_t byte;
  };
  // Offset 32 is the terminator after "ab", 431 is the high byte of U+00E9, and offsets 829 and
  // 831 lie inside the zero-filled end of the long-message field.
  const Field kFields[] = {{0, 0},  {4, 0x04},   {7, 0x01},  {8, 0x08},  {12, 0xFE}, {15, 0xFF},
                           {16, 7}, {20, 0},     {24, 0x0D}, {27, 0x0A}, {28, 'a'},  {30, 'b'},
                           {32, 0}, {430, 0xE9}, {431, 0},   {829, 0},   {831, 0}};
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.offset);
    EXPECT_EQ(b[f.offset], f.byte);
  }
}

}  // namespace
}  // namespace tx
