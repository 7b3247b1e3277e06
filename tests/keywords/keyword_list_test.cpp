// The key-word list: its columns, default order, sort keys, finding, word
// clouds, lemma lines, limits and the text export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "corekit2/maths_routines.h"
#include "keyword_test_util.h"

namespace tx {
namespace {

using testing::KeyWordTest;
using testing::MakeList;
using testing::Rec;
using testing::Words;

// A text-statistics record carrying only a file name and text_date 1.0. The tests below depend on
// how many texts there are, not on their figures.
TOne_text_stats_rec Text(std::u16string name) {
  TOne_text_stats_rec rec;
  rec.filename = std::move(name);
  rec.text_date = 1.0;
  return rec;
}

class KeyWordListTest : public KeyWordTest {};

TEST_F(KeyWordListTest, ColumnsOfOneEntry) {
  // "cats" (freq 4) is joined under "cat" below, so the lemma column counts both.
  auto list = MakeList({Rec(u"cat", 30, 20, 25.5f, 3, 10.0f, 2.5f), Rec(u"cats", 4, 1, 3.0f)});
  list->Settings.text_total_tokens = 1000;
  list->Settings.rc_total_tokens = 100000;
  ASSERT_TRUE(list->Join(0, 1, false));
  struct Case {
    std::int32_t column;
    float value;
  };
  // Column 3 is 30 of 1000 text tokens, 3.0%. Column 6 is 20 of 100000 reference tokens, 0.02%.
  // Column 11 adds the joined form, 30 + 4 = 34.
  const Case kCases[] = {
      {0, 1.0f},
      {1, 1.0f},
      {2, 30.0f},
      {3, 3.0f},
      {4, 3.0f},
      {5, 20.0f},
      {6, 0.02f},
      {7, 10.0f},
      {8, 25.5f},
      {9, 2.5f},
      {10, static_cast<float>(Norberto(25.5f))},
      {11, 34.0f},
      {12, 1.0f},
      {13, 1.0f},  // a computed column without a formula
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.column);
    EXPECT_FLOAT_EQ(list->NumericalData(c.column, 0), c.value);
    // GetAValue must agree with NumericalData for every column.
    EXPECT_FLOAT_EQ(list->GetAValue(0, c.column), c.value);
  }
  // Per thousand by the display setting; the lemma column with the head
  // word's frequency only.
  Settings().SetDisplayWordsPerMillion(1);
  Settings().SetLemmaHeadWordFreqOnly(true);
  // Per thousand: 30 / 1000 * 1000 = 30 and 20 / 100000 * 1000 = 0.2. With the head-word-only
  // setting, the lemma column drops the joined 4 and gives 30.
  EXPECT_FLOAT_EQ(list->NumericalData(kKeyWordColumnFreqPercent, 0), 30.0f);
  EXPECT_FLOAT_EQ(list->NumericalData(kKeyWordColumnRCPercent, 0), 0.2f);
  EXPECT_FLOAT_EQ(list->NumericalData(kKeyWordColumnLemmas, 0), 30.0f);
  // A computed column takes its formula's value.
  ASSERT_TRUE(list->NewParseStringAdded(u"rel(\"#2\")*2"));
  EXPECT_FLOAT_EQ(list->NumericalData(13, 0), 60.0f);
  // Row 5 lies past the end of the list, so the read throws TListAssertion.
  EXPECT_THROW(list->NumericalData(2, 5), TListAssertion);
}

TEST_F(KeyWordListTest, CellsWithoutAValue) {
  struct Case {
    const char* name;
    std::int32_t texts_in_stats;
    bool has_bic;
    bool has_log_ratio;
    std::int32_t text_tokens;
    std::int32_t rc_tokens;
    std::array<float, 5> columns_3_4_6_7_9;
  };
  // freq 5 and rc_freq 2 against 100 tokens each give 5% and 2%. A stored n_texts of 0 reads as 1
  // only when the statistics hold exactly one text; with two or none, the texts cell has no value.
  // Token totals of 0 or below make both percentage columns read -1. Clearing has_BIC_Scores and
  // has_LOGR_scores turns columns 7 and 9 into kNoValue, though the record still holds 7 and 8.
  const Case kCases[] = {
      {"one text: n_texts 0 counts as 1", 1, true, true, 100, 100, {5, 1, 2, 7, 8}},
      {"two texts: no texts figure", 2, true, true, 100, 100, {5, kNoValue, 2, 7, 8}},
      {"no statistics: no texts figure", 0, true, true, 100, 100, {5, kNoValue, 2, 7, 8}},
      {"no token totals", 1, true, true, 0, -5, {-1, 1, -1, 7, 8}},
      {"no BIC, no log ratio", 1, false, false, 100, 100, {5, 1, 2, kNoValue, kNoValue}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList({Rec(u"w", 5, 2, 9.0f, 0, 7.0f, 8.0f)});
    for (std::int32_t i = 0; i < c.texts_in_stats; ++i)
      list->fKWStats->AddTextStats(Text(u"/t/text" + ToU16(i)));
    list->has_BIC_Scores = c.has_bic;
    list->has_LOGR_scores = c.has_log_ratio;
    list->Settings.text_total_tokens = c.text_tokens;
    list->Settings.rc_total_tokens = c.rc_tokens;
    const std::array<std::int32_t, 5> columns = {3, 4, 6, 7, 9};
    for (std::size_t i = 0; i < columns.size(); ++i) {
      SCOPED_TRACE(columns[i]);
      EXPECT_FLOAT_EQ(list->NumericalData(columns[i], 0), c.columns_3_4_6_7_9[i]);
    }
    // BasedOnOneTextFile is true only when the statistics hold exactly one text.
    EXPECT_EQ(list->BasedOnOneTextFile(), c.texts_in_stats == 1);
  }
}

TEST_F(KeyWordListTest, CellTexts) {
  auto list = MakeList({Rec(u"cat", 30, 20, 25.5f, 3, 10.0f, 2.5f, u"<N>")});
  list->has_LOGR_scores = false;
  list->Settings.text_total_tokens = 1000;
  struct Case {
    std::int32_t column;
    std::u16string text;
  };
  // Percentages show two decimals and counts none. Columns 6 and 9 are blank here, column 9
  // because has_LOGR_scores is cleared.
  for (const Case& c :
       {Case{1, u"cat"}, Case{2, u"30"}, Case{3, u"3.00"}, Case{4, u"3"}, Case{5, u"20"},
        Case{6, u""}, Case{7, u"10.00"}, Case{8, u"25.50"}, Case{9, u""}}) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(list->GetAWordAsString(0, c.column), c.text);
  }
}

TEST_F(KeyWordListTest, NegativeMarkComesWithTheValue) {
  auto list = MakeList({Rec(u"up", 9, 1, 12.0f), Rec(u"down", 1, 90, -30.0f)});
  bool negative = true;
  // The negative flag comes from the row, whatever the column: "down" reports it even for its freq
  // cell.
  EXPECT_FLOAT_EQ(list->NumericalDataAndNegative(kKeyWordColumnKeyness, 0, negative), 12.0f);
  EXPECT_FALSE(negative);
  EXPECT_FLOAT_EQ(list->NumericalDataAndNegative(kKeyWordColumnFreq, 1, negative), 1.0f);
  EXPECT_TRUE(negative);
}

TEST_F(KeyWordListTest, DefaultOrderIsSignedKeynessDescending) {
  auto list = MakeList({Rec(u"a", 1, 1, -5.0f), Rec(u"b", 1, 1, 12.0f), Rec(u"c", 1, 1, 3.0f),
                        Rec(u"d", 1, 1, -40.0f), Rec(u"e", 1, 1, 0.5f)});
  EXPECT_EQ(list->TXSortSettings.true_column_sort_nums[0],
            static_cast<std::int32_t>(TKeyWordSortKey::kKeyness));
  EXPECT_FALSE(list->TXSortSettings.ascending_orders[0]);
  // The sort uses signed keyness, not its absolute value: b 12, c 3, e 0.5, a -5, d -40. So d
  // comes last though its size is the largest.
  list->DoASort(-1, 0, list->Count() - 1);
  EXPECT_EQ(Words(*list), (std::vector<std::u16string>{u"b", u"c", u"e", u"a", u"d"}));
  // After an alphabetical sort the defaults bring the keyness order back.
  list->DoAlphabeticalAscendingSort();
  EXPECT_EQ(Words(*list), (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e"}));
  // The default settings take effect through the DoASort that follows.
  list->SetSortSettingsToDefault(true);
  list->DoASort(-1, 0, list->Count() - 1);
  EXPECT_EQ(Words(*list), (std::vector<std::u16string>{u"b", u"c", u"e", u"a", u"d"}));
}

// Prefix + word + suffix of each row, in row order.
std::vector<std::u16string> AffixedWords(const TKeyWordList& list) {
  std::vector<std::u16string> words;
  for (std::int32_t row = 0; row < list.Count(); ++row) {
    const TKeyword_entry_rec& d = list.KeyWordEntry(row).data;
    // The prefix comes first, so a tagged form reads like "<V>run" in the expected list.
    words.push_back(d.prefix + d.word + d.suffix);
  }
  return words;
}

// Within the 5.5 run the three "run" rows tie on the word. Prefix "" sorts before "<V>", and
// between the two empty prefixes suffix "" sorts before "s", giving run, runs, <V>run. "wife" at
// 6.0 falls between the 8.25 and 5.5 runs, and the negative pair comes last.
TEST_F(KeyWordListTest, EqualKeynessSortsAlphabeticallyWhateverTheInputOrder) {
  // Runs of equal keyness, as every word of one frequency pair has: five
  // positive, five with one word in three affixed forms, two negative.
  const std::vector<TKeyword_entry_rec> records = {
      Rec(u"mr", 3, 0, 8.25f),
      Rec(u"want", 3, 0, 8.25f),
      Rec(u"you", 3, 0, 8.25f),
      Rec(u"his", 3, 0, 8.25f),
      Rec(u"bennet", 3, 0, 8.25f),
      Rec(u"truth", 2, 0, 5.5f),
      Rec(u"run", 2, 0, 5.5f, 1, 0, 0, u"", u"s"),
      Rec(u"has", 2, 0, 5.5f),
      Rec(u"run", 2, 0, 5.5f, 1, 0, 0, u"<V>"),
      Rec(u"run", 2, 0, 5.5f),
      Rec(u"of", 1, 90, -3.0f),
      Rec(u"and", 1, 90, -3.0f),
      Rec(u"wife", 4, 2, 6.0f),
  };
  // Keyness descending; within a run the word, then the prefix, then the
  // suffix, ascending.
  const std::vector<std::u16string> expected = {u"bennet", u"his", u"mr",  u"want", u"you",
                                                u"wife",   u"has", u"run", u"runs", u"<V>run",
                                                u"truth",  u"and", u"of"};

  struct Order {
    const char* name;
    std::vector<TKeyword_entry_rec> rows;
  };
  // Nine input orders: as listed, reversed, ascending and descending by affixed word, and five
  // shuffles with fixed seeds so a failure repeats. The sorted result must not depend on any of
  // them.
  std::vector<Order> orders = {{"as listed", records}};
  orders.push_back({"reversed", {records.rbegin(), records.rend()}});
  const auto by_word = [](const TKeyword_entry_rec& a, const TKeyword_entry_rec& b) {
    return a.prefix + a.word + a.suffix < b.prefix + b.word + b.suffix;
  };
  orders.push_back({"by word", records});
  std::sort(orders.back().rows.begin(), orders.back().rows.end(), by_word);
  orders.push_back({"by word, descending", records});
  // Sorting through reverse iterators with the same comparison gives descending order.
  std::sort(orders.back().rows.rbegin(), orders.back().rows.rend(), by_word);
  for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    orders.push_back({"shuffled", records});
    std::mt19937 random(seed);
    std::shuffle(orders.back().rows.begin(), orders.back().rows.end(), random);
  }

  for (const Order& order : orders) {
    SCOPED_TRACE(order.name);
    auto list = MakeList(order.rows);
    list->DoASort(-1, 0, list->Count() - 1);
    EXPECT_EQ(AffixedWords(*list), expected);
    // Away and back: an alphabetical sort, then the default order again.
    list->DoAlphabeticalAscendingSort();
    // Sorting away and back checks that the default settings alone restore the order, whatever the
    // previous sort left behind.
    list->SetSortSettingsToDefault(false);
    list->DoASort(-1, 0, list->Count() - 1);
    EXPECT_EQ(AffixedWords(*list), expected);
  }
}

TEST_F(KeyWordListTest, DefaultSortSettingsNameTheAlphabeticalTieBreak) {
  auto list = MakeList({});
  const auto key = [](TKeyWordSortKey k) { return static_cast<std::int32_t>(k); };
  for (const bool clearing : {true, false}) {
    SCOPED_TRACE(clearing);
    // EnsureAlphabeticalAscendingSort leaves a single level (SortLevelsAvailable 0), so each pass
    // starts away from the defaults.
    list->EnsureAlphabeticalAscendingSort();
    EXPECT_EQ(list->TXSortSettings.SortLevelsAvailable, 0);
    list->SetSortSettingsToDefault(clearing);
    const TSortSettings& s = list->TXSortSettings;
    // SortLevelsAvailable counts the levels past the first: 1 here, for keyness then alphabetical.
    EXPECT_EQ(s.SortLevelsAvailable, 1);
    EXPECT_EQ(s.true_column_sort_nums[0], key(TKeyWordSortKey::kKeyness));
    EXPECT_FALSE(s.ascending_orders[0]);
    EXPECT_EQ(s.true_column_sort_nums[1], key(TKeyWordSortKey::kAlphabetical));
    EXPECT_TRUE(s.ascending_orders[1]);
    EXPECT_TRUE(s.mainsorts[0]);
    EXPECT_TRUE(s.mainsorts[1]);
    EXPECT_FALSE(s.main_sort_is_alphabetical);
  }
}

TEST_F(KeyWordListTest, SortKeysAscending) {
  struct Case {
    TKeyWordSortKey key;
    std::vector<std::u16string> order;
  };
  const Case kCases[] = {
      {TKeyWordSortKey::kAlphabetical, {u"apple", u"Banana", u"cherry", u"date"}},
      {TKeyWordSortKey::kCapitalisation, {u"apple", u"cherry", u"date", u"Banana"}},
      {TKeyWordSortKey::kEndings, {u"Banana", u"apple", u"date", u"cherry"}},
      {TKeyWordSortKey::kWordLength, {u"date", u"apple", u"Banana", u"cherry"}},
      {TKeyWordSortKey::kFreq, {u"cherry", u"date", u"apple", u"Banana"}},
      {TKeyWordSortKey::kRCFreq, {u"date", u"Banana", u"cherry", u"apple"}},
      {TKeyWordSortKey::kKeyness, {u"Banana", u"date", u"cherry", u"apple"}},
      {TKeyWordSortKey::kAbsoluteKeyness, {u"date", u"cherry", u"apple", u"Banana"}},
      {TKeyWordSortKey::kBIC, {u"Banana", u"date", u"cherry", u"apple"}},
      {TKeyWordSortKey::kLogRatio, {u"Banana", u"date", u"apple", u"cherry"}},
      {TKeyWordSortKey::kPrefix, {u"apple", u"date", u"Banana", u"cherry"}},
      {TKeyWordSortKey::kSuffix, {u"Banana", u"cherry", u"date", u"apple"}},
      {TKeyWordSortKey::kTexts, {u"Banana", u"apple", u"date", u"cherry"}},
      {TKeyWordSortKey::kSet, {u"date", u"Banana", u"cherry", u"apple"}},
      {TKeyWordSortKey::kCustomOrder, {u"date", u"cherry", u"Banana", u"apple"}},
  };
  // Each key sorts first and alphabetical breaks ties, all ascending; kAlphabetical puts apple
  // before Banana, so case is ignored. kWordLength puts date (4) and apple (5) before the
  // six-letter Banana and cherry. kEndings orders by the reversed word (ananaB, elppa, etad,
  // yrrehc). kAbsoluteKeyness orders by 1, 3, 10, 20.
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // bic 8 and 0.5 belong to negative key words: they sort as -8 and -0.5.
    auto list = MakeList({Rec(u"cherry", 1, 7, 3.0f, 5, 1.0f, 3.0f, u"<V>"),
                          Rec(u"date", 3, 0, -1.0f, 3, 0.5f, 0.5f),
                          Rec(u"apple", 5, 50, 10.0f, 2, 4.0f, 1.0f, u"", u"s"),
                          Rec(u"Banana", 9, 1, -20.0f, 1, 8.0f, -2.0f, u"<N>")});
    // Categories go on rows 2, 3 and 0 in MakeList order (apple zz, Banana aa, cherry mm). date
    // has none and sorts first under kSet.
    list->SetACategoryString(2, u"zz", kKeyWordColumnSet);
    list->SetACategoryString(3, u"aa", kKeyWordColumnSet);
    list->SetACategoryString(0, u"mm", kKeyWordColumnSet);
    // kCustomOrder follows this list, giving date, cherry, Banana, apple.
    list->CustomSortStringList = {u"d", u"c", u"b", u"a"};
    list->Set1Sort(0, static_cast<std::int32_t>(c.key));
    list->Set1Sort(1, static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical));
    list->TXSortSettings.ascending_orders = {true, true, true};
    list->DoASort(-1, 0, list->Count() - 1);
    EXPECT_EQ(Words(*list), c.order);
  }
}

