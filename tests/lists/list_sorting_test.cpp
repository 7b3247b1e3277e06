// Sorting on three levels, finding words and patterns, column totals and
// relative entropy of the list base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "corekit2/maths_routines.h"
#include "test_word_list.h"

namespace tx {
namespace {

using testing::kSortAlphabetical;
using testing::kSortDispersion;
using testing::kSortFrequency;
using testing::kSortLength;
using testing::kSortMarking;
using testing::kSortReversed;
using testing::kSortTexts;
using testing::TTestWordList;

// One row to add: the word, its frequency and its number of texts.
struct Row {
  std::u16string word;
  std::int32_t freq;
  std::int32_t texts;
};

// Adds rows in the given order, so before sorting each row index equals its position in `rows`.
void Fill(TTestWordList& list, const std::vector<Row>& rows) {
  for (const Row& r : rows) list.AddWord(r.word, r.freq, r.texts);
}

// Each pair gives the sort key and the ascending flag for levels 0, 1 and so on. `Set1Sort`
// installs that level's comparator, and the direction is then set in `ascending_orders`. Levels
// past the vector keep the list's defaults.
void SetLevels(TTestWordList& list, std::vector<std::pair<std::int32_t, bool>> levels) {
  for (std::size_t level = 0; level < levels.size(); ++level) {
    list.Set1Sort(static_cast<std::int32_t>(level), levels[level].first);
    list.TXSortSettings.ascending_orders[level] = levels[level].second;
  }
}

TEST(ListSortingTest, LevelTies) {
  const std::vector<Row> kRows = {
      {u"abc", 5, 1}, {u"a", 5, 2}, {u"zz", 5, 1}, {u"b", 6, 2},
      {u"cc", 3, 1},  {u"d", 9, 2}, {u"e", 5, 2},
  };
  {
    SCOPED_TRACE("frequency descending, then words");
    TTestWordList list;
    Fill(list, kRows);
    SetLevels(list, {{kSortFrequency, false}, {kSortAlphabetical, true}});
    // Expected order, traced: d (9), b (6), then the four rows of frequency 5 alphabetically (a,
    // abc, e, zz), then cc (3).
    list.DoASort(-1, 0, list.Count() - 1);
    EXPECT_EQ(list.Words(),
              (std::vector<std::u16string>{u"d", u"b", u"a", u"abc", u"e", u"zz", u"cc"}));
  }
  {
    // Texts, then frequency, then length. After two levels the rows are
    // cc 3, abc 5, zz 5 | a 5, e 5, b 6, d 9: the level-0 groups meet at
    // two rows of frequency 5, and a level-2 run must not cross there (the
    // run abc, zz, a, e sorted by length would put a and e among texts 1).
    SCOPED_TRACE("three levels");
    TTestWordList list;
    Fill(list, kRows);
    SetLevels(list, {{kSortTexts, true}, {kSortFrequency, true}, {kSortLength, true}});
    list.DoASort(-1, 0, list.Count() - 1);
    std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t>> keys;
    for (std::int32_t r = 0; r < list.Count(); ++r)
      keys.emplace_back(list.At(r).n_files, list.At(r).freq, list.At(r).WordLength());
    // Tuples compare texts first, then frequency, then length, so the three levels must hold in
    // that order.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // Within texts 1 and frequency 5, zz (length 2) comes before abc (length 3).
    EXPECT_EQ(list.At(1).word, u"zz");
    EXPECT_EQ(list.At(2).word, u"abc");
  }
  {
    SCOPED_TRACE("level 1 with the key of level 0 is skipped");
    TTestWordList list;
    Fill(list, kRows);
    SetLevels(list, {{kSortFrequency, true}, {kSortFrequency, false}});
    list.DoASort(-1, 0, list.Count() - 1);
    std::vector<std::int32_t> freqs;
    for (std::int32_t r = 0; r < list.Count(); ++r) freqs.push_back(list.At(r).freq);
    // Level 1 only reorders ties of level 0, so frequencies must still ascend whatever happens at
    // level 1.
    EXPECT_TRUE(std::is_sorted(freqs.begin(), freqs.end()));
  }
}

TEST(ListSortingTest, LevelsStopAtAMissingOrNoSortComparator) {
  const std::vector<Row> kRows = {{u"b", 1, 1}, {u"a", 1, 1}, {u"c", 2, 1}};
  {
    SCOPED_TRACE("private no-sort comparator at level 1");
    TTestWordList list;
    Fill(list, kRows);
    // Three levels are set, and then level 1 is replaced by a private no-sort comparator.
    SetLevels(list, {{kSortFrequency, true}, {kSortTexts, true}, {kSortAlphabetical, true}});
    list.TXSortSettings.SortIsPrivate[1] = true;
    list.TXSortSettings.privatesorts[1] = NoSortComparator();
    list.DoASort(-1, 0, list.Count() - 1);
    // Level 0 sorted (1, 1, 2); the tie b/a is not resolved by level 2.
    EXPECT_EQ(list.At(2).word, u"c");
    EXPECT_EQ(list.At(0).freq, 1);
  }
  {
    SCOPED_TRACE("no comparator at level 0");
    TTestWordList list;
    Fill(list, kRows);
    list.Set1Sort(0, -1);  // clears the comparators, installs none
    list.DoASort(-1, 0, list.Count() - 1);
    // With no comparator at level 0 the rows stay in insertion order.
    EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"b", u"a", u"c"}));
  }
}

