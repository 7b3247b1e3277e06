// Lemma, match and stop lists applied to a list, duplicates, merging and
// relative values.
#include "lists/lemma_match_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/lemmatiser/lemmatiser.h"
#include "test_word_list.h"

namespace tx {
namespace {

using testing::TTestWordList;

// One word and its frequency, used to seed a test list through Fill.
struct Word {
  const char16_t* w;
  std::int32_t f;
};

// SetUp and TearDown both call Reset, so lemmatiser lists, settings and the process-control stop
// level changed by one test are cleared before the next test starts.
class LemmaMatchListTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Lemmatiser().Clear();
    ResetSettingsToDefaults();
    ResetProcessControl();
  }
  // Rows are added in the order given, and no sort is done here.
  static void Fill(TTestWordList& list, const std::vector<Word>& words) {
    for (const Word& w : words) list.AddWord(w.w, w.f);
  }
  // Walks the rows in their current order and keeps each word for which the given const
  // member-function flag returns true, so the result order is the list's row order after the pass.
  static std::vector<std::u16string> Flagged(const TTestWordList& list,
                                             bool (TTXBaseListObject::*flag)() const) {
    std::vector<std::u16string> out;
    for (std::int32_t r = 0; r < list.Count(); ++r)
      if ((list.At(r).*flag)()) out.push_back(list.At(r).word);
    return out;
  }
  // Compares words exactly, then collects the joined forms of every row equal to head. The result
  // is empty when head is absent or holds nothing.
  static std::vector<std::u16string> FormsOf(const TTestWordList& list, std::u16string_view head) {
    std::vector<std::u16string> forms;
    for (std::int32_t r = 0; r < list.Count(); ++r) {
      if (list.At(r).word != head) continue;
      for (const TWord_entry_String_rec& d : list.JoinedWordData(r)) forms.push_back(d.wd);
    }
    return forms;
  }
};

TEST_F(LemmaMatchListTest, LemmaList) {
  struct Case {
    const char* name;
    const char16_t* lemma_list;
    std::vector<std::u16string> words_after;
    const char16_t* head;
    std::vector<std::u16string> forms;
    std::int32_t head_freq;
  };
  // Lemma lines appear both as "head -> form, form" and as "head form". words_after is the list
  // after the pass, including any head row the pass had to add. head_freq is the head's own
  // frequency, which does not include its forms.
  const std::vector<Case> kCases = {
      {"form absent", u"be -> am", {u"be", u"goes", u"went"}, u"be", {}, 4},
      {"head present",
       u"go -> goes, went",
       {u"be", u"go", u"goes", u"went"},
       u"go",
       {u"goes", u"went"},
       2},
      {"head absent", u"go goes", {u"be", u"go", u"goes", u"went"}, u"go", {u"goes"}, 0},
      {"two pairs, one missing head",
       u"go goes\ngo went",
       {u"be", u"go", u"goes", u"went"},
       u"go",
       {u"goes", u"went"},
       0},
      {"forms in capitals", u"GO -> GOES", {u"be", u"GO", u"goes", u"went"}, u"GO", {u"goes"}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The fixture resets only between tests, so the lemmatiser is cleared here to stop one case's
    // lemma list from carrying into the next.
    Lemmatiser().Clear();
    ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kLemma, c.lemma_list));
    TTestWordList list;
    Fill(list, {{u"went", 3}, {u"be", 4}, {u"goes", 1}});
    // Only "head present" starts with go, at frequency 2. In the other cases CheckLemmas must
    // create the head row, which is why their expected head_freq is 0. In "form absent", "am" is
    // not in the list, so be holds nothing and keeps 4.
    if (std::string(c.name) == "head present") list.AddWord(u"go", 2);
    list.CheckLemmas(false);
    EXPECT_EQ(list.Words(), c.words_after);
    EXPECT_EQ(FormsOf(list, c.head), c.forms);
    const std::int32_t head_row = list.Find_WordStr(c.head, true);
    // Guards the At call below against a head row that was never found or added.
    ASSERT_GE(head_row, 0);
    EXPECT_EQ(list.At(head_row).freq, c.head_freq);
    // Each expected form must now be held by a head, which shows as its joined-elsewhere flag.
    for (const std::u16string& form : c.forms)
      EXPECT_TRUE(list.At(list.Find_WordStr(form)).JoinedElsewhere());
  }
}

