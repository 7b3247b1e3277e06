// Storage, checked access, private details and categories of the list base.
#include "lists/base_data_class.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_word_list.h"

namespace tx {
namespace {

using testing::TTestEntry;
using testing::TTestWordList;

// Builds an entry whose parent is the list, for Insert, which takes ownership of the pointer.
std::unique_ptr<TTestEntry> NewWord(TTXBaseDataClass& list, std::u16string w, std::int32_t f = 0) {
  return std::make_unique<TTestEntry>(&list, std::move(w), f);
}

TEST(BaseDataClassTest, CapacityGrowsInTheStoredSequence) {
  TTestWordList list;
  // The growth seen here is +4 up to 12, then +16 up to 76, then a quarter of the capacity rounded
  // down, e.g. 118 + 29 = 147 and 147 + 36 = 183.
  const std::vector<std::int32_t> expected = {4, 8, 12, 28, 44, 60, 76, 95, 118, 147, 183};
  std::vector<std::int32_t> seen;
  for (int i = 0; i < 183; ++i) {
    list.AddWord(u"w");
    // A capacity is recorded only when it differs from the last one, so each step of growth
    // appears once.
    if (seen.empty() || seen.back() != list.Capacity()) seen.push_back(list.Capacity());
  }
  EXPECT_EQ(seen, expected);
}

TEST(BaseDataClassTest, CapacityLimits) {
  struct Case {
    const char* name;
    std::int32_t n;
    bool ok;
  };
  // With three entries in the list, a capacity below that count, or of 0x8000000, is refused with
  // std::out_of_range. The count itself and 0x7FFFFFF are allowed.
  const Case kCases[] = {
      {"zero with entries", 0, false}, {"below count", 2, false},       {"count", 3, true},
      {"134217727", 0x7FFFFFF, true},  {"134217728", 0x8000000, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTestWordList list;
    for (int i = 0; i < 3; ++i) list.AddWord(u"w");
    if (c.ok) {
      if (c.n <= 1000) {  // do not reserve a gigabyte of slots here
        EXPECT_NO_THROW(list.SetCapacity(c.n));
        EXPECT_EQ(list.Capacity(), c.n);
      }
    } else {
      try {
        list.SetCapacity(c.n);
        ADD_FAILURE() << "no error";
      } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "NewCapacity " + std::to_string(c.n));
      }
    }
  }
}

TEST(BaseDataClassTest, CheckedAccessMessages) {
  TTestWordList list;
  for (const char16_t* w : {u"a", u"b", u"c"}) list.AddWord(w);
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;
  };
  // Each accessor throws TListAssertion when its row is out of range, whether past the end or
  // below zero. The message names the kind of index it wanted, the index and Count; UnJoin reports
  // its row as a data index.
  const std::vector<Case> kCases = {
      {"get past the end", [&] { list.GetEntry(3); },
       "trying to get data index 3 (Count = 3) (work_TX_base)"},
      {"get negative", [&] { list.GetEntry(-1); },
       "trying to get data index -1 (Count = 3) (work_TX_base)"},
      {"put", [&] { list.PutEntry(7, nullptr); }, "Putting entry 7 (Count = 3) (work_TX_base)"},
      {"marking", [&] { list.GetMarcacao(3); },
       "trying to get marcacao index 3 (Count = 3) (work_TX_base)"},
      {"features", [&] { list.EntryFeatureFlags(4); },
       "trying to get Special Features index 4 (Count = 3) (work_TX_base)"},
      {"text cell", [&] { list.GetAWordAsString(5, 1); },
       "trying to get row index 5 (Count = 3) (work_TX_base)"},
      {"value cell", [&] { list.GetAValue(-2, 2); },
       "trying to get row index -2 (Count = 3) (work_TX_base)"},
      {"unjoin", [&] { list.UnJoin(3); }, "trying to get data index 3 (Count = 3) (work_TX_base)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no assertion";
    } catch (const TListAssertion& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The ordinary errors of Insert and Remove.
  try {
    list.Insert(5, NewWord(list, u"x"));
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "Inserting entry 5 (Count=3)");
  }
  try {
    list.Remove(3);
    ADD_FAILURE();
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "Removing entry 3 (Count=3)");
  }
  EXPECT_EQ(list.Count(), 3);
}