TEST_F(KeyWordListTest, SortByJoinedFormsAndTheirEntropy) {
  auto list = MakeList({Rec(u"go", 10, 1, 5.0f), Rec(u"went", 10, 1, 4.0f), Rec(u"be", 10, 1, 3.0f),
                        Rec(u"was", 1, 1, 2.0f), Rec(u"is", 10, 1, 1.0f), Rec(u"am", 1, 1, 1.5f)});
  // go + went: two even forms; be + was + am: uneven.
  ASSERT_TRUE(list->Join(0, 1, false));
  ASSERT_TRUE(list->Join(2, 3, false));
  ASSERT_TRUE(list->Join(2, 5, false));
  for (const TKeyWordSortKey key :
       {TKeyWordSortKey::kJoinedEntries, TKeyWordSortKey::kLemmaEntropy}) {
    SCOPED_TRACE(static_cast<int>(key));
    list->Set1Sort(0, static_cast<std::int32_t>(key));
    list->Set1Sort(1, static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical));
    list->TXSortSettings.ascending_orders = {false, true, true};
    list->DoASort(-1, 0, list->Count() - 1);
    const std::vector<std::u16string> words = Words(*list);
    // kJoinedEntries descending puts be (two forms joined) before go (one). By entropy, go's even
    // 10/10 split beats be's 10, 1, 1, so go leads.
    EXPECT_EQ(std::vector<std::u16string>(words.begin(), words.begin() + 2),
              (key == TKeyWordSortKey::kJoinedEntries ? std::vector<std::u16string>{u"be", u"go"}
                                                      : std::vector<std::u16string>{u"go", u"be"}));
  }
}

