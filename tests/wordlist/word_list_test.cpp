// The word list: filling, frequency order, columns, sort kinds, finding,
// lemma and stop-list passes.
#include "wordlist/word_list.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/lemmatiser/lemmatiser.h"

namespace tx {
namespace {

// Defaults to one text, no dispersion and no affixes. Pointers let rows be written as brace lists;
// MakeList turns each one into a record.
struct Row {
  const char16_t* w;
  std::int32_t f;
  std::int32_t texts = 1;
  float dispersion = 0;
  const char16_t* prefix = u"";
  const char16_t* suffix = u"";
};

class WordListTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Clears the lemmatiser as well, because the stop-list and lemma tests load lists into it.
  static void Reset() {
    Lemmatiser().Clear();
    ResetSettingsToDefaults();
    ResetProcessControl();
  }

  // A list filled as the builder fills it, then sorted.
  static std::unique_ptr<TTXWordList> MakeList(const std::vector<Row>& rows,
                                               std::uint8_t list_type = 0) {
    auto list = std::make_unique<TTXWordList>(nullptr, 1033, 1252, true, list_type);
    std::vector<TWordlist_entry_rec> records;
    for (const Row& r : rows)
      records.push_back({r.texts, r.f, r.dispersion, r.w, r.prefix, r.suffix});
    list->AddCollectedEntries(std::move(records));
    list->SetSortSettingsToDefault(true);
    list->DoAlphabeticalAscendingSort();
    return list;
  }
  static std::vector<std::u16string> Words(TTXWordList& list) {
    std::vector<std::u16string> out;
    for (std::int32_t row = 0; row < list.Count(); ++row)
      out.push_back(list.WordlistData(false, row).w);
    return out;
  }
  // WordlistData with true takes a frequency rank rather than a row, so this lists the words from
  // most to least frequent.
  static std::vector<std::u16string> WordsByFrequency(TTXWordList& list) {
    std::vector<std::u16string> out;
    for (std::int32_t rank = 0; rank < list.Count(); ++rank)
      out.push_back(list.WordlistData(true, rank).w);
    return out;
  }
  // Level 0 gets the kind and direction under test and level 1 an ascending alphabetical tiebreak.
  // Column -1 together with the range 0 to Count() - 1 sorts every row.
  static void SortBy(TTXWordList& list, std::int32_t code, bool ascending) {
    list.Set1Sort(0, code);
    list.TXSortSettings.ascending_orders[0] = ascending;
    list.Set1Sort(1, static_cast<std::int32_t>(TWordListSortKind::kAlphabetical));
    list.TXSortSettings.ascending_orders[1] = true;
    list.DoASort(-1, 0, list.Count() - 1);
  }
};

TEST_F(WordListTest, FrequencyOrderKeepsAlphabeticalOrderOfTies) {
  auto list = MakeList({{u"zebra", 12}, {u"the", 10}, {u"and", 10}});
  EXPECT_EQ(Words(*list), (std::vector<std::u16string>{u"and", u"the", u"zebra"}));
  // Rows are and (0), the (1), zebra (2): zebra's 12 ranks first, then the two 10s in row order,
  // giving {2, 0, 1}.
  EXPECT_EQ(list->FreqNums(), (std::vector<std::int32_t>{2, 0, 1}));
  EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"zebra", u"and", u"the"}));
  // The frequency view grid maps display row 0 to rank 0's row, 2; the word list grid leaves the
  // row as it is.
  EXPECT_EQ(list->ConvertedForFrequency(0, kFrequencyViewGridKind), 2);
  EXPECT_EQ(list->ConvertedForFrequency(0, kWordListGridKind), 0);
  // With conversion turned off, a frequency lookup of 0 returns row 0 ("and") itself.
  list->allow_freq_conversion = false;
  EXPECT_EQ(list->WordlistData(true, 0).w, u"and");
  // 12 + 10 + 10.
  EXPECT_EQ(list->ComputedCurrentTokens(), 32);
}

