// The per-text statistics list: its stored record, the builder's spread
// accumulator, the statistics, folders, sorting, merging and the stored and
// text forms.
#include "lists/stats_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "lists/text_stats_accumulator.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/result_file_header.h"
#include "suite/corekit1/stream_forms.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

using enum stats_sort_system;

// Fixture shared by every test below: each test starts and ends with default settings and process
// control, and TearDown deletes any scratch folder that Scratch made.
class StatsListTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    // A folder is removed only when Scratch was called during the test; tests that never touch the
    // disk leave fFolder empty, so nothing is deleted.
    if (!fFolder.empty()) std::filesystem::remove_all(fFolder);
  }
  static void Reset() {
    ResetSettingsToDefaults();
    ResetProcessControl();
  }
  // A private scratch folder, with a trailing delimiter.
  std::u16string Scratch() {
    // The folder is made on the first call and reused by later calls in the same test. Its name
    // joins the run's random seed and the current test's name, so the tests of one run each get
    // their own folder.
    if (fFolder.empty()) {
      fFolder =
          std::filesystem::temp_directory_path() /
          ("tx_stats_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::create_directories(fFolder);
    }
    // Returned as a UTF-16 folder ending in a delimiter, so callers can append a bare file name
    // directly.
    return IncludeTrailingDelimiter(FromPath(fFolder));
  }
  // A text's record: full name, tokens used, types, and optionally
  // word-length counts {length, count}.
  static TOne_text_stats_rec Text(std::u16string full_name, std::int32_t tokens_used,
                                  std::int32_t types,
                                  std::vector<std::pair<int, int>> lengths = {}) {
    TOne_text_stats_rec rec;
    rec.filename = std::move(full_name);
    rec.tokens_used = tokens_used;
    // Tokens is set 10 above tokens used, so the two statistics can be told apart in checks (200
    // tokens used gives 210 tokens).
    rec.tokens = tokens_used + 10;
    rec.types = types;
    // A fixed basis and date mean two calls with the same arguments give equal records, and a 1000
    // basis keeps the standardised figures easy to work by hand.
    rec.standardised_ttr_basis = 1000;
    rec.text_date = 2451545.0;
    // Each length indexes word_lengths directly, so it must lie inside that array; the tests use
    // lengths from 1 up to 50.
    for (const auto& [length, count] : lengths)
      rec.word_lengths[static_cast<std::size_t>(length)] = count;
    return rec;
  }
  static std::vector<std::u16string> Names(const TTXStatsList& list) {
    std::vector<std::u16string> names;
    // Names follows the list's current row order and uses FullFilename, which rebuilds the full
    // name from the folder and the stored bare name.
    for (std::int32_t row = 0; row < list.Count(); ++row) names.push_back(list.FullFilename(row));
    return names;
  }

  std::filesystem::path fFolder;
};

// ---- The stored record -------------------------------------------------------------------------

