#include "lists/general_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tx {
namespace {

struct Item {
  int key = 0;
  int count = 1;
  int tag = 0;  // secondary data, e.g. a frequency for reordering
};

int CompareKeys(const Item& a, const Item& b) {
  return a.key < b.key ? -1 : (a.key > b.key ? 1 : 0);
}
std::uint64_t HashKey(const Item& r) { return HashMix(0, static_cast<std::uint64_t>(r.key)); }

// A tree that records its callbacks.
class RecordingTree : public TGeneral_Tree<Item> {
 public:
  explicit RecordingTree(TreeIndex index) : TGeneral_Tree<Item>(index) {}
  int Compare(const Item& a, const Item& b) const override { return CompareKeys(a, b); }
  std::uint64_t Hash(const Item& r) const override { return HashKey(r); }
  bool IsASeed(const Item& r) const override { return r.tag < 0; }
  void Do_Found_Match(Item& existing, const Item& offered) override {
    existing.count += offered.count;
    found.push_back(offered.key);
  }
  void Do_Added_One(Item& added) override { added_keys.push_back(added.key); }
  void Do_In_Order(Item& r) override {
    in_order.push_back(r.key);
    positions.push_back(going());
  }
  void Do_Deleting(Item& r) override {
    deleted.push_back(r.key);
    deleting_positions.push_back(going());
  }
  void Seed_Tree() override {
    for (const int key : {500, 250, 750}) Add_One(Item{key, 0, -1});
  }

  std::vector<int> found, added_keys, in_order, positions, deleted, deleting_positions;
};

// The same as a final class, with an equality hook that counts its calls.
class TypedTree final : public RecordingTree {
 public:
  using RecordingTree::RecordingTree;
  bool SameKey(const Item& a, const Item& b) const {
    ++same_key_calls;
    return a.key == b.key;
  }
  mutable int same_key_calls = 0;
};

// An offer of Add_ManyOffers: a key and a count, not a whole record.
struct Offer {
  int key = 0;
  int count = 1;
};

// A final tree that also takes offers.
class OfferTree final : public RecordingTree {
 public:
  using RecordingTree::Do_Found_Match;
  using RecordingTree::RecordingTree;
  Item MakeRecord(const Offer& o) const { return Item{o.key, o.count}; }
  std::uint64_t OfferHash(const Offer& o) const { return HashKey(MakeRecord(o)); }
  bool SameKey(const Item& r, const Offer& o) const { return r.key == o.key; }
  void Do_Found_Match(Item& existing, const Offer& o) {
    existing.count += o.count;
    found.push_back(o.key);
  }
};

const TreeIndex kIndexes[] = {TreeIndex::kOrdered, TreeIndex::kHashed};

const char* Name(TreeIndex index) { return index == TreeIndex::kOrdered ? "ordered" : "hashed"; }

// Offers give exactly what Add_One gives with the records made from them:
// the same records and counts, callbacks in the same order, in two calls
// (the second finds what the first added) and across a growth of the table.
TEST(GeneralTreeTest, AddManyOffersEqualsAddOneInOrder) {
  std::mt19937 rng(5);
  std::vector<Offer> offers;
  for (int i = 0; i < 20000; ++i)
    offers.push_back(Offer{static_cast<int>(rng() % 3000), 1 + i % 3});
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree one(index);
    for (const Offer& o : offers) one.Add_One(Item{o.key, o.count});
    OfferTree many(index);
    const std::span<const Offer> all(offers);
    const std::size_t half = all.size() / 2;
    EXPECT_EQ(many.Add_ManyOffers<OfferTree>(all.first(half)) +
                  many.Add_ManyOffers<OfferTree>(all.subspan(half)),
              one.Count());
    EXPECT_EQ(many.found, one.found);
    EXPECT_EQ(many.added_keys, one.added_keys);
    one.Traverse();
    many.Traverse();
    EXPECT_EQ(many.in_order, one.in_order);
    for (const int key : {0, 1234, 2999}) {
      const Item* a = one.WhereIs(Item{key});
      const Item* b = many.WhereIs(Item{key});
      ASSERT_TRUE(a != nullptr && b != nullptr) << key;
      EXPECT_EQ(a->count, b->count) << key;
    }
    EXPECT_EQ(many.Add_ManyOffers<OfferTree>(std::span<const Offer>()), 0);
  }
  RecordingTree plain(TreeIndex::kHashed);
  EXPECT_THROW(plain.Add_ManyOffers<OfferTree>(std::span<const Offer>(offers)), std::logic_error);
}