TEST_F(KeyWordListTest, ColumnsGiveTheirSortKeys) {
  auto list = MakeList({});
  struct Case {
    std::int32_t level;
    std::int32_t column;
    std::int32_t alphabetical_sort;
    std::int32_t key;
  };
  // Column 1 (the word) maps AlphabeticalSort 0 to 3 onto keys 0, 2, 3, 1. Columns 2 and 3 share
  // key 4, 5 and 6 share 5, and 8 and 10 share 6. At level 1 most columns give 6 and column 7
  // gives 0; level 2 gives 0 for both columns tried.
  const Case kCases[] = {
      {0, 0, 0, 0},   {0, 1, 0, 0},  {0, 1, 1, 2},  {0, 1, 2, 3},  {0, 1, 3, 1},
      {0, 2, 0, 4},   {0, 3, 0, 4},  {0, 4, 0, 12}, {0, 5, 0, 5},  {0, 6, 0, 5},
      {0, 7, 0, 8},   {0, 8, 0, 6},  {0, 9, 0, 9},  {0, 10, 0, 6}, {0, 11, 0, 14},
      {0, 12, 0, 13}, {0, 13, 0, 0}, {1, 1, 0, 6},  {1, 1, 3, 0},  {1, 2, 0, 6},
      {1, 6, 0, 6},   {1, 7, 0, 0},  {1, 12, 0, 6}, {2, 0, 0, 0},  {2, 11, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " column " << c.column);
    list->AlphabeticalSort = c.alphabetical_sort;
    EXPECT_EQ(list->HeaderColumnToSortNeeded(c.level, c.column), c.key);
  }
}