TEST_F(StatsListTest, RecordBlockHasTheExactBytes) {
  // Each field gets its own value, so a field written at the wrong place fails the byte comparison
  // at its own offset.
  TOne_text_stats_rec rec;
  rec.tokens_used = 0x01020304;
  rec.Unit(TTextUnit::kSentence) = {5, 1.5f, 0.25f};
  rec.Unit(TTextUnit::kSection) = {7, 2.0f, 0};
  rec.tokens = 2500;
  rec.stoplist_tokens_removed = 3;
  rec.stoplist_types_removed = 2;
  rec.numbers_removed = 1;
  rec.types = 860;
  rec.standardised_ttr_basis = 1000;
  rec.sum_of_running_words_used_in_list = -1;
  rec.text_date = 2451545.0;
  rec.textsize = 0x12345678;
  rec.ttr_segments = 2;
  rec.ttr_segment_mean = 430.0f;
  rec.ttr_segment_sd = 1.0f;
  rec.word_lengths[1] = 9;
  rec.word_lengths[50] = 4;
  rec.folder_index = 3;
  rec.centrality_scores = {1.0f, -2.0f};
  rec.check = 0;  // written as 6789 whatever it holds
  rec.filename = u"a\u00e9.txt";

  struct Field {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Field> expected = {
      {0, {0x04, 0x03, 0x02, 0x01}},                              // tokens used
      {12, {0x05, 0, 0, 0, 0, 0, 0xC0, 0x3F, 0, 0, 0x80, 0x3E}},  // sentences 5, 1.5, 0.25
      {48, {0x07, 0, 0, 0, 0, 0, 0, 0x40}},                       // sections 7, 2.0
      {60, {0xC4, 0x09, 0, 0}},                                   // tokens 2500
      {64, {3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}},               // stop tokens, stop types, numbers
      {76, {0x5C, 0x03, 0, 0}},                                 // types 860
      {80, {0xE8, 0x03, 0, 0}},                                 // basis 1000
      {84, {0xFF, 0xFF, 0xFF, 0xFF}},                           // sum of running words -1
      {88, {0, 0, 0, 0x80, 0x2C, 0xB4, 0x42, 0x41}},            // date 2451545.0
      {100, {0x78, 0x56, 0x34, 0x12}},                          // text size
      {104, {2, 0, 0, 0, 0, 0, 0xD7, 0x43, 0, 0, 0x80, 0x3F}},  // segments 2, 430, 1
      {120, {9, 0, 0, 0}},                                      // words of 1 letter
      {316, {4, 0, 0, 0}},                                      // words of 50 letters
      {324, {3, 0, 0, 0}},                                      // folder index
      {328, {0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0}},                 // centrality 1, -2
      {336, {0x85, 0x1A, 0, 0}},                                // check 6789
  };
  // Bytes not named in the table stay zero, so a stray write into any gap also fails the
  // comparison.
  std::array<std::uint8_t, kOneTextStatsStoredSize> want{};
  for (const Field& f : expected)
    for (std::size_t i = 0; i < f.bytes.size(); ++i) want[f.offset + i] = f.bytes[i];

  ByteWriter out;
  WriteOneTextStats(out, rec);
  // The total is the fixed block, a 4-byte length, and 2 bytes for each of the 6 UTF-16 units of
  // the name.
  ASSERT_EQ(out.Size(), kOneTextStatsStoredSize + 4 + 2 * 6);
  for (std::size_t i = 0; i < kOneTextStatsStoredSize; ++i)
    EXPECT_EQ(out.Bytes()[i], want[i]) << "offset " << i;
  // The file name follows as an AString: length 6, then UTF-16 units.
  const std::vector<std::uint8_t> name(out.Bytes().begin() + kOneTextStatsStoredSize,
                                       out.Bytes().end());
  EXPECT_EQ(name, (std::vector<std::uint8_t>{6, 0, 0, 0, 'a', 0, 0xE9, 0, '.', 0, 't', 0, 'x', 0,
                                             't', 0}));

  ByteReader in(out.Bytes());
  TOne_text_stats_rec back;
  ASSERT_TRUE(ReadOneTextStats(in, back));
  // The writer puts kStatsCheckValue in place of whatever check held, so the record gets that
  // value before it is compared with what was read.
  rec.check = kStatsCheckValue;
  EXPECT_EQ(back, rec);
  // Nothing is left over, so the reader takes exactly the fixed block plus the name.
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(StatsListTest, RecordReaderRejectsShortOrOutOfStepBlocks) {
  ByteWriter out;
  WriteOneTextStats(out, Text(u"x.txt", 1, 1));
  std::vector<std::uint8_t> bad_check = out.Bytes();
  // This offset holds the check value, as the table above shows. Flipping one bit there keeps the
  // size right but makes the check fail.
  bad_check[336] ^= 1;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"block cut short", {out.Bytes().begin(), out.Bytes().begin() + 359}},
      {"name cut short", {out.Bytes().begin(), out.Bytes().end() - 1}},
      {"check value wrong", bad_check},
  };
  for (const Case& c : cases) {
    ByteReader in(c.bytes);
    // The target is filled beforehand, so the test can see that a failed read leaves it exactly as
    // it was rather than half overwritten.
    TOne_text_stats_rec rec = Text(u"kept", 7, 7);
    const TOne_text_stats_rec before = rec;
    EXPECT_FALSE(ReadOneTextStats(in, rec)) << c.what;
    // Besides returning false, the read leaves the reader itself in a failed state.
    EXPECT_FALSE(in.Ok()) << c.what;
    EXPECT_EQ(rec, before) << c.what;
  }
}

// ---- Spreads during collection -----------------------------------------------------------------

TEST_F(StatsListTest, SegmentsOf420And440TypesGiveSttr43AndSd141) {
  TTextStatsAccumulator acc;
  // Each call closes one segment with its type count. The mean is (420 + 440) / 2 = 430, and the
  // sample sd is sqrt(200), about 14.142.
  acc.CloseTypeTokenSegment(420);
  acc.CloseTypeTokenSegment(440);
  TOne_text_stats_rec rec = Text(u"/t/a.txt", 2500, 900);
  acc.StoreInto(rec);
  EXPECT_EQ(rec.ttr_segments, 2);
  EXPECT_FLOAT_EQ(rec.ttr_segment_mean, 430.0f);
  EXPECT_NEAR(rec.ttr_segment_sd, std::sqrt(200.0), 1e-4);  // sqrt((10^2 + 10^2) / 1)

  TTXStatsList list;
  // The expected figures are the segment figures times 100 over the 1000 basis: 430 gives 43, and
  // 14.142 gives 1.414.
  EXPECT_NEAR(list.DataFromSort(stats_standardised_ttr, rec).n, 43.0, 1e-5);
  EXPECT_NEAR(list.DataFromSort(stats_standardised_ttr_sd, rec).n, 1.41421, 1e-4);
  // A zero basis yields 0 for both figures instead of dividing by zero.
  rec.standardised_ttr_basis = 0;
  EXPECT_EQ(list.DataFromSort(stats_standardised_ttr, rec).n, 0.0f);
  EXPECT_EQ(list.DataFromSort(stats_standardised_ttr_sd, rec).n, 0.0f);
}