// A final tree offered one item at a time, as a caller that hashes while it
// reads does: the slot and record fetched first, then the record's number.
class OneAtATimeTree final : public RecordingTree {
 public:
  explicit OneAtATimeTree(TreeIndex index) : RecordingTree(index) {}
  Item MakeRecord(const Offer& o) const { return Item{o.key, 0}; }
  std::uint64_t OfferHash(const Offer& o) const { return HashKey(MakeRecord(o)); }
  bool SameKey(const Item& r, const Offer& o) const { return r.key == o.key; }
  std::uint32_t Offer1(const Offer& o, bool& inserted) {
    PrefetchSlotOfHash(OfferHash(o));
    PrefetchRecordOfHash(OfferHash(o));
    std::uint32_t node = 0;
    Item& rec = Add_OneFound(*this, o, OfferHash(o), inserted, node);
    EXPECT_EQ(&rec, &NodeRecord(node));
    rec.count += o.count;  // the caller counts into the record
    return node;
  }
  std::uint32_t Find1(const Offer& o) const { return FindNode(*this, o, OfferHash(o)); }
};

// One item at a time gives the records, counts and walk of Add_One; records
// are numbered in order of arrival. After FinishedCollecting the walk is
// unchanged and every look-up or insertion is refused until Clear.
TEST(GeneralTreeTest, OneAtATimeThenFinishedCollecting) {
  std::mt19937 rng(11);
  std::vector<Offer> offers;
  for (int i = 0; i < 20000; ++i)
    offers.push_back(Offer{static_cast<int>(rng() % 3000), 1 + i % 3});
  RecordingTree one(TreeIndex::kHashed);
  OneAtATimeTree tree(TreeIndex::kHashed);
  std::vector<int> arrivals;
  for (const Offer& o : offers) {
    one.Add_One(Item{o.key, o.count});
    bool inserted = false;
    const std::uint32_t node = tree.Offer1(o, inserted);
    if (inserted) {
      EXPECT_EQ(node, arrivals.size());
      arrivals.push_back(o.key);
    }
    EXPECT_EQ(tree.NodeRecord(node).key, o.key);
  }
  EXPECT_EQ(tree.added_keys, arrivals);
  EXPECT_TRUE(tree.found.empty());  // no found-match callback: the caller counted
  EXPECT_EQ(tree.Count(), one.Count());
  EXPECT_EQ(tree.Find1(Offer{3000}), OneAtATimeTree::kNoNode);
  EXPECT_EQ(tree.NodeRecord(tree.Find1(Offer{offers[0].key})).key, offers[0].key);
  one.Traverse();
  std::vector<int> counts_one;
  one.Traverse([&](Item& r) { counts_one.push_back(r.count); });

  tree.FinishedCollecting();
  std::vector<int> keys;
  std::vector<int> counts;
  tree.TraverseNodes([&](std::uint32_t node, Item& r) {
    EXPECT_EQ(&r, &tree.NodeRecord(node));
    keys.push_back(r.key);
    counts.push_back(r.count);
  });
  EXPECT_EQ(keys, one.in_order);
  EXPECT_EQ(counts, counts_one);
  bool inserted = false;
  EXPECT_THROW(tree.Offer1(Offer{1}, inserted), std::logic_error);
  EXPECT_THROW(tree.Add_One(Item{1}), std::logic_error);
  EXPECT_THROW(tree.WhereIs(Item{1}), std::logic_error);
  EXPECT_THROW(tree.Find1(Offer{1}), std::logic_error);
  EXPECT_EQ(tree.Count(), one.Count());
  tree.Clear();
  EXPECT_EQ(tree.Offer1(Offer{1}, inserted), 0u);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(tree.Find1(Offer{1}), 0u);
}

