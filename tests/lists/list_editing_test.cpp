// Deleting, zapping, joining, matching, marking, random reduction and the
// undo and redo history of the list base.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "test_word_list.h"

namespace tx {
namespace {

using testing::TTestEntry;
using testing::TTestWordList;

// A list in alphabetical order: a b c d e f (frequencies 1..6).
void FillLetters(TTestWordList& list) {
  std::int32_t f = 1;
  for (const char16_t* w : {u"a", u"b", u"c", u"d", u"e", u"f"}) list.AddWord(w, f++);
}

std::vector<std::int32_t> JoinCounts(const TTestWordList& list) {
  std::vector<std::int32_t> counts;
  for (std::int32_t r = 0; r < list.Count(); ++r)
    counts.push_back(list.At(r).JoinCount() * 10 + (list.At(r).JoinedElsewhere() ? 1 : 0));
  return counts;
}

TEST(ListJoiningTest, JoinsThatMustFail) {
  struct Case {
    const char* name;
    std::function<void(TTestWordList&)> before;
    std::function<bool(TTestWordList&)> join;
  };
  TTestEntry outsider(nullptr, u"outside");
  const std::vector<Case> kCases = {
      {"row into itself", [](TTestWordList&) {},
       [](TTestWordList& l) { return l.Join(3, 3, false); }},
      {"source joined elsewhere", [](TTestWordList& l) { l.Join(0, 1, false); },
       [](TTestWordList& l) { return l.Join(2, 1, false); }},
      {"destination past the end", [](TTestWordList&) {},
       [](TTestWordList& l) { return l.Join(6, 1, false); }},
      {"negative source", [](TTestWordList&) {},
       [](TTestWordList& l) { return l.Join(1, -1, true); }},
      // b holds c: joining b into c would make c contain itself.
      {"destination in the source's join list", [](TTestWordList& l) { l.Join(1, 2, false); },
       [](TTestWordList& l) { return l.Join(2, 1, false); }},
      // a holds b, b holds (after moving) nothing, but c is in a's list via b.
      {"destination two levels down",
       [](TTestWordList& l) {
         l.Join(1, 2, false);
         l.Join(0, 1, false);
       },
       [](TTestWordList& l) { return l.Join(2, 0, false); }},
      {"one-row range", [](TTestWordList&) {},
       [](TTestWordList& l) { return l.JoinARange({2}, true); }},
      {"missing entry", [](TTestWordList&) {}, [](TTestWordList& l) { return l.Join(0, nullptr); }},
      {"entry into its own row", [](TTestWordList&) {},
       [](TTestWordList& l) { return l.Join(0, &l.At(0)); }},
      {"entry joined elsewhere", [&](TTestWordList& l) { l.Join(1, &outsider); },
       [&](TTestWordList& l) { return l.Join(2, &outsider); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTestWordList list;
    FillLetters(list);
    c.before(list);
    const std::vector<std::int32_t> before = JoinCounts(list);
    const std::int32_t undo_count = list.UndoList().UndoCount();
    EXPECT_FALSE(c.join(list));
    EXPECT_EQ(JoinCounts(list), before);
    EXPECT_EQ(list.UndoList().UndoCount(), undo_count);
  }
  EXPECT_FALSE(outsider.JoinedElsewhere());  // the lists that held it are gone
}

TEST(ListJoiningTest, JoinMovesTheSourcesFormsAndZapRemovesThemAll) {
  TTestWordList list;
  FillLetters(list);
  ASSERT_TRUE(list.Join(1, 2, false));  // b holds c
  ASSERT_TRUE(list.Join(0, 1, false));  // a takes b and c
  const TJoinlist* joined = list.At(0).OwnJoinlist();
  ASSERT_EQ(joined->Count(), 2);
  EXPECT_EQ(joined->At(0), &list.At(1));
  EXPECT_EQ(joined->At(1), &list.At(2));
  EXPECT_EQ(list.At(1).JoinCount(), 0);
  EXPECT_TRUE(list.At(1).JoinedElsewhere());
  EXPECT_TRUE(list.At(2).JoinedElsewhere());
  EXPECT_TRUE(list.StoredListInfo.fdata.OverSpillData.lemmatised);
  EXPECT_NE(list.ListModified & kModifiedJoined, 0);

  ASSERT_TRUE(list.Zap(false));
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"d", u"e", u"f"}));
  EXPECT_EQ(list.StoredListInfo.fdata.lifetimezaps, 2);
  // Zapped without undo, the forms now belong to their head, which still
  // shows them.
  const std::vector<TWord_entry_String_rec> data = list.JoinedWordData(0);
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].wd, u"b");
  EXPECT_EQ(data[1].freq, 3);
  EXPECT_TRUE(list.At(0).OwnJoinlist()->IsOwned(0));
  EXPECT_TRUE(list.At(0).PrivateDetails().join_created_in_load);
  // Unjoining frees the owned forms (none of them is in the list any more).
  list.UnJoin(0);
  EXPECT_EQ(list.At(0).JoinCount(), 0);
  EXPECT_FALSE(list.At(0).PrivateDetails().join_created_in_load);
}