TEST_F(WordListTest, JoinedFormsRankTheHeadButKeepItsFrequency) {
  auto list = MakeList({{u"go", 5}, {u"goes", 3}, {u"went", 2}, {u"big", 8}});
  const std::int32_t head = list->Find_WordStr(u"go");
  ASSERT_TRUE(list->Join(head, list->Find_WordStr(u"goes"), false));
  ASSERT_TRUE(list->Join(head, list->Find_WordStr(u"went"), false));
  // Joining alone does not re-sort: the order is rebuilt when next used.
  EXPECT_EQ(WordsByFrequency(*list).front(), u"go");
  // The head keeps its own frequency; the forms' counts appear only in the lemmas column.
  EXPECT_EQ(list->WordlistData(true, 0).f, 5);
  // 5 + 3 + 2.
  EXPECT_EQ(list->NumericalData(kWordListColumnLemmas, head), 10.0f);
  // The forms, joined but still rows, count once: under their head.
  EXPECT_EQ(list->ComputedCurrentTokens(), 18);
  Settings().SetLemmaHeadWordFreqOnly(true);
  // With only the head word's frequency counted, the lemmas column drops to go's own 5.
  EXPECT_EQ(list->NumericalData(kWordListColumnLemmas, head), 5.0f);
}

TEST_F(WordListTest, SortingByFrequencyColumnsChangesNothing) {
  auto list = MakeList({{u"b", 1}, {u"c", 9}, {u"a", 4}});
  for (const std::int32_t column :
       {kWordListColumnN, kWordListColumnFreq, kWordListColumnPercent}) {
    SCOPED_TRACE(column);
    // The N, frequency and percent columns map to -1, meaning no sort. The sort that follows
    // leaves both the alphabetical rows and the frequency ranks as they were.
    EXPECT_EQ(list->HeaderColumnToSortNeeded(0, column), -1);
    list->Set1Sort(0, list->HeaderColumnToSortNeeded(0, column));
    list->ToggleMainSortAscends();
    list->ToggleMainSortAscends();
    list->DoASort(column, 0, list->Count() - 1);
    EXPECT_EQ(Words(*list), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"c", u"a", u"b"}));
    EXPECT_TRUE(list->TXSortSettings.sort_is_alph_ascending);
  }
}