TEST(BaseDataClassTest, InsertRemovePutPack) {
  TTestWordList list;
  list.AddWord(u"b");
  list.Insert(1, NewWord(list, u"d"));  // Insert(Count) appends
  list.Insert(0, NewWord(list, u"a"));
  list.Insert(2, NewWord(list, u"c"));
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
  list.Remove(1);
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"c", u"d"}));
  // PutEntry hands back the old entry and leaves a null slot, which GetEntry returns as nullptr
  // while Entry throws.
  std::unique_ptr<TTXBaseListObject> old = list.PutEntry(1, nullptr);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->MainWordOnly(), u"c");
  EXPECT_EQ(list.GetEntry(1), nullptr);
  EXPECT_THROW(list.Entry(1), TListAssertion);
  // Pack drops the null slot and keeps the order of the rest.
  list.Pack();
  EXPECT_EQ(list.Words(), (std::vector<std::u16string>{u"a", u"d"}));
  EXPECT_EQ(list.IndexOf(&list.At(1)), 1);
  // An entry that is no longer in the list is not found, giving -1.
  EXPECT_EQ(list.IndexOf(old.get()), -1);
  std::unique_ptr<TTXBaseListObject> taken = list.Extract(0);
  EXPECT_EQ(taken->MainWordOnly(), u"a");
  EXPECT_EQ(list.Count(), 1);
  // Clear also gives the capacity back and resets lowest_freq of the cloud data to INT32_MAX,
  // 2147483647.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_EQ(list.cloudData.lowest_freq, 2147483647);
}

TEST(BaseDataClassTest, AddWordEntryMakesAnEntryOfTheListsClass) {
  TTestWordList list;
  // AddWordEntry makes an entry of the list's own entry class with frequency 0, parented to the
  // list, and counts it in lemma_entries_added.
  const std::int32_t row = list.AddWordEntry(u"lemma");
  EXPECT_EQ(row, 0);
  EXPECT_EQ(list.lemma_entries_added, 1);
  EXPECT_EQ(list.At(0).word, u"lemma");
  EXPECT_EQ(list.At(0).freq, 0);
  EXPECT_EQ(list.At(0).Parent(), &list);
}

TEST(BaseDataClassTest, FeatureFlags) {
  struct Case {
    const char* name;
    std::function<void(TTestWordList&)> set;
    std::uint16_t flags;
  };
  // Each case runs on a fresh list of a and b and reads row 0's flags. A private-details object
  // alone, or category text with no colour, sets no flag. Join(0, 1) marks row 0 as a head, while
  // Join(1, 0) marks it as joined elsewhere.
  const std::vector<Case> kCases = {
      {"nothing", [](TTestWordList&) {}, 0},
      {"private details but no facts", [](TTestWordList& l) { l.At(0).EnsurePrivateObjExists(); },
       0},
      {"deleted", [](TTestWordList& l) { l.SetDeleted(0, true); }, kFeatureDeleted},
      {"matched", [](TTestWordList& l) { l.SetMatched(0, true); }, kFeatureMatched},
      {"mark 1", [](TTestWordList& l) { l.SetMarcacao(0, 1); }, kFeatureMarkedFirst},
      {"mark 2", [](TTestWordList& l) { l.SetMarcacao(0, 2); }, kFeatureMarkedOther},
      {"head", [](TTestWordList& l) { l.Join(0, 1, false); }, kFeatureHasJoined},
      {"joined elsewhere", [](TTestWordList& l) { l.Join(1, 0, false); }, kFeatureJoinedElsewhere},
      {"coloured", [](TTestWordList& l) { l.SetACategoryAndColour(0, 0x0000FF, 8); },
       kFeatureColoured},
      {"category text only", [](TTestWordList& l) { l.SetACategoryString(0, u"noun", 8); }, 0},
      {"not for saving", [](TTestWordList& l) { l.At(0).SetNotForSaving(true); },
       kFeatureNotForSaving},
      {"extra font",
       [](TTestWordList& l) {
         l.At(0).EnsurePrivateObjExists().ExtraFontList.push_back(TExtraFontItem{});
       },
       kFeatureExtraFont},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTestWordList list;
    list.AddWord(u"a");
    list.AddWord(u"b");
    c.set(list);
    EXPECT_EQ(list.EntryFeatureFlags(0), c.flags);
  }
}