// An item met again right after it was first added, within the distance at
// which the tree looks ahead, is found, not added twice: its record did not
// exist when the look-ahead passed the later copies.
TEST(GeneralTreeTest, ItemRepeatedRightAfterItsFirstArrivalIsMergedInOneCall) {
  std::vector<Offer> offers(40, Offer{7, 1});
  offers.push_back(Offer{8, 1});
  offers.push_back(Offer{7, 1});
  OfferTree tree(TreeIndex::kHashed);
  EXPECT_EQ(tree.Add_ManyOffers<OfferTree>(std::span<const Offer>(offers)), 2);
  EXPECT_EQ(tree.added_keys, (std::vector<int>{7, 8}));
  const Item* seven = tree.WhereIs(Item{7});
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->count, 41);
}

TEST(GeneralTreeTest, SameRecordTwiceIsMergedOnce) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    EXPECT_TRUE(tree.Add_One(Item{7, 1}));
    EXPECT_FALSE(tree.Add_One(Item{7, 2}));
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(tree.found, std::vector<int>{7});
    EXPECT_EQ(tree.added_keys, std::vector<int>{7});
    Item* r = tree.WhereIs(Item{7});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 3);
    EXPECT_TRUE(tree.TreeModified());
  }
}

TEST(GeneralTreeTest, WithoutComparisonOnlyTheFirstItemIsKept) {
  TGeneral_Tree<Item> tree;  // no comparison: everything compares equal
  EXPECT_NE(tree.Add_OnePtr(Item{1}), nullptr);
  EXPECT_EQ(tree.Add_OnePtr(Item{2}), nullptr);
  EXPECT_FALSE(tree.Add_One(Item{3}));
  EXPECT_EQ(tree.Count(), 1);
  std::vector<int> keys;
  tree.Traverse([&](Item& r) { keys.push_back(r.key); });
  EXPECT_EQ(keys, std::vector<int>{1});
}

// Any input order walks in comparison order, including sorted and reversed
// input, which make an unbalanced binary tree a chain (too deep to walk with
// a fixed stack, and quadratic to build).
TEST(GeneralTreeTest, EveryInputOrderWalksInComparisonOrder) {
  struct Case {
    const char* name;
    int n;
    int order;  // 0 ascending, 1 descending, 2 random
  };
  const Case kCases[] = {
      {"3000 ascending", 3000, 0},
      {"3000 descending", 3000, 1},
      {"3000 random", 3000, 2},
      {"1 000 000 ascending", 1000000, 0},
      {"1 000 000 descending", 1000000, 1},
      {"1 000 000 random", 1000000, 2},
  };
  for (const TreeIndex index : kIndexes) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(Name(index)) + ", " + c.name);
      std::vector<int> keys(static_cast<std::size_t>(c.n));
      std::iota(keys.begin(), keys.end(), 0);
      if (c.order == 1) std::reverse(keys.begin(), keys.end());
      if (c.order == 2) std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
      TGeneral_Tree<Item> tree(CompareKeys, index == TreeIndex::kHashed
                                                ? TGeneral_Tree<Item>::HashFn(HashKey)
                                                : TGeneral_Tree<Item>::HashFn());
      for (const int k : keys) ASSERT_TRUE(tree.Add_One(Item{k}));
      ASSERT_EQ(tree.Count(), c.n);
      int expected = 0;
      bool ordered = true;
      bool positions = true;
      tree.Traverse([&](Item& r) {
        ordered = ordered && r.key == expected;
        positions = positions && tree.going() == expected + 1;
        ++expected;
      });
      EXPECT_TRUE(ordered);
      EXPECT_TRUE(positions);
      EXPECT_EQ(expected, c.n);
      EXPECT_FALSE(tree.TreeModified());
    }
  }
}