// Row 0 is cat (3 tokens, 2 texts, dispersion 0.25) and row 1 is dog (1 token, 1 text) after the
// alphabetical sort.
TEST_F(WordListTest, ColumnValues) {
  struct Case {
    const char* name;
    std::uint8_t list_type;
    TWordListOverallFigures figures;
    std::uint8_t per;        // display: 0 percent, 1 per thousand, 2 per million
    std::vector<float> cat;  // columns 0..7 of row 0
    std::vector<float> dog;  // columns 0..7 of row 1
  };
  constexpr float X = kNoValue;
  // With figures {200, 4}, cat's column 3 is 3 * 100 / 200 = 1.5 and column 5 is 2 * 100 / 4 = 50.
  // Per thousand gives 15 and per million 15000. With zero figures column 3 falls back to the raw
  // frequency. Dog's single text shows no value while there are several texts, but shows 1 and 100
  // when there is one.
  const std::vector<Case> kCases = {
      {"several texts",
       0,
       {200, 4},
       0,
       {1, 1, 3, 1.5f, 2, 50, 0.25f, 3},
       {2, 1, 1, 0.5f, X, X, 0, 1}},
      {"one text",
       0,
       {200, 1},
       0,
       {1, 1, 3, 1.5f, 2, 200, 0.25f, 3},
       {2, 1, 1, 0.5f, 1, 100, 0, 1}},
      {"no statistics", 0, {0, 0}, 0, {1, 1, 3, 3, 2, X, 0.25f, 3}, {2, 1, 1, 1, X, X, 0, 1}},
      {"per million",
       0,
       {200, 4},
       2,
       {1, 1, 3, 15000, 2, 50, 0.25f, 3},
       {2, 1, 1, 5000, X, X, 0, 1}},
      {"not a type-0 list", 6, {200, 4}, 1, {1, 1, 3, 15, 2, 50, X, 3}, {2, 1, 1, 5, X, X, X, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Settings().SetDisplayWordsPerMillion(c.per);
    auto list = MakeList({{u"dog", 1, 0}, {u"cat", 3, 2, 0.25f}}, c.list_type);
    // Captures the case by reference; it stays valid because the list is destroyed within the same
    // loop pass.
    list->fOnOverallFigures = [&c] { return c.figures; };
    for (std::int32_t column = 0; column <= kWordListColumnLemmas; ++column) {
      SCOPED_TRACE(column);
      EXPECT_FLOAT_EQ(list->NumericalData(column, 0), c.cat[static_cast<std::size_t>(column)]);
      EXPECT_FLOAT_EQ(list->NumericalData(column, 1), c.dog[static_cast<std::size_t>(column)]);
    }
    // The texts column's string is empty exactly where its number is kNoValue.
    EXPECT_EQ(list->GetAWordAsString(1, kWordListColumnTexts), c.dog[4] == X ? u"" : u"1");
  }
}

TEST_F(WordListTest, ComputedAndLemmaColumns) {
  auto list = MakeList({{u"a b *", 2}, {u"a b c", 3}, {u"x", 4}});
  // A multi-word pattern counts only its joined forms.
  ASSERT_TRUE(list->Join(0, 1, false));
  EXPECT_EQ(list->NumericalData(kWordListColumnLemmas, 0), 3.0f);
  // Computed columns start after the standard headings; without a formula
  // they give 1.
  const std::int32_t first = list->FirstComputedColumn();
  EXPECT_EQ(first, 9);
  EXPECT_EQ(list->NumericalData(first, 2), 1.0f);
  ASSERT_TRUE(list->NewParseStringAdded(u"rel(\"#2\")+0.5"));
  // Row 2 is x, frequency 4, so the formula gives 4 + 0.5.
  EXPECT_EQ(list->NumericalData(first, 2), 4.5f);
  EXPECT_EQ(list->NumericalData(first + 1, 2), 1.0f);  // no second formula
}

// Tests the sort kinds, with ties broken alphabetically. Bee is joined under cat, apple gets set
// text "x" and dog gets "a", so the joined-forms and set kinds have something to order.
TEST_F(WordListTest, SortKindsWithTies) {
  const std::vector<Row> rows = {
      {u"apple", 5, 2, 0.3f},          {u"Bee", 1, 3, 0.1f},   {u"cat", 2, 2, 0.9f, u"<N>"},
      {u"dog", 7, 1, 0.3f, u"", u"s"}, {u"eagle", 3, 4, 0.5f},
  };
  using K = TWordListSortKind;
  struct Case {
    const char* name;
    K kind;
    bool ascending;
    std::vector<std::u16string> order;
  };
  // Endings compares words from their last letter ("eeB" < "elgae" < "elppa" < "god" < "tac").
  // Word length counts affixes: cat with <N> is 6 and dog with s is 4. For texts, apple and cat
  // tie at 2 and fall back to alphabetical order. For set, empty set strings come first, then "a"
  // and "x".
  const std::vector<Case> kCases = {
      {"alphabetical", K::kAlphabetical, true, {u"apple", u"Bee", u"cat", u"dog", u"eagle"}},
      {"alphabetical descending",
       K::kAlphabetical,
       false,
       {u"eagle", u"dog", u"cat", u"Bee", u"apple"}},
      {"capitalisation", K::kCapitalisation, true, {u"apple", u"cat", u"dog", u"eagle", u"Bee"}},
      {"endings", K::kEndings, true, {u"Bee", u"eagle", u"apple", u"dog", u"cat"}},
      {"word length with affixes",
       K::kWordLength,
       true,
       {u"Bee", u"dog", u"apple", u"eagle", u"cat"}},
      {"prefix", K::kPrefix, true, {u"apple", u"Bee", u"dog", u"eagle", u"cat"}},
      {"suffix", K::kSuffix, true, {u"apple", u"Bee", u"cat", u"eagle", u"dog"}},
      {"texts", K::kTexts, true, {u"dog", u"apple", u"cat", u"Bee", u"eagle"}},
      {"texts descending", K::kTexts, false, {u"eagle", u"Bee", u"apple", u"cat", u"dog"}},
      {"dispersion", K::kDispersion, true, {u"Bee", u"apple", u"dog", u"eagle", u"cat"}},
      {"set", K::kSet, true, {u"Bee", u"cat", u"eagle", u"dog", u"apple"}},
      {"joined forms", K::kJoinedForms, false, {u"cat", u"apple", u"Bee", u"dog", u"eagle"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList(rows);
    list->SetACategoryString(list->Find_WordStr(u"apple"), u"x", kWordListColumnSet);
    list->SetACategoryString(list->Find_WordStr(u"dog", u"", u"s"), u"a", kWordListColumnSet);
    list->Join(list->Find_WordStr(u"cat", u"<N>", u""), list->Find_WordStr(u"Bee"), false);
    SortBy(*list, static_cast<std::int32_t>(c.kind), c.ascending);
    EXPECT_EQ(Words(*list), c.order);
    // Only the alphabetical ascending main sort allows halving.
    EXPECT_EQ(list->TXSortSettings.sort_is_alph_ascending,
              c.kind == K::kAlphabetical && c.ascending);
    // Every sort leaves a frequency order over the same entries.
    EXPECT_EQ(WordsByFrequency(*list).front(), u"dog");
  }
}

TEST_F(WordListTest, ColumnToSortKind) {
  auto list = MakeList({{u"a", 1}});
  struct Case {
    std::int32_t level;
    std::int32_t column;
    std::int32_t alphabetical_sort;
    std::int32_t kind;
  };
  // At level 0, column 1 maps by AlphabeticalSort (0→0, 1→2, 2→3, 3→1, 4→4, 5→5), and the unknown
  // 9 falls back to 0. At level 1, column 1 gives 0 even with setting 3, and at level 2 column 4
  // gives 0.
  const std::vector<Case> kCases = {
      {0, 1, 0, 0},  {0, 1, 1, 2},  {0, 1, 2, 3}, {0, 1, 3, 1}, {0, 1, 4, 4}, {0, 1, 5, 5},
      {0, 1, 9, 0},  {0, 4, 0, 6},  {0, 5, 0, 6}, {0, 6, 0, 7}, {0, 7, 0, 9}, {0, 8, 0, 8},
      {0, 9, 0, 10}, {0, 2, 0, -1}, {1, 8, 0, 8}, {1, 7, 0, 9}, {1, 1, 3, 0}, {2, 4, 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " column " << c.column);
    list->AlphabeticalSort = c.alphabetical_sort;
    EXPECT_EQ(list->HeaderColumnToSortNeeded(c.level, c.column), c.kind);
  }
  // Left at 9 by the case that maps computed column 9.
  EXPECT_EQ(list->parse_compute_sort_column, 9);
}

TEST_F(WordListTest, ComputedColumnSort) {
  auto list = MakeList({{u"a", 1}, {u"b", 2}, {u"c", 3}});
  // The formula value: minus the frequency.
  ASSERT_TRUE(list->NewParseStringAdded(u"-rel(\"#2\")"));
  SortBy(*list, list->HeaderColumnToSortNeeded(0, list->FirstComputedColumn()), true);
  // Ascending on minus the frequency: c (-3), b (-2), a (-1).
  EXPECT_EQ(Words(*list), (std::vector<std::u16string>{u"c", u"b", u"a"}));
}

TEST_F(WordListTest, FindWord) {
  auto list = MakeList({{u"apple", 1}, {u"Bee", 2}, {u"cat", 3, 1, 0, u"<N>"}, {u"dog", 4}});
  struct Case {
    const char* name;
    std::u16string word;
    std::u16string prefix;
    bool case_sensitive;
    std::u16string found;  // empty: not found
  };
  const std::vector<Case> kCases = {
      {"exact", u"dog", u"", false, u"dog"},
      {"ignoring case", u"bee", u"", false, u"Bee"},
      {"case-sensitive miss", u"bee", u"", true, u""},
      {"tag must match", u"cat", u"", false, u""},
      {"with its tag", u"cat", u"<N>", false, u"cat"},
      {"absent", u"zebra", u"", false, u""},
  };
  // Alphabetical (halving), then by word length (a linear scan).
  for (const bool alphabetical : {true, false}) {
    // Re-sorted only once, before the second pass. Descending word length makes the search scan
    // the rows rather than halve them.
    if (!alphabetical)
      SortBy(*list, static_cast<std::int32_t>(TWordListSortKind::kWordLength), false);
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (alphabetical ? " alphabetical" : " by length"));
      const std::int32_t row = list->Find_WordStr(c.word, c.prefix, u"", c.case_sensitive);
      if (c.found.empty()) {
        EXPECT_EQ(row, -1);
      } else {
        ASSERT_GE(row, 0);
        EXPECT_EQ(list->WordlistData(false, row).w, c.found);
      }
    }
  }
  // Built without a list type and with no rows, so the search must return -1 without any row to
  // test.
  TTXWordList empty(nullptr, 1033, 1252, true);
  EXPECT_EQ(empty.Find_WordStr(u"a"), -1);
}

TEST_F(WordListTest, CustomAlphabetSortsAndFinds) {
  auto list =
      MakeList({{u"apple", 1}, {u"Bee", 2}, {u"cat", 3}, {u"dog", 4}, {u"eagle", 5}, {u"ca", 6}});
  // Groups rank in the order given: words starting with c, then with B or x, then with a. The
  // remaining words follow in normal order, and "ca" precedes "cat" as the shorter of the two.
  list->CustomSortStringList = {u"c", u"B, x", u"a"};
  list->DoAlphabeticalAscendingSort();
  EXPECT_EQ(list->TXSortSettings.true_column_sort_nums[0],
            static_cast<std::int32_t>(TWordListSortKind::kCustomAlphabet));
  EXPECT_TRUE(list->TXSortSettings.sort_is_alph_ascending);
  const std::vector<std::u16string> order = {u"ca", u"cat", u"Bee", u"apple", u"dog", u"eagle"};
  EXPECT_EQ(Words(*list), order);
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    // Each word is found at its row, so the search follows the custom order as well as the sort
    // does.
    EXPECT_EQ(list->Find_WordStr(order[i]), static_cast<std::int32_t>(i));
  }
  EXPECT_EQ(list->Find_WordStr(u"cab"), -1);
}

TEST_F(WordListTest, FrequencyOrderFollowsChangedRows) {
  auto list = MakeList({{u"a", 1}, {u"b", 5}, {u"c", 3}, {u"d", 4}});
  // Frequencies a 1, b 5, c 3, d 4.
  EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"b", u"d", u"c", u"a"}));
  // A zap (which re-sorts), a removal and an edited frequency.
  list->SetDeleted(1, true);
  list->Zap(true);
  EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"d", u"c", u"a"}));
  list->Undo();
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"b", u"d", u"c", u"a"}));
  list->Remove(list->Find_WordStr(u"d"));
  EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"b", u"c", u"a"}));
  // Editing the frequency column's text to 9 moves a to the top when the order is next read.
  list->WordEntry(list->Find_WordStr(u"a")).SetAWordAsString(0, kWordListColumnFreq, u"9");
  EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  // A new word ranks last until the next sort.
  list->AddWordEntry(u"e");
  // After removing d, the rows are a, b, c, so the new word is row 3 and is placed at the last
  // rank.
  EXPECT_EQ(list->FreqNums().back(), 3);
}