TEST(BaseDataClassTest, Categories) {
  TTestWordList list;
  list.AddWord(u"a");
  TTestEntry& e = list.At(0);
  // An entry with no category gives column 0, empty text and the standard background colour.
  TCategory none = e.GetCategory(8);
  EXPECT_EQ(none.column, 0);
  EXPECT_EQ(none.text, u"");
  EXPECT_EQ(none.colour, kStandardBackgroundColour);

  list.SetACategoryString(0, u"", 8);  // ignored
  EXPECT_FALSE(e.PrivateObjExists() && !e.PrivateObj()->annotations.empty());
  list.SetACategoryString(0, u"verb", 8);
  EXPECT_EQ(list.GetACategoryString(0, 8), u"verb");
  EXPECT_EQ(e.GetCategory(8).colour, kGridBaseBackgroundColour);  // colour 0
  list.SetACategoryAndColour(0, 0x123456, 8);
  list.SetACategoryAndColour(0, 0x654321, 9);
  EXPECT_EQ(e.GetCategory(8).colour, 0x123456);
  EXPECT_EQ(e.GetCategory(8).text, u"verb");
  // With -1, column 9 loses its colour here while column 8 keeps its text.
  e.ClearCategoryColour(-1);
  EXPECT_EQ(e.GetCategory(9).colour, kGridBaseBackgroundColour);
  EXPECT_EQ(e.GetCategory(8).text, u"verb");
  list.ClearACategory(0, 8);
  // Once cleared, column 8 reads back as no category, column 0.
  EXPECT_EQ(e.GetCategory(8).column, 0);
  // Changing categories sets both modified bits.
  EXPECT_TRUE(list.ListModified & kModifiedMatchedOrColour);
  EXPECT_TRUE(list.ListModified & kModifiedZappedOrMarked);

  // Category columns: the predefined one and headings of added type 1.
  EXPECT_TRUE(list.IsASetColumnColumn(0));
  TGridHeaderHolder set_heading;
  set_heading.head.added_column = true;
  set_heading.head.added_column_type = 1;
  set_heading.head.original_column = 12;
  // A heading for an added column of type 1 adds its original column, 12, after the predefined
  // column 0 once the set numbers are recomputed.
  list.GridHeadings().AddOne(set_heading);
  list.RecomputeColumnSetnums();
  EXPECT_EQ(list.ColumnSetnums(), (std::vector<std::int32_t>{0, 12}));
}

TEST(BaseDataClassTest, NumberFormat) {
  struct Case {
    const char16_t* places;
    double value;
    const char16_t* text;
  };
  // In a pattern, "0" is a digit always shown and "#" one shown only if needed, so "0#" gives 1.2
  // at one place and 1.25 at two, and "##" turns 7 into 7. An empty pattern rounds to a whole
  // number (2.6 gives 3, -0.2 gives 0 with no sign), while "0" gives -0.04 as -0.0. The value
  // -999999 formats as empty text.
  const Case kCases[] = {
      {u"00", 3.14159, u"3.14"}, {u"00", 2, u"2.00"},  {u"", 2.6, u"3"},
      {u"0", -0.04, u"-0.0"},    {u"##", 1.5, u"1.5"}, {u"##", 7, u"7"},
      {u"0#", 1.25, u"1.25"},    {u"0#", 1.2, u"1.2"}, {u"00", -999999, u""},
      {u"", -0.2, u"0"},
  };
  TTestWordList list;
  for (const Case& c : kCases) {
    list.decimal_places_string = c.places;
    EXPECT_EQ(list.FormatNumber(c.value), c.text)
        << "places " << std::string(c.places, c.places + 2);
  }
  // The base entry shows the list's numeric cell in that format.
  list.decimal_places_string = u"00";
  // Column 2 of the base entry shows the value 7 given to AddWord in the list's format; column 1
  // shows its word.
  list.AddWord(u"a", 7);
  EXPECT_EQ(list.GetAWordAsString(0, 2), u"7.00");
  EXPECT_EQ(list.GetAWordAsString(0, 1), u"a");
}