TEST(ListJoiningTest, UnjoinAndUnjoinAll) {
  TTestWordList list;
  FillLetters(list);
  ASSERT_TRUE(list.JoinARange({0, 1, 2}, false));
  ASSERT_TRUE(list.Join(3, 4, false));
  list.UnJoin(0);
  EXPECT_EQ(JoinCounts(list), (std::vector<std::int32_t>{0, 0, 0, 10, 1, 0}));
  TTestEntry outsider(nullptr, u"z");
  ASSERT_TRUE(list.Join(5, &outsider));
  list.UnJoinAll();
  EXPECT_EQ(JoinCounts(list), (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(outsider.JoinedElsewhere());
  // An owned copy (as loading makes them) releases the list's own entry of
  // the same word.
  list.At(1).SetJoinedElsewhereFlag(true);
  list.At(0).AddPrivateJoinInstance(std::make_unique<TTestEntry>(&list, u"b"));
  list.UnJoin(0);
  EXPECT_FALSE(list.At(1).JoinedElsewhere());
}

TEST(ListZapTest, NothingToZap) {
  TTestWordList list;
  FillLetters(list);
  list.TXSortSettings.ascending_orders[0] = false;  // a re-sort would reverse the rows
  list.ListModified = 0;
  EXPECT_FALSE(list.Zap(true));
  EXPECT_EQ(list.UndoList().UndoCount(), 0);
  EXPECT_EQ(list.ListModified, 0);
  EXPECT_EQ(list.Words().front(), u"a");
}

TEST(ListZapTest, UndoAndRedoOfAZap) {
  TTestWordList list;
  FillLetters(list);
  std::vector<std::u16string> captions;
  list.fOnReportUnOrRedoAction = [&](std::u16string_view caption, std::int32_t) {
    captions.emplace_back(caption);
  };
  list.DeleteARange({1, 4}, false, true);  // b and e
  ASSERT_TRUE(list.Join(2, 3, false));     // c holds d
  ASSERT_TRUE(list.Zap(true));
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"c", u"f"}));
  EXPECT_EQ(list.StoredListInfo.fdata.lifetimezaps, 3);
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Undo zap", u"Redo nothing"}));
  // The head still shows its form, which the undo history keeps alive.
  EXPECT_EQ(list.JoinedWordData(1).at(0).wd, u"d");

  // Undo puts the entries back in alphabetical ascending order.
  list.TXSortSettings.ascending_orders[0] = false;
  captions.clear();
  ASSERT_TRUE(list.Undo());
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e", u"f"}));
  EXPECT_EQ(list.StoredListInfo.fdata.lifetimezaps, 0);
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"Undo nothing", u"Redo zap"}));
  EXPECT_TRUE(list.At(3).JoinedElsewhere());
  EXPECT_EQ(list.At(2).OwnJoinlist()->At(0), &list.At(3));

  // Redo takes the same entries out again.
  ASSERT_TRUE(list.Redo());
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"c", u"f"}));
  EXPECT_EQ(list.StoredListInfo.fdata.lifetimezaps, 3);
  ASSERT_TRUE(list.Undo());
  EXPECT_EQ(list.Count(), 6);
  EXPECT_FALSE(list.Undo());  // history empty
  // A new action drops the redo history.
  list.MatchARange({0}, true, true);
  EXPECT_FALSE(list.Redo());
}

// The undo history owns zapped entries that heads still list; freeing the
// head, the history or the list in any order is safe.
TEST(ListZapTest, ZappedFormsOutliveOrLeaveTheirHeads) {
  {
    TTestWordList list;
    FillLetters(list);
    ASSERT_TRUE(list.Join(0, 1, false));
    ASSERT_TRUE(list.Zap(true));  // b in the history, still listed by a
    list.Remove(0);               // a goes: b is an ordinary entry again
    ASSERT_TRUE(list.Undo());
    EXPECT_EQ(list.At(0).word, u"b");
    EXPECT_FALSE(list.At(0).JoinedElsewhere());
    EXPECT_EQ(list.At(0).JoinedTo(), nullptr);
  }
  {
    TTestWordList list;
    FillLetters(list);
    ASSERT_TRUE(list.Join(0, 1, false));
    ASSERT_TRUE(list.Zap(true));
    list.Clear();  // clears the history too
    EXPECT_FALSE(list.Undo());
  }
  {
    TTestWordList list;
    FillLetters(list);
    ASSERT_TRUE(list.Join(0, 1, false));
    ASSERT_TRUE(list.Zap(true));
  }  // the list goes with its history
}