TEST_F(WordListTest, FillingInBulk) {
  TTXWordList list(nullptr, 1033, 1252, true, 0);
  // Nothing is sorted, so rows stay in insertion order: b (0), a (1), then c (2). The ranks a 9, b
  // 4, c 2 give {1, 0, 2}.
  list.AddCollectedEntries({{1, 4, 0, u"b", u"", u""}, {1, 9, 0, u"a", u"", u""}});
  EXPECT_FALSE(list.has_dispersion_data);
  EXPECT_FALSE(list.StoredListInfo.fdata.has_affixes);
  list.AddCollectedEntry({2, 2, 0.5f, u"c", u"<V>", u""});
  EXPECT_TRUE(list.has_dispersion_data);
  EXPECT_TRUE(list.StoredListInfo.fdata.has_affixes);
  EXPECT_EQ(list.cloudData.lowest_freq, 2);
  EXPECT_EQ(list.cloudData.highest_freq, 9);
  EXPECT_EQ(list.FreqNums(), (std::vector<std::int32_t>{1, 0, 2}));
  // Only word entries are accepted; any other list object makes Add throw.
  EXPECT_THROW(list.Add(std::make_unique<TTXBaseListObject>(&list, true)), std::invalid_argument);
}

TEST_F(WordListTest, StopListWordLengthsCountOnlyLengthsOneToFifty) {
  // Lengths 50 and 51 sit on the two sides of the last slot; 60 is far past it.
  const std::u16string len50(50, u'y');
  const std::u16string len51(51, u'x');
  const std::u16string len60(60, u'w');
  // Four of the list's words are in the word list; len51 and len60 are stop words too, but their
  // lengths fall outside the counted slots.
  ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kStop,
                                       u"the\n" + len50 + u"\n" + len51 + u"\n" + len60 + u"\nof"));
  for (const bool subtract : {true, false}) {
    SCOPED_TRACE(subtract);
    auto list = MakeList({{u"the", 10},
                          {len50.c_str(), 6},
                          {len51.c_str(), 7},
                          {len60.c_str(), 8},
                          {u"of", 4},
                          {u"cat", 2}});
    list->subtract_stoplist_wordlengths = subtract;
    list->CheckStops();
    // Five stop words are removed: the, len50, len51, len60 and of. Their tokens are 10 + 6 + 7 +
    // 8 + 4 = 35.
    EXPECT_EQ(list->stoplist_types, 5);
    EXPECT_EQ(list->stoplist_tokens, 35);
    // The slots are indexed by word length: the (3) holds 10, of (2) holds 4, len50 holds 6, and
    // nothing is recorded when subtraction is off.
    std::array<std::int32_t, kStopListWordLengths> expected{};
    if (subtract) {
      expected[3] = 10;
      expected[2] = 4;
      expected[50] = 6;
    }
    EXPECT_EQ(list->stoplist_wordlengths, expected);
    EXPECT_EQ(Words(*list), std::vector<std::u16string>{u"cat"});
    EXPECT_EQ(list->FreqNums(), std::vector<std::int32_t>{0});
  }
}