TEST_F(StatsListTest, UnitLengthsGiveCountMeanAndSampleSd) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> lengths;
    TUnitStats want;
  };
  const std::vector<Case> cases = {
      {"no unit", {}, {0, 0, 0}},
      {"empty units are not units", {0, 0}, {0, 0, 0}},
      {"one unit has no spread", {12}, {1, 12, 0}},
      {"2, 4, 6", {2, 0, 4, 6}, {3, 4, 2}},
  };
  for (const Case& c : cases) {
    TTextStatsAccumulator acc;
    // Zero lengths are passed in and must be skipped: {2, 0, 4, 6} counts three units, with mean 4
    // and sample sd sqrt((4 + 0 + 4) / 2) = 2.
    for (const std::int32_t length : c.lengths) acc.RecordUnitLength(TTextUnit::kParagraph, length);
    TOne_text_stats_rec rec;
    // Sentences get non-zero figures first. Nothing is recorded for them, so StoreInto must
    // overwrite them with zeros rather than leave them alone.
    rec.Unit(TTextUnit::kSentence) = {99, 9, 9};  // every triplet is written
    acc.StoreInto(rec);
    EXPECT_EQ(rec.Unit(TTextUnit::kParagraph), c.want) << c.what;
    EXPECT_EQ(rec.Unit(TTextUnit::kSentence), TUnitStats{}) << c.what;
  }
  // Storing twice gives the same figures (the spread is never stored).
  TTextStatsAccumulator acc;
  acc.RecordUnitLength(TTextUnit::kHeading, 3);
  acc.RecordUnitLength(TTextUnit::kHeading, 5);
  TOne_text_stats_rec once;
  acc.StoreInto(once);
  // StoreInto writes over a record that already holds figures. The result stays the same, so it
  // replaces the triplets rather than adding to them. For headings 3 and 5, the mean is 4 and the
  // sd is sqrt((1 + 1) / 1).
  TOne_text_stats_rec twice = once;
  acc.StoreInto(twice);
  EXPECT_EQ(once, twice);
  EXPECT_NEAR(once.Unit(TTextUnit::kHeading).sd, std::sqrt(2.0), 1e-6);
}

// ---- Statistics --------------------------------------------------------------------------------

TEST_F(StatsListTest, StatisticsOfARecord) {
  TTXStatsList list;
  // Two words of 1 letter and two of 3 letters give a mean of (2·1 + 2·3) / 4 = 2 and a sample sd
  // of sqrt((2·1 + 2·1) / 3) = sqrt(4/3).
  TOne_text_stats_rec rec = Text(u"/corpus/a.txt", 200, 50, {{1, 2}, {3, 2}});
  rec.textsize = 1234;
  rec.sum_of_running_words_used_in_list = 190;
  rec.Unit(TTextUnit::kHeading) = {4, 2.5f, 0.5f};
  rec.numbers_removed = 6;
  rec.stoplist_tokens_removed = 8;
  rec.stoplist_types_removed = 3;
  list.AddTextStats(rec);
  // The record is read back from the list. The list's copy keeps only a bare name and a folder
  // index, yet stats_filename below must still give the full name.
  rec = list.StatsData(0);
  struct Case {
    stats_sort_system statistic;
    double want;
  };
  // The type-token ratio is types over tokens used as a percentage: 50 / 200 × 100 = 25. Tokens is
  // 210 because the helper adds 10.
  const std::vector<Case> cases = {
      {stats_textsize, 1234},
      {stats_tokens, 210},
      {stats_tokens_used, 200},
      {stats_sum_of_running_words_used_in_list, 190},
      {stats_types, 50},
      {stats_type_token_ratio, 25},
      {stats_standardised_ttr_basis, 1000},
      {stats_word_length_mean, 2},
      {stats_word_length_sd, std::sqrt(4.0 / 3.0)},
      {stats_headings, 4},
      {stats_heading_mean, 2.5},
      {stats_heading_sd, 0.5},
      {stats_sentences, 0},
      {stats_numbers_removed, 6},
      {stats_stoplist_tokens_removed, 8},
      {stats_stoplist_types_removed, 3},
      {stats_01_letter, 2},
      {StatsWordLengthStatistic(3), 2},
      {stats_50_letter, 0},
  };
  for (const Case& c : cases) {
    const TStatsDataRec d = list.DataFromSort(c.statistic, rec);
    // A data_type of 0 means the figure is in n; 1 means a string is in s, as the file-name check
    // below shows.
    EXPECT_EQ(d.data_type, 0) << static_cast<int>(c.statistic);
    EXPECT_NEAR(d.n, c.want, 1e-5) << static_cast<int>(c.statistic);
  }
  const TStatsDataRec name = list.DataFromSort(stats_filename, rec);
  EXPECT_EQ(name.data_type, 1);
  EXPECT_EQ(name.s, u"/corpus/a.txt");
  // Column 1 holds the file name. A statistic's column is its enum value plus one, as the check of
  // types with GetAValue shows.
  EXPECT_EQ(list.GetAWordAsString(0, 1), u"/corpus/a.txt");
  EXPECT_FLOAT_EQ(list.GetAValue(0, 1 + static_cast<int>(stats_types)), 50.0f);
}

