/*
 * Tests the word-list job through the global API state. Texts are written to a temp folder and
 * added to the state's chosen-file list. ComputeWordListJob then builds a whole-list holder,
 * SaveWordListJob writes it and records its name, and WordListDetails encodes one entry as a fixed
 * byte record. Helpers are tested too: per-text output naming, splitting a byte count into
 * divisions, applying INI-style settings text, and loading linguistic lists per tool. Fixture
 * setup and teardown reset settings, API state, process control and the lemmatiser so that no
 * singleton state leaks between tests.
 */
#include "api/wordlist_job.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../texts/temp_folder.h"
#include "api/api_state.h"
#include "api/linguistic_lists.h"
#include "api/settings_apply.h"
#include "base/file_util.h"
#include "settings/settings_reader_environment.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "suite/lemmatiser/lemmatiser.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {
namespace {

class WordlistJobTest : public TempFolderTest {
 protected:
  // The current tool is set to the word list because the fixture's jobs run under it. The
  // lemmatiser's lists are also kept per tool, as the last test shows.
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetSettingsToDefaults();
    ResetApiState();
    ResetProcessControl();
    Lemmatiser().Clear();
    SetCurrentTool(kToolWordList);
  }
  void TearDown() override {
    ResetApiState();
    ResetProcessControl();
    Lemmatiser().Clear();
    ResetSettingsToDefaults();
    TempFolderTest::TearDown();
  }
  // An ASSERT inside this void helper returns only from the helper: a failed add stops further
  // adds, but the calling test carries on.
  void Choose(const std::vector<std::pair<std::string, std::string>>& texts) {
    TTXFileDetails& chosen = Api().CurrentChosenTextsCreated();
    for (const auto& [name, content] : texts)
      ASSERT_TRUE(chosen.ToolAddAFile(Write(name, content)));
  }
};