TEST(ListSortingTest, OneRowRangeChangesNothing) {
  TTestWordList list;
  Fill(list, {{u"b", 1, 1}, {u"a", 1, 1}});
  list.ListModified = 0;
  // A range of one row, or a range that clamps to row 0..0, sorts nothing and leaves
  // `kModifiedSorted` clear.
  list.SortRange(1, 1);
  EXPECT_EQ(list.ListModified & kModifiedSorted, 0);
  list.SortRange(-5, 0);
  EXPECT_EQ(list.ListModified & kModifiedSorted, 0);
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"b", u"a"}));
  // The range -5..99 clamps to rows 0..1, so the sort runs and sets `kModifiedSorted`.
  list.SortRange(-5, 99);  // clamped to the list
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_NE(list.ListModified & kModifiedSorted, 0);
}

TEST(ListSortingTest, AlphabeticalStateOnlyForAWholeAscendingSort) {
  TTestWordList list;
  Fill(list, {{u"c", 1, 1}, {u"a", 1, 1}, {u"b", 1, 1}});
  // The alphabetical ascending state is set only for a whole-list sort in ascending order. Rows
  // 0..1 are part of the list, so it stays false.
  list.DoASort(-1, 0, 1);  // part of the list
  EXPECT_FALSE(list.TXSortSettings.sort_is_alph_ascending);
  list.DoASort(-1, 0, 2);
  EXPECT_TRUE(list.TXSortSettings.sort_is_alph_ascending);
  list.ToggleMainSortAscends();
  list.DoASort(-1, 0, 2);
  EXPECT_FALSE(list.TXSortSettings.sort_is_alph_ascending);
  // After the toggle, level 0 sorts the words descending.
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"c", u"b", u"a"}));
  list.ToggleMainSortAscendsUntilAscending();
  list.ToggleMainSortAscendsUntilAscending();
  // Starting from descending, level 0 is ascending after these two calls.
  EXPECT_TRUE(list.TXSortSettings.ascending_orders[0]);
}

// Every input shape sorts correctly, including long runs of ties.
TEST(ListSortingTest, QuicksortOverInputShapes) {
  struct Case {
    const char* name;
    std::function<std::int32_t(int i, int n)> freq;
  };
  // A fixed seed makes the random shapes the same on every run.
  std::mt19937 rng(17);
  const std::vector<Case> kCases = {
      {"ascending", [](int i, int) { return i; }},
      {"descending", [](int i, int n) { return n - i; }},
      {"all equal", [](int, int) { return 4; }},
      {"organ pipe", [](int i, int n) { return i < n / 2 ? i : n - i; }},
      {"few values", [&](int, int) { return static_cast<std::int32_t>(rng() % 3); }},
      {"random", [&](int, int) { return static_cast<std::int32_t>(rng() % 100000); }},
  };
  for (const Case& c : kCases) {
    for (const bool ascending : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (ascending ? " ascending" : " descending"));
      TTestWordList list;
      const int n = 6000;
      // Every row holds the same word, so only the frequency orders them. Many equal keys test the
      // partitioning.
      for (int i = 0; i < n; ++i) list.AddWord(u"w", c.freq(i, n));
      SetLevels(list, {{kSortFrequency, ascending}});
      std::vector<std::u16string> messages;
      list.fOnProgressMessage = [&](std::u16string_view m) { messages.emplace_back(m); };
      list.DoASort(-1, 0, n - 1);
      std::vector<std::int32_t> freqs;
      for (std::int32_t r = 0; r < n; ++r) freqs.push_back(list.At(r).freq);
      if (ascending) {
        EXPECT_TRUE(std::is_sorted(freqs.begin(), freqs.end()));
      } else {
        EXPECT_TRUE(std::is_sorted(freqs.rbegin(), freqs.rend()));
      }
      // A sort of this size gives exactly one progress message, with this text.
      EXPECT_EQ(messages, std::vector<std::u16string>{u"Sorting : 1"});  // over 5000 rows
    }
  }
}

