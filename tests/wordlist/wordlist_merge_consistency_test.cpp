// Merging word lists and word-list results; detailed-consistency tables:
// collecting, making from saved word lists (files and archives), and their
// stored form.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/file_util.h"
#include "lists/lemma_match_list.h"
#include "lists/locale_collator.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "suite/lemmatiser/lemmatiser.h"
#include "wordlist/detailed_consistency_collector.h"
#include "wordlist/detailed_consistency_list.h"
#include "wordlist/detailed_consistency_making.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/word_list_merge.h"

namespace tx {
namespace {

// One row for a test word list: the word, its frequency, the number of texts it came from (1
// unless given) and a prefix that is empty unless given. A different prefix keeps an otherwise
// equal word as a separate entry, as the tagged "cat" case in the merge test shows.
struct Word {
  const char16_t* w;
  std::int32_t f;
  std::int32_t texts = 1;
  const char16_t* prefix = u"";
};

// Runs before and after every test. The lemmatiser contents, settings, process control and current
// tool left by one test must not reach the next.
void ResetAll() {
  Lemmatiser().Clear();
  ResetSettingsToDefaults();
  ResetProcessControl();
  SetCurrentTool(kToolWordList);
}

// `texts` goes in as the entry's n_files. In the first merge case, "the" with texts 2 and 1 comes
// out with n_files 3. The list is sorted after all adds, so each list starts in ascending
// alphabetical order, and the merge tests check that the result keeps that order.
void Fill(TTXWordList& list, const std::vector<Word>& words) {
  for (const Word& w : words)
    list.AddCollectedEntry(TWordlist_entry_rec{w.texts, w.f, 0, w.w, w.prefix, u""});
  list.DoAlphabeticalAscendingSort();
}

// 1033 is the same locale id that SaveList uses by default. An empty `words` gives an empty,
// sorted list.
std::unique_ptr<TTXWordList> NewList(const std::vector<Word>& words = {}) {
  auto list = std::make_unique<TTXWordList>(nullptr, 1033, 1252, true, 0);
  Fill(*list, words);
  return list;
}

// Linear scan by word alone, so with tagged duplicates it returns the first match. It returns -1
// when the word is absent. AddOwnedForm and JoinRow pass the result straight on, so their words
// must already be rows.
std::int32_t RowOf(const TTXWordList& list, std::u16string_view w) {
  for (std::int32_t row = 0; row < list.Count(); ++row)
    if (list.WordEntry(row).data.w == w) return row;
  return -1;
}

// An owned form (as loading makes them) under the row of `head`.
void AddOwnedForm(TTXWordList& list, std::u16string_view head, const char16_t* w, std::int32_t f) {
  // The form is created with this list as its parent and is added only to the head's join list,
  // never as a row. Count() stays the same, and Describe shows the form only inside the head's
  // brackets.
  list.WordEntry(RowOf(list, head))
      .AddPrivateJoinInstance(
          std::make_unique<TWordlistEntry>(&list, true, TWordlist_entry_rec{1, f, 0, w, u"", u""}));
}

// A form that is also a row, joined to its head's row.
void JoinRow(TTXWordList& list, std::u16string_view head, std::u16string_view form) {
  // A failed ASSERT here ends only this helper, so the calling case carries on.
  ASSERT_TRUE(list.Join(RowOf(list, head), RowOf(list, form), false));
}

// Each row as "word f", then "^head" for a joined row and "[form f, ...]"
// for a head.
std::string Describe(const TTXWordList& list) {
  // Example: after joining "runs" (7) to "run" (3), the result is "run 3 [runs 7]; runs 7 ^run".
  std::string out;
  for (std::int32_t row = 0; row < list.Count(); ++row) {
    const TWordlistEntry& e = list.WordEntry(row);
    if (!out.empty()) out += "; ";
    out += ToUtf8(e.data.w) + " " + std::to_string(e.data.f);
    // JoinedTo gives a base pointer, or null for a row that is not joined. The cast gives null for
    // anything that is not a word entry, and then no "^head" is written.
    if (const auto* head = dynamic_cast<const TWordlistEntry*>(e.JoinedTo()))
      out += " ^" + ToUtf8(head->data.w);
    // Only a head whose join list has at least one form gets brackets, so a row that is merely
    // joined shows "^head" and no brackets.
    if (const TJoinlist* joins = e.OwnJoinlist(); joins != nullptr && !joins->Empty()) {
      out += " [";
      for (std::int32_t i = 0; i < joins->Count(); ++i) {
        // This treats every member of a word list's join list as a TWordlistEntry.
        const auto& form = static_cast<const TWordlistEntry&>(*joins->At(i));
        out += (i > 0 ? ", " : "") + ToUtf8(form.data.w) + " " + std::to_string(form.data.f);
      }
      out += "]";
    }
  }
  return out;
}

// Resets the shared state before and after each merge test.
class MergeTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
};

TEST_F(MergeTest, MergesRowsByWordPrefixAndSuffix) {
  struct Case {
    const char* name;
    std::vector<Word> into;
    std::vector<Word> other;
    const char* expected;             // Describe() of the result
    std::vector<std::int32_t> texts;  // n_files by row
  };
  // In "counts saturate", 2147483000 + 1000 = 2147484000 is past the int32 maximum of 2147483647.
  // Both frequency and n_files stop at 2147483647 instead of wrapping. In "a tag makes another
  // entry", the untagged cats combine (1 + 5 = 6, two texts), while the "<N>" cat stays a separate
  // row with 2.
  const Case kCases[] = {
      {"same word adds frequency and texts", {{u"the", 3, 2}}, {{u"the", 4, 1}}, "the 7", {3}},
      {"new words join in order",
       {{u"b", 1}, {u"d", 2}},
       {{u"a", 3}, {u"c", 4}, {u"e", 5}},
       "a 3; b 1; c 4; d 2; e 5",
       {1, 1, 1, 1, 1}},
      {"into empty", {}, {{u"x", 2, 2}}, "x 2", {2}},
      {"other empty", {{u"x", 2, 2}}, {}, "x 2", {2}},
      {"a tag makes another entry",
       {{u"cat", 1}},
       {{u"cat", 2, 1, u"<N>"}, {u"cat", 5}},
       "cat 6; cat 2",
       {2, 1}},
      {"counts saturate",
       {{u"big", 2147483000, 2147483000}},
       {{u"big", 1000, 1000}},
       "big 2147483647",
       {2147483647}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto into = NewList(c.into);
    auto other = NewList(c.other);
    // The merge moves entries out of `other`, which is why `other` is expected to be empty
    // afterwards.
    EXPECT_TRUE(MergeWordLists(*into, *other));
    EXPECT_EQ(Describe(*into), c.expected);
    ASSERT_EQ(into->Count(), static_cast<std::int32_t>(c.texts.size()));
    for (std::int32_t row = 0; row < into->Count(); ++row)
      EXPECT_EQ(into->WordEntry(row).data.n_files, c.texts[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(other->Count(), 0);
    // The merged list must still be marked as alphabetically ascending, as Fill left both inputs.
    EXPECT_TRUE(into->TXSortSettings.sort_is_alph_ascending);
    // The frequency order covers every row again.
    EXPECT_EQ(into->FreqNums().size(), static_cast<std::size_t>(into->Count()));
  }
  // Merging a list into itself is refused, and the list stays unchanged.
  auto list = NewList({{u"a", 1}});
  EXPECT_FALSE(MergeWordLists(*list, *list));
  EXPECT_EQ(Describe(*list), "a 1");
}

// Each case builds both lists through callbacks, because forms can only be joined once the rows
// exist.
TEST_F(MergeTest, MergesLemmaForms) {
  struct Case {
    const char* name;
    std::function<void(TTXWordList&)> into;
    std::function<void(TTXWordList&)> other;
    const char* expected;
    // ComputedCurrentTokens: every word once, a head with its forms (owned
    // or still rows), a form that is still a row under its head only.
    std::int32_t tokens;
  };
  // Token totals: 6+5+4 = 15; 1+1+3 = 5; run 2 + ran 1 + runs 13 = 16, with each row form counted
  // once under its head; 3+5 = 8; 3+7 = 10; be 2 + is 3 + isnt 3 = 8.
  const Case kCases[] = {
      {"found head: forms held by the head merge by word",
       [](TTXWordList& l) {
         Fill(l, {{u"go", 5}});
         AddOwnedForm(l, u"go", u"went", 2);
       },
       [](TTXWordList& l) {
         Fill(l, {{u"go", 1}});
         AddOwnedForm(l, u"go", u"went", 3);
         AddOwnedForm(l, u"go", u"gone", 4);
       },
       "go 6 [went 5, gone 4]", 15},
      {"new head: forms held by the head move with it",
       [](TTXWordList& l) {
         Fill(l, {{u"a", 1}});
       },
       [](TTXWordList& l) {
         Fill(l, {{u"go", 1}});
         AddOwnedForm(l, u"go", u"went", 3);
       },
       "a 1; go 1 [went 3]", 5},
      {"new head: a row form found here gives its counts and joins the head",
       [](TTXWordList& l) {
         // Here "runs" is a plain row with 10. The other list's "runs" (3) is joined to "run", so
         // the result has runs at 10 + 3 = 13, joined under the new head "run".
         Fill(l, {{u"runs", 10}});
       },
       [](TTXWordList& l) {
         Fill(l, {{u"ran", 1}, {u"run", 2}, {u"runs", 3}});
         JoinRow(l, u"run", u"ran");
         JoinRow(l, u"run", u"runs");
       },
       "ran 1 ^run; run 2 [ran 1, runs 13]; runs 13 ^run", 16},
      {"found head: a new row form comes as a row joined to it",
       [](TTXWordList& l) {
         Fill(l, {{u"run", 1}});
       },
       [](TTXWordList& l) {
         Fill(l, {{u"run", 2}, {u"running", 5}});
         JoinRow(l, u"run", u"running");
       },
       "run 3 [running 5]; running 5 ^run", 8},
      {"found head: a row form already joined here adds its counts",
       [](TTXWordList& l) {
         Fill(l, {{u"run", 1}, {u"runs", 4}});
         JoinRow(l, u"run", u"runs");
       },
       [](TTXWordList& l) {
         Fill(l, {{u"run", 2}, {u"runs", 3}});
         JoinRow(l, u"run", u"runs");
       },
       "run 3 [runs 7]; runs 7 ^run", 10},
      {"a row that heads forms here is not taken under another head",
       [](TTXWordList& l) {
         // "is" already heads "isnt" here. So the other list's join of "is" under "be" is not
         // taken over: "is" only gains frequency (2 + 1 = 3), and "be" ends with no forms.
         Fill(l, {{u"be", 1}, {u"is", 2}, {u"isnt", 3}});
         JoinRow(l, u"is", u"isnt");
       },
       [](TTXWordList& l) {
         Fill(l, {{u"be", 1}, {u"is", 1}});
         JoinRow(l, u"be", u"is");
       },
       "be 2; is 3 [isnt 3]; isnt 3 ^is", 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto into = NewList();
    auto other = NewList();
    c.into(*into);
    c.other(*other);
    EXPECT_TRUE(MergeWordLists(*into, *other));
    EXPECT_EQ(Describe(*into), c.expected);
    EXPECT_EQ(into->ComputedCurrentTokens(), c.tokens);
    EXPECT_EQ(other->Count(), 0);
    // Every form belongs to this list now.
    for (std::int32_t row = 0; row < into->Count(); ++row) {
      const TJoinlist* joins = into->WordEntry(row).OwnJoinlist();
      for (std::int32_t i = 0; joins != nullptr && i < joins->Count(); ++i)
        EXPECT_EQ(joins->At(i)->Parent(), into.get());
    }
    other.reset();  // the other list's entries must not be referred to any more
    EXPECT_EQ(Describe(*into), c.expected);
  }
}

// Merges two whole results: their word lists, their per-text stats and their counts.
TEST_F(MergeTest, HolderMergeAddsListsAndCounts) {
  const TTextsett_rec32 settings = Settings().GetTextSettings();
  T_WholeWordlistHolder a(settings, 0);
  T_WholeWordlistHolder b(settings, 0);
  Fill(a.WordList(), {{u"cat", 1}, {u"the", 3, 2}});
  Fill(b.WordList(), {{u"dog", 2}, {u"the", 4, 1}});
  for (const char16_t* name : {u"/t/a1.txt", u"/t/a2.txt"}) {
    TOne_text_stats_rec rec;
    rec.filename = name;
    rec.tokens_used = 2;
    a.Stats().AddTextStats(rec);
  }
  TOne_text_stats_rec rec;
  rec.filename = u"/u/b1.txt";
  rec.tokens_used = 6;
  b.Stats().AddTextStats(rec);
  // The first count is summed (4 + 6 = 10). The other two come out as 3, the row count of the
  // merged list (cat, dog, the), not 2 + 2.
  a.WordlistCounts = {4, 2, 2};
  b.WordlistCounts = {6, 2, 2};

  EXPECT_TRUE(a.MergeWith(b));
  EXPECT_EQ(Describe(a.WordList()), "cat 1; dog 2; the 7");
  // Row 2 is "the", whose texts add up to 2 + 1 = 3.
  EXPECT_EQ(a.WordList().WordEntry(2).data.n_files, 3);
  EXPECT_EQ(a.WordlistCounts, (std::array<std::int32_t, 3>{10, 3, 3}));
  EXPECT_EQ(a.Stats().Count(), 3);
  EXPECT_EQ(a.Stats().Overall_stats.types, 3);
  EXPECT_EQ(b.WordList().Count(), 0);
  // A holder cannot merge with itself.
  EXPECT_FALSE(a.MergeWith(a));
}

// ---- Collecting
// -----------------------------------------------------------------------------------

TEST(DetailedConsistencyCollectorTest, GathersWordsPerList) {
  // `column` is the index of the word list the word came from. `lemmas` and `texts` add up across
  // adds of the same word.
  struct Add {
    const char16_t* w;
    std::int32_t column;
    std::int32_t f;
    std::int32_t lemmas;
    std::int32_t texts;
  };
  struct Case {
    const char* name;
    std::vector<Add> adds;
    std::vector<std::int32_t> freqs;
    std::int32_t n_files;
    std::int32_t lemma_count;
  };
  // Whenever an add brings texts of 0 or kTextsNotToBeUsed, n_files comes out as -999999 rather
  // than a sum. In the last case, columns 3 and -1 lie outside the three lists. Their frequency
  // and texts are dropped entirely, leaving n_files 1.
  const Case kCases[] = {
      {"one list", {{u"a", 1, 4, 0, 2}}, {0, 4, 0}, 2, 0},
      {"texts and lemmas add up", {{u"a", 0, 1, 1, 2}, {u"a", 2, 3, 2, 3}}, {1, 0, 3}, 5, 3},
      {"texts of several texts unknown",
       {{u"a", 0, 1, 0, 2}, {u"a", 1, 1, 0, 0}},
       {1, 1, 0},
       -999999,
       0},
      {"texts not to be used",
       {{u"a", 0, 1, 0, kTextsNotToBeUsed}, {u"a", 1, 1, 0, 3}},
       {1, 1, 0},
       -999999,
       0},
      {"the same word twice in one list adds",
       {{u"a", 1, 1, 0, 1}, {u"a", 1, 2, 0, 1}},
       {0, 3, 0},
       2,
       0},
      {"a column outside the lists is ignored",
       {{u"a", 1, 1, 0, 1}, {u"a", 3, 9, 0, 1}, {u"a", -1, 9, 0, 1}},
       {0, 1, 0},
       1,
       0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Sized for three lists, so every row's freqs has three entries.
    TDetailedConsistencyCollector words(3);
    for (const Add& a : c.adds) words.AddConsistencyWord(a.w, a.column, a.f, a.lemmas, a.texts);
    std::vector<TDetailedConsistency_rec> rows;
    words.Do_In_Order(3, 1, 1, [&](TDetailedConsistency_rec&& r) { rows.push_back(std::move(r)); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].freqs, c.freqs);
    EXPECT_EQ(rows[0].n_files, c.n_files);
    EXPECT_EQ(rows[0].lemma_count, c.lemma_count);
    // The walk leaves the collector empty.
    EXPECT_EQ(words.WordCount(), 0u);
  }
  // Asking for more than the largest supported number of lists throws before anything is
  // collected.
  EXPECT_THROW(TDetailedConsistencyCollector(kMaxConsistencyWordLists + 1), std::length_error);
}

// The walk yields words in code-unit order and counts, for each pair of lists, the word types they
// share.
TEST(DetailedConsistencyCollectorTest, WalksInOrdinalOrderAndCountsPairs) {
  TDetailedConsistencyCollector words(4);
  // "b" in lists 0, 1, 3; "B" in 2; "a" in 1 and 3; "c" only in 1.
  for (std::int32_t k : {0, 1, 3}) words.AddConsistencyWord(u"b", k, 1, 0, 1);
  words.AddConsistencyWord(u"B", 2, 1, 0, 1);
  words.AddConsistencyWord(u"a", 1, 1, 0, 1);
  words.AddConsistencyWord(u"a", 3, 2, 0, 1);
  words.AddConsistencyWord(u"c", 1, 7, 0, 1);
  std::vector<std::u16string> order;
  const TConsistencyWalk walk =
      words.Do_In_Order(4, 1, 1, [&](TDetailedConsistency_rec&& r) { order.push_back(r.w); });
  // "B" (U+0042) sorts before "a" (U+0061), and "B" and "b" stay separate words.
  EXPECT_EQ(order, (std::vector<std::u16string>{u"B", u"a", u"b", u"c"}));
  // Pairs (0,1) (0,2) (0,3) (1,2) (1,3) (2,3).
  EXPECT_EQ(walk.word_type_matches, (std::vector<std::int32_t>{1, 0, 1, 0, 2, 0}));
  EXPECT_EQ(walk.rows, 4);
  // Every word is missing from at least one list, so a zero cell exists. The largest count is c's
  // 7.
  EXPECT_EQ(walk.lowest_freq, 0);
  EXPECT_EQ(walk.highest_freq, 7);
}

// ---- Making from saved word lists ---------------------------------------------------------------

class DetailedConsistencyTest : public TempFolderTest {
 protected:
  // Both the temporary folder and the shared state are set up here and undone in reverse order in
  // TearDown.
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }

  // Saves a word-list result of the words (one text) as `name`.
  std::u16string SaveList(const std::string& name, const std::vector<Word>& words,
                          std::uint32_t lcid = 1033) {
    // Only the locale id differs from the current text settings, so a list can be saved as another
    // language.
    TTextsett_rec32 settings = Settings().GetTextSettings();
    settings.lcid = lcid;
    T_WholeWordlistHolder h(settings, 0);
    Fill(h.WordList(), words);
    // One text record per saved list. Its file name is the list name plus ".txt".
    TOne_text_stats_rec rec;
    rec.filename = FromUtf8(name + ".txt");
    h.Stats().AddTextStats(rec);
    h.Stats().SetOverallEntries(h.WordList().Count());
    // The first count is a fixed 10. The other two are the row count.
    h.WordlistCounts = {10, h.WordList().Count(), h.WordList().Count()};
    const std::u16string path = Path(name);
    EXPECT_TRUE(h.SaveToFile(path));
    return path;
  }

  // Three lists: "both" everywhere, "only2" in the second only.
  std::vector<std::u16string> ThreeLists() {
    // Column totals come to 3, 8 and 2. Only BOTH occurs in more than one list.
    return {SaveList("a.lst", {{u"both", 2}, {u"x", 1}}),
            SaveList("b.lst", {{u"both", 3}, {u"only2", 5}}),
            SaveList("c.lst", {{u"both", 1}, {u"y", 1}})};
  }

  // The minimums are written into the table settings before making, because they decide which
  // words become rows. `expected` is the return value that MakeDetailedConsistencyList should give
  // for these files.
  std::unique_ptr<T_WholeWordlistHolder> Make(const std::vector<std::u16string>& files,
                                              std::int32_t min_lists = 1,
                                              std::int32_t min_total = 1, bool expected = true) {
    auto h = std::make_unique<T_WholeWordlistHolder>(Settings().GetTextSettings(), 0);
    h->fDetailedConsistencyList->DetConsistSettings.min_lists = min_lists;
    h->fDetailedConsistencyList->DetConsistSettings.min_total_frequency = min_total;
    EXPECT_EQ(MakeDetailedConsistencyList(*h, files), expected);
    return h;
  }

  // Linear search for the word's row; returns null when the word is not a row.
  static const TDetailedConsistency_rec* RowOfWord(const TDetailedConsistencyList& table,
                                                   std::u16string_view w) {
    for (std::int32_t row = 0; row < table.Count(); ++row)
      if (table.ConsistencyEntry(row).data.w == w) return &table.ConsistencyEntry(row).data;
    return nullptr;
  }

  static std::vector<std::u16string> Words(const TDetailedConsistencyList& table) {
    std::vector<std::u16string> words;
    for (std::int32_t row = 0; row < table.Count(); ++row)
      words.push_back(table.ConsistencyEntry(row).data.w);
    return words;
  }

  // Keeps only the headings from the first list column on, one per list. The caption is the list's
  // file name without its extension.
  static std::vector<std::u16string> ListCaptions(const TDetailedConsistencyList& table) {
    std::vector<std::u16string> captions;
    const TGridHeaderList& headings = table.GridHeadings();
    for (std::int32_t i = 0; i < headings.Count(); ++i)
      if (headings.OriginalColumnNumber(i) >= kDCFirstListColumn)
        captions.push_back(headings.Caption(i));
    return captions;
  }
};

// 200 different words are made as "w" plus an upper-case letter from i / 26 plus a lower-case
// letter from i % 26.
TEST_F(DetailedConsistencyTest, RelationIsTheDiceCoefficientOfSharedTypes) {
  std::vector<Word> first;
  std::vector<Word> second;
  std::vector<std::u16string> names;
  for (int i = 0; i < 200; ++i)
    names.push_back(u"w" + std::u16string(1, static_cast<char16_t>(u'A' + i / 26)) +
                    std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
  // Word holds only pointers into `names`. `names` is filled completely before any c_str() is
  // taken, so the pointers stay valid through both SaveList calls.
  for (int i = 0; i < 100; ++i) first.push_back({names[static_cast<std::size_t>(i)].c_str(), 1});
  for (int i = 50; i < 200; ++i) second.push_back({names[static_cast<std::size_t>(i)].c_str(), 2});
  const auto h = Make({SaveList("first.lst", first), SaveList("second.lst", second)});
  const TDetailedConsistencyList& table = *h->fDetailedConsistencyList;
  EXPECT_EQ(h->MainFile.list_type, kDetailedConsistencyListType);
  EXPECT_EQ(table.NumberOfLists(), 2);
  EXPECT_EQ(table.Count(), 200);
  // Two lists make one pair. The first list holds words 0 to 99 and the second words 50 to 199, so
  // the table has all 200 words, of which 50 are shared.
  ASSERT_EQ(table.Relations().Count(), 1);
  const TDetailedConsistencyRelationsEntry* pair = table.Relations().RelationAt(1, 0);
  ASSERT_NE(pair, nullptr);
  EXPECT_EQ(pair->dcr_data.word_type_matches, 50);
  EXPECT_EQ(pair->dcr_data.file1_Total, 100);
  EXPECT_EQ(pair->dcr_data.file2_total, 150);
  // The relation is the Dice coefficient: 2 × 50 / (100 + 150) = 100 / 250 = 0.4.
  EXPECT_FLOAT_EQ(pair->dcr_data.relation, 0.4f);
  EXPECT_EQ(pair->dcr_data.file1_name, u"first.lst");
  EXPECT_EQ(pair->dcr_data.file2_name, u"second.lst");
  EXPECT_EQ(ListCaptions(table), (std::vector<std::u16string>{u"first", u"second"}));
  // Words are upper-cased (the word-list settings are not case-sensitive)
  // and sorted.
  const TDetailedConsistency_rec* shared = RowOfWord(table, UpperCaseForLocale(names[60], 1033));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->freqs, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(shared->total, 3);
  EXPECT_EQ(shared->n_files, 2);
  const std::vector<std::u16string> words = Words(table);
  EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
  // Notes and the suggested name tell which lists the table compares.
  ASSERT_GE(h->fNotes.size(), 2u);
  EXPECT_EQ(h->fNotes[1], u"based on first.lst, second.lst");
  const std::u16string prefix =
      IncludeTrailingDelimiter(Root()) + u"detailed consistency_(2_files)_";
  // The suggested name is the prefix followed by exactly eight more characters. The test checks
  // only their count.
  ASSERT_EQ(h->SuggestedFilename.size(), prefix.size() + 8);
  EXPECT_EQ(h->SuggestedFilename.substr(0, prefix.size()), prefix);
  // One text record is kept for each word list read.
  EXPECT_EQ(h->Stats().Count(), 2);
}

TEST_F(DetailedConsistencyTest, WordInOneListOfThree) {
  const auto h = Make(ThreeLists());
  const TDetailedConsistencyList& table = *h->fDetailedConsistencyList;
  const TDetailedConsistency_rec* only2 = RowOfWord(table, u"ONLY2");
  ASSERT_NE(only2, nullptr);
  EXPECT_EQ(only2->freqs, (std::vector<std::int32_t>{0, 5, 0}));
  // most_frequent_column is zero-based, so ONLY2 found only in the second list gives 1.
  EXPECT_EQ(only2->most_frequent_column, 1);
  // Column totals 3, 8 and 2: BOTH (2, 3, 1) is most frequent in the first
  // list relative to its size, though its largest count is in the second.
  EXPECT_EQ(table.Column_totals, (std::vector<std::int32_t>{3, 8, 2}));
  const TDetailedConsistency_rec* both = RowOfWord(table, u"BOTH");
  ASSERT_NE(both, nullptr);
  // Relative to column totals, BOTH is 2/3 ≈ 0.67 in the first list, 3/8 = 0.375 in the second and
  // 1/2 = 0.5 in the third.
  EXPECT_EQ(both->most_frequent_column, 0);
  EXPECT_EQ(both->total, 6);
  // Each pair shares BOTH only: ONLY2 counts in no pair.
  for (const auto& [x, y] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{1, 2}}) {
    const TDetailedConsistencyRelationsEntry* pair = table.Relations().RelationAt(x, y);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->dcr_data.word_type_matches, 1) << x << y;
    // Each list has two types and each pair shares one, so the Dice relation is 2 × 1 / (2 + 2) =
    // 0.5.
    EXPECT_FLOAT_EQ(pair->dcr_data.relation, 0.5f);
  }
  // The grid's cells.
  TDetailedConsistencyList& grid = *h->fDetailedConsistencyList;
  const std::int32_t row = grid.Find_Word(u"ONLY2");
  ASSERT_GE(row, 0);
  EXPECT_EQ(grid.GetAWordAsString(row, kDCColumnWord), u"ONLY2");
  EXPECT_EQ(grid.GetAWordAsString(row, kDCFirstListColumn + 1), u"5");
  EXPECT_EQ(grid.GetAWordAsString(row, kDCFirstListColumn), u"0");
  EXPECT_EQ(grid.GetAWordAsString(row, kDCColumnTotal), u"5");
  // Switching to percentage mode changes NumericalData for the same cell: (5 / 5 × 100) / 8 × 100
  // = 1250.
  grid.DetConsistSettings.percentage_mode = 1;
  // 100 % of the row, then per cent of the list's total of 8.
  EXPECT_FLOAT_EQ(grid.NumericalData(kDCFirstListColumn + 1, row), 1250.0f);
}

TEST_F(DetailedConsistencyTest, RowsFollowTheMinimums) {
  struct Case {
    std::int32_t min_lists;
    std::int32_t min_total;
    std::vector<std::u16string> words;
  };
  // Totals are BOTH 6 (in all three lists), ONLY2 5, X 1 and Y 1. A word must meet both minimums.
  // So {1, 5} keeps BOTH and ONLY2, {2, 1} keeps BOTH only, and {3, 7} keeps nothing, since BOTH's
  // 6 falls short of 7.
  const Case kCases[] = {
      {1, 1, {u"BOTH", u"ONLY2", u"X", u"Y"}},
      {2, 1, {u"BOTH"}},
      {1, 5, {u"BOTH", u"ONLY2"}},
      {3, 7, {}},
  };
  const std::vector<std::u16string> files = ThreeLists();
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.min_lists << " lists, total " << c.min_total);
    const auto h = Make(files, c.min_lists, c.min_total);
    const TDetailedConsistencyList& table = *h->fDetailedConsistencyList;
    EXPECT_EQ(Words(table), c.words);
    // Words that are not rows still count in the pairs.
    EXPECT_EQ(table.Relations().RelationAt(0, 1)->dcr_data.word_type_matches, 1);
  }
}

TEST_F(DetailedConsistencyTest, CaseOfWords) {
  struct Case {
    const char* name;
    bool case_sensitive;
    std::vector<std::u16string> words;
    std::vector<std::vector<std::int32_t>> freqs;
  };
  // Without case sensitivity, "The" 1 and "the" 2 in the first list and "the" 4 in the second
  // become THE {3, 4}. With it, the two spellings stay separate rows, and the expected order puts
  // "the" first.
  const Case kCases[] = {
      {"not case-sensitive: one upper-case word, counts added", false, {u"THE"}, {{3, 4}}},
      {"case-sensitive: words as listed", true, {u"the", u"The"}, {{2, 4}, {1, 0}}},
  };
  const std::vector<std::u16string> files = {SaveList("a.lst", {{u"The", 1}, {u"the", 2}}),
                                             SaveList("b.lst", {{u"the", 4}})};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Settings change within the loop. Each case sets the flag itself, and TearDown restores the
    // defaults.
    wordlist_settings_rec wl = Settings().GetWordlistSettings();
    wl.case_sensitive = c.case_sensitive;
    Settings().SetWordlistSettings(wl);
    const auto h = Make(files);
    const TDetailedConsistencyList& table = *h->fDetailedConsistencyList;
    EXPECT_EQ(Words(table), c.words);
    for (std::size_t i = 0; i < c.words.size() && i < static_cast<std::size_t>(table.Count()); ++i)
      EXPECT_EQ(table.ConsistencyEntry(static_cast<std::int32_t>(i)).data.freqs, c.freqs[i]);
  }
}

TEST_F(DetailedConsistencyTest, SkipsWhatIsNotAWordListOfTheLanguage) {
  const std::u16string a = SaveList("a.lst", {{u"one", 1}});
  const std::u16string german = SaveList("de.lst", {{u"eins", 1}}, 1031);
  const std::u16string b = SaveList("b.lst", {{u"one", 2}, {u"two", 1}});
  // 200 bytes that are not a saved list.
  const std::u16string junk = Write("junk.lst", std::string(200, 'x'));
  const std::u16string consistency = Path("cons.lst");
  // A saved detailed-consistency table, which is a list file but not a word list.
  ASSERT_TRUE(Make({a, b})->SaveToFile(consistency));

  // Of the six inputs, only "a" and "b" become columns. The German list is the only one recorded
  // in dudfiles. The missing file, the junk and the consistency table are skipped without being
  // recorded there.
  const auto h = Make({Path("missing.lst"), junk, a, german, consistency, b});
  const TDetailedConsistencyList& table = *h->fDetailedConsistencyList;
  EXPECT_EQ(table.NumberOfLists(), 2);
  EXPECT_EQ(ListCaptions(table), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(table.dudfiles, (std::vector<std::u16string>{german}));
  EXPECT_EQ(RowOfWord(table, u"ONE")->freqs, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(table.Relations().Count(), 1);

  // When no input is usable, making reports failure and leaves the table, its lists and its
  // relations empty.
  const auto none = Make({Path("missing.lst"), junk, consistency}, 1, 1, false);
  EXPECT_EQ(none->fDetailedConsistencyList->Count(), 0);
  EXPECT_EQ(none->fDetailedConsistencyList->NumberOfLists(), 0);
  EXPECT_EQ(none->fDetailedConsistencyList->Relations().Count(), 0);
}

TEST_F(DetailedConsistencyTest, ReadsTheWordListsOfAnArchiveByName) {
  const std::u16string a = SaveList("a.lst", {{u"one", 1}});
  const std::u16string b = SaveList("b.lst", {{u"one", 2}, {u"two", 3}});
  const auto bytes_a = ReadWholeFile(a, 1 << 20);
  const auto bytes_b = ReadWholeFile(b, 1 << 20);
  ASSERT_TRUE(bytes_a && bytes_b);
  const std::u16string archive_name = Path("lists.zip");
  int error = 0;
  zip_t* archive = zip_open(ToUtf8(archive_name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  // Stored out of order, one in a folder, and an empty entry.
  const std::vector<std::pair<const char*, const std::vector<std::uint8_t>*>> entries = {
      {"sub/b.lst", &*bytes_b}, {"empty.lst", nullptr}, {"a.lst", &*bytes_a}};
  for (const auto& [name, bytes] : entries) {
    // With a last argument of 0, libzip does not take ownership of the buffer. The bytes must stay
    // alive until zip_close writes the archive, which holds here because bytes_a and bytes_b
    // outlive it.
    zip_source_t* source = bytes != nullptr
                               ? zip_source_buffer(archive, bytes->data(), bytes->size(), 0)
                               : zip_source_buffer(archive, nullptr, 0, 0);
    ASSERT_NE(source, nullptr);
    ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(archive), 0);

  // The archive alone is passed as input. Its word lists become the columns, ordered a then b
  // whatever their stored order. The empty entry adds no column, and the folder does not appear in
  // captions or in relation names.
  const auto h = Make({archive_name});
  const TDetailedConsistencyList& table = *h->fDetailedConsistencyList;
  EXPECT_EQ(ListCaptions(table), (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(RowOfWord(table, u"TWO")->freqs, (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(table.Relations().RelationAt(0, 1)->dcr_data.file2_name, u"b.lst");
}

TEST_F(DetailedConsistencyTest, SavedAndReadBack) {
  // With minimums of 1, all four words of the three lists are rows, and that row count comes back
  // as main_list_count.
  const auto h = Make(ThreeLists(), 1, 1);
  h->fDetailedConsistencyList->DetConsistSettings.percentage_mode = 1;
  const std::u16string name = Path("table.lst");
  ASSERT_TRUE(h->SaveToFile(name));

  T_WholeWordlistHolder back(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(back.ReadWholeFromFile(name, kToolWordList));
  EXPECT_EQ(back.MainFile.list_type, kDetailedConsistencyListType);
  // Every field of each row, the settings (including percentage mode), the column totals, the
  // captions, all three relations and the notes must survive the save and read.
  EXPECT_EQ(back.TextorinExtraStuff.main_list_count, 4);
  const TDetailedConsistencyList& original = *h->fDetailedConsistencyList;
  const TDetailedConsistencyList& table = *back.fDetailedConsistencyList;
  ASSERT_EQ(table.Count(), original.Count());
  for (std::int32_t row = 0; row < table.Count(); ++row)
    EXPECT_EQ(table.ConsistencyEntry(row).data, original.ConsistencyEntry(row).data) << row;
  EXPECT_EQ(table.DetConsistSettings, original.DetConsistSettings);
  EXPECT_EQ(table.Column_totals, original.Column_totals);
  EXPECT_EQ(ListCaptions(table), ListCaptions(original));
  ASSERT_EQ(table.Relations().Count(), 3);
  for (std::int32_t row = 0; row < 3; ++row)
    EXPECT_EQ(table.Relations().RelationEntry(row).dcr_data,
              original.Relations().RelationEntry(row).dcr_data);
  EXPECT_EQ(back.fNotes, h->fNotes);
  EXPECT_EQ(back.Stats().Count(), 3);
}

// ---- Stored form --------------------------------------------------------------------------------

class DetailedConsistencyStreamTest : public DetailedConsistencyTest {
 protected:
  // Writes only the table's own stream, not a whole holder file, so the stream tests work on the
  // table format directly.
  std::vector<std::uint8_t> TableBytes() {
    const auto h = Make(ThreeLists());
    ByteWriter out;
    EXPECT_TRUE(h->fDetailedConsistencyList->SaveToStream(out));
    return out.Bytes();
  }
  static std::unique_ptr<TDetailedConsistencyList> NewTable() {
    return std::make_unique<TDetailedConsistencyList>(nullptr, 1033, 1252, true);
  }
};

// A complete read must use every byte. A read cut short at any length must fail and leave the
// table with no rows and no lists. A stream with any single byte inverted may read or not.
// Whatever does read must write a stream that reads again with the same row count.
TEST_F(DetailedConsistencyStreamTest, RoundTripTruncationAndFlips) {
  const std::vector<std::uint8_t> bytes = TableBytes();
  auto table = NewTable();
  ByteReader in(bytes);
  ASSERT_TRUE(table->ReadFromStream(in));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(table->Count(), 4);
  EXPECT_EQ(table->NumberOfLists(), 3);
  EXPECT_EQ(table->Relations().square_n, 3);

  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    auto cut = NewTable();
    ByteReader short_in(std::span(bytes.data(), length));
    EXPECT_FALSE(cut->ReadFromStream(short_in));
    EXPECT_EQ(cut->Count(), 0);
    EXPECT_EQ(cut->NumberOfLists(), 0);
  }
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::vector<std::uint8_t> flipped = bytes;
    flipped[at] ^= 0xFF;
    auto read = NewTable();
    ByteReader flipped_in(flipped);
    if (!read->ReadFromStream(flipped_in)) continue;
    // Whatever reads writes back and reads again the same.
    ByteWriter out;
    ASSERT_TRUE(read->SaveToStream(out)) << at;
    auto again = NewTable();
    ByteReader again_in(out.Bytes());
    ASSERT_TRUE(again->ReadFromStream(again_in)) << at;
    EXPECT_EQ(again->Count(), read->Count()) << at;
  }
}

// Overwrites the first four bytes with the little-endian list count under test. A negative count,
// one above the maximum and the int32 maximum must all fail and leave no rows.
TEST_F(DetailedConsistencyStreamTest, RejectsBadCounts) {
  const std::vector<std::uint8_t> bytes = TableBytes();
  for (const std::int32_t lists : {-1, kMaxConsistencyWordLists + 1, 0x7FFFFFFF}) {
    SCOPED_TRACE(lists);
    std::vector<std::uint8_t> bad = bytes;
    for (int i = 0; i < 4; ++i)
      bad[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(lists >> (8 * i));
    auto table = NewTable();
    ByteReader in(bad);
    EXPECT_FALSE(table->ReadFromStream(in));
    EXPECT_EQ(table->Count(), 0);
  }
}

TEST(DetailedConsistencyRecordsTest, EntryRelationAndSettingsRecords) {
  // The three frequencies match the list count of 3 passed to ReadFromStream below.
  TDetailedConsistencyEntry entry(nullptr, true, {1, 2, 3, 6, {1, 0, 5}, u"word"});
  ByteWriter out;
  ASSERT_TRUE(entry.SaveToStream(out, true));
  // The record's written size is fixed at 40 bytes for this entry.
  EXPECT_EQ(out.Size(), 16u + 12u + 4u + 8u);
  for (std::size_t length = 0; length <= out.Size(); ++length) {
    TDetailedConsistencyEntry back(nullptr, true);
    ByteReader in(std::span(out.Bytes().data(), length));
    // Only the full length reads. Every shorter prefix, including zero bytes, fails.
    EXPECT_EQ(back.ReadFromStream(in, true, 3), length == out.Size()) << length;
    if (length == out.Size()) {
      EXPECT_EQ(back.data, entry.data);
    }
  }

  TDetailedConsistencyRelationsEntry relation(nullptr, true,
                                              {0.25f, 3, 10, 14, u"a.lst", u"b.lst"});
  ByteWriter rel_out;
  ASSERT_TRUE(relation.SaveToStream(rel_out, true));
  for (std::size_t length = 0; length <= rel_out.Size(); ++length) {
    TDetailedConsistencyRelationsEntry back(nullptr, true);
    ByteReader in(std::span(rel_out.Bytes().data(), length));
    EXPECT_EQ(back.ReadFromStream(in, true), length == rel_out.Size()) << length;
    if (length == rel_out.Size()) {
      EXPECT_EQ(back.dcr_data, relation.dcr_data);
    }
  }

  TDetConsistSettingsRec settings;
  settings.number_of_lists = 3;
  settings.percentage_mode = 1;
  // spare_8 and reserved[35] get non-zero values, so the round trip also shows that spare and
  // reserved bytes are kept.
  settings.spare_8 = 7;
  settings.min_total_frequency = 4;
  settings.min_lists = 2;
  settings.reserved[35] = 9;
  ByteWriter set_out;
  WriteDetConsistSettings(set_out, settings);
  ASSERT_EQ(set_out.Size(), kDetConsistSettingsSize);
  TDetConsistSettingsRec back;
  ByteReader short_in(std::span(set_out.Bytes().data(), kDetConsistSettingsSize - 1));
  // A read one byte short fails and leaves `back` equal to a default record.
  EXPECT_FALSE(ReadDetConsistSettings(short_in, back));
  EXPECT_EQ(back, TDetConsistSettingsRec{});
  ByteReader in(set_out.Bytes());
  ASSERT_TRUE(ReadDetConsistSettings(in, back));
  EXPECT_EQ(back, settings);
}

// Two tables made from the same three lists merge by appending rows: 4 + 4 = 8 rows, and column
// totals double from {3, 8, 2} to {6, 16, 4}.
TEST_F(DetailedConsistencyStreamTest, TablesMergeOverTheSameLists) {
  auto a = Make(ThreeLists());
  auto b = Make(ThreeLists());
  TDetailedConsistencyList& ta = *a->fDetailedConsistencyList;
  EXPECT_TRUE(ta.MergeWith(*b->fDetailedConsistencyList));
  EXPECT_EQ(ta.Count(), 8);
  EXPECT_EQ(ta.Column_totals, (std::vector<std::int32_t>{6, 16, 4}));
  EXPECT_EQ(b->fDetailedConsistencyList->Count(), 0);

  auto two = Make({SaveList("p.lst", {{u"one", 1}}), SaveList("q.lst", {{u"one", 1}})});
  // A table over two lists cannot merge into one over three.
  EXPECT_FALSE(ta.MergeWith(*two->fDetailedConsistencyList));
  auto empty = NewTable();
  // An empty table merges into anything. In the other direction, an empty table takes the other's
  // two lists and its single row.
  EXPECT_TRUE(ta.MergeWith(*empty));
  EXPECT_TRUE(empty->MergeWith(*two->fDetailedConsistencyList));
  EXPECT_EQ(empty->NumberOfLists(), 2);
  EXPECT_EQ(empty->Count(), 1);
}

}  // namespace
}  // namespace tx