TEST_F(StatsListTest, ATextWithNoWordsHasZeroRatioAndWordLength) {
  TTXStatsList list;
  const TOne_text_stats_rec empty = Text(u"/t/empty.txt", 0, 0);
  // With no tokens and no word lengths, each ratio, length and standardised figure comes out as 0
  // instead of dividing by zero.
  for (const stats_sort_system s :
       {stats_type_token_ratio, stats_word_length_mean, stats_word_length_sd,
        stats_standardised_ttr, stats_standardised_ttr_sd})
    EXPECT_EQ(list.DataFromSort(s, empty).n, 0.0f) << static_cast<int>(s);
  const TOne_text_stats_rec one_word = Text(u"/t/one.txt", 1, 1, {{4, 1}});
  // A single word gives a mean of 4 and an sd of 0, so one value has no sample spread rather than
  // an undefined one.
  EXPECT_EQ(TTXStatsList::MeanAndSDWordLength(one_word).mean, 4.0);
  EXPECT_EQ(TTXStatsList::MeanAndSDWordLength(one_word).sd, 0.0);
}

TEST_F(StatsListTest, OverallTotalsAndStopListInfo) {
  std::array<std::int32_t, kStopListWordLengths> stop_lengths{};
  stop_lengths[2] = 30;
  stop_lengths[3] = 20;
  // The same steps run with the word-list setting for subtracting stop-list word lengths turned
  // off and then on.
  for (const bool subtract : {false, true}) {
    SCOPED_TRACE(subtract ? "subtracting" : "not subtracting");
    Settings().SetStopListSubtractWordLengths(kToolWordList, subtract);
    TTXStatsList list;
    list.AddTextStats(Text(u"/t/a.txt", 300, 0));
    list.AddTextStats(Text(u"/t/b.txt", 200, 0));
    TOne_text_stats_rec overall;
    overall.word_lengths[2] = 100;
    overall.word_lengths[3] = 100;
    // SetOverallStats names the overall record TXOverall, whatever name the record had.
    list.SetOverallStats(overall);
    EXPECT_EQ(list.Overall_stats.filename, TXOverall);
    // ComputeTotalWordStats sums tokens used over the texts: 300 + 200 = 500.
    list.ComputeTotalWordStats();
    list.SetOverallEntries(120);
    // When subtracting, types become 120 − 7 = 113, tokens used 500 − 50 = 450, two-letter words
    // 100 − 30 = 70 and three-letter words 100 − 20 = 80. When not subtracting, only the removed
    // counts are recorded.
    list.SetStopListInfo(7, 50, stop_lengths);
    EXPECT_EQ(list.Overall_stats.stoplist_types_removed, 7);
    EXPECT_EQ(list.Overall_stats.stoplist_tokens_removed, 50);
    EXPECT_EQ(list.Overall_stats.types, subtract ? 113 : 120);
    EXPECT_EQ(list.Overall_stats.tokens_used, subtract ? 450 : 500);
    EXPECT_EQ(list.Overall_stats.word_lengths[2], subtract ? 70 : 100);
    EXPECT_EQ(list.Overall_stats.word_lengths[3], subtract ? 80 : 100);
  }
}

TEST_F(StatsListTest, ComputedColumnsFollowTheStatistics) {
  TTXStatsList list;
  list.AddTextStats(Text(u"/t/a.txt", 300, 0));
  list.AddTextStats(Text(u"/t/b.txt", 200, 0));
  // A statistic the texts have (their tokens, 300 and 200).
  std::int32_t column = 2;
  while (column < 78 && list.NumericalData(column, 0) != 300.0f) ++column;
  ASSERT_LT(column, 78);
  // Column 78, after the 78 standard columns, shows formula 0.
  ASSERT_TRUE(list.NewParseStringAdded(u"rel(\"#" + ToU16(column) + u"\")*2"));
  EXPECT_EQ(list.NumericalData(78, 0), 600.0f);
  EXPECT_EQ(list.NumericalData(78, 1), 400.0f);
}

