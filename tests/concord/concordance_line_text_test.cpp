// The text of a concordance line: the cut at the file's end, blanking, the
// window around the hit, sentence only, tag-string only, hidden tags and
// the markers of text output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concord_list_test_util.h"

namespace tx {
namespace {

using testing::ConcordTest;
using testing::MakeList;
using testing::PlainRec;

class ConcordanceLineTextTest : public ConcordTest {
 protected:
  static std::u16string Shown(TConcordanceList& list, std::int32_t row, std::int32_t chars) {
    list.display.characters_to_save = chars;
    return list.LineDisplayText(row, false);
  }
};

TEST_F(ConcordanceLineTextTest, WindowPutsTheMiddleOfTheHitAtTheSamePlace) {
  struct Case {
    const char16_t* line;
    std::int32_t midpoint, hit, chars;
    const char16_t* expected;
  };
  const Case cases[] = {
      // Hit in the middle of the line.
      {u"the big cat sat on the mat", 8, 3, 10, u"big cat sa"},
      // Hit at the line start: padded so that its middle stays at index 5.
      {u"cat sat on the mat", 0, 3, 10, u"    cat sa"},
      {u"a cat sat on the mat", 2, 3, 10, u"  a cat sa"},
      // Exactly half a window before the middle of the hit.
      {u"abcd cat sat on", 5, 3, 10, u"bcd cat sa"},
      // A short line: the window ends with the line and its appended space.
      {u"the cat", 4, 3, 10, u"the cat "},
      // An odd window.
      {u"the big cat sat on the mat", 8, 3, 7, u"g cat s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line, c.line + std::char_traits<char16_t>::length(c.line)));
    auto list = MakeList({PlainRec(c.line, c.midpoint, c.hit)});
    EXPECT_EQ(Shown(*list, 0, c.chars), c.expected);
  }
}

TEST_F(ConcordanceLineTextTest, LineIsCutWhereItsFileEnds) {
  // The hit "cat" and 10 more characters are left in the file.
  TKwixEntryRec r = PlainRec(u"aaaa bbbb cat dddddddddd eeeeeeeeee", 10, 3);
  r.byte_position = 1000;
  r.byte_size_of_file = 1013;
  auto list = MakeList({r});
  EXPECT_EQ(Shown(*list, 0, 31), u"    aaaa bbbb cat ddddddddd ");
  // A size at or below the position is not trusted: no cut.
  list->EntryData(0).byte_size_of_file = 1000;
  EXPECT_EQ(Shown(*list, 0, 31), u"    aaaa bbbb cat dddddddddd ee");
}

TEST_F(ConcordanceLineTextTest, BlankingGivesEveryHitTheWidthOfTheWidest) {
  auto list = MakeList({PlainRec(u"left cat right", 5, 3), PlainRec(u"left giraffe right", 5, 7)});
  EXPECT_EQ(list->fFattest_hit, 7);
  list->display.concordance_blanking = true;
  const std::u16string a = Shown(*list, 0, 21);
  const std::u16string b = Shown(*list, 1, 21);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, u"  left         right ");
}

TEST_F(ConcordanceLineTextTest, SentenceOnlyKeepsTheHitsSentence) {
  auto list = MakeList({PlainRec(u"end here. The cat sat. Next one", 14, 3),
                        PlainRec(u"pi is 3.5 and the cat sat", 18, 3),
                        PlainRec(u"one. <b>Two cat. x", 12, 3)});
  list->EntryData(2).tag_positions_in_line.tags = {{3, 5, {}, 5}};
  list->display.display_options = kConcDisplaySentenceOnly;
  EXPECT_EQ(Shown(*list, 0, 40), u"               The cat sat. ");
  EXPECT_TRUE(list->ConcEntry(0).found_both_ends_of_sentence);
  // A full stop followed by a digit ends nothing; no end on the right.
  EXPECT_EQ(Shown(*list, 1, 40), u" pi is 3.5 and the cat sat ");
  EXPECT_FALSE(list->ConcEntry(1).found_both_ends_of_sentence);
  // Non-letters and tags between the mark and the capital are skipped.
  EXPECT_EQ(Shown(*list, 2, 30), u"       <b>Two cat. x ");
  // A defined marker is used instead.
  list->display.end_of_sentence_marker = u"|";
  list->EntryData(0).conc_line = u"aa | bb. Cat cc | dd";
  list->EntryData(0).midpoint = 9;
  EXPECT_EQ(Shown(*list, 0, 20), u"     bb. Cat cc | ");
}

TEST_F(ConcordanceLineTextTest, TagStringOnlyMarksTheTextOutside) {
  auto list = MakeList({PlainRec(u"aa <q>bb cat cc</q> dd", 9, 3)});
  list->display.display_options = kConcDisplayTagStringOnly;
  list->tag_string_only_on = u"<q>";
  list->tag_string_only_off = u"</q>";
  EXPECT_EQ(Shown(*list, 0, 24), u"  \u2026\u2026 <q>bb cat cc</q> \u2026\u2026");
}

TEST_F(ConcordanceLineTextTest, HiddenTagsLeaveTheText) {
  TKwixEntryRec r = PlainRec(u"a <s>b cat c</s> d", 7, 3);
  r.tag_positions_in_line.tags = {{3, 2, {}, 2062}, {4, 12, {}, 2063}, {5, 400, {}, 2062}};
  auto list = MakeList({r});
  EXPECT_EQ(Shown(*list, 0, 20), u"  a <s>b cat c</s> d");
  list->display.hide_options = kConcHideSentenceTags;
  EXPECT_EQ(Shown(*list, 0, 20), u"     a b cat c d ");
  // Tag-file tags go by the other switch.
  list->EntryData(0).tag_positions_in_line.tags[0].tag_number = 3;
  EXPECT_EQ(Shown(*list, 0, 20), u"  a <s>b cat c d ");
  list->display.display_options = kConcDisplayHideTagfileTags;
  EXPECT_EQ(Shown(*list, 0, 20), u"     a b cat c d ");
}

TEST_F(ConcordanceLineTextTest, MarkersInTextOutput) {
  TKwixEntryRec r = PlainRec(u"one two cat four", 8, 3);
  r.other_context_words = {{-4, 3, Tcollocates_stop_at_type::kNoLimit}};
  auto list = MakeList({r});
  Settings().SetConcCharactersForTextOnly(20);
  Settings().SetConc_SW_TXT_Marker(u"[");
  Settings().SetConc_Context_W_TXT_Marker(u"{");
  EXPECT_EQ(list->LineDisplayText(0, true), u" one two cat four ");
  list->include_custom_strings_saving = true;
  EXPECT_EQ(list->LineDisplayText(0, true), u" one {two [cat four ");
  EXPECT_EQ(list->ALineAsTextOnly(0), u" one {two [cat four ");
  Settings().SetConcCharactersForTextOnly(12);
  EXPECT_EQ(list->ALineAsTextOnly(0), u" {two [cat f");
}

TEST_F(ConcordanceLineTextTest, UntrustedMidpointsShowTheLineAsItIs) {
  for (std::int32_t midpoint : {-5, 18, 30000}) {
    SCOPED_TRACE(midpoint);
    TKwixEntryRec r = PlainRec(u"a line of eighteen", midpoint, 400);
    r.byte_size_of_file = 3;
    r.tag_positions_in_line.tags = {{-7, -3, {}, 0}, {30000, 10, {}, 0}};
    auto list = MakeList({r});
    list->display.concordance_blanking = true;
    list->display.hide_options = 0x1F;
    list->display.display_options = 0x1F;
    EXPECT_EQ(Shown(*list, 0, 10), u"a line of ");
    EXPECT_EQ(list->ConcEntry(0).HitText(), u"");
    EXPECT_EQ(list->ConcEntry(0).ConcordanceCharactersAroundMidpoint(6), u"");
  }
}

}  // namespace
}  // namespace tx