TEST_F(KeyWordListTest, FindingWords) {
  auto list = MakeList({Rec(u"the", 9, 1, 5.0f), Rec(u"cat", 4, 1, 9.0f),
                        Rec(u"cat", 2, 1, 7.0f, 1, 0, 0, u"<N>"), Rec(u"zebra", 1, 1, -3.0f),
                        Rec(u"and", 6, 1, 2.0f, 1, 0, 0, u"", u"'s")});
  for (const bool alphabetical : {false, true}) {
    // In alphabetical order Find_Word can halve the range; in keyness order it scans. Both must
    // find the same rows.
    SCOPED_TRACE(alphabetical ? "alphabetical (halving)" : "keyness order (scan)");
    if (alphabetical)
      list->DoAlphabeticalAscendingSort();
    else
      list->DoASort(-1, 0, list->Count() - 1);
    EXPECT_EQ(list->TXSortSettings.sort_is_alph_ascending, alphabetical);
    // A bare word matches only the row with empty prefix and suffix. So "cat" finds the untagged
    // row, and "and", stored with suffix 's, is not found.
    const std::int32_t cat = list->Find_Word(u"cat");
    ASSERT_GE(cat, 0);
    EXPECT_EQ(list->KeywordData(cat).prefix, u"");
    const std::int32_t tagged = list->Find_Word(u"cat", u"<N>", u"");
    ASSERT_GE(tagged, 0);
    EXPECT_EQ(list->KeywordData(tagged).freq, 2);
    EXPECT_EQ(list->KeywordData(list->Find_Word(u"and", u"", u"'s")).freq, 6);
    EXPECT_EQ(list->Find_Word(u"and"), -1);
    EXPECT_EQ(list->Find_Word(u"dog"), -1);
    // Find_WordStr matches regardless of case, and Find_PosWordStr finds "zebra" from its inner
    // part "EBR".
    EXPECT_EQ(list->Find_WordStr(u"ZEBRA"), list->Find_Word(u"zebra"));
    EXPECT_EQ(list->Find_PosWordStr(u"EBR", false, 0, false, false, false),
              list->Find_Word(u"zebra"));
  }
  EXPECT_EQ(MakeList({})->Find_Word(u"cat"), -1);
}