TEST(ListSortingTest, OtherComparators) {
  {
    SCOPED_TRACE("word endings");
    TTestWordList list;
    Fill(list, {{u"walking", 0, 0}, {u"cat", 0, 0}, {u"talked", 0, 0}, {u"bat", 0, 0}});
    SetLevels(list, {{kSortReversed, true}});
    list.DoASort(-1, 0, 3);
    // Ordered by reversed word: "deklat" < "gniklaw" < "tab" < "tac".
    EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"talked", u"walking", u"bat", u"cat"}));
  }
  {
    SCOPED_TRACE("dispersion with a NaN");
    TTestWordList list;
    for (const float d : {0.5f, NAN, 0.1f, 0.9f}) list.AddWord(u"w", 0, 0, d);
    SetLevels(list, {{kSortDispersion, true}});
    list.DoASort(-1, 0, 3);
    // When sorting dispersion ascending, the NaN is expected first, ahead of every number.
    EXPECT_TRUE(std::isnan(list.At(0).dispersion));
    EXPECT_EQ(list.At(1).dispersion, 0.1f);
    EXPECT_EQ(list.At(3).dispersion, 0.9f);
  }
  {
    SCOPED_TRACE("private sort on marks");
    TTestWordList list;
    Fill(list, {{u"a", 0, 0}, {u"b", 0, 0}, {u"c", 0, 0}});
    list.SetMarcacao(0, 2);
    list.SetMarcacao(2, 1);
    SetLevels(list, {{kSortMarking, true}});
    list.DoASort(-1, 0, 2);
    // Marks are a 2, b 0 and c 1, so ascending by mark gives b, c, a.
    EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"b", u"c", u"a"}));
  }
}

TEST(ListSortingTest, WordSortKeys) {
  struct Case {
    const char* name;
    std::u16string word;
    std::int32_t capital;
    std::u16string reversed;
  } const cases[] = {
      {"empty", u"", 0, u""},
      {"lower", u"abc", 0, u"cba"},
      {"capital", u"Abc", 1, u"cbA"},
      {"accented capital", u"\u00C9t\u00E9", 1, u"\u00E9t\u00C9"},
      // A surrogate pair is one character: read as one, kept as a pair.
      {"supplementary capital", u"\U0001D400b", 1, u"b\U0001D400"},
      {"supplementary small", u"\U0001D41Ab", 0, u"b\U0001D41A"},
      {"lone lead surrogate", std::u16string{u'a', char16_t{0xD835}}, 0,
       std::u16string{char16_t{0xD835}, u'a'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // `StartsWithCapital` gives 1 or 0 from the first code point. That point is read whole when it
    // is a surrogate pair.
    EXPECT_EQ(TTXBaseDataClass::StartsWithCapital(c.word), c.capital);
    std::u16string reversed = u"left over";
    // The output is overwritten, not appended to, as "left over" shows. Surrogate pairs keep their
    // order inside the reversed text, and a lone lead surrogate is moved as a single unit.
    TTXBaseDataClass::ReverseByCodePoint(c.word, reversed);
    EXPECT_EQ(reversed, c.reversed);
  }
}

TEST(ListSortingTest, ReinstalledLevelComparators) {
  TTestWordList list;
  TSortSettings& s = list.TXSortSettings;
  for (const bool alphabetical : {true, false}) {
    SCOPED_TRACE(alphabetical);
    // `SortLevelsAvailable` 1 means levels 0 and 1 are in use. The callback is expected only for
    // those levels, each with its key from `true_column_sort_nums`.
    s.SortLevelsAvailable = 1;
    s.true_column_sort_nums = {kSortFrequency, kSortTexts, kSortLength};
    s.ascending_orders[0] = true;
    s.sort_is_alph_ascending = true;
    s.mainsorts[2] =
        TTXBaseListSortCompare{[](const TTXBaseListObject&) { return 0; }, kSortLength};
    std::vector<std::pair<std::int32_t, std::int32_t>> installed;
    list.ReinstallLevelComparators(alphabetical, [&](std::int32_t level, std::int32_t key) {
      installed.emplace_back(level, key);
      list.InstallLevelComparator(
          level, TTXBaseListSortCompare{[](const TTXBaseListObject&) { return 0; }, key}, false);
    });
    EXPECT_EQ(installed, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, kSortFrequency},
                                                                             {1, kSortTexts}}));
    EXPECT_TRUE(s.mainsorts[0]);
    EXPECT_TRUE(s.mainsorts[1]);
    // The comparator set on `mainsorts[2]` beforehand is cleared because level 2 is past the
    // levels in use.
    EXPECT_FALSE(s.mainsorts[2]);  // beyond the levels in use
    EXPECT_EQ(s.main_sort_is_alphabetical, alphabetical);
    // Both alphabetical flags follow the argument passed in.
    EXPECT_EQ(s.sort_is_alph_ascending, alphabetical);
  }
}