// ---- Sorting -----------------------------------------------------------------------------------

TEST_F(StatsListTest, SortsByNameOrByAStatistic) {
  TTXStatsList list;
  // Tokens used of 30, 10, 20, 20 with types 5, 5, 9, 5 give ratios of about 16.7, 50, 45 and 25
  // per cent. The two-letter counts are 1, 7, 4 and 3.
  list.AddTextStats(Text(u"/b/c.txt", 30, 5, {{2, 1}}));
  list.AddTextStats(Text(u"/a/z.txt", 10, 5, {{2, 7}}));
  list.AddTextStats(Text(u"/b/a.txt", 20, 9, {{2, 4}}));
  list.AddTextStats(Text(u"/a/y.txt", 20, 5, {{2, 3}}));
  struct Case {
    stats_sort_system statistic;
    bool ascending;
    std::vector<std::u16string> want;
  };
  const std::vector<Case> cases = {
      {stats_filename, true, {u"/a/y.txt", u"/a/z.txt", u"/b/a.txt", u"/b/c.txt"}},
      // /a/y.txt and /b/a.txt tie: by name.
      {stats_tokens_used, true, {u"/a/z.txt", u"/a/y.txt", u"/b/a.txt", u"/b/c.txt"}},
      {stats_tokens_used, false, {u"/b/c.txt", u"/a/y.txt", u"/b/a.txt", u"/a/z.txt"}},
      {stats_type_token_ratio, false, {u"/a/z.txt", u"/b/a.txt", u"/a/y.txt", u"/b/c.txt"}},
      {StatsWordLengthStatistic(2), true, {u"/b/c.txt", u"/a/y.txt", u"/b/a.txt", u"/a/z.txt"}},
  };
  for (const Case& c : cases) {
    // Only the first level's direction changes. Ties still fall back to ascending name order in a
    // descending sort: /a/y.txt comes before /b/a.txt at 20 tokens either way.
    list.TXSortSettings.ascending_orders[0] = c.ascending;
    list.SetSort(c.statistic);
    EXPECT_EQ(Names(list), c.want)
        << static_cast<int>(c.statistic) << (c.ascending ? " up" : " down");
  }
  list.SetSortToFNameSort();
  EXPECT_EQ(Names(list), cases[0].want);

  // Counts compare exactly, even where singles would make them equal.
  TTXStatsList big;
  // 16777217 is 2^24 + 1, which a 32-bit float rounds to 2^24. Only an integer comparison can put
  // less.txt first.
  big.AddTextStats(Text(u"/a/more.txt", 16777217, 1));
  big.AddTextStats(Text(u"/b/less.txt", 16777216, 1));
  big.SetSort(stats_tokens_used);
  EXPECT_EQ(Names(big), (std::vector<std::u16string>{u"/b/less.txt", u"/a/more.txt"}));
  // Find_Word gives the row of a full name in the current order. After the name sort, /b/a.txt is
  // third, after /a/y.txt and /a/z.txt.
  EXPECT_EQ(list.Find_Word(u"/b/a.txt"), 2);
  // A header click maps to a sort kind: column 1 sorts by file name, and column 4 sorts by a
  // statistic.
  EXPECT_EQ(list.HeaderColumnToSortNeeded(0, 1), kStatsSortFileName);
  EXPECT_EQ(list.HeaderColumnToSortNeeded(0, 4), kStatsSortStatistic);
}

// ---- Folders, files, merging -------------------------------------------------------------------

TEST_F(StatsListTest, FoldersAreAddedOnceAndNamesReplaced) {
  TTXStatsList list;
  list.AddTextStats(Text(u"/data/one/a.txt", 1, 1));
  list.AddTextStats(Text(u"/data/two/b.txt", 1, 1));
  list.AddTextStats(Text(u"/data/one/c.txt", 1, 1));
  list.AddTextStats(Text(u"bare.txt", 1, 1));
  // Each new folder is added once, in the order first seen. A name without a folder gets the empty
  // folder.
  EXPECT_EQ(list.folderlist, (std::vector<std::u16string>{u"/data/one/", u"/data/two/", u""}));
  // c.txt reuses folder 0, and the list keeps only its bare name.
  EXPECT_EQ(list.StatsData(2).folder_index, 0);
  EXPECT_EQ(list.StatsData(2).filename, u"c.txt");

  // Matching ignores case: "ONE" finds "one" here, and ".TXT" finds ".txt" below. The result
  // counts the texts whose full name changed.
  EXPECT_EQ(list.DoAFilenameSearchAndReplace(u"ONE", u"uno", true), 2);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"/data/uno/a.txt", u"/data/two/b.txt",
                                                      u"/data/uno/c.txt", u"bare.txt"}));
  EXPECT_EQ(list.DoAFilenameSearchAndReplace(u".TXT", u".text", false), 4);
  EXPECT_EQ(list.FullFilename(3), u"bare.text");
  // An empty search string changes nothing and returns 0.
  EXPECT_EQ(list.DoAFilenameSearchAndReplace(u"", u"x", false), 0);

  list.StatsEntry(0).fdata.centrality_scores = {1, 2};
  list.Overall_stats.centrality_scores = {3, 4};
  // The pair of scores is zeroed in every text and in the overall record.
  list.ClearCentralityScores();
  EXPECT_EQ(list.StatsData(0).centrality_scores, (std::array<float, 2>{0, 0}));
  EXPECT_EQ(list.Overall_stats.centrality_scores, (std::array<float, 2>{0, 0}));
}