TEST(GeneralTreeTest, BuildPtrArrayLeavesOutSeedsAndFilteredRecords) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    tree.Seed_Tree();
    for (const int k : {900, 100, 600, 300}) tree.Add_One(Item{k, 1, 0});
    // A real item equal to a seed merges into it and stays a seed record.
    EXPECT_EQ(tree.BuildPtrArray(), 4);
    std::vector<int> keys;
    for (const Item* r : tree.BuiltPtrArray()) keys.push_back(r->key);
    EXPECT_EQ(keys, (std::vector<int>{100, 300, 600, 900}));

    // With a filter (here: keys above 500 out) and an after-method, which
    // is called for each pointer kept and stays bound.
    std::vector<int> after;
    const std::int32_t n =
        tree.BuildPtrArray([&](Item& r) { after.push_back(r.key); },
                           [](const Item& r, std::int32_t) { return r.key > 500; });
    EXPECT_EQ(n, 2);
    EXPECT_EQ(after, (std::vector<int>{100, 300}));
    after.clear();
    tree.Traverse();  // the after-method is the in-order callback now
    EXPECT_EQ(after, (std::vector<int>{100, 250, 300, 500, 600, 750, 900}));
  }
}

TEST(GeneralTreeTest, TraverseReorderingWithReversedComparisonVisitsLastToFirst) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    for (const int k : {5, 3, 9, 1, 7}) tree.Add_One(Item{k});
    std::vector<int> keys;
    tree.TraverseReordering([&](Item& r) { keys.push_back(r.key); },
                            [](const Item& a, const Item& b) { return CompareKeys(b, a); });
    EXPECT_EQ(keys, (std::vector<int>{9, 7, 5, 3, 1}));
    ASSERT_EQ(tree.ReorderPtrArray().size(), 5u);
    EXPECT_EQ(tree.ReorderPtrArray().front()->key, 9);
    // The tree's own order is unchanged.
    tree.in_order.clear();
    tree.Traverse(TGeneral_Tree<Item>::VisitFn{});  // back to Do_In_Order
    EXPECT_EQ(tree.in_order, (std::vector<int>{1, 3, 5, 7, 9}));
  }
}

// The array sort keeps the tie order of a middle-pivot Hoare quicksort, so
// that items of equal frequency come out in the same order as that sort
// puts them.
TEST(GeneralTreeTest, SortBuiltArrayKeepsTheQuicksortTieOrder) {
  // The reference: pivot at the middle, recursion on both parts.
  struct Reference {
    static void Sort(std::vector<Item*>& a, long low, long high) {
      long i = low;
      long j = high;
      const Item* pivot = a[static_cast<std::size_t>((low + high) / 2)];
      do {
        while (a[static_cast<std::size_t>(i)]->tag < pivot->tag) ++i;
        while (pivot->tag < a[static_cast<std::size_t>(j)]->tag) --j;
        if (i <= j) {
          std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (low < j) Sort(a, low, j);
      if (i < high) Sort(a, i, high);
    }
  };
  std::mt19937 rng(3);
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    for (int k = 0; k < 5000; ++k) tree.Add_One(Item{k, 1, static_cast<int>(rng() % 7)});
    tree.BuildPtrArray();
    std::vector<Item*> expected = tree.BuiltPtrArray();
    Reference::Sort(expected, 0, static_cast<long>(expected.size()) - 1);
    const auto by_tag = [](const Item& a, const Item& b) { return a.tag - b.tag; };
    tree.SortBuiltArray(by_tag);
    EXPECT_EQ(tree.BuiltPtrArray(), expected);
    // The new comparison stays installed for later array sorts.
    tree.BuildPtrArray();
    tree.SortBuiltArray();
    EXPECT_EQ(tree.BuiltPtrArray(), expected);
  }
}

TEST(GeneralTreeTest, WhereIsThenAddToNearest) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    // Empty tree: the nearest insertion makes the root.
    EXPECT_EQ(tree.WhereIs(Item{50}), nullptr);
    EXPECT_TRUE(tree.Add_One_To_Nearest(Item{50}));
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) {
      const int k = static_cast<int>(rng() % 1000);
      if (Item* r = tree.WhereIs(Item{k})) {
        ++r->count;
      } else {
        EXPECT_TRUE(tree.Add_One_To_Nearest(Item{k}));
      }
    }
    // A record that does not belong where the last search ended, and a call
    // without a search before it, are inserted from the root all the same.
    EXPECT_EQ(tree.WhereIs(Item{5000}), nullptr);
    EXPECT_TRUE(tree.Add_One_To_Nearest(Item{-5}));
    EXPECT_TRUE(tree.Add_One_To_Nearest(Item{-7}));
    EXPECT_FALSE(tree.Add_One_To_Nearest(Item{-7}));
    std::vector<int> keys;
    tree.Traverse([&](Item& r) { keys.push_back(r.key); });
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    EXPECT_EQ(keys.front(), -7);
    EXPECT_EQ(static_cast<std::int32_t>(keys.size()), tree.Count());
  }
}