TEST_F(LemmaMatchListTest, MatchPatterns) {
  struct Case {
    const char* name;
    const char16_t* match_list;
    std::vector<std::u16string> matched;
  };
  // "*" stands for any run of letters at either end or at both. "#" picks words holding a digit,
  // such as 4x4 and b52. Exact entries ignore case, so Sing finds sing, while fun finds nothing
  // because it is not in the list.
  const std::vector<Case> kCases = {
      {"ending", u"*ing", {u"RUNNING", u"sing", u"walking"}},
      {"beginning", u"un*", {u"undo", u"unless"}},
      {"digit", u"#", {u"4x4", u"b52"}},
      {"inside", u"*al*", {u"walking"}},
      {"exact, any case", u"Sing\nfun", {u"sing"}},
      {"several patterns",
       u"un*\n*ing\n#",
       {u"4x4", u"b52", u"RUNNING", u"sing", u"undo", u"unless", u"walking"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kMatch, c.match_list));
    TTestWordList list;
    Fill(list, {{u"walking", 1},
                {u"undo", 1},
                {u"b52", 1},
                {u"RUNNING", 1},
                {u"sing", 1},
                {u"unless", 1},
                {u"4x4", 1},
                {u"cat", 1}});
    // The return value is the number of rows matched, checked below against the expected count.
    const std::int32_t found = list.CheckMatches(TMatchAction::kMarkMatched);
    EXPECT_EQ(Flagged(list, &TTXBaseListObject::IsMatched), c.matched);
    EXPECT_EQ(found, static_cast<std::int32_t>(c.matched.size()));
    // The pass is one undoable action.
    ASSERT_TRUE(list.Undo());
    // After the single undo, no row carries the matched flag.
    EXPECT_TRUE(Flagged(list, &TTXBaseListObject::IsMatched).empty());
  }
}

TEST_F(LemmaMatchListTest, MatchActions) {
  ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kMatch, u"walk*\n*ing\ncat"));
  const std::vector<Word> kWords = {
      {u"walking", 1}, {u"walked", 1}, {u"sing", 1}, {u"cat", 1}, {u"dog", 1}};
  {
    SCOPED_TRACE("a row found by two patterns counts once");
    TTestWordList list;
    Fill(list, kWords);
    // walking fits both walk* and *ing but is counted once. The total is walking, walked, sing and
    // cat, which is 4, and items_matched holds no duplicate.
    EXPECT_EQ(list.CheckMatches(TMatchAction::kMarkMatched), 4);
    EXPECT_EQ(list.items_matched.size(), 4u);
  }
  {
    SCOPED_TRACE("delete matched");
    TTestWordList list;
    Fill(list, kWords);
    list.CheckMatches(TMatchAction::kDeleteMatched);
    EXPECT_EQ(Flagged(list, &TTXBaseListObject::IsDeleted),
              (std::vector<std::u16string>{u"cat", u"sing", u"walked", u"walking"}));
  }
  {
    SCOPED_TRACE("delete unmatched leaves exactly the matched undeleted");
    TTestWordList list;
    Fill(list, kWords);
    // dog fits no pattern, so it is the only row deleted.
    list.CheckMatches(TMatchAction::kDeleteUnmatched);
    EXPECT_EQ(Flagged(list, &TTXBaseListObject::IsDeleted), std::vector<std::u16string>{u"dog"});
  }
  {
    SCOPED_TRACE("clear matches");
    TTestWordList list;
    Fill(list, kWords);
    list.CheckMatches(TMatchAction::kMarkMatched);
    // CheckMatches also takes a raw integer tag. Tag 3 clears the earlier marks and returns 0.
    EXPECT_EQ(list.CheckMatches(3), 0);
    EXPECT_TRUE(Flagged(list, &TTXBaseListObject::IsMatched).empty());
  }
  // Tag 2 maps to kDeleteUnmatched, and an unknown tag such as 99 falls back to kMarkMatched.
  EXPECT_EQ(TagToMatchAction(2), TMatchAction::kDeleteUnmatched);
  EXPECT_EQ(TagToMatchAction(99), TMatchAction::kMarkMatched);
}

TEST_F(LemmaMatchListTest, MatchBySearchWords) {
  // With match basis 1, the patterns come from the slash-separated string below rather than the
  // cleared lemmatiser. Markup is skipped and case ignored, so "<b>b52</b>" fits B52. A phrase
  // must match whole, so "spite" alone is not found, and fun does not fit un*.
  Settings().SetMatchBasis(0, 1);
  Settings().SetMatchFiftyWidechar(0, u"un*/in spite of/B52");
  const std::vector<Word> kWords = {
      {u"undo", 1}, {u"in spite of", 1}, {u"spite", 1}, {u"<b>b52</b>", 1}, {u"fun", 1}};
  {
    SCOPED_TRACE("mark");
    TTestWordList list;
    Fill(list, kWords);
    EXPECT_EQ(list.CheckMatches(TMatchAction::kMarkMatched), 3);
    EXPECT_EQ(Flagged(list, &TTXBaseListObject::IsMatched),
              (std::vector<std::u16string>{u"<b>b52</b>", u"in spite of", u"undo"}));
  }
  {
    SCOPED_TRACE("delete unmatched");
    TTestWordList list;
    Fill(list, kWords);
    list.CheckMatches(TMatchAction::kDeleteUnmatched);
    EXPECT_EQ(Flagged(list, &TTXBaseListObject::IsDeleted),
              (std::vector<std::u16string>{u"fun", u"spite"}));
  }
}