TEST_F(KeyWordListTest, LemmaLines) {
  auto list = MakeList({Rec(u"head", 9, 1, 5.0f), Rec(u"a", 1, 1, 1.0f), Rec(u"b", 1, 1, 1.0f),
                        Rec(u"c", 1, 1, 1.0f), Rec(u"solo", 1, 1, 1.0f), Rec(u"be", 1, 1, 1.0f),
                        Rec(u"is", 1, 1, 1.0f)});
  TTXLongintList rows = {0, 1, 2, 3};
  // JoinARange puts rows 1 to 3 under row 0, the first row in the range.
  ASSERT_TRUE(list->JoinARange(rows, false));
  ASSERT_TRUE(list->Join(5, 6, false));
  // Each head word with joined forms gets one line, its forms comma-separated. "solo" has none and
  // gets no line.
  EXPECT_EQ(list->LemmaListFromThisList(),
            (std::vector<std::u16string>{u"head -> a,b,c", u"be -> is"}));
  EXPECT_TRUE(MakeList({Rec(u"solo", 1, 1, 1.0f)})->LemmaListFromThisList().empty());
}

TEST_F(KeyWordListTest, WordCloudData) {
  auto list = MakeList({Rec(u"big", 9, 1, 12.6f), Rec(u"odd", 1, 1, std::nanf("")),
                        Rec(u"huge", 1, 1, 1e20f), Rec(u"low", 1, 1, -2.4f)});
  // Each datum is the word, its keyness rounded to the nearest whole number (12.6 to 13, -2.4 to
  // -2), and the row number counted from 1. NaN gives 0 and 1e20 is clamped to the int32 maximum.
  // Past the last row, empty datums come back.
  const std::vector<TKeyWordCloudDatum> expected = {
      {u"big", 13, 1},
      {u"odd", 0, 2},
      {u"huge", std::numeric_limits<std::int32_t>::max(), 3},
      {u"low", -2, 4},
      {},
      {}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->GetNextCloudDatum(), expected[i]);
  }
  // Six calls leave next_row at 6, counting the two calls past the end.
  EXPECT_EQ(list->cloudData.next_row, 6);
}