TEST_F(WordListTest, LemmaPassLeavesHeadsWithTheirFormsAndNoFormRows) {
  // go 5 + goes 3 + went 2 = 10: below big (12), above small (7). Counting
  // the forms twice (into f and again as joined forms) would rank go first.
  ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kLemma, u"go -> goes, went"));
  for (const bool adjusting : {false, true}) {
    SCOPED_TRACE(adjusting);
    auto list = MakeList({{u"go", 5}, {u"goes", 3}, {u"went", 2}, {u"big", 12}, {u"small", 7}});
    // Both modes must give the same rows, frequencies and forms; the forms leave the row list and
    // are kept under their head.
    list->CheckLemmas(adjusting);
    EXPECT_EQ(Words(*list), (std::vector<std::u16string>{u"big", u"go", u"small"}));
    const std::int32_t head = list->Find_WordStr(u"go");
    ASSERT_GE(head, 0);
    EXPECT_EQ(list->WordlistData(false, head).f, 5);
    // The row's f stays 5, while the effective frequency adds the joined forms: 5 + 3 + 2.
    EXPECT_EQ(TTXWordList::EffectiveFrequency(list->WordEntry(head)), 10);
    EXPECT_EQ(WordsByFrequency(*list), (std::vector<std::u16string>{u"big", u"go", u"small"}));
    const std::vector<TWord_entry_String_rec> forms =
        TTXWordList::JoinedForms(list->WordEntry(head));
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].wd, u"goes");
    EXPECT_EQ(forms[0].freq, 3);
    EXPECT_EQ(forms[1].wd, u"went");
    EXPECT_EQ(forms[1].freq, 2);
    // big 12 + small 7 + go's 10.
    EXPECT_EQ(list->ComputedCurrentTokens(), 29);  // the forms are counted once
  }
}

}  // namespace
}  // namespace tx