TEST_F(LemmaMatchListTest, StopListTokenSums) {
  struct Case {
    const char* name;
    const char16_t* stop_list;
    std::int32_t types;
    std::int32_t tokens;
    std::vector<std::u16string> left;
  };
  const std::vector<Case> kCases = {
      {"none found", u"xyz", 0, 0, {u"and", u"cat", u"of", u"the"}},
      {"two words", u"the\nof", 2, 100 + 40, {u"and", u"cat"}},
      // The same word twice (in another case) is one type of 100 tokens.
      {"repeated", u"the\nTHE\nThe", 1, 100, {u"and", u"cat", u"of"}},
      {"all", u"and\nof\nthe\ncat", 4, 100 + 40 + 30 + 5, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kStop, c.stop_list));
    TTestWordList list;
    Fill(list, {{u"the", 100}, {u"of", 40}, {u"and", 30}, {u"cat", 5}});
    std::int32_t removed = 0;
    // removed starts as the total frequency before the pass. Subtracting what is left afterwards
    // gives exactly the tokens that CheckStops took out.
    for (std::int32_t r = 0; r < list.Count(); ++r) removed += list.At(r).freq;
    list.CheckStops();
    for (std::int32_t r = 0; r < list.Count(); ++r) removed -= list.At(r).freq;
    // types counts the distinct entries removed and tokens sums their frequencies. For example,
    // "two words" gives the(100) + of(40) = 140.
    EXPECT_EQ(list.stoplist_types, c.types);
    EXPECT_EQ(list.stoplist_tokens, c.tokens);
    EXPECT_EQ(list.stoplist_tokens, removed);
    EXPECT_EQ(list.adjusted_stop_entries, c.types);
    EXPECT_EQ(list.Words(), c.left);
  }
  // Two spellings that find the same entry (a lemmatiser that keeps both)
  // count it once.
  {
    TTestWordList list;
    Fill(list, {{u"the", 100}, {u"cat", 5}});
    list.DoAlphabeticalAscendingSort();
    // The two calls differ only in spelling and in the fourth argument. Both find the same entry,
    // so the totals stay at 1 type and 100 tokens.
    list.StopWordFound(TLinguisticItem{u"the", {}}, true, 2, 0, false);
    list.StopWordFound(TLinguisticItem{u"THE", {}}, true, 2, 1, false);
    EXPECT_EQ(list.stoplist_types, 1);
    EXPECT_EQ(list.stoplist_tokens, 100);
  }
  // The stop words' zap can be undone.
  ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kStop, u"the"));
  TTestWordList list;
  Fill(list, {{u"the", 100}, {u"cat", 5}});
  list.CheckStops();
  // The slot index is the word's length: "the" has 3 letters, so slot 3 holds its 100 tokens.
  EXPECT_EQ(list.stoplist_wordlengths[3], 100);
  ASSERT_TRUE(list.Undo());
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(LemmaMatchListTest, RemoveDuplicates) {
  TTestWordList list;
  // b occurs three times and a twice, so 2 + 1 = 3 surplus rows are expected. They are marked
  // deleted, not removed.
  Fill(list, {{u"b", 1}, {u"a", 1}, {u"b", 2}, {u"c", 1}, {u"b", 3}, {u"a", 4}});
  std::vector<std::int32_t> percents;
  // The callback receives a progress percent and the user pointer, which is nullptr here.
  const std::int32_t marked =
      list.RemoveDuplicates([&](std::int32_t p, void*) { percents.push_back(p); }, nullptr);
  EXPECT_EQ(marked, 3);
  EXPECT_EQ(Flagged(list, &TTXBaseListObject::IsDeleted).size(), 3u);
  // Reported percents start at 0, never go down and stay below 100.
  EXPECT_EQ(percents.front(), 0);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_LT(percents.back(), 100);
  // A host's stop request ends the walk.
  TTestWordList stopped;
  Fill(stopped, {{u"a", 1}, {u"a", 1}});
  // With stop level 2 set before the walk, no row is marked even though a is repeated. The
  // fixture's Reset restores the level afterwards.
  SetStopLevel(2);
  EXPECT_EQ(stopped.RemoveDuplicates({}, nullptr), 0);
}