TEST_F(KeyWordListTest, StringListAndLimit) {
  auto list = MakeList({Rec(u"one", 1, 1, 2.0f), Rec(u"two", 1, 1, 1.0f)});
  EXPECT_EQ(list->GetKWSAsStringList(), (std::vector<std::u16string>{u"one", u"two"}));
  // The limit counts as reached once the list holds at least max_keywords rows: 2 rows reach 1 and
  // 2 but not 3.
  for (const auto& [max_keywords, reached] :
       {std::pair{1, true}, std::pair{2, true}, std::pair{3, false}}) {
    list->Settings.max_keywords = max_keywords;
    EXPECT_EQ(list->LimitReached(), reached) << max_keywords;
  }
}

TEST_F(KeyWordListTest, TextExport) {
  const std::filesystem::path folder = ToPath(PrivateTempFolder()) / "keyword_list_text_export";
  std::filesystem::create_directories(folder);
  const std::u16string name = (folder / "kws.txt").u16string();
  auto list =
      MakeList({Rec(u"caf\u00e9", 12, 1, 2.0f, 1, 0, 0, u"<N>"), Rec(u"down", 3, 40, -5.0f)});
  ASSERT_TRUE(list->SaveWholeListAsText(name));
  // The read is capped at 1 << 20 bytes, well above this file's size.
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(name, 1 << 20);
  ASSERT_TRUE(bytes.has_value());
  // Only word and freq are written, tab-separated with CRLF line ends, in UTF-16 with a byte-order
  // mark. The "<N>" prefix of café is left out.
  EXPECT_EQ(*bytes, EncodeUtf16WithBom(u"caf\u00e9\t12\r\ndown\t3\r\n"));
  // Writing into a folder that does not exist fails and says so.
  EXPECT_FALSE(list->SaveWholeListAsText((folder / "missing" / "kws.txt").u16string()));
  // Removes the folder so later runs start empty.
  std::filesystem::remove_all(folder);
}

TEST_F(KeyWordListTest, TakesOnlyKeyWordEntries) {
  auto list = MakeList({Rec(u"a", 1, 1, 1.0f)});
  // Add rejects an entry that is not a key-word entry with std::invalid_argument.
  EXPECT_THROW(list->Add(std::make_unique<TTXBaseListObject>(list.get(), true)),
               std::invalid_argument);
  TTXBaseLemmaMatchCapableList other(nullptr, 0, 1033, 1252, true, 0, 0);
  other.Add(std::make_unique<TTXBaseListObject>(&other, true));
  // Merging a list whose entries are not key-word entries fails and adds nothing, while another
  // key-word list merges.
  EXPECT_FALSE(list->MergeWith(other));
  EXPECT_EQ(list->Count(), 1);
  auto more = MakeList({Rec(u"b", 2, 1, 2.0f)});
  EXPECT_TRUE(list->MergeWith(*more));
  EXPECT_EQ(list->Count(), 2);
  list->Remove(0);
  EXPECT_EQ(Words(*list), std::vector<std::u16string>{u"b"});
}

}  // namespace
}  // namespace tx