TEST(ListSortingTest, TopIdenticallySorted) {
  TTestWordList list;
  // An empty list gives -1.
  EXPECT_EQ(list.TopIdenticallySorted(0), -1);
  Fill(list, {{u"a", 3, 0}, {u"b", 3, 0}, {u"c", 3, 0}, {u"d", 4, 0}});
  SetLevels(list, {{kSortFrequency, true}});
  // Rows a, b and c tie at frequency 3 under level 0, so the top run ends at row 2.
  EXPECT_EQ(list.TopIdenticallySorted(0), 2);
  EXPECT_EQ(list.TopIdenticallySorted(1), -1);  // no comparator at level 1
}

// Halving search over sorted lists of every size from 0 to 40: every word
// present is found at its row, and words between them are not.
TEST(ListFindingTest, HalvingSearchFindsEveryWord) {
  for (int n = 0; n <= 40; ++n) {
    TTestWordList list;
    for (int i = 0; i < n; ++i) {
      // Builds words such as "wabm" for i=1 and "wbbm" for i=27. The letters 'a'+i/26 and 'a'+i%26
      // make insertion order already alphabetical.
      std::u16string w = u"w";
      w += static_cast<char16_t>(u'a' + i / 26);
      w += static_cast<char16_t>(u'a' + i % 26);
      list.AddWord(w + u"m");
    }
    list.DoAlphabeticalAscendingSort();
    ASSERT_TRUE(list.TXSortSettings.sort_is_alph_ascending);
    for (int i = 0; i < n; ++i) {
      const std::u16string w = list.At(i).word;
      EXPECT_EQ(list.Find_Word(w), i) << "n " << n << " row " << i;
      EXPECT_TRUE(list.linguistic_match_found);
      EXPECT_EQ(list.Find_Word(w.substr(0, 3)), -1) << "before row " << i;  // "wab" < "wabm"
      EXPECT_EQ(list.Find_Word(w + u"z"), -1) << "after row " << i;
    }
    // "a" sorts before every word and "zzz" after every word.
    EXPECT_EQ(list.Find_Word(u"a"), -1);
    EXPECT_EQ(list.Find_Word(u"zzz"), -1);
  }
}