TEST_F(StatsListTest, FilesStillExistingCountsTextsOnDisk) {
  const std::u16string folder = Scratch();
  // Only here.txt is written, so one of the two listed texts exists on disk.
  ASSERT_TRUE(WriteFileAtomically(folder + u"here.txt", std::vector<std::uint8_t>{'x'}));
  TTXStatsList list;
  list.AddTextStats(Text(folder + u"here.txt", 1, 1));
  list.AddTextStats(Text(folder + u"gone.txt", 1, 1));
  EXPECT_EQ(list.FilesStillExisting(), 1);
}

TEST_F(StatsListTest, MergeKeepsFoldersAndPoolsTheOverallRecord) {
  TTXStatsList a;
  a.AddTextStats(Text(u"/x/1.txt", 10, 1));
  TTXStatsList b;
  b.AddTextStats(Text(u"/y/2.txt", 20, 1));
  b.AddTextStats(Text(u"/x/3.txt", 30, 1));
  // Unit lengths {2, 4} here and {6} there: together mean 4, sd 2.
  TTextStatsAccumulator acc_a;
  acc_a.RecordUnitLength(TTextUnit::kSentence, 2);
  acc_a.RecordUnitLength(TTextUnit::kSentence, 4);
  // Each overall record holds only a count, mean and sd per unit, so merging must pool the
  // triplets. The counts give 2 + 1 = 3, the means give (2·3 + 1·6) / 3 = 4, and the sample sd of
  // {2, 4, 6} is 2.
  acc_a.StoreInto(a.Overall_stats);
  TTextStatsAccumulator acc_b;
  acc_b.RecordUnitLength(TTextUnit::kSentence, 6);
  acc_b.StoreInto(b.Overall_stats);
  a.Overall_stats.tokens_used = 10;
  b.Overall_stats.tokens_used = 50;

  // The texts are moved out of b, leaving it empty. /x/3.txt reuses a's /x/ folder, so only /y/ is
  // added. Tokens used add up to 10 + 50 = 60.
  EXPECT_TRUE(a.MergeWith(b));
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(Names(a), (std::vector<std::u16string>{u"/x/1.txt", u"/y/2.txt", u"/x/3.txt"}));
  EXPECT_EQ(a.folderlist.size(), 2u);
  EXPECT_EQ(a.Overall_stats.tokens_used, 60);
  EXPECT_EQ(a.Overall_stats.Unit(TTextUnit::kSentence), (TUnitStats{3, 4, 2}));
}

// ---- Stored forms ------------------------------------------------------------------------------

TEST_F(StatsListTest, OwnPartsWriteEveryFolderAndTheOverallName) {
  TTXStatsList list;
  list.AddTextStats(Text(u"no_folder.txt", 1, 1));  // its folder is ""
  list.AddTextStats(Text(ProgramFolder() + u"sub/a.txt", 1, 1));
  ByteWriter out;
  // The output is the overall record's block, the folder count, each folder, and then the overall
  // record's name.
  list.SaveOwnParts(out);
  ByteReader in(out.Bytes());
  TOne_text_stats_rec overall;
  ASSERT_TRUE(ReadOneTextStatsBlock(in, overall));
  EXPECT_EQ(in.ReadI32(), 2);  // the empty folder is written too
  EXPECT_EQ(ReadAString(in), u"");
  // A folder under ProgramFolder is written with kAppFolderPlaceholder in place of that leading
  // part.
  EXPECT_EQ(ReadAString(in), std::u16string(kAppFolderPlaceholder) + u"sub/");
  EXPECT_EQ(ReadAString(in), TXOverall);
  EXPECT_EQ(in.Remaining(), 0u);

  TTXStatsList copy;
  copy.AddTextStats(Text(u"/q/r.txt", 1, 1));
  ByteReader again(out.Bytes());
  // Reading replaces the copy's own folder list, which held /q/, with the list that was read.
  ASSERT_TRUE(copy.ReadOwnParts(again));
  EXPECT_EQ(copy.folderlist, list.folderlist);
}