TEST(BaseDataClassTest, PreMergeChecks) {
  TTestWordList a;
  TTestWordList b;
  for (const char16_t* w : {u"pear", u"apple"}) a.AddWord(w);
  for (const char16_t* w : {u"fig", u"date", u"kiwi"}) b.AddWord(w);
  a.SetUnicode(false);
  // Both know they sort alphabetically ascending with the same comparator:
  // nothing is sorted.
  EXPECT_TRUE(a.DonePreMergeChecks(b));
  // The checks reserve room for both lists, 2 + 3 = 5 slots, and switch a to UTF-16 to match b.
  EXPECT_EQ(a.Capacity(), 5);
  EXPECT_TRUE(a.OperatingInUnicode());  // converted because the other is UTF-16
  EXPECT_EQ(a.Words(), (std::vector<std::u16string>{u"pear", u"apple"}));
  // A different level-0 direction sorts both alphabetically ascending.
  b.TXSortSettings.ascending_orders[0] = false;
  EXPECT_TRUE(a.DonePreMergeChecks(b));
  EXPECT_EQ(a.Words(), (std::vector<std::u16string>{u"apple", u"pear"}));
  // b's insertion order, fig, date, kiwi, becomes date, fig, kiwi, so the checks sorted b as well.
  EXPECT_EQ(b.Words(), (std::vector<std::u16string>{u"date", u"fig", u"kiwi"}));
  // Concordances (type 10) are never re-sorted.
  TTestWordList c(10);
  TTestWordList d(10);
  c.AddWord(u"z");
  c.AddWord(u"y");
  d.TXSortSettings.ascending_orders[0] = false;
  EXPECT_TRUE(c.DonePreMergeChecks(d));
  EXPECT_EQ(c.Words(), (std::vector<std::u16string>{u"z", u"y"}));
}

// Freeing a list, a head or a form in any order leaves no join list
// pointing at a freed entry (checked under AddressSanitizer).
TEST(BaseDataClassTest, JoinedEntriesDetachWhenFreed) {
  {
    TTestWordList list;
    for (const char16_t* w : {u"go", u"goes", u"went"}) list.AddWord(w);
    // Rows 1 and 2 become forms of head row 0.
    ASSERT_TRUE(list.Join(0, 1, false));
    ASSERT_TRUE(list.Join(0, 2, false));
    list.Remove(0);  // the head goes: its forms are ordinary entries again
    EXPECT_FALSE(list.At(0).JoinedElsewhere());
    EXPECT_FALSE(list.At(1).JoinedElsewhere());
  }
  {
    TTestWordList list;
    for (const char16_t* w : {u"go", u"goes", u"went"}) list.AddWord(w);
    ASSERT_TRUE(list.Join(0, 1, false));
    ASSERT_TRUE(list.Join(0, 2, false));
    list.Remove(2);  // a form goes: it leaves its head's join list
    EXPECT_EQ(list.At(0).JoinCount(), 1);
    EXPECT_EQ(list.JoinedWordData(0).at(0).wd, u"goes");
  }
  {
    TTestWordList list;  // freed whole with joins in place
    for (const char16_t* w : {u"went", u"go", u"goes"}) list.AddWord(w);
    // The head sits between its two forms, so when the list is freed there are forms both before
    // and after it.
    ASSERT_TRUE(list.Join(1, 0, false));
    ASSERT_TRUE(list.Join(1, 2, false));
  }
}

}  // namespace
}  // namespace tx