TEST(ListFindingTest, LinearSearchOnAnUnsortedList) {
  TTestWordList list;
  EXPECT_EQ(list.Find_Word(u"a"), -1);  // empty list
  Fill(list, {{u"pear", 1, 1}, {u"apple", 1, 1}, {u"fig", 1, 1}});
  // With the alphabetical flag cleared, lookup scans rows one by one instead of halving.
  list.TXSortSettings.sort_is_alph_ascending = false;
  EXPECT_EQ(list.Find_Word(u"apple"), 1);
  EXPECT_EQ(list.Find_Word(u"fig"), 2);
  EXPECT_EQ(list.Find_Word(u"kiwi"), -1);
  EXPECT_EQ(list.Find_Word(u"fig", u"", 2, u""), -1);  // up to row 2 only
  // The limit excludes its own row, so 0 finds nothing, not even row 0.
  EXPECT_EQ(list.Find_Word(u"pear", u"", 0, u""), -1);
  list.DoAlphabeticalAscendingSort();
  // After sorting (apple, fig, pear), the halving search finds pear at row 2.
  EXPECT_EQ(list.Find_Word(u"pear"), 2);
}

TEST(ListFindingTest, CaseOfTheWordSearch) {
  TTestWordList list;
  Fill(list, {{u"Apple", 1, 1}, {u"banana", 1, 1}});
  list.DoAlphabeticalAscendingSort();
  // `Find_WordStr` ignores case by default, and `true` makes it match case. An empty word finds
  // nothing.
  EXPECT_EQ(list.Find_WordStr(u"apple"), 0);
  EXPECT_EQ(list.Find_WordStr(u"apple", true), -1);
  EXPECT_EQ(list.Find_WordStr(u"Apple", true), 0);
  EXPECT_EQ(list.Find_WordStr(u""), -1);
  EXPECT_EQ(list.Find_Word(u"apple"), -1);  // case-sensitive outside the text forms
}

TEST(ListFindingTest, PatternSearch) {
  TTestWordList list;
  Fill(list,
       {{u"running", 0, 0}, {u"undo", 0, 0}, {u"b52", 0, 0}, {u"fun", 0, 0}, {u"SUNNY", 0, 0}});
  struct Case {
    const char16_t* pattern;
    bool case_sensitive;
    int from;
    bool digits, starts, ends;
    std::vector<int> rows;  // every row found, following each hit
  };
  // The arguments are pattern, match case, start row, digit pattern, starts-with and ends-with.
  // With the digit flag, "#" stands for any digit.
  const Case kCases[] = {
      {u"un", false, 0, false, true, false, {1}},            // starts with
      {u"un", false, 0, false, false, true, {3}},            // ends with
      {u"un", false, 0, false, false, false, {0, 1, 3, 4}},  // contains, any case
      {u"un", true, 0, false, false, false, {0, 1, 3}},      // contains, this case
      {u"#", false, 0, true, false, false, {2}},             // a digit
      {u"un", false, 2, false, false, false, {3, 4}},        // from row 2
      {u"", false, 0, false, false, false, {}},              // empty pattern
      {u"ningly", false, 0, false, false, true, {}},         // longer than the word ending
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
    std::vector<int> rows;
    // Each search resumes at the row after the previous hit, so `rows` collects every hit from
    // `from` onward. The loop ends on a negative result.
    for (int r =
             list.Find_PosWordStr(c.pattern, c.case_sensitive, c.from, c.digits, c.starts, c.ends);
         r >= 0;
         r = list.Find_PosWordStr(c.pattern, c.case_sensitive, r + 1, c.digits, c.starts, c.ends))
      rows.push_back(r);
    EXPECT_EQ(rows, c.rows);
  }
  // An empty pattern never matches.
  EXPECT_FALSE(TTXBaseDataClass::ComparePosFunct(u"", u"a", false, false, false));
}

// Headings for column totals: 0 N (text), 1 word (text), 2 frequency,
// 3 texts, 4 dispersion (numeric).
void NumericHeadings(TTestWordList& list) {
  // Headings are added in column order, so `At(4)` later refers to the dispersion column.
  for (std::int16_t column = 0; column <= 4; ++column) {
    TGridHeaderHolder h;
    h.head.original_column = column;
    h.head.numeric = column >= 2;
    h.head.visible = true;
    list.GridHeadings().AddOne(h);
  }
}