TEST(GeneralTreeTest, ClearCallsDeletingInOrderCountingDown) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    for (const int k : {2, 3, 1}) tree.Add_One(Item{k});
    tree.Clear();
    EXPECT_EQ(tree.deleted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tree.deleting_positions, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_TRUE(tree.TreeModified());
    EXPECT_EQ(tree.WhereIs(Item{2}), nullptr);
    // Usable again after clearing.
    EXPECT_TRUE(tree.Add_One(Item{2}));
    tree.Traverse();
    EXPECT_EQ(tree.in_order, std::vector<int>{2});
  }
}

TEST(GeneralTreeTest, InsertingDuringAWalkIsRefused) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    tree.Add_One(Item{1});
    EXPECT_THROW(tree.Traverse([&](Item&) { tree.Add_One(Item{2}); }), std::logic_error);
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_TRUE(tree.Add_One(Item{2}));  // and allowed again afterwards
  }
}

TEST(GeneralTreeTest, CopyFromInsertsIntoThisTree) {
  RecordingTree source(TreeIndex::kOrdered);
  for (const int k : {4, 2, 6}) source.Add_One(Item{k, 2});
  RecordingTree target(TreeIndex::kHashed);
  target.Add_One(Item{2, 1});
  target.CopyFrom(source, false, true, [&](Item& r) { target.Add_One(r); });
  EXPECT_EQ(source.Count(), 0);
  EXPECT_EQ(target.Count(), 3);
  EXPECT_EQ(target.WhereIs(Item{2})->count, 3);  // merged by the found-match callback
}

TEST(GeneralTreeTest, ApproximateMatch) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    // Approximate: the same tens.
    class TensTree : public RecordingTree {
     public:
      using RecordingTree::RecordingTree;
      int ApproxCompare(const Item& a, const Item& b) const override {
        return a.key / 10 - b.key / 10;
      }
    } tree(index);
    for (const int k : {5, 17, 23, 41, 99}) tree.Add_One(Item{k});
    const Item* r = tree.WhereIsApproxMatch(Item{44});
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->key, 41);
    EXPECT_EQ(tree.WhereIsApproxMatch(Item{30}), nullptr);
  }
}