TEST_F(StatsListTest, FolderIndexSurvivesADifferentFolderOrder) {
  Settings().SetStopListSubtractWordLengths(kToolWordList, false);
  TTXStatsList list;
  // Folders are listed /late/ then /early/; sorted by name the texts of
  // /early/ come first, so row order and folder order differ.
  list.AddTextStats(Text(u"/late/b.txt", 5, 5));
  list.AddTextStats(Text(u"/early/a.txt", 6, 6));
  list.AddTextStats(Text(u"/late/a.txt", 7, 7));
  list.AddTextStats(Text(u"/early/c.txt", 8, 0));
  // Before sorting, row 3 is /early/c.txt. After the name sort it sits at row 1, where the
  // read-back check of the basis looks.
  list.StatsEntry(3).fdata.standardised_ttr_basis = 0;  // takes the settings' basis when read
  list.SetSortToFNameSort();
  list.Overall_stats.tokens_used = 26;
  const std::vector<std::u16string> names = Names(list);
  ASSERT_EQ(names.front(), u"/early/a.txt");

  ByteWriter out;
  // Saving records in StoredListInfo a version no lower than the oldest one the reader accepts.
  ASSERT_TRUE(list.SaveToStream(out));
  EXPECT_GE(list.StoredListInfo.fdata.version_number, kMinSavedStatsListVersion);
  TTXStatsList back;
  ByteReader in(out.Bytes());
  ASSERT_TRUE(back.ReadFromStream(in));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(Names(back), names);
  // Folders come back in their stored order, not in row order, so each text's folder index must
  // still lead to its own folder.
  EXPECT_EQ(back.folderlist, (std::vector<std::u16string>{u"/late/", u"/early/"}));
  for (std::int32_t row = 0; row < back.Count(); ++row)
    EXPECT_EQ(back.StatsData(row).tokens_used, list.StatsData(row).tokens_used) << row;
  EXPECT_EQ(back.StatsData(1).standardised_ttr_basis,
            Settings().GetWordlistSettings().type_token_basis);
  EXPECT_EQ(back.Overall_stats.tokens_used, 26);
  EXPECT_EQ(back.Overall_stats.filename, TXOverall);
  // In name order, /late/a.txt is third: /early/a, /early/c, /late/a, /late/b.
  EXPECT_EQ(back.Find_Word(u"/late/a.txt"), 2);

  // Saved sorted by a statistic (which the stream does not keep): read back
  // in the stored row order, it sorts by name again on request.
  list.SetSort(stats_tokens_used);
  ByteWriter by_tokens;
  ASSERT_TRUE(list.SaveToStream(by_tokens));
  TTXStatsList again;
  ByteReader tokens_in(by_tokens.Bytes());
  ASSERT_TRUE(again.ReadFromStream(tokens_in));
  // Rows read back keep the tokens order in which they were saved.
  EXPECT_EQ(Names(again), Names(list));
  again.SetSortToFNameSort();
  EXPECT_EQ(Names(again), names);
}

TEST_F(StatsListTest, CorruptStreamsFailCleanly) {
  TTXStatsList list;
  list.AddTextStats(Text(u"/f/a.txt", 1, 1));
  list.AddTextStats(Text(u"/g/b.txt", 2, 2));
  ByteWriter out;
  ASSERT_TRUE(list.SaveToStream(out));
  const std::vector<std::uint8_t>& good = out.Bytes();
  // Every truncation fails and leaves an empty list.
  for (std::size_t size = 0; size < good.size(); size += 7) {
    TTXStatsList back;
    ByteReader in(std::span(good.data(), size));
    EXPECT_FALSE(back.ReadFromStream(in)) << size;
    EXPECT_EQ(back.Count(), 0) << size;
  }
  // An entry whose folder index lies outside the folders stored.
  list.StatsEntry(1).fdata.folder_index = 2;
  ByteWriter bad;
  ASSERT_TRUE(list.SaveToStream(bad));
  TTXStatsList back;
  ByteReader in(bad.Bytes());
  EXPECT_FALSE(back.ReadFromStream(in));
  EXPECT_EQ(back.Count(), 0);
  // A rejected stream leaves no texts and no folders behind.
  EXPECT_TRUE(back.folderlist.empty());
}

TEST_F(StatsListTest, StatisticsFileRoundTripAndChecks) {
  const std::u16string name = Scratch() + u"texts.stats";
  SetCurrentTool(kToolWordList);
  TTXStatsList list;
  list.AddTextStats(Text(u"/f/a.txt", 11, 3));
  ASSERT_TRUE(list.SaveToFile(name));
  const auto bytes = ReadWholeFile(name, 1 << 20);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_GT(bytes->size(), 57u);
  ByteReader header_in(*bytes);
  TResultFileHeader header;
  ASSERT_TRUE(ReadResultFileHeader(header_in, header));
  // The header's signature comes from the tool that was current at saving.
  EXPECT_EQ(header.signature, SignatureValue(kToolWordList));
  EXPECT_EQ(DiskFileType(header), kStatsListType);
  EXPECT_EQ(header.marker, 0);  // no extra-stuff block

  TTXStatsList back;
  ASSERT_TRUE(back.ReadFromFile(name));
  EXPECT_EQ(Names(back), Names(list));
  EXPECT_EQ(back.StatsData(0).tokens_used, 11);

  // With another tool current, the signature no longer matches and the read fails. A file that
  // does not exist fails as well.
  SetCurrentTool(kToolConcordance);  // another tool's signature
  TTXStatsList other;
  EXPECT_FALSE(other.ReadFromFile(name));
  EXPECT_FALSE(other.ReadFromFile(Scratch() + u"missing.stats"));
  // A save that cannot be written leaves the earlier file as it was.
  EXPECT_FALSE(list.SaveToFile(Scratch() + u"no/such/folder.stats"));
}