TEST(ColumnTotalsTest, Totals) {
  struct Case {
    const char* name;
    std::vector<float> dispersions;  // column 4
    std::int32_t divisions;
    std::array<float, 5> summary;  // total, max, min, mean, sd of column 4
    std::vector<float> shares;     // division values
  };
  // In `totals`, slots 0..4 are total, maximum, minimum, mean and sample standard deviation. The
  // division values start at slot 5 and every later slot stays zero. Worked example: for 1..4 the
  // mean is 2.5, the squared deviations sum to 5, 5/3 ≈ 1.667 and its square root is 1.2909944.
  // With two divisions the halves hold 3 and 7 of 10, giving 30 and 70.
  const std::vector<Case> kCases = {
      {"one row", {5}, 2, {5, 5, 5, 5, 0}, {100, 0}},
      {"four rows", {1, 2, 3, 4}, 2, {10, 4, 1, 2.5f, 1.2909944f}, {30, 70}},
      // Negative values: the maximum is the largest, not 0.
      {"negative", {-1, -2, -3}, 1, {-6, -1, -3, -2, 1}, {-6}},
      // A cell without a value is not a value.
      {"no-value cell", {2, kNoValue, 4}, 1, {6, 4, 2, 3, 1.4142135f}, {100}},
      // More than 12 divisions are 12.
      {"20 divisions",
       std::vector<float>(24, 1.0f),
       20,
       {24, 1, 1, 1, 0},
       std::vector<float>(12, 100.0f / 12)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTestWordList list;
    NumericHeadings(list);
    for (const float d : c.dispersions) list.AddWord(u"w", 1, 1, d);
    list.ComputeColumnTotals(c.divisions);
    EXPECT_TRUE(list.ColumnTotalsComputed());
    // The rows shown are the divisions, at most 12, plus the five summary rows.
    EXPECT_EQ(list.ColumnTotalRowsToShow, std::min(c.divisions, 12) + 5);
    const TGrid_head32& h = list.GridHeadings().At(4)->head;
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_NEAR(h.totals[i], c.summary[i], 1e-5) << "value " << i;
    for (std::size_t d = 0; d < c.shares.size(); ++d)
      EXPECT_NEAR(h.totals[5 + d], c.shares[d], 1e-4) << "division " << d;
    for (std::size_t d = 5 + c.shares.size(); d < kColumnTotalsCount; ++d)
      EXPECT_EQ(h.totals[d], 0);
    // The text columns get nothing.
    EXPECT_EQ(list.GridHeadings().At(1)->head.totals, (std::array<float, kColumnTotalsCount>{}));
  }
  TTestWordList list;
  NumericHeadings(list);
  list.AddWord(u"w", 3);
  // With zero divisions nothing is computed and the totals stay zero.
  list.ComputeColumnTotals(0);
  EXPECT_FALSE(list.ColumnTotalsComputed());
  EXPECT_EQ(list.GridHeadings().At(2)->head.totals[0], 0);
}

TEST(RelativeEntropyTest, OfValuesAndOfLemmas) {
  TTestWordList list;
  Fill(list, {{u"be", 10, 1}, {u"is", 6, 1}, {u"was", 3, 1}, {u"cat", 1, 1}});
  // Argument 0 uses every row's frequency, and 2 uses only the first two rows.
  EXPECT_FLOAT_EQ(list.ComputeRelativeEntropyOfValues(0),
                  RelativeEntropy(std::vector<std::int32_t>{10, 6, 3, 1}));
  EXPECT_FLOAT_EQ(list.ComputeRelativeEntropyOfValues(2),
                  RelativeEntropy(std::vector<std::int32_t>{10, 6}));
  // A row with no joined forms gives 0.
  EXPECT_EQ(list.LemmasRelativeEntropy(0, 0), 0);  // no joined forms
  ASSERT_TRUE(list.Join(0, 1, false));
  ASSERT_TRUE(list.Join(0, 2, false));
  EXPECT_FLOAT_EQ(list.LemmasRelativeEntropy(0, 0),
                  RelativeEntropy(std::vector<std::int32_t>{10, 6, 3}));
  // After rows 1 and 2 are joined to row 0, the lemma uses frequencies 10, 6 and 3. Argument 5
  // pads them with zeros to five values, and 2 keeps the first two.
  EXPECT_FLOAT_EQ(list.LemmasRelativeEntropy(0, 5),
                  RelativeEntropy(std::vector<std::int32_t>{10, 6, 3, 0, 0}));
  EXPECT_FLOAT_EQ(list.LemmasRelativeEntropy(0, 2),
                  RelativeEntropy(std::vector<std::int32_t>{10, 6}));
}

}  // namespace
}  // namespace tx