// Add_Many gives exactly what Add_One gives item by item, through the base
// class and through the tree's own final class (whose equality hook the
// hashed probe then uses).
TEST(GeneralTreeTest, AddManyEqualsAddOneInOrder) {
  std::mt19937 rng(9);
  std::vector<Item> items;
  for (int i = 0; i < 20000; ++i) items.push_back(Item{static_cast<int>(rng() % 3000), 1, i});
  for (const TreeIndex index : kIndexes) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(Name(index)) + (typed ? ", Add_Many<TypedTree>" : ", Add_Many"));
      RecordingTree one(index);
      for (const Item& item : items) one.Add_One(item);
      TypedTree many(index);
      std::vector<Item> copy = items;
      // In two runs, so that the second finds what the first added.
      const std::span<Item> all(copy);
      const std::size_t half = all.size() / 2;
      const std::int32_t added =
          typed ? many.Add_Many<TypedTree>(all.first(half)) +
                      many.Add_Many<TypedTree>(all.subspan(half))
                : many.Add_Many(all.first(half)) + many.Add_Many(all.subspan(half));
      EXPECT_EQ(added, one.Count());
      EXPECT_EQ(many.found, one.found);
      EXPECT_EQ(many.added_keys, one.added_keys);
      EXPECT_EQ(many.same_key_calls > 0, typed && index == TreeIndex::kHashed);
      one.Traverse();
      many.Traverse();
      EXPECT_EQ(many.in_order, one.in_order);
      for (const int key : {0, 1234, 2999}) {
        SCOPED_TRACE(key);
        const Item* a = one.WhereIs(Item{key});
        const Item* b = many.WhereIs(Item{key});
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (a != nullptr) {
          EXPECT_EQ(a->count, b->count);
        }
      }
    }
  }
}

// Add_Many<Derived> on a tree that is not a Derived is refused before it
// touches anything.
TEST(GeneralTreeTest, AddManyThroughAnotherClassIsRefused) {
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    RecordingTree tree(index);
    std::vector<Item> items = {Item{1}, Item{2}};
    EXPECT_THROW(tree.Add_Many<TypedTree>(items), std::logic_error);
    EXPECT_EQ(tree.Count(), 0);
  }
}

TEST(GeneralTreeTest, EqualUnitsOfEveryLength) {
  // Every length up to 12 (each way of reading the units), texts that
  // differ in one unit at each position, in length alone, and inside a
  // longer buffer (no unit beyond the text is read as part of it).
  const std::u16string base = u"abcdefghijklmn";
  for (std::size_t length = 0; length <= 12; ++length) {
    SCOPED_TRACE(length);
    const std::u16string text = base.substr(0, length);
    const std::u16string copy = text;
    EXPECT_TRUE(EqualUnits(text, copy));
    EXPECT_TRUE(EqualUnits(std::u16string_view(base).substr(0, length), copy));
    EXPECT_FALSE(EqualUnits(text, base.substr(0, length + 1)));
    for (std::size_t i = 0; i < length; ++i) {
      std::u16string changed = text;
      changed[i] = static_cast<char16_t>(changed[i] ^ 0x8000);
      EXPECT_FALSE(EqualUnits(text, changed)) << "unit " << i;
    }
  }
}

TEST(GeneralTreeTest, RecordAddressesStayValidWhileTheTreeGrows) {
  RecordingTree tree(TreeIndex::kHashed);
  Item* first = tree.Add_OnePtr(Item{0});
  for (int k = 1; k < 100000; ++k) tree.Add_One(Item{k});
  EXPECT_EQ(tree.WhereIs(Item{0}), first);
}

// A word tree that gives the sort an ordinal prefix walks in the same order
// as one that does not (words sharing their first four units included).
TEST(GeneralTreeTest, OrderPrefixKeepsTheComparisonOrder) {
  struct Word {
    std::u16string text;
  };
  class WordTree : public TGeneral_Tree<Word> {
   public:
    explicit WordTree(bool prefix) : TGeneral_Tree<Word>(TreeIndex::kHashed), fPrefix(prefix) {}
    int Compare(const Word& a, const Word& b) const override { return a.text.compare(b.text); }
    std::uint64_t Hash(const Word& w) const override { return HashUnits(w.text); }
    bool OrderPrefix(const Word& w, std::uint64_t& prefix) const override {
      prefix = OrdinalPrefix(w.text);
      return fPrefix;
    }

   private:
    bool fPrefix;
  };
  std::mt19937 rng(21);
  std::vector<std::u16string> words;
  for (int i = 0; i < 5000; ++i) {
    std::u16string w;
    const int length = 1 + static_cast<int>(rng() % 7);
    for (int k = 0; k < length; ++k)
      w.push_back(static_cast<char16_t>(k < 3 ? u'a' + rng() % 2 : 0x4E00 + rng() % 3));
    words.push_back(w);
  }
  std::vector<std::u16string> expected = words;
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  for (const bool prefix : {false, true}) {
    SCOPED_TRACE(prefix ? "with prefix" : "without");
    WordTree tree(prefix);
    for (const std::u16string& w : words) tree.Add_One(Word{w});
    std::vector<std::u16string> walked;
    tree.Traverse([&](Word& w) { walked.push_back(w.text); });
    EXPECT_EQ(walked, expected);
  }
  EXPECT_LT(OrdinalPrefix(u"ab"), OrdinalPrefix(u"ab\u0001"));
  EXPECT_LT(OrdinalPrefix(u"az"), OrdinalPrefix(u"b"));
  EXPECT_EQ(OrdinalPrefix(u"abcdX"), OrdinalPrefix(u"abcdY"));
}