TEST_F(StatsListTest, TextExport) {
  // Headings are indexed by statistic. Only three are set, and statistics with an empty heading
  // produce no line.
  std::vector<std::u16string> headings(kStatisticsCount);
  headings[0] = u"text file";
  headings[3] = u"tokens used";
  headings[7] = u"STTR";
  // A list of one text has no Overall block and no FILE label.
  const std::vector<std::u16string> one_text = {u"***************", u"\ttext file:\t/t/a.txt",
                                                u"***************", u"\ttokens used:\t1,234,567",
                                                u"\tSTTR:\t43.00"};
  TTXStatsList list;
  // STTR is 430 over the 1000 basis times 100, which is 43.00. Counts are written with comma
  // groups.
  TOne_text_stats_rec rec = Text(u"/t/a.txt", 1234567, 9);
  rec.ttr_segments = 2;
  rec.ttr_segment_mean = 430;
  list.AddTextStats(rec);
  EXPECT_EQ(list.TextExportLines(headings), one_text);

  list.AddTextStats(Text(u"/t/b.txt", 5, 5));
  // This count is past 2^24, yet the export prints all nine digits exactly.
  list.Overall_stats.tokens_used = 123456789;  // beyond what a single holds exactly
  const std::vector<std::u16string> lines = list.TextExportLines(headings);
  // With more than one text, the overall record comes first. Each text then follows under a line
  // of stars and its number, counted from 1.
  const std::vector<std::u16string> want = {u"***************", u"\ttext file:\tOverall",
                                            u"***************", u"\ttokens used:\t123,456,789",
                                            u"\tSTTR:\t0.00",   u"***************",
                                            u"\t***** FILE 1",  u"\ttext file:\t/t/a.txt",
                                            u"***************", u"\ttokens used:\t1,234,567",
                                            u"\tSTTR:\t43.00",  u"***************",
                                            u"\t***** FILE 2",  u"\ttext file:\t/t/b.txt",
                                            u"***************", u"\ttokens used:\t5",
                                            u"\tSTTR:\t0.00"};
  EXPECT_EQ(lines, want);

  const std::u16string name = Scratch() + u"stats.txt";
  ASSERT_TRUE(list.SaveToTextFile(name, headings));
  const auto bytes = ReadWholeFile(name, 1 << 20);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_GE(bytes->size(), 2u);
  EXPECT_EQ((*bytes)[0], 0xFF);  // UTF-16 little-endian with a byte-order mark
  EXPECT_EQ((*bytes)[1], 0xFE);
  std::u16string text;
  // The file holds each export line followed by CR LF.
  for (const std::u16string& line : want) text += line + u"\r\n";
  EXPECT_EQ(ReadTextFile(name), text);
  // Saving into a folder that does not exist returns false.
  EXPECT_FALSE(list.SaveToTextFile(Scratch() + u"no/such/folder/stats.txt", headings));
}

TEST_F(StatsListTest, AppFolderPlaceholder) {
  struct Case {
    const char16_t* name;
    TAppFolderDirection direction;
    const char16_t* want;
  };
  // On writing, the app folder is replaced only when it is the whole leading folder, so
  // "/opt/txt/" stays. On reading, the placeholder is replaced only at the start of a name.
  const std::vector<Case> cases = {
      {u"/opt/tx/texts/", TAppFolderDirection::kWriting, u"%APP_FOLDER%texts/"},
      {u"/opt/txt/", TAppFolderDirection::kWriting, u"/opt/txt/"},
      {u"%APP_FOLDER%texts/", TAppFolderDirection::kReading, u"/opt/tx/texts/"},
      {u"/else/%APP_FOLDER%", TAppFolderDirection::kReading, u"/else/%APP_FOLDER%"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConvertedAppFolderInFilename(c.name, c.direction, u"/opt/tx/"), c.want)
        << ToUtf8(c.name);
  EXPECT_EQ(ConvertedAppFolderInFilename(u"./a/", TAppFolderDirection::kWriting, u"./"), u"./a/");
}

}  // namespace
}  // namespace tx
