// The concordance list: adding and removing lines, columns, duplicates,
// stop words, merging, and growing a line from its source file.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "concord_list_test_util.h"

namespace tx {
namespace {

using testing::ConcordTest;
using testing::FakeSources;
using testing::LineRec;
using testing::MakeList;
using testing::PlainRec;

// Each test starts from default settings and process control through ConcordTest.
class ConcordanceListTest : public ConcordTest {};

// fFattest_hit is the widest hit_characters seen on Add, 7 for the giraffe line. It is not
// recomputed when rows go, so it stays 7 after every row is removed.
TEST_F(ConcordanceListTest, AddingAndRemovingLines) {
  auto list =
      MakeList({PlainRec(u"a cat", 2, 3), PlainRec(u"a giraffe", 2, 7), PlainRec(u"an ox", 3, 2)});
  EXPECT_EQ(list->fFattest_hit, 7);
  // None of the records sets a search word number, so one search word is counted and sought.
  EXPECT_EQ(list->sws_found_counter.size(), 1u);
  EXPECT_EQ(list->fsearch_words_to_seek, 1);
  // Add accepts only concordance entries; a plain base list object is refused with
  // invalid_argument.
  EXPECT_THROW(list->Add(std::make_unique<TTXBaseListObject>(nullptr, true)),
               std::invalid_argument);
  list->SetSetColumnCategory(2, u"animal");
  EXPECT_EQ(list->GetAWordAsString(2, kConcColumnSet), u"animal");
  // RemoveRows ignores the repeated 0 and the out-of-range 7 and -1, so it removes rows 0 and 1
  // and leaves only the ox line.
  list->RemoveRows({0, 0, 7, -1, 1});
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->EntryData(0).conc_line, u"an ox");
  list->Remove(0);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_THROW(list->Remove(0), std::out_of_range);
  EXPECT_EQ(list->fFattest_hit, 7);  // only grows
}

// Columns 5 to 12 pair a count and a position for search units 1 to 4. The counts are 10 * u and
// the positions are 3 out of 12, which as a percentage is 25. Unit 4 has out_of 0, so column 12
// stays 3 either way.
TEST_F(ConcordanceListTest, Columns) {
  TKwixEntryRec r = LineRec({u"a", u"b", u"c", u"d", u"e"}, u"cat", {u"f", u"g", u"h", u"i", u"j"});
  r.word_num = 77;
  r.textfile_date = 45000.5;
  r.percent_of_file = 12.5f;
  r.tag_context = u"<NN>";
  r.filename_num_original = 1;
  for (int u = 1; u < kSearchUnits; ++u) {
    r.extras.number[static_cast<std::size_t>(u)] = 10 * u;
    r.extras.position[static_cast<std::size_t>(u)] = 3;
    r.extras.out_of[static_cast<std::size_t>(u)] = 12;
  }
  r.extras.out_of[4] = 0;  // unit length unknown: shown as a position
  auto list = MakeList({r});
  FakeSources sources;
  sources.files = {u"/corpus/texts/a.txt"};
  list->SetSources(&sources);

  struct Case {
    std::int32_t column;
    float plain, as_percent;
  };
  const Case cases[] = {
      {0, 1, 1},         {1, 1, 1},    {2, 1, 1},   {3, 1, 1},  {4, 77, 77},
      {5, 10, 10},       {6, 3, 25},   {7, 20, 20}, {8, 3, 25}, {9, 30, 30},
      {10, 3, 25},       {11, 40, 40}, {12, 3, 3},  {13, 1, 1}, {14, 45000.5f, 45000.5f},
      {15, 12.5f, 12.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    list->display.positions_as_percentages = false;
    EXPECT_FLOAT_EQ(list->NumericalData(c.column, 0), c.plain);
    list->display.positions_as_percentages = true;
    EXPECT_FLOAT_EQ(list->NumericalData(c.column, 0), c.as_percent);
  }
  // The comma operator reads ShowNumColsasPercent after NumericalData has set it: true for the
  // percent_of_file column 15 and false for the word number column 4.
  EXPECT_TRUE((list->NumericalData(15, 0), list->ShowNumColsasPercent));
  EXPECT_FALSE((list->NumericalData(4, 0), list->ShowNumColsasPercent));
  // LineRec set ExtraKwixEntryDatNum to 2. With it at 0 there is no extra data, and every unit
  // column gives -1.
  list->EntryData(0).ExtraKwixEntryDatNum = 0;
  for (std::int32_t column = 5; column <= 12; ++column)
    EXPECT_EQ(list->NumericalData(column, 0), -1.0f);

  EXPECT_EQ(list->GetAWordAsString(0, kConcColumnTagContext), u"<NN>");
  struct DateCase {
    double days;
    const char16_t* text;
  };
  // The date column prints only the day of a day count, dropping the half day of 45000.5. Zero,
  // negative and overflowing counts give an empty cell.
  for (const DateCase c : {DateCase{45000.5, u"2023-03-15"}, DateCase{2, u"1900-01-01"},
                           DateCase{36526, u"2000-01-01"}, DateCase{0, u""}, DateCase{-3, u""},
                           DateCase{1e300, u""}}) {
    list->EntryData(0).textfile_date = c.days;
    EXPECT_EQ(list->GetAWordAsString(0, kConcColumnDate), c.text) << c.days;
  }
  // The name is looked up in the sources by filename_num_original. It is the base name by default
  // and the full path when asked for, and it is empty under blanking or for a number past
  // FileCount.
  EXPECT_EQ(list->GetAWordAsString(0, kConcColumnFileName), u"a.txt");
  list->display.show_filename_with_path = true;
  EXPECT_EQ(list->GetAWordAsString(0, kConcColumnFileName), u"/corpus/texts/a.txt");
  list->display.concordance_blanking = true;
  EXPECT_EQ(list->GetAWordAsString(0, kConcColumnFileName), u"");
  list->EntryData(0).filename_num_original = 5;
  list->display.concordance_blanking = false;
  EXPECT_EQ(list->GetAWordAsString(0, kConcColumnFileName), u"");
}

// LineParts returns up to width UTF-16 units on each side of the hit, with LF and TAB turned into
// spaces. In row 0 at width 10, " <s>three " is taken from just before index 17.
TEST_F(ConcordanceListTest, LinePartsForKwixTables) {
  TKwixEntryRec r = PlainRec(u"one\ntwo <s>three cat four\tfive  ", 17, 3);
  r.tag_positions_in_line.tags = {{3, 8, {}, 2062}};
  auto list =
      MakeList({r, PlainRec(u"cat sat", 0, 3), PlainRec(u"\U0001D11Ex cat y\U0001D11E", 4, 3),
                PlainRec(u"no hit here", 400, 3)});
  struct Case {
    std::int32_t row, width;
    const char16_t *left, *hit, *right;
  };
  // Row 1 has its hit at index 0, so nothing is on its left. Row 3's midpoint 400 lies past the
  // line's end, so left and hit are empty and the right part is the line's first five characters.
  const Case cases[] = {
      {0, 10, u" <s>three ", u"cat", u" four five"},
      {0, 4, u"ree ", u"cat", u" fou"},
      {1, 5, u"", u"cat", u" sat"},
      {2, 3, u"x ", u"cat", u" y"},  // half pairs dropped at both ends
      {3, 5, u"", u"", u"no hi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row * 100 + c.width);
    const TConcordanceLineParts parts = list->LineParts(c.row, c.width);
    EXPECT_EQ(parts.left, c.left);
    EXPECT_EQ(parts.hit, c.hit);
    EXPECT_EQ(parts.right, c.right);
  }
  // Hidden sentence tags are removed before the window is cut, so the ten characters now reach
  // back into "two", and the newline before it is shown as a space.
  list->display.hide_options = kConcHideSentenceTags;
  EXPECT_EQ(list->LineParts(0, 10).left, u"two three ");
  // Under blanking, the hit text is replaced by spaces.
  list->display.concordance_blanking = true;
  EXPECT_EQ(list->LineParts(1, 5).hit, u"   ");
}

// For the 1000-character lines with midpoint 500, only indices 250 to 749 are compared.
// Differences at 0 and 999 are therefore ignored, but the one at 700 is not.
TEST_F(ConcordanceListTest, Duplicates) {
  const std::u16string base400(400, u'x');
  std::u16string other400 = base400;
  other400[10] = u'y';
  const std::u16string long1000 = std::u16string(1000, u'a');
  std::u16string outside = long1000;  // differs before midpoint - 250
  outside[0] = u'b';
  outside[999] = u'c';
  std::u16string inside = long1000;  // differs within the 500 compared
  inside[700] = u'd';
  struct Case {
    const char* name;
    TKwixEntryRec a, b;
    bool dup;
  };
  // A differing midpoint alone makes two lines distinct. With midpoint 10 the compared span starts
  // at 0, and both lines are all a's across it.
  const Case cases[] = {
      {"400 equal", PlainRec(base400, 200, 3), PlainRec(base400, 200, 3), true},
      {"400 different", PlainRec(base400, 200, 3), PlainRec(other400, 200, 3), false},
      {"1000 equal around the midpoint", PlainRec(long1000, 500, 3), PlainRec(outside, 500, 3),
       true},
      {"1000 different around the midpoint", PlainRec(long1000, 500, 3), PlainRec(inside, 500, 3),
       false},
      {"other midpoint", PlainRec(base400, 200, 3), PlainRec(base400, 201, 3), false},
      {"short against long", PlainRec(base400, 200, 3), PlainRec(long1000, 200, 3), false},
      {"midpoint near the start: compared from 0", PlainRec(long1000, 10, 3),
       PlainRec(outside.substr(1), 10, 3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TConcordanceEntry a(c.a);
    const TConcordanceEntry b(c.b);
    EXPECT_EQ(a.Duplicates(b), c.dup);
    // Each pair is checked in both orders, and the answers must agree.
    EXPECT_EQ(b.Duplicates(a), c.dup);
  }
  // The list marks every later copy of a line.
  auto list =
      MakeList({PlainRec(base400, 200, 3), PlainRec(long1000, 500, 3), PlainRec(base400, 200, 3),
                PlainRec(outside, 500, 3), PlainRec(inside, 500, 3), PlainRec(base400, 200, 3)});
  // The first copy of each line is kept. Rows 2 and 5 repeat row 0 and row 3 matches row 1 within
  // the compared span, while row 4 differs inside it, giving 3. Marked rows stay in the list and
  // are counted through IsDeleted.
  EXPECT_EQ(list->RemoveDuplicates(), 3);
  std::int32_t deleted = 0;
  for (std::int32_t row = 0; row < list->Count(); ++row)
    deleted += list->ConcEntry(row).IsDeleted();
  EXPECT_EQ(deleted, 3);
}

TEST_F(ConcordanceListTest, StopWordsMarkTheirHits) {
  auto list = MakeList({PlainRec(u"in the end", 3, 3), PlainRec(u"The end", 0, 3),
                        PlainRec(u"then", 0, 4), PlainRec(u"bathe", 2, 3)});
  // Only the hit text is compared, regardless of case. "then" has a four-character hit and does
  // not match, but the three-character hit inside "bathe" does. Matching rows are marked deleted
  // and counted in stoplist_tokens.
  EXPECT_EQ(list->MarkStopWordHits(u"THE"), 3);  // "the", "The" and the hit "the" in "bathe"
  EXPECT_EQ(list->stoplist_tokens, 3);
  EXPECT_FALSE(list->ConcEntry(2).IsDeleted());
  EXPECT_TRUE(list->ConcEntry(1).IsDeleted());
}

TEST_F(ConcordanceListTest, MergingNumbersTheOtherListsFilesAndSearchWords) {
  auto list = MakeList({PlainRec(u"a cat", 2, 3)});
  TKwixEntryRec r = PlainRec(u"a giraffe", 2, 7);
  r.filename_num_original = 2;
  r.sw_number = 1;
  auto other = MakeList({r});
  // MergeWith moves the other list's entries and leaves that list empty. It shifts the moved
  // entries' file and search word numbers by 0x1FFFFFFF, while this list's own entries keep
  // theirs. The widest hit and the modified flag are updated too.
  ASSERT_TRUE(list->MergeWith(*other));
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(other->Count(), 0);
  EXPECT_EQ(list->EntryData(1).filename_num_original, 2 + 0x1FFFFFFF);
  EXPECT_EQ(list->EntryData(1).sw_number, 1 + 0x1FFFFFFF);
  EXPECT_EQ(list->EntryData(0).filename_num_original, 1);
  EXPECT_EQ(list->fFattest_hit, 7);
  EXPECT_NE(list->ListModified & kModifiedZappedOrMarked, 0);
}

// Writes a one-line text file, named uniquely by the run's random seed, and registers it as file
// 1; TearDown deletes it.
class ConcordanceGrowTest : public ConcordTest {
 protected:
  void SetUp() override {
    ConcordTest::SetUp();
    path_ =
        std::filesystem::temp_directory_path() /
        ("kwix_grow_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
    std::ofstream(path_) << "some text around the cat here";
    sources_.files = {path_.u16string()};
  }
  void TearDown() override {
    std::filesystem::remove(path_);
    ConcordTest::TearDown();
  }
  std::filesystem::path path_;
  FakeSources sources_;
};

TEST_F(ConcordanceGrowTest, GrowingALineTakesItsCountFromTheRebuiltLine) {
  TKwixEntryRec r = PlainRec(u"the cat", 4, 3);
  r.byte_position = 22;
  auto list = MakeList({r});
  list->SetSources(&sources_);
  TKwixRegrowRequest seen;
  // The callback replaces the actual re-read of the file. While it runs the file is marked as
  // being read, and the at_end flag it sets is recorded in fAtFileEdge under the file number.
  list->fLineRegrower = [&](const TKwixRegrowRequest& request, TKwixEntryRec& entry, bool& at_end) {
    seen = request;
    EXPECT_EQ(sources_.FileStatus(1), kConcFileReading);
    entry.conc_line = u"around the cat here";
    entry.midpoint = 11;
    at_end = true;
    return true;
  };
  // Growing asks for the current 7 characters plus 2000, a spare buffer twice that, and a read
  // from byte 22 - 1003. That start is clipped to 0, which also sets at_file_start.
  const TKwixEntryRec d = list->KwixData(0, true);
  EXPECT_EQ(seen.characters_to_save, 7 + 2000);
  EXPECT_EQ(seen.spare_buffer_characters, 2 * 2007);
  EXPECT_EQ(seen.read_from_byte, 0);  // 22 - 1003 clipped
  EXPECT_EQ(seen.known_byte_position, 22);
  EXPECT_TRUE(seen.at_file_start);
  EXPECT_EQ(d.conc_line, u"around the cat here");
  EXPECT_EQ(d.conc_line_chars, 19);  // the line rebuilt, not the 2007 asked for
  EXPECT_EQ(list->EntryData(0).conc_line_chars, 19);
  EXPECT_TRUE(list->fAtFileEdge[1]);
  // After the re-read the file's status is cleared back to 0 and the row is remembered in
  // last_KwixEntry.
  EXPECT_EQ(sources_.FileStatus(1), 0);
  EXPECT_EQ(list->last_KwixEntry, 0);

  // A failed re-read leaves the line as it was.
  list->fLineRegrower = [](const TKwixRegrowRequest&, TKwixEntryRec& entry, bool&) {
    entry.conc_line = u"garbage";
    entry.conc_line_chars = 99999;
    return false;
  };
  EXPECT_EQ(list->KwixData(0, true).conc_line, u"around the cat here");
  EXPECT_EQ(list->EntryData(0).conc_line_chars, 19);

  // Lines of 5000 characters or more are not grown; without re-reading
  // nothing is grown either.
  int calls = 0;
  // The counter shows whether the callback runs at all.
  list->fLineRegrower = [&](const TKwixRegrowRequest&, TKwixEntryRec&, bool&) {
    return ++calls > 0;
  };
  list->KwixData(0, false);
  list->EntryData(0).conc_line_chars = 5000;
  list->KwixData(0, true);
  EXPECT_EQ(calls, 0);
}

// When the file no longer exists, the callback is not called, the file is marked missing and the
// stored line is returned. Asking for a row past the end throws TListAssertion.
TEST_F(ConcordanceGrowTest, AMissingFileIsMarkedAndTheLineKept) {
  auto list = MakeList({PlainRec(u"the cat", 4, 3)});
  list->SetSources(&sources_);
  int calls = 0;
  list->fLineRegrower = [&](const TKwixRegrowRequest&, TKwixEntryRec&, bool&) {
    return ++calls > 0;
  };
  std::filesystem::remove(path_);
  EXPECT_EQ(list->KwixData(0, true).conc_line, u"the cat");
  EXPECT_EQ(sources_.FileStatus(1), kConcFileMissing);
  EXPECT_EQ(calls, 0);
  EXPECT_THROW(list->KwixData(1, true), TListAssertion);
}

}  // namespace
}  // namespace tx