TEST(GeneralTreeTest, HashOfTextsFollowsEquality) {
  EXPECT_EQ(HashUnits(u"lemma"), HashUnits(std::u16string(u"lemma")));
  EXPECT_NE(HashUnits(u"lemma"), HashUnits(u"lemmas"));
  EXPECT_NE(HashUnits(u"ab"), HashUnits(u"ba"));
  EXPECT_NE(HashUnits(u""), HashUnits(std::u16string_view(u"\0", 1)));
}

// The hash reads the tail of a text with wide loads: every unit counts, and
// nothing outside the text does (ASan checks the reads of the exactly sized
// buffers).
TEST(GeneralTreeTest, HashOfTextsSeesEveryUnitAndNothingElse) {
  std::mt19937 rng(17);
  for (std::size_t length = 0; length <= 20; ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    std::vector<char16_t> text(length);
    for (char16_t& c : text) c = static_cast<char16_t>(1 + rng() % 0xFFFE);
    const std::uint64_t hash = HashUnits(std::u16string_view(text.data(), length));
    // The same units inside other units.
    for (const char16_t around : {u'\0', u'x', u'\xFFFF'}) {
      std::vector<char16_t> padded(length + 8, around);
      std::copy(text.begin(), text.end(), padded.begin() + 4);
      EXPECT_EQ(HashUnits(std::u16string_view(padded.data() + 4, length)), hash);
    }
    // Any one unit changed.
    for (std::size_t i = 0; i < length; ++i) {
      std::vector<char16_t> changed = text;
      changed[i] = static_cast<char16_t>(changed[i] ^ 0x0100);
      EXPECT_NE(HashUnits(std::u16string_view(changed.data(), length)), hash) << "unit " << i;
    }
    // A seed changes it.
    EXPECT_NE(HashUnits(std::u16string_view(text.data(), length), 1), hash);
  }
}

// Hashes that spread badly (all alike, small numbers, only high bits) make
// the probes long but never wrong.
TEST(GeneralTreeTest, PoorHashesStillFindEveryRecord) {
  struct Case {
    const char* name;
    TGeneral_Tree<Item>::HashFn hash;
  };
  const Case kCases[] = {
      {"constant 0", [](const Item&) { return std::uint64_t{0}; }},
      {"constant 1", [](const Item&) { return std::uint64_t{1}; }},
      {"all ones", [](const Item&) { return ~std::uint64_t{0}; }},
      {"the key", [](const Item& r) { return static_cast<std::uint64_t>(r.key); }},
      {"the key in the high bits",
       [](const Item& r) { return static_cast<std::uint64_t>(r.key) << 44; }},
      {"a few values",
       [](const Item& r) { return HashMix(0, static_cast<std::uint64_t>(r.key % 5)); }},
  };
  std::mt19937 rng(23);
  std::vector<Item> items;
  for (int i = 0; i < 3000; ++i) items.push_back(Item{static_cast<int>(rng() % 1200), 1, i});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TGeneral_Tree<Item> tree(CompareKeys, c.hash);
    ASSERT_EQ(tree.Index(), TreeIndex::kHashed);
    std::vector<Item> first(items.begin(), items.begin() + 1500);
    tree.Add_Many(first);
    for (std::size_t i = 1500; i < items.size(); ++i) tree.Add_One(items[i]);
    std::vector<int> keys;
    for (const Item& item : items) keys.push_back(item.key);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    EXPECT_EQ(tree.Count(), static_cast<std::int32_t>(keys.size()));
    for (const int k : keys) {
      const Item* r = tree.WhereIs(Item{k});
      ASSERT_NE(r, nullptr) << k;
      EXPECT_EQ(r->key, k);
    }
    EXPECT_EQ(tree.WhereIs(Item{-1}), nullptr);
    std::vector<int> walked;
    tree.Traverse([&](Item& r) { walked.push_back(r.key); });
    EXPECT_EQ(walked, keys);
  }
}