// A saved word list reads back as the same list: every entry, the
// statistics and the notes; and so does a list saved again after reading.
TEST_F(WordlistJobTest, SavedListReadsBackIdentically) {
  Choose({{"a.txt", "The cat saw the dog. The end, 1999."},
          {"b.txt", "A cat, the cat and a wonderful dog."}});
  ASSERT_TRUE(ComputeWordListJob(false, false, u""));
  T_WholeWordlistHolder& made = *Api().WordlistHolder();
  const std::u16string name = Path("out/list.lst");
  ASSERT_TRUE(SaveWordListJob(name, false));
  // The save records its path in rec.wordlist_filename, a zero-terminated buffer.
  EXPECT_EQ(std::u16string(Api().rec.wordlist_filename.data()), name);

  T_WholeWordlistHolder read(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(read.ReadWholeFromFile(name, kToolWordList));
  ASSERT_EQ(read.WordList().Count(), made.WordList().Count());
  // Rules out a trivial pass in which both lists are empty.
  ASSERT_GT(made.WordList().Count(), 5);
  for (std::int32_t row = 0; row < made.WordList().Count(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(read.WordList().WordEntry(row).data, made.WordList().WordEntry(row).data);
  }
  // Frequency order is compared as well as the entries, since a list can hold the same rows in a
  // different rank order.
  for (std::int32_t rank = 0; rank < made.WordList().Count(); ++rank)
    EXPECT_EQ(read.WordList().RowOfFrequencyRank(rank), made.WordList().RowOfFrequencyRank(rank));
  EXPECT_EQ(read.Stats().Count(), 2);
  // The check value is set by reading; everything else must match.
  TOne_text_stats_rec overall = made.Stats().Overall_stats;
  overall.check = read.Stats().Overall_stats.check;
  EXPECT_EQ(read.Stats().Overall_stats, overall);
  EXPECT_EQ(read.fNotes, made.fNotes);

  // Saved again, it reads back as the same entries.
  const std::u16string again = Path("out/again.lst");
  // A second round trip, from a list that was itself read, catches any field the reader does not
  // carry back into a later save.
  ASSERT_TRUE(read.SaveToFile(again));
  T_WholeWordlistHolder read_again(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(read_again.ReadWholeFromFile(again, kToolWordList));
  ASSERT_EQ(read_again.WordList().Count(), made.WordList().Count());
  for (std::int32_t row = 0; row < made.WordList().Count(); ++row)
    EXPECT_EQ(read_again.WordList().WordEntry(row).data, made.WordList().WordEntry(row).data);
}

// The details record: n_files, f, the word cut to 199 units (never inside
// a surrogate pair), zero-filled; all zero outside the list.
TEST_F(WordlistJobTest, DetailsRecordLayout) {
  const std::string long_word(250, 'k');
  // 198 letters, then two letters outside the BMP (U+1D400, a surrogate
  // pair each): unit 199 would be the first pair's high half.
  const std::string paired = std::string(198, 'p') + "\xF0\x9D\x90\x80\xF0\x9D\x90\x80";
  // The maximum word length is raised to 255 so that both long words reach the list whole. The cut
  // then comes only from the details record.
  Choose({{"a.txt", "ab ab cd " + long_word + " " + paired}});
  wordlist_settings_rec w = Settings().GetWordlistSettings();
  w.max_word_length = 255;
  Settings().SetWordlistSettings(w);
  ASSERT_TRUE(ComputeWordListJob(false, false, u""));
  // Bytes 0 to 3 hold n_files (1) and bytes 4 to 7 hold f (2). The word starts at 8 as UTF-16, low
  // byte first, and every byte after "AB" is zero.
  const TWordListDetailsBytes first = WordListDetails(0, true);  // AB, f 2
  EXPECT_EQ(first[0], 1);
  EXPECT_EQ(first[4], 2);
  EXPECT_EQ(first[8], 'A');
  EXPECT_EQ(first[10], 'B');
  for (std::size_t i = 12; i < first.size(); ++i) EXPECT_EQ(first[i], 0) << i;

  // The K word is cut at 199 units. The P word has 198 letters and then a pair whose high half
  // would be unit 199, so the whole pair is dropped and 198 units remain.
  struct Cut {
    char16_t first_unit;
    std::size_t units;
  } const cuts[] = {{u'K', 199}, {u'P', 198}};
  const TTXWordList& list = Api().WordlistHolder()->WordList();
  for (const Cut& c : cuts) {
    SCOPED_TRACE(static_cast<char>(c.first_unit));
    std::int32_t row = -1;
    // Rows are found by first unit and length rather than by position, since the test asserts
    // nothing about where long words sort.
    for (std::int32_t r = 0; r < list.Count(); ++r)
      if (list.WordEntry(r).data.w.size() > 100 && list.WordEntry(r).data.w[0] == c.first_unit)
        row = r;
    ASSERT_GE(row, 0);
    const TWordListDetailsBytes bytes = WordListDetails(row, false);
    std::size_t units = 0;
    while (units < 200 && (bytes[8 + 2 * units] != 0 || bytes[9 + 2 * units] != 0)) ++units;
    EXPECT_EQ(units, c.units);
    for (std::size_t i = 8 + 2 * units; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;
  }

  const TWordListDetailsBytes none{};
  // One before the first row, one past the last, and both int32 extremes each give an all-zero
  // record with either flag.
  for (std::int32_t index : {-1, Api().WordlistHolder()->MainListCount(), INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(WordListDetails(index, false), none) << index;
    EXPECT_EQ(WordListDetails(index, true), none) << index;
  }
}

// "some words" gives two entries. Because "blocker" is a file, blocker/sub cannot be used as a
// folder, so the next compute fails. The failure discards the previous holder and zeroes the
// count, after which there is nothing to save.
TEST_F(WordlistJobTest, FailedComputationKeepsNoList) {
  Choose({{"a.txt", "some words"}});
  ASSERT_TRUE(ComputeWordListJob(false, false, u""));
  EXPECT_EQ(Api().rec.wordlist_count, 2);
  Write("blocker", "a file");
  EXPECT_FALSE(ComputeWordListJob(true, false, Path("blocker/sub")));
  EXPECT_EQ(Api().WordlistHolder(), nullptr);
  EXPECT_EQ(Api().rec.wordlist_count, 0);
  EXPECT_FALSE(SaveWordListJob(Path("x.lst"), false));
}

// The names object remembers every name it has given. A repeated base name gets a suffix counting
// its uses: a.text becomes a(3) because "a" was already used twice. "a(2)" was given earlier, so
// a(2).txt becomes a(2)(2).
TEST(PerTextListNamesTest, NumbersNamesGivenBeforeInTheRun) {
  struct Case {
    const char16_t* text;
    const char16_t* expected;
  } const cases[] = {
      {u"a.txt", u"/out/a.lst"},
      {u"a.txt", u"/out/a(2).lst"},
      {u"b.txt", u"/out/b.lst"},
      {u"a.text", u"/out/a(3).lst"},
      {u"README", u"/out/README.lst"},
      {u"readme", u"/out/readme.lst"},  // Linux names are case-sensitive
      {u"a(2).txt", u"/out/a(2)(2).lst"},
  };
  TPerTextListNames names(u"/out", u".lst");
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(names.NameFor(c.text), c.expected);
  }
  // A folder with a trailing slash and an extension without a dot give the same name as the forms
  // above.
  TPerTextListNames without_dot(u"/out/", u"lst");
  EXPECT_EQ(without_dot.NameFor(u"a.txt"), u"/out/a.lst");
}

// Each bound is the cumulative end of a division, with the remainder in the last one: 10 bytes in
// 3 gives 3, 6, 10. Zero or negative sizes give all-zero bounds, and zero divisions give none. At
// INT64_MAX the bounds still come out exactly.
TEST(OneTextByteDivisionsTest, EqualSharesOfTheText) {
  struct Case {
    std::int64_t bytes;
    std::int32_t divisions;
    std::vector<std::int64_t> bounds;
  } const cases[] = {
      {800, 8, {100, 200, 300, 400, 500, 600, 700, 800}},
      {10, 3, {3, 6, 10}},
      {0, 2, {0, 0}},
      {-5, 2, {0, 0}},
      {100, 0, {}},
      {INT64_MAX, 2, {INT64_MAX / 2, INT64_MAX}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " / " + std::to_string(c.divisions));
    EXPECT_EQ(OneTextByteDivisions(c.bytes, c.divisions), c.bounds);
  }
}

class ApplySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettingsToDefaults(); }
  void TearDown() override { ResetSettingsToDefaults(); }
};

// The result is the number of distinct keys applied, 0 for empty text, and -1 on any error; every
// error case leaves both settings at their defaults of 1 and false. A repeated key keeps its first
// value, and 999 is clamped to 255.
TEST_F(ApplySettingsTest, AppliesOnlyTheKeysNamed) {
  struct Case {
    const char16_t* name;
    const char16_t* text;
    std::int32_t result;
    std::uint8_t min_frequency;
    bool case_sensitive;
  } const cases[] = {
      {u"two keys", u"[WORDLIST]\nmin. word frequency = 3\ncase sensitive wordlisting = true\n", 2,
       3, true},
      {u"names ignore case", u"[wordlist]\nMIN. WORD FREQUENCY = 4\n", 1, 4, false},
      {u"comments and blank lines", u"; c\n\n[WORDLIST]\n# c\nmin. word frequency = 5\n", 1, 5,
       false},
      {u"a key named twice counts once",
       u"[WORDLIST]\nmin. word frequency = 6\nmin. word frequency = 7\n", 1, 6, false},
      {u"clamped as the file reader clamps", u"[WORDLIST]\nmin. word frequency = 999\n", 1, 255,
       false},
      {u"nothing", u"", 0, 1, false},
      {u"unknown key", u"[WORDLIST]\nmin. word frequency = 3\nno such key = 1\n", -1, 1, false},
      {u"unknown section", u"[NOWHERE]\nmin. word frequency = 3\n", -1, 1, false},
      {u"NETWORK is refused", u"[NETWORK]\nnetwork-read/write folder = /tmp\n", -1, 1, false},
      {u"key before any section", u"min. word frequency = 3\n", -1, 1, false},
      {u"line without =", u"[WORDLIST]\nmin. word frequency 3\n", -1, 1, false},
      {u"unclosed section", u"[WORDLIST\nmin. word frequency = 3\n", -1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    ResetSettingsToDefaults();
    wordlist_settings_rec before = Settings().GetWordlistSettings();
    // Set before each case to show that a setting the text does not name keeps its value.
    before.max_word_length = 40;  // a setting not named keeps its value
    Settings().SetWordlistSettings(before);
    EXPECT_EQ(ApplySettingsText(c.text), c.result);
    const wordlist_settings_rec after = Settings().GetWordlistSettings();
    EXPECT_EQ(after.min_word_frequency, c.min_frequency);
    EXPECT_EQ(after.case_sensitive, c.case_sensitive);
    EXPECT_EQ(after.max_word_length, 40);
  }
}

// The loaded flags are shared by the tools, the lemmatiser's lists are not:
// a stop list loaded for one tool is loaded again for another that wants it.
TEST_F(WordlistJobTest, LinguisticListsLoadPerTool) {
  const std::u16string stop = Write("stop.txt", "the\n");
  Settings().SetLemmaMatchStopFilename(kToolKeyWords, 2, stop);
  Settings().SetLemmaMatchStopFilename(kToolWordList, 2, stop);
  SetCurrentTool(kToolKeyWords);
  // With key words current, the stop list loads for key words only. The shared flag for slot 2
  // reads true, yet the word list's lemmatiser list stays unloaded.
  LoadWantedLinguisticLists(2, 2);
  EXPECT_TRUE(LinguisticListLoaded(2));
  EXPECT_FALSE(Lemmatiser().Loaded(kToolWordList, TLinguisticListKind::kStop));
  SetCurrentTool(kToolWordList);
  // Switching tools loads the word list's own copy. Flags 0 and 3 stay false because no file was
  // named for them.
  LoadWantedLinguisticLists(0, 3);
  EXPECT_TRUE(Lemmatiser().Loaded(kToolWordList, TLinguisticListKind::kStop));
  EXPECT_FALSE(LinguisticListLoaded(0));  // not wanted
  EXPECT_FALSE(LinguisticListLoaded(3));

  // A file that cannot be read leaves the flag false.
  Settings().SetLemmaMatchStopFilename(kToolWordList, 0, Path("missing.txt"));
  // A file that cannot be read leaves flag 0 false, while the wanted setting stays true.
  LoadWantedLinguisticLists(0, 0);
  EXPECT_FALSE(LinguisticListLoaded(0));
  EXPECT_TRUE(Settings().GetLemmaMatchStopWanted(kToolWordList, 0));
}

}  // namespace
}  // namespace tx