TEST_F(LemmaMatchListTest, MergeWith) {
  TTestWordList a;
  TTestWordList b;
  Fill(a, {{u"pear", 1}, {u"apple", 1}});
  Fill(b, {{u"fig", 1}, {u"date", 1}});
  // Joins row 0 to row 1 so that MergeWith has a join to carry across.
  ASSERT_TRUE(b.Join(0, 1, false));  // fig holds date
  EXPECT_TRUE(a.MergeWith(b));
  // MergeWith empties b and appends its rows to a in their existing order.
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(a.Words(), (std::vector<std::u16string>{u"pear", u"apple", u"fig", u"date"}));
  // The moved rows now report a as their parent, and fig's join list still points to the same date
  // entry, now at row 3 of a.
  EXPECT_EQ(a.At(2).Parent(), &a);
  EXPECT_EQ(a.At(2).OwnJoinlist()->At(0), &a.At(3));
  // The appended rows are not in order: finding must not halve.
  EXPECT_FALSE(a.TXSortSettings.sort_is_alph_ascending);
  EXPECT_EQ(a.Find_Word(u"apple"), 1);
  EXPECT_EQ(a.Find_Word(u"date"), 3);
}

TEST_F(LemmaMatchListTest, PercentOrPerMillion) {
  struct Case {
    std::uint8_t display;
    double total;
    double x;
    double expected;
  };
  // Each case works out x/total. Display 0 scales by 100 (50/200 → 25), display 1 by 1000 (250)
  // and display 2 by 1,000,000 (250000). A zero total returns x unchanged, which is 50.
  const Case kCases[] = {{0, 200, 50, 25}, {1, 200, 50, 250}, {2, 200, 50, 250000}, {2, 0, 50, 50}};
  for (const Case& c : kCases) {
    Settings().SetDisplayWordsPerMillion(c.display);
    EXPECT_DOUBLE_EQ(TTXBaseLemmaMatchCapableList::AsPercentOrPPMOfTotal(c.total, c.x), c.expected);
  }
}

TEST_F(LemmaMatchListTest, ItemsWhichMatch) {
  TTestWordList list;
  Fill(list, {{u"in spite of", 1}, {u"spite", 1}, {u"<w>despite</w>", 1}, {u"inspite", 1}});
  // Row 1, "spite", is deleted before the search, so only the call that passes true for the third
  // argument returns it.
  list.SetDeleted(1, true);
  TSearchWordItems items(TSearchMarkupFlags{}, 1033, true);
  items.AddedSearchWords(u"spite/de*");
  // "<w>despite</w>" fits de* once its markup is skipped. "inspite" fits neither spite nor de*.
  EXPECT_EQ(list.ItemsWhichMatch(items, 1033, false, 1), (TTXLongintList{0, 2}));
  EXPECT_EQ(list.ItemsWhichMatch(items, 1033, true, 1), (TTXLongintList{0, 1, 2}));
  // The breakdown ignores case, so "IN SPITE OF" finds only row 0.
  EXPECT_EQ(list.ItemsWhichMatchBreakdown(items, 1033, u"IN SPITE OF", 1, 1), (TTXLongintList{0}));
}

TEST_F(LemmaMatchListTest, ProgressOfAPass) {
  std::string lemma_list;
  // Builds 300 lemma lines of the form "headN formN". The list holds only the forms.
  for (int i = 0; i < 300; ++i)
    lemma_list += "head" + std::to_string(i) + " form" + std::to_string(i) + "\n";
  ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kLemma,
                                       std::u16string(lemma_list.begin(), lemma_list.end())));
  TTestWordList list;
  for (int i = 0; i < 300; ++i) {
    const std::string w = "form" + std::to_string(i);
    list.AddWord(std::u16string(w.begin(), w.end()), 1);
  }
  std::vector<std::int32_t> percents;
  list.fOnProgressPercent = [&](std::int32_t p) { percents.push_back(p); };
  list.CheckLemmas(false);
  // The pass adds one head row per form, 300 + 300 = 600, and TempLemmaAddList holds those 300
  // added heads.
  EXPECT_EQ(list.Count(), 600);
  EXPECT_EQ(list.TempLemmaAddList.Count(), 300);
  ASSERT_FALSE(percents.empty());
  // Progress reports peak at 99, so the pass never reports 100.
  EXPECT_EQ(*std::max_element(percents.begin(), percents.end()), 99);
}

}  // namespace
}  // namespace tx