// The order of a hashed tree with an order prefix is the comparison order
// whatever the prefixes look like: all alike, differing only in their low
// bytes, or in every byte.
TEST(GeneralTreeTest, OrderPrefixOfAnyShapeKeepsTheComparisonOrder) {
  struct Word {
    std::u16string text;
  };
  enum class Shape { kConstant, kFirstUnit, kFourUnits };
  class WordTree : public TGeneral_Tree<Word> {
   public:
    explicit WordTree(Shape shape) : TGeneral_Tree<Word>(TreeIndex::kHashed), fShape(shape) {}
    int Compare(const Word& a, const Word& b) const override { return a.text.compare(b.text); }
    std::uint64_t Hash(const Word& w) const override { return HashUnits(w.text); }
    bool OrderPrefix(const Word& w, std::uint64_t& prefix) const override {
      const std::uint64_t four = OrdinalPrefix(w.text);
      prefix = fShape == Shape::kConstant ? 7u : (fShape == Shape::kFirstUnit ? four >> 48 : four);
      return true;
    }

   private:
    Shape fShape;
  };
  std::mt19937 rng(29);
  std::vector<std::u16string> words;
  for (int i = 0; i < 4000; ++i) {
    std::u16string w;
    const int length = static_cast<int>(rng() % 7);  // the empty word too
    for (int k = 0; k < length; ++k)
      w.push_back(static_cast<char16_t>(i % 2 == 0 ? u'a' + rng() % 3 : 1 + rng() % 0xFFFE));
    words.push_back(w);
  }
  std::vector<std::u16string> expected = words;
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  for (const Shape shape : {Shape::kConstant, Shape::kFirstUnit, Shape::kFourUnits}) {
    SCOPED_TRACE(static_cast<int>(shape));
    WordTree tree(shape);
    for (const std::u16string& w : words) tree.Add_One(Word{w});
    std::vector<std::u16string> walked;
    tree.Traverse([&](Word& w) { walked.push_back(w.text); });
    EXPECT_EQ(walked, expected);
  }
}

// Records that ask for more alignment than a cache line get it, in both
// indexes, and keep their addresses while the tree grows.
TEST(GeneralTreeTest, OverAlignedRecordsKeepTheirAlignment) {
  struct alignas(128) Wide {
    int key = 0;
  };
  for (const TreeIndex index : kIndexes) {
    SCOPED_TRACE(Name(index));
    TGeneral_Tree<Wide> tree(
        [](const Wide& a, const Wide& b) { return a.key < b.key ? -1 : (a.key > b.key ? 1 : 0); },
        index == TreeIndex::kHashed ? TGeneral_Tree<Wide>::HashFn([](const Wide& r) {
          return HashMix(0, static_cast<std::uint64_t>(r.key));
        })
                                    : TGeneral_Tree<Wide>::HashFn());
    std::vector<const Wide*> added;
    for (int k = 0; k < 20000; ++k) added.push_back(tree.Add_OnePtr(Wide{k}));
    for (int k = 0; k < 20000; ++k) {
      ASSERT_EQ(
          reinterpret_cast<std::uintptr_t>(added[static_cast<std::size_t>(k)]) % alignof(Wide), 0u)
          << k;
      ASSERT_EQ(tree.WhereIs(Wide{k}), added[static_cast<std::size_t>(k)]) << k;
    }
  }
}

}  // namespace
}  // namespace tx