TEST(ListUndoTest, DeletingMatchingJoining) {
  TTestWordList list;
  FillLetters(list);
  EXPECT_FALSE(list.DeleteARange({}, true, true));
  EXPECT_EQ(list.UndoList().UndoCount(), 1);  // recorded even when empty
  EXPECT_TRUE(list.DeleteARange({0, 2}, true, true));
  EXPECT_FALSE(list.DeleteARange({0, 9}, false, true));  // row 9 fails
  EXPECT_TRUE(list.At(2).IsDeleted());
  ASSERT_TRUE(list.Undo());
  EXPECT_FALSE(list.At(0).IsDeleted());
  EXPECT_FALSE(list.At(2).IsDeleted());
  ASSERT_TRUE(list.Redo());
  EXPECT_TRUE(list.At(2).IsDeleted());

  EXPECT_FALSE(list.MatchARange({}, true, true));
  EXPECT_TRUE(list.MatchARange({1, 3}, true, true));
  EXPECT_TRUE(list.At(3).IsMatched());
  ASSERT_TRUE(list.Undo());
  EXPECT_FALSE(list.At(3).IsMatched());
  ASSERT_TRUE(list.Redo());
  EXPECT_TRUE(list.At(1).IsMatched());

  EXPECT_TRUE(list.Join(4, 5, true));
  EXPECT_EQ(list.At(4).JoinCount(), 1);
  ASSERT_TRUE(list.Undo());
  EXPECT_EQ(list.At(4).JoinCount(), 0);
  EXPECT_FALSE(list.At(5).JoinedElsewhere());
  ASSERT_TRUE(list.Redo());
  EXPECT_EQ(list.At(4).JoinCount(), 1);
  // Rows recorded before the list shrank are ignored, not followed.
  list.Remove(5);
  list.Remove(4);
  EXPECT_TRUE(list.Undo());
}

TEST(ListMarkingTest, MarkedRowOrderAndCount) {
  TTestWordList list;
  for (int i = 0; i < 7; ++i) list.AddWord(u"w");
  list.SetMarcacao(2, 1);
  list.SetMarcacao(5, 1);
  list.SetMarcacao(3, 2);
  list.SetMarcacao(4, 2);
  list.SetMarcacao(9, 1);  // outside: ignored
  list.SetMarcacao(0, 7);  // no such marking: ignored
  EXPECT_EQ(list.ComputedListOfMarkedRows(), (TTXLongintList{5, 2, 3, 4}));
  EXPECT_EQ(list.MarcacoesExistentes, 4);
  list.SetMarcacao(3, 1);  // re-marking a marked row
  list.SetMarcacao(6, 0);  // unmarking an unmarked row
  EXPECT_EQ(list.MarcacoesExistentes, 4);
  list.SetMarcacao(2, 0);
  EXPECT_EQ(list.MarcacoesExistentes, 3);
  EXPECT_EQ(list.ComputedListOfMarkedRows(), (TTXLongintList{5, 3, 4}));
  list.UnmarkAll();
  EXPECT_EQ(list.MarcacoesExistentes, 0);
  EXPECT_TRUE(list.ComputedListOfMarkedRows().empty());
}

class TKeepZeroList : public TTestWordList {
 public:
  bool MayRemoveEntry(std::int32_t row) override { return At(row).freq != 0; }
};

TEST(ListReduceTest, RandomReduction) {
  struct Case {
    const char* name;
    std::int32_t n;
    std::int32_t expected;
  };
  const Case kCases[] = {{"n = Count", 10, 10}, {"n above Count", 11, 10},
                         {"n = 0", 0, 10},      {"n negative", -3, 10},
                         {"to 4", 4, 4},        {"to 1", 1, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTestWordList list;
    for (int i = 0; i < 10; ++i)
      list.AddWord(std::u16string(1, static_cast<char16_t>(u'a' + i)), i + 1);
    ASSERT_TRUE(list.Join(0, 1, false));
    ASSERT_TRUE(list.Join(0, 2, false));
    list.RandomReduceTo(c.n);
    EXPECT_EQ(list.Count(), c.expected);
    // Whatever went, no join refers to a freed entry and the rest is sorted.
    const std::vector<std::u16string> words = list.Words();
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    for (std::int32_t r = 0; r < list.Count(); ++r) {
      const TTestEntry& e = list.At(r);
      if (e.JoinedElsewhere()) {
        ASSERT_NE(e.JoinedTo(), nullptr);
        EXPECT_GE(list.IndexOf(e.JoinedTo()), 0);
      }
      for (const TWord_entry_String_rec& d : list.JoinedWordData(r)) EXPECT_FALSE(d.wd.empty());
    }
  }
  // Only three entries may go: the reduction stops when they are gone.
  TKeepZeroList guarded;
  for (int i = 0; i < 8; ++i) guarded.AddWord(u"w", i < 3 ? 1 : 0);
  guarded.RandomReduceTo(2);
  EXPECT_EQ(guarded.Count(), 5);
  for (std::int32_t r = 0; r < guarded.Count(); ++r) EXPECT_EQ(guarded.At(r).freq, 0);
}

}  // namespace
}  // namespace tx
