#ifndef TX_LISTS_GENERAL_TREE_H_
#define TX_LISTS_GENERAL_TREE_H_

// TGeneral_Tree: the collector in which words, collocates, clusters and index
// types are gathered one item at a time. Equal items are merged (the
// found-match callback), new ones kept (the added-one callback); afterwards
// the items are walked in comparison order, flattened into an array of
// record pointers, or output in another order.
//
// How it is built. The records live in a pool owned by the tree (stable
// addresses: a pointer to a record stays valid until the tree is cleared).
// Two indexes give the same observable behaviour:
//   - ordered (the default): an AVL tree whose nodes are linked by index in a
//     pool. It needs only the comparison. No input order can make it
//     degenerate: insertion is O(log n) and every walk is iterative.
//   - hashed: chosen by giving a hash consistent with the comparison (equal
//     records hash alike). Insertion is one hash probe; the comparison order
//     is established once, by sorting, when a walk or an array first needs
//     it after a change.
// Both walk in comparison order, merge equal items and keep seeds out of the
// built array. No input order (sorted, reversed, random) can make a walk
// fail or insertion go quadratic, so seeding is never needed for balance.
//
// Callbacks. The virtual operations are the tree's own callbacks; Traverse,
// BuildPtrArray and TraverseReordering may bind another in-order callback,
// which then stays bound (a callback is a setting of the tree, not of one
// call).
//
// Speed. Add_Many<Derived> names the tree's own class: the callbacks of
// every offered record are then called through that class, which the
// compiler turns into direct, inlined calls when it is `final`, and the hash
// probe may use the class's SameKey (an exact, cheaper equality test, see
// Add_Many) in place of Compare. Add_ManyOffers<Derived> takes lighter
// offers (such as a token's text and count) and makes a record only for a
// new item.
//
// REQUIRES of subclasses: Compare is a strict weak ordering that does not
// change while records are in the tree; in hashed mode, Compare(a, b) == 0
// implies Hash(a) == Hash(b). No insertion during a walk (std::logic_error).
//
// A subclass whose records need Do_Deleting at the end calls Clear() in its
// own destructor: the base destructor cannot reach the subclass's overrides.

#include <algorithm>
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "suite/corekit1/process_control.h"

namespace tx {

// The resource text for a walk that overflows a fixed stack on lopsided
// data. Kept for callers that show it; this tree's walks never overflow.
inline constexpr std::string_view kLopsidedTreeMessage = "lopsided data: stack overflow in Tree";

// A fast 64-bit hash of UTF-16 code units (for hashed trees). Equal texts
// give equal hashes; seed lets a record combine several texts. Inline: it is
// computed for every token a tree is offered.
inline std::uint64_t HashUnits(std::u16string_view text, std::uint64_t seed = 0);
// Whether two texts hold the same code units: an exact SameKey (Add_Many)
// for a tree whose Compare orders texts by code unit, cheaper than a
// comparison because it compares eight bytes at a time. Always inlined: it
// is called for every token offered.
[[gnu::always_inline]] inline bool EqualUnits(std::u16string_view a, std::u16string_view b);
// Mixes a 64-bit value into a hash (for records with numeric keys).
std::uint64_t HashMix(std::uint64_t hash, std::uint64_t value);
// The first four code units of a text as a number in ordinal order (a
// shorter text is padded with zeros): an OrderPrefix for texts compared by
// code unit.
std::uint64_t OrdinalPrefix(std::u16string_view text);

enum class TreeIndex : std::uint8_t { kOrdered = 0, kHashed = 1 };

// The records of a tree: chunks of 4096 records that never move, so a
// record's address stays valid until Clear, and record i is found with a
// shift and a mask (one lookup in a small table of chunks).
template <typename Rec>
class TTreeRecordPool {
 public:
  // The distance between records. A record of up to 64 bytes is given the
  // next power of two when that costs at most a quarter more memory (56
  // bytes become 64, 40 stay 40), and aligned to it: it then lies in one
  // cache line instead of straddling two most of the time, so a lookup that
  // reaches it misses the cache once, not twice.
  static constexpr std::size_t kStride =
      sizeof(Rec) <= 64 && std::bit_ceil(sizeof(Rec)) * 4 <= sizeof(Rec) * 5
          ? std::bit_ceil(sizeof(Rec))
          : sizeof(Rec);
  // True when every record lies in one cache line.
  static constexpr bool kOneLine = kStride <= 64 && std::has_single_bit(kStride);

  TTreeRecordPool() = default;
  TTreeRecordPool(const TTreeRecordPool&) = delete;
  TTreeRecordPool& operator=(const TTreeRecordPool&) = delete;
  ~TTreeRecordPool() { clear(); }

  std::size_t size() const { return fSize; }
  bool empty() const { return fSize == 0; }
  Rec& operator[](std::size_t i) { return *Slot(i); }
  const Rec& operator[](std::size_t i) const { return *Slot(i); }

  template <typename R>
  Rec& emplace_back(R&& rec) {
    // Left uninitialised: each record is constructed in its place when added.
    if ((fSize >> kShift) == fChunks.size())
      fChunks.push_back(std::make_unique_for_overwrite<Storage[]>(kChunk));
    Rec* p = ::new (static_cast<void*>(Slot(fSize))) Rec(std::forward<R>(rec));
    ++fSize;
    return *p;
  }
  void clear() {
    for (std::size_t i = fSize; i > 0; --i) Slot(i - 1)->~Rec();
    fSize = 0;
    fChunks.clear();
  }
  // Bytes of the chunks and their table.
  std::size_t MemoryBytes() const {
    return fChunks.size() * kChunk * kStride + fChunks.capacity() * sizeof(fChunks[0]);
  }

 private:
  static constexpr std::size_t kShift = 12;
  static constexpr std::size_t kChunk = std::size_t{1} << kShift;
  struct Storage {
    alignas(std::max(alignof(Rec), std::has_single_bit(kStride)
                                       ? kStride
                                       : std::size_t{1})) unsigned char bytes[sizeof(Rec)];
  };
  static_assert(sizeof(Storage) == kStride);

  Rec* Slot(std::size_t i) const {
    return std::launder(reinterpret_cast<Rec*>(fChunks[i >> kShift][i & (kChunk - 1)].bytes));
  }

  std::vector<std::unique_ptr<Storage[]>> fChunks;
  std::size_t fSize = 0;
};

template <typename Rec>
class TGeneral_Tree {
 public:
  using CompareFn = std::function<int(const Rec&, const Rec&)>;
  using HashFn = std::function<std::uint64_t(const Rec&)>;
  using VisitFn = std::function<void(Rec&)>;
  // Returns true to leave the record out of the built array; position is the
  // 1-based position of the record in the walk (`going`).
  using FilterFn = std::function<bool(const Rec&, std::int32_t position)>;

  // An ordered tree. Without a comparison every item compares equal, so the
  // tree keeps the first item and reports every later one as found.
  explicit TGeneral_Tree(CompareFn compare = {}) : fCompareFunct(std::move(compare)) {}
  // A hashed tree when `hash` is given (it must agree with `compare`, see
  // above), else an ordered one.
  TGeneral_Tree(CompareFn compare, HashFn hash)
      : fCompareFunct(std::move(compare)),
        fHashFunct(std::move(hash)),
        fIndex(fHashFunct ? TreeIndex::kHashed : TreeIndex::kOrdered) {}
  virtual ~TGeneral_Tree() = default;
  TGeneral_Tree(const TGeneral_Tree&) = delete;
  TGeneral_Tree& operator=(const TGeneral_Tree&) = delete;

  // ---- Virtual operations (the tree's callbacks) --------------------------
  // (A subclass that overrides Compare, and Hash for a hashed tree, uses the
  // protected constructor below.)
  virtual int ApproxCompare(const Rec& /*a*/, const Rec& /*b*/) const { return 0; }
  virtual bool IsASeed(const Rec& /*rec*/) const { return false; }
  // `existing` is the record in the tree, `offered` the item that equals it.
  virtual void Do_Found_Match(Rec& /*existing*/, const Rec& /*offered*/) {}
  virtual void Do_Added_One(Rec& /*added*/) {}
  virtual void Do_In_Order(Rec& /*rec*/) {}
  virtual void Do_Deleting(Rec& /*rec*/) {}
  virtual void Seed_Tree() {}
  // The ordering of records: negative, 0 or positive. The base uses the
  // comparison given at construction (everything equal without one).
  virtual int Compare(const Rec& a, const Rec& b) const {
    return fCompareFunct ? fCompareFunct(a, b) : 0;
  }
  // Hashed trees only: the hash given at construction.
  virtual std::uint64_t Hash(const Rec& rec) const { return fHashFunct ? fHashFunct(rec) : 0; }
  // Hashed trees, optional: a number whose order agrees with Compare
  // (Compare(a, b) < 0 implies prefix(a) <= prefix(b)), such as the first
  // code units of a word; it lets the one sort that orders the records
  // compare numbers and look at records only for equal prefixes. Returns
  // false when there is none.
  virtual bool OrderPrefix(const Rec& /*rec*/, std::uint64_t& /*prefix*/) const { return false; }

  // ---- Collecting ----------------------------------------------------------
  // Inserts the record, or calls Do_Found_Match with the equal record already
  // there. Returns the new record, or nullptr when one was found (the offered
  // record is then left as it was).
  Rec* Add_OnePtr(Rec&& rec) { return Insert(std::move(rec)); }
  Rec* Add_OnePtr(const Rec& rec) { return Insert(rec); }
  bool Add_One(Rec&& rec) { return Insert(std::move(rec)) != nullptr; }
  bool Add_One(const Rec& rec) { return Insert(rec) != nullptr; }

  // Offers every record of `offered` in order, exactly as Add_One would one
  // by one (a record that is inserted is moved from; found-match callbacks
  // come in the same order). Returns the number inserted. In a hashed tree
  // the lookups of the next records are started early (prefetched), which
  // hides most of the memory latency of a large vocabulary.
  //
  // Derived: the tree's own class (this tree must be one: std::logic_error
  // otherwise), whose Hash, Compare and Do_Found_Match must be public. In a
  // hashed tree these are called through it for every record: for a
  // `final` class they become direct calls that the compiler inlines into
  // the loop (Do_Added_One, once per new record, stays a virtual call; an
  // ordered tree calls everything as Add_Many does). When Derived also has
  // a member `bool SameKey(const Rec& a, const Rec& b) const` (not
  // virtual), the hash probe calls it in place of Compare. REQUIRES:
  // SameKey(a, b) == (Compare(a, b) == 0) for every pair, such as the
  // equality of the texts' code units (EqualUnits) in a tree ordered by
  // code unit. The results are those of Add_Many without Derived.
  template <class Derived = TGeneral_Tree>
  std::int32_t Add_Many(std::span<Rec> offered);
  // The same for offers of another type than the records, such as a view of
  // a token's text with its count: a record is made only for an offer that
  // is new to the tree, so a caller need not build a whole record for every
  // token it offers. The results are exactly those of Add_Many over
  // MakeRecord of each offer. Derived (the tree's own class, as above) has
  // public members
  //   Rec MakeRecord(const Offer& o) const;
  //   std::uint64_t OfferHash(const Offer& o) const;  // == Hash(MakeRecord(o))
  //   bool SameKey(const Rec& r, const Offer& o) const;
  //       // == (Compare(r, MakeRecord(o)) == 0)
  //   void Do_Found_Match(Rec& existing, const Offer& o);
  //       // the effect of Do_Found_Match(existing, MakeRecord(o))
  // (an ordered tree only needs MakeRecord: it offers the records made).
  template <class Derived, class Offer>
  std::int32_t Add_ManyOffers(std::span<const Offer> offers);

  // The record equal to the probe, or nullptr. Remembers where the probe
  // would go, so that Add_One_To_Nearest need not search the whole way again.
  Rec* WhereIs(const Rec& probe);
  // Inserts after a WhereIs that found nothing, starting where that search
  // ended. A record that does not belong there (or no preceding search) is
  // inserted from the root instead, so a wrong call cannot break the order.
  bool Add_One_To_Nearest(Rec&& rec);
  // A record for which ApproxCompare(probe, record) is 0, or nullptr. With
  // several such records which one is returned is not defined. REQUIRES:
  // ApproxCompare agrees with the order (a coarser form of Compare).
  Rec* WhereIsApproxMatch(const Rec& probe);

  // ---- Walking and flattening ----------------------------------------------
  // Calls the bound in-order callback (initially Do_In_Order) for every
  // record in comparison order; `going` is the 1-based position.
  void Traverse() {
    Walk([this](Rec& r) { CallInOrder(r); });
  }
  // The same with another callback, which stays bound.
  void Traverse(VisitFn in_order) {
    fDoInOrderFunct = std::move(in_order);
    Traverse();
  }
  // Calls the bound in-order callback (or `in_order`, which then stays
  // bound) for every non-null pointer of the array, in array order.
  void TraverseArray(const std::vector<Rec*>& array, VisitFn in_order = {});
  // Collects the record pointers in comparison order into BuiltPtrArray(),
  // leaving out seeds and records the filter rejects; then, when `after` is
  // given, binds it and calls it for each pointer of the array. Returns the
  // number collected.
  std::int32_t BuildPtrArray(VisitFn after = {}, FilterFn filter = {});
  // Sorts BuiltPtrArray() with the array comparison: the tree's comparison,
  // or a comparison given here, which then stays installed for later array
  // sorts (the tree's own order is not affected).
  void SortBuiltArray() { SortPointers(fBuiltPtrArray); }
  void SortBuiltArray(CompareFn compare) {
    fArrayCompare = std::move(compare);
    SortBuiltArray();
  }
  // Fills ReorderPtrArray() with the records in comparison order, installs
  // `compare` as the array comparison, sorts the array with it and calls
  // `in_order` (which stays bound) for each pointer in the new order.
  void TraverseReordering(VisitFn in_order, CompareFn compare);
  // Optionally clears this tree, calls `method` for every record of
  // `another` in its order (normally inserting into this tree), then
  // optionally clears `another`.
  void CopyFrom(TGeneral_Tree& another, bool clear_self, bool clear_another, VisitFn method);

  // Calls Do_Deleting for every record in comparison order (`going` counts
  // down from Count()), then frees every record and node.
  void Clear();
  // For a hashed tree that will now only be walked: frees the hash index
  // (the walks need none of it), so that the memory it held serves the
  // walk's one sort and whatever the walk builds. Until Clear, offering or
  // looking up an item then throws std::logic_error. An ordered tree keeps
  // everything (its walks need its links).
  void FinishedCollecting() {
    if (fIndex != TreeIndex::kHashed) return;
    CheckNotWalking();
    std::vector<Slot>().swap(fSlots);
    std::vector<std::uint64_t>().swap(fBatchKeys);
    fSlotShift = 64;
    fLookupFreed = true;
  }
  // A callback that does nothing.
  static void Do_Nowt(Rec& /*rec*/) {}

  // Calls visit(node, record) for every record in comparison order, where
  // node is the record's number (0, 1, 2... in order of insertion: see
  // NodeRecord), for callers that keep more about each record apart from
  // it. The in-order callback is not used.
  template <typename Fn>
  void TraverseNodes(Fn&& visit) {
    WalkNodes(std::forward<Fn>(visit));
  }

  // ---- State ----------------------------------------------------------------
  // "No record" where a record's number is asked for.
  static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;
  std::int32_t Count() const { return static_cast<std::int32_t>(fRecords.size()); }
  // The record numbered `node`, as Add_OneNode and TraverseNodes give it.
  // REQUIRES: node < Count().
  Rec& NodeRecord(std::uint32_t node) { return fRecords[node]; }
  const Rec& NodeRecord(std::uint32_t node) const { return fRecords[node]; }
  // Bytes held by the records and the indexes, for memory reports.
  std::size_t MemoryBytes() const {
    return fRecords.MemoryBytes() + fLinks.capacity() * sizeof(Links) +
           fSlots.capacity() * sizeof(Slot) + fOrder.capacity() * sizeof(std::uint32_t) +
           fBatchKeys.capacity() * sizeof(std::uint64_t) +
           (fBuiltPtrArray.capacity() + fReorderPtrArray.capacity()) * sizeof(Rec*);
  }
  std::int32_t going() const { return fGoing; }
  bool TreeModified() const { return fTreeModified; }
  TreeIndex Index() const { return fIndex; }
  const std::vector<Rec*>& BuiltPtrArray() const { return fBuiltPtrArray; }
  std::int32_t built_len() const { return static_cast<std::int32_t>(fBuiltPtrArray.size()); }
  const std::vector<Rec*>& ReorderPtrArray() const { return fReorderPtrArray; }

 protected:
  // For subclasses that override Compare (and Hash, when hashed).
  explicit TGeneral_Tree(TreeIndex index) : fIndex(index) {}

  // ---- Offering one item at a time (hashed trees) ----------------------------
  // For a subclass that takes each item's hash while it reads the item
  // (a word's hash while its characters are in hand) and counts into the
  // record itself: it fetches the item's slot, some items later its
  // record, and then asks for the record's number. The hashes are those
  // OfferHash gives (see Add_ManyOffers).
  //
  // Starts fetching the table slot where the probe for `hash` begins.
  void PrefetchSlotOfHash(std::uint64_t hash) const {
    if (!fSlots.empty()) PrefetchSlot(KeyOf(hash));
  }
  // (After FinishedCollecting the slots are gone: the prefetches do nothing
  // and the look-ups below throw.)
  // Starts fetching the record that the probe for `hash` will most likely
  // reach (reads its slot: best some time after PrefetchSlotOfHash).
  void PrefetchRecordOfHash(std::uint64_t hash) {
    if (!fSlots.empty()) PrefetchRecord(KeyOf(hash));
  }
  // The number of the record equal to `offer` (self.SameKey(record,
  // offer)), made by self.MakeRecord(offer) and passed to Do_Added_One
  // when there is none (`inserted` then true). No found-match callback is
  // called: the caller counts into NodeRecord itself. `self` is this tree
  // (as its own class, so that SameKey and MakeRecord are called directly).
  // REQUIRES: a hashed tree (std::logic_error otherwise); hash ==
  // self.OfferHash(offer).
  template <class Self, class Offer>
  [[gnu::always_inline]] inline std::uint32_t Add_OneNode(Self& self, const Offer& offer,
                                                          std::uint64_t hash, bool& inserted) {
    std::uint32_t node = kNoNode;
    Add_OneFound(self, offer, hash, inserted, node);
    return node;
  }
  // The same, giving the record itself too (one lookup fewer for a caller
  // that counts into it at once).
  template <class Self, class Offer>
  [[gnu::always_inline]] inline Rec& Add_OneFound(Self& self, const Offer& offer,
                                                  std::uint64_t hash, bool& inserted,
                                                  std::uint32_t& node);
  // The number of the record equal to `offer`, or kNoNode.
  template <class Self, class Offer>
  std::uint32_t FindNode(const Self& self, const Offer& offer, std::uint64_t hash) const {
    if (fIndex != TreeIndex::kHashed)
      throw std::logic_error("TGeneral_Tree::FindNode: the tree is not hashed");
    CheckCanLookUp();
    return FindHashed(self, offer, KeyOf(hash), nullptr);
  }

 private:
  static constexpr std::uint32_t kNil = kNoNode;
  static constexpr std::uint32_t kMaxNodes = 0x7FFFFFFEu;
  // AVL trees of up to 2^31 nodes are far lower than this.
  static constexpr int kMaxPath = 96;

  struct Links {
    std::uint32_t left = kNil;
    std::uint32_t right = kNil;
    std::int8_t height = 1;
  };
  // A slot of the hash table: the node, and the high half of its key (the
  // key is the hash times an odd constant). Eight slots share a cache line,
  // and a probe looks at a record only when the tags agree, which for
  // different records happens about once in 2^(32 - log2 slots) probes.
  struct Slot {
    std::uint32_t node = kNil;  // kNil: empty
    std::uint32_t tag = 0;
  };
  struct PathStep {
    std::uint32_t node;
    bool right;
  };

  template <typename R>
  Rec* Insert(R&& rec);
  template <typename R>
  Rec* InsertOrdered(R&& rec);
  template <typename R>
  Rec* InsertHashed(R&& rec) {
    const std::uint64_t key = KeyOf(Hash(rec));
    return InsertHashedWith(*this, std::forward<R>(rec), key);
  }
  // The lookup is inlined where records are offered; the rarer insertion
  // is kept out of line so that the loop around the lookup stays small.
  // `self` is this tree as its class Self (the tree's own calls pass the
  // base, whose callbacks are virtual).
  template <class Self, typename R>
  [[gnu::always_inline]] inline Rec* InsertHashedWith(Self& self, R&& rec, std::uint64_t key);
  template <typename R>
  [[gnu::noinline]] Rec* AddHashed(R&& rec, std::uint64_t key, std::size_t empty_slot);
  template <typename R>
  std::uint32_t NewNode(R&& rec);
  void AttachAndRebalance(std::uint32_t node, int depth);
  std::uint32_t Rebalance(std::uint32_t node);
  std::uint32_t RotateLeft(std::uint32_t node);
  std::uint32_t RotateRight(std::uint32_t node);
  int Height(std::uint32_t node) const { return node == kNil ? 0 : fLinks[node].height; }
  void FixHeight(std::uint32_t node) {
    fLinks[node].height = static_cast<std::int8_t>(
        1 + std::max(Height(fLinks[node].left), Height(fLinks[node].right)));
  }
  // The key of a hash: multiplying by an odd constant loses nothing (equal
  // keys mean equal hashes) and spreads every bit of the hash into the high
  // bits, which choose the slot, so even a hash that is a small number
  // (a record's numeric key) fills the table evenly.
  static std::uint64_t KeyOf(std::uint64_t hash) { return hash * 0x9E3779B97F4A7C15ull; }
  static std::uint32_t TagOf(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
  // The slot where a key's probe starts: the key's high log2(slots) bits, so
  // that the tag alone gives it when the table grows.
  std::size_t HomeOf(std::uint64_t key) const {
    return static_cast<std::size_t>(key >> fSlotShift);
  }
  void GrowSlots();
  // The node of the record equal to the probe (a record, or an offer of
  // Add_ManyOffers), or kNil and, when asked, the empty slot where the
  // probe ended.
  template <class Self, class Probe>
  [[gnu::always_inline]] inline std::uint32_t FindHashed(const Self& self, const Probe& probe,
                                                         std::uint64_t key,
                                                         std::size_t* empty_slot) const;
  // Whether the two records are equal: Self's SameKey when it has one, else
  // its Compare.
  template <class Self>
  [[gnu::always_inline]] static inline bool SameRecord(const Self& self, const Rec& a,
                                                       const Rec& b) {
    if constexpr (requires {
                    { self.SameKey(a, b) } -> std::convertible_to<bool>;
                  })
      return self.SameKey(a, b);
    else
      return self.Compare(a, b) == 0;
  }
  // Whether the probe (a record or an offer) equals the record `existing`.
  template <class Self, class Probe>
  [[gnu::always_inline]] static inline bool Matches(const Self& self, const Rec& existing,
                                                    const Probe& probe) {
    if constexpr (std::is_same_v<Probe, Rec>)
      return SameRecord(self, probe, existing);
    else
      return self.SameKey(existing, probe);
  }
  // The loop of Add_Many and Add_ManyOffers in a hashed tree: each item (a
  // record, moved from when inserted, or an offer) in order.
  template <class Self, class Item>
  std::int32_t OfferAllHashed(Self& self, std::span<Item> items);
  // Inlined always: g++ 12 dropped the calls to an out-of-line version (a
  // function whose only effect is a prefetch looks to it like one without
  // effects).
  [[gnu::always_inline]] inline void PrefetchSlot(std::uint64_t key) const;
  // Starts fetching the record that a probe for the key will most likely
  // compare, and returns it (nullptr when there is none).
  [[gnu::always_inline]] inline Rec* PrefetchRecord(std::uint64_t key);
  void EnsureOrder();
  template <typename Fn>
  void Walk(Fn&& visit) {
    WalkNodes([&visit](std::uint32_t /*node*/, Rec& rec) { visit(rec); });
  }
  template <typename Fn>
  void WalkNodes(Fn&& visit);
  void CallInOrder(Rec& rec) {
    if (fDoInOrderFunct)
      fDoInOrderFunct(rec);
    else
      Do_In_Order(rec);
  }
  int ArrayCompare(const Rec& a, const Rec& b) const {
    return fArrayCompare ? fArrayCompare(a, b) : Compare(a, b);
  }
  void SortPointers(std::vector<Rec*>& array);
  void CheckNotWalking() const {
    if (fWalking) throw std::logic_error("TGeneral_Tree: insertion during a walk");
  }
  void CheckCanInsert() const {
    CheckNotWalking();
    CheckCanLookUp();
  }
  void CheckCanLookUp() const {
    if (fLookupFreed)
      throw std::logic_error("TGeneral_Tree: look-up after FinishedCollecting (Clear first)");
  }
  void Modified() {
    fTreeModified = true;
    fOrderValid = false;
    fNearestValid = false;
  }

  CompareFn fCompareFunct;
  HashFn fHashFunct;
  CompareFn fArrayCompare;
  VisitFn fDoInOrderFunct;
  TreeIndex fIndex = TreeIndex::kOrdered;

  TTreeRecordPool<Rec> fRecords;  // record of node i at index i
  std::vector<Links> fLinks;      // ordered index
  std::uint32_t fRoot = kNil;
  // Hashed index: open addressing with linear probing in a power-of-two
  // table, at most half full.
  std::vector<Slot> fSlots;
  int fSlotShift = 64;                    // 64 - log2(fSlots.size())
  std::vector<std::uint32_t> fOrder;      // hashed index: nodes in comparison order
  std::vector<std::uint64_t> fBatchKeys;  // Add_Many's keys (kept for reuse)
  bool fOrderValid = true;

  // Where the last WhereIs ended (ordered index).
  std::array<PathStep, kMaxPath> fPath{};
  int fPathDepth = 0;
  std::uint32_t fLowerBound = kNil;  // last node the probe was above
  std::uint32_t fUpperBound = kNil;  // last node the probe was below
  bool fNearestValid = false;

  std::vector<Rec*> fBuiltPtrArray;
  std::vector<Rec*> fReorderPtrArray;
  std::int32_t fGoing = 0;
  bool fTreeModified = false;
  bool fWalking = false;
  bool fLookupFreed = false;  // FinishedCollecting freed the hash index
};

// ---------------------------------------------------------------------------
// Implementation.

namespace hash_detail {
inline constexpr std::uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
inline constexpr std::uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;
// The final mix of MurmurHash3: every input bit affects every output bit.
inline std::uint64_t Finalise(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}
}  // namespace hash_detail

inline std::uint64_t HashUnits(std::u16string_view text, std::uint64_t seed) {
  using hash_detail::kMul1;
  using hash_detail::kMul2;
  const char16_t* p = text.data();
  const std::size_t n = text.size();
  std::uint64_t h = seed ^ (static_cast<std::uint64_t>(n) * kMul1);
  // Four code units at a time, then the last n % 4 units as one number (the
  // first of them in the low bits). The blocks are read in the host's byte
  // order: the hash is only mixed into a number, never stored.
  for (std::size_t blocks = n / 4; blocks > 0; --blocks, p += 4) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    h = (h ^ (v * kMul2)) * kMul1;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // The tail in one or two loads instead of a loop over its units.
    if (n >= 4) {
      std::uint64_t v;  // the last four units, the tail in the high n % 4
      std::memcpy(&v, text.data() + (n - 4), sizeof v);
      tail = (v >> (16 * (3 - n % 4))) >> 16;
    } else if (n >= 2) {
      std::uint32_t v;
      std::memcpy(&v, p, sizeof v);
      tail = v | (n == 3 ? static_cast<std::uint64_t>(p[2]) << 32 : 0u);
    } else if (n == 1) {
      tail = p[0];
    }
  } else {
    for (std::size_t i = 0; i < n % 4; ++i) tail |= static_cast<std::uint64_t>(p[i]) << (16 * i);
  }
  h = (h ^ (tail * kMul2)) * kMul1;
  return hash_detail::Finalise(h);
}

inline bool EqualUnits(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char16_t* p = a.data();
  const char16_t* q = b.data();
  if (n >= 4) {
    // Four units at a time, the last four overlapping the ones before.
    std::uint64_t x;
    std::uint64_t y;
    for (std::size_t i = 0; i + 4 < n; i += 4) {
      std::memcpy(&x, p + i, sizeof x);
      std::memcpy(&y, q + i, sizeof y);
      if (x != y) return false;
    }
    std::memcpy(&x, p + (n - 4), sizeof x);
    std::memcpy(&y, q + (n - 4), sizeof y);
    return x == y;
  }
  if (n >= 2) {
    std::uint32_t x;
    std::uint32_t y;
    std::memcpy(&x, p, sizeof x);
    std::memcpy(&y, q, sizeof y);
    return x == y && p[n - 1] == q[n - 1];
  }
  return n == 0 || p[0] == q[0];
}

template <typename Rec>
template <typename R>
Rec* TGeneral_Tree<Rec>::Insert(R&& rec) {
  CheckCanInsert();
  if (fIndex == TreeIndex::kHashed) return InsertHashed(std::forward<R>(rec));
  return InsertOrdered(std::forward<R>(rec));
}

template <typename Rec>
template <typename R>
std::uint32_t TGeneral_Tree<Rec>::NewNode(R&& rec) {
  if (fRecords.size() >= kMaxNodes) throw std::length_error("TGeneral_Tree: too many nodes");
  fRecords.emplace_back(std::forward<R>(rec));
  const auto node = static_cast<std::uint32_t>(fRecords.size() - 1);
  if (fIndex == TreeIndex::kOrdered) fLinks.emplace_back();
  Modified();
  return node;
}

template <typename Rec>
template <typename R>
Rec* TGeneral_Tree<Rec>::InsertOrdered(R&& rec) {
  int depth = 0;
  std::uint32_t cur = fRoot;
  while (cur != kNil) {
    const int c = Compare(rec, fRecords[cur]);
    if (c == 0) {
      Do_Found_Match(fRecords[cur], rec);
      return nullptr;
    }
    fPath[depth++] = PathStep{cur, c > 0};
    cur = c > 0 ? fLinks[cur].right : fLinks[cur].left;
  }
  const std::uint32_t node = NewNode(std::forward<R>(rec));
  Do_Added_One(fRecords[node]);
  AttachAndRebalance(node, depth);
  return &fRecords[node];
}

template <typename Rec>
void TGeneral_Tree<Rec>::AttachAndRebalance(std::uint32_t node, int depth) {
  if (depth == 0) {
    fRoot = node;
    return;
  }
  {
    const PathStep& parent = fPath[depth - 1];
    (parent.right ? fLinks[parent.node].right : fLinks[parent.node].left) = node;
  }
  for (int i = depth - 1; i >= 0; --i) {
    const std::uint32_t n = fPath[i].node;
    const int old_height = fLinks[n].height;
    const std::uint32_t top = Rebalance(n);
    if (top != n) {
      if (i == 0)
        fRoot = top;
      else
        (fPath[i - 1].right ? fLinks[fPath[i - 1].node].right : fLinks[fPath[i - 1].node].left) =
            top;
      break;  // one rotation restores the height the subtree had before
    }
    if (fLinks[n].height == old_height) break;
  }
}

template <typename Rec>
std::uint32_t TGeneral_Tree<Rec>::Rebalance(std::uint32_t node) {
  FixHeight(node);
  const int balance = Height(fLinks[node].right) - Height(fLinks[node].left);
  if (balance > 1) {
    const std::uint32_t r = fLinks[node].right;
    if (Height(fLinks[r].left) > Height(fLinks[r].right)) fLinks[node].right = RotateRight(r);
    return RotateLeft(node);
  }
  if (balance < -1) {
    const std::uint32_t l = fLinks[node].left;
    if (Height(fLinks[l].right) > Height(fLinks[l].left)) fLinks[node].left = RotateLeft(l);
    return RotateRight(node);
  }
  return node;
}

template <typename Rec>
std::uint32_t TGeneral_Tree<Rec>::RotateLeft(std::uint32_t node) {
  const std::uint32_t r = fLinks[node].right;
  fLinks[node].right = fLinks[r].left;
  fLinks[r].left = node;
  FixHeight(node);
  FixHeight(r);
  return r;
}

template <typename Rec>
std::uint32_t TGeneral_Tree<Rec>::RotateRight(std::uint32_t node) {
  const std::uint32_t l = fLinks[node].left;
  fLinks[node].left = fLinks[l].right;
  fLinks[l].right = node;
  FixHeight(node);
  FixHeight(l);
  return l;
}

template <typename Rec>
template <class Self, class Probe>
std::uint32_t TGeneral_Tree<Rec>::FindHashed(const Self& self, const Probe& probe,
                                             std::uint64_t key, std::size_t* empty_slot) const {
  if (fSlots.empty()) {
    if (empty_slot) *empty_slot = 0;
    return kNil;
  }
  const std::size_t mask = fSlots.size() - 1;
  const std::uint32_t tag = TagOf(key);
  for (std::size_t pos = HomeOf(key);; pos = (pos + 1) & mask) {
    const Slot slot = fSlots[pos];
    if (slot.node == kNil) {
      if (empty_slot) *empty_slot = pos;
      return kNil;
    }
    if (slot.tag == tag && Matches(self, fRecords[slot.node], probe)) return slot.node;
  }
}

template <typename Rec>
void TGeneral_Tree<Rec>::GrowSlots() {
  const std::size_t size = fSlots.empty() ? 64 : fSlots.size() * 2;
  const int shift = 64 - std::countr_zero(size);
  std::vector<Slot> slots(size);
  // The old slots in table order: each goes to twice its old home (or one
  // after), so the new table is written almost in order too. The tag holds
  // the high 32 bits of the key, all that a home in up to 2^32 slots needs.
  const std::size_t mask = size - 1;
  for (const Slot slot : fSlots) {
    if (slot.node == kNil) continue;
    std::size_t pos = static_cast<std::size_t>((std::uint64_t{slot.tag} << 32) >> shift);
    while (slots[pos].node != kNil) pos = (pos + 1) & mask;
    slots[pos] = slot;
  }
  fSlots.swap(slots);
  fSlotShift = shift;
}

template <typename Rec>
void TGeneral_Tree<Rec>::PrefetchSlot(std::uint64_t key) const {
  __builtin_prefetch(&fSlots[HomeOf(key)]);
}

template <typename Rec>
Rec* TGeneral_Tree<Rec>::PrefetchRecord(std::uint64_t key) {
  // The record in the key's home slot or the next whose tag agrees: nearly
  // always the one a probe for the key ends at when the key is in the tree
  // (the table is at most half full). The slots were fetched earlier. A
  // record that may straddle two cache lines has both fetched.
  const std::uint32_t tag = TagOf(key);
  const std::size_t home = HomeOf(key);
  const Slot first = fSlots[home];
  const Slot second = fSlots[(home + 1) & (fSlots.size() - 1)];
  const std::uint32_t node =
      first.tag == tag ? first.node : (second.tag == tag ? second.node : kNil);
  if (node == kNil) return nullptr;
  Rec* const rec = &fRecords[node];
  const auto* bytes = reinterpret_cast<const char*>(rec);
  __builtin_prefetch(bytes);
  if (!TTreeRecordPool<Rec>::kOneLine) __builtin_prefetch(bytes + sizeof(Rec) - 1);
  return rec;
}

template <typename Rec>
template <class Self, typename R>
Rec* TGeneral_Tree<Rec>::InsertHashedWith(Self& self, R&& item, std::uint64_t key) {
  std::size_t empty = 0;
  const std::uint32_t found = FindHashed(self, item, key, &empty);
  if (found != kNil) {
    self.Do_Found_Match(fRecords[found], item);
    return nullptr;
  }
  if constexpr (std::is_same_v<std::remove_cvref_t<R>, Rec>)
    return AddHashed(std::forward<R>(item), key, empty);
  else
    return AddHashed(self.MakeRecord(item), key, empty);
}

template <typename Rec>
template <typename R>
Rec* TGeneral_Tree<Rec>::AddHashed(R&& rec, std::uint64_t key, std::size_t empty_slot) {
  // Keep the load at or below one half so that probe runs stay short.
  if ((fRecords.size() + 1) * 2 > fSlots.size()) {
    GrowSlots();
    FindHashed(*this, rec, key, &empty_slot);
  }
  const std::uint32_t node = NewNode(std::forward<R>(rec));
  fSlots[empty_slot] = Slot{node, TagOf(key)};
  Do_Added_One(fRecords[node]);
  return &fRecords[node];
}

template <typename Rec>
template <class Derived>
std::int32_t TGeneral_Tree<Rec>::Add_Many(std::span<Rec> offered) {
  static_assert(std::is_base_of_v<TGeneral_Tree, Derived>,
                "Add_Many<Derived>: Derived must be a tree class");
  // Checked once per call (not per record): calling through a class this
  // tree is not would be undefined.
  Derived* const self = dynamic_cast<Derived*>(this);
  if (self == nullptr)
    throw std::logic_error("TGeneral_Tree::Add_Many: the tree is not of the class given");
  CheckCanInsert();
  std::int32_t added = 0;
  if (fIndex != TreeIndex::kHashed) {
    for (Rec& rec : offered) added += InsertOrdered(std::move(rec)) != nullptr ? 1 : 0;
    return added;
  }
  return OfferAllHashed(*self, offered);
}

template <typename Rec>
template <class Derived, class Offer>
std::int32_t TGeneral_Tree<Rec>::Add_ManyOffers(std::span<const Offer> offers) {
  static_assert(std::is_base_of_v<TGeneral_Tree, Derived>,
                "Add_ManyOffers<Derived>: Derived must be a tree class");
  Derived* const self = dynamic_cast<Derived*>(this);
  if (self == nullptr)
    throw std::logic_error("TGeneral_Tree::Add_ManyOffers: the tree is not of the class given");
  CheckCanInsert();
  if (fIndex != TreeIndex::kHashed) {
    std::int32_t added = 0;
    for (const Offer& offer : offers)
      added += InsertOrdered(self->MakeRecord(offer)) != nullptr ? 1 : 0;
    return added;
  }
  return OfferAllHashed(*self, offers);
}

template <typename Rec>
template <class Self, class Item>
std::int32_t TGeneral_Tree<Rec>::OfferAllHashed(Self& self, std::span<Item> items) {
  // Three stages: take the key of every item; then, kSlotAhead items
  // ahead, fetch the cache line of the key's slot, and kRecordAhead items
  // ahead, read the slot and fetch the record it names (the candidate);
  // then offer the item. Memory beyond the second-level cache can take
  // 300 ns to answer on a loaded machine, more than ten items' work: the
  // slot is fetched early enough to be there when it is read, and the
  // candidate early enough to be there when it is compared (96 and 32
  // items ahead measured best; 64 and 16 about 3 % slower, 48 and 12 10 %).
  //
  // A candidate equal to the item is the one record of the tree equal to it
  // (records never move and never change their key, so insertions of
  // earlier items or a growth of the table cannot make it wrong), and its
  // found-match is called at once, without a second probe. Otherwise (no
  // candidate, another record, or a record inserted since the candidate was
  // taken) the probe is made in full.
  constexpr std::size_t kSlotAhead = 96;
  constexpr std::size_t kRecordAhead = 32;
  constexpr bool kRecords = std::is_same_v<Item, Rec>;
  const std::size_t count = items.size();
  fBatchKeys.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if constexpr (kRecords)
      fBatchKeys[i] = KeyOf(self.Hash(items[i]));
    else
      fBatchKeys[i] = KeyOf(self.OfferHash(items[i]));
  }
  if (count == 0) return 0;
  if (fSlots.empty()) GrowSlots();
  for (std::size_t i = 0; i < std::min(count, kSlotAhead); ++i) PrefetchSlot(fBatchKeys[i]);
  std::array<Rec*, kRecordAhead> candidates{};
  for (std::size_t i = 0; i < std::min(count, kRecordAhead); ++i)
    candidates[i] = PrefetchRecord(fBatchKeys[i]);
  std::int32_t added = 0;
  // Offers item i; kInside: the item kSlotAhead ahead exists, so nothing is
  // checked. (The GNU attribute form: clang ignores [[gnu::always_inline]]
  // in this place, and says so.)
  const auto offer = [&]<bool kInside>(std::size_t i) __attribute__((always_inline)) {
    Rec* const candidate = candidates[i % kRecordAhead];
    candidates[i % kRecordAhead] = nullptr;
    if (kInside || i + kSlotAhead < count) PrefetchSlot(fBatchKeys[i + kSlotAhead]);
    if (kInside || i + kRecordAhead < count)
      candidates[i % kRecordAhead] = PrefetchRecord(fBatchKeys[i + kRecordAhead]);
    if (candidate != nullptr && Matches(self, *candidate, items[i])) {
      self.Do_Found_Match(*candidate, items[i]);
      return;
    }
    Rec* inserted;
    if constexpr (kRecords)
      inserted = InsertHashedWith(self, std::move(items[i]), fBatchKeys[i]);
    else
      inserted = InsertHashedWith(self, items[i], fBatchKeys[i]);
    added += inserted != nullptr ? 1 : 0;
  };
  std::size_t i = 0;
  for (; i + kSlotAhead < count; ++i) offer.template operator()<true>(i);
  for (; i < count; ++i) offer.template operator()<false>(i);
  return added;
}

template <typename Rec>
Rec* TGeneral_Tree<Rec>::WhereIs(const Rec& probe) {
  if (fIndex == TreeIndex::kHashed) {
    CheckCanLookUp();
    const std::uint32_t found = FindHashed(*this, probe, KeyOf(Hash(probe)), nullptr);
    return found == kNil ? nullptr : &fRecords[found];
  }
  fPathDepth = 0;
  fLowerBound = kNil;
  fUpperBound = kNil;
  std::uint32_t cur = fRoot;
  while (cur != kNil) {
    const int c = Compare(probe, fRecords[cur]);
    if (c == 0) {
      fNearestValid = false;
      return &fRecords[cur];
    }
    fPath[fPathDepth++] = PathStep{cur, c > 0};
    if (c > 0) {
      fLowerBound = cur;
      cur = fLinks[cur].right;
    } else {
      fUpperBound = cur;
      cur = fLinks[cur].left;
    }
  }
  fNearestValid = true;
  return nullptr;
}

template <typename Rec>
bool TGeneral_Tree<Rec>::Add_One_To_Nearest(Rec&& rec) {
  CheckCanInsert();
  if (fIndex == TreeIndex::kHashed || !fNearestValid) return Add_One(std::move(rec));
  // The record belongs at the end of the remembered path only when it lies
  // strictly between the two nodes that bound that position.
  if ((fLowerBound != kNil && Compare(rec, fRecords[fLowerBound]) <= 0) ||
      (fUpperBound != kNil && Compare(rec, fRecords[fUpperBound]) >= 0))
    return Add_One(std::move(rec));
  const int depth = fPathDepth;
  const std::uint32_t node = NewNode(std::move(rec));
  Do_Added_One(fRecords[node]);
  AttachAndRebalance(node, depth);
  return true;
}

template <typename Rec>
Rec* TGeneral_Tree<Rec>::WhereIsApproxMatch(const Rec& probe) {
  if (fIndex == TreeIndex::kOrdered) {
    std::uint32_t cur = fRoot;
    while (cur != kNil) {
      const int c = ApproxCompare(probe, fRecords[cur]);
      if (c == 0) return &fRecords[cur];
      cur = c > 0 ? fLinks[cur].right : fLinks[cur].left;
    }
    return nullptr;
  }
  EnsureOrder();
  std::size_t low = 0;
  std::size_t high = fOrder.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const int c = ApproxCompare(probe, fRecords[fOrder[mid]]);
    if (c == 0) return &fRecords[fOrder[mid]];
    if (c > 0)
      low = mid + 1;
    else
      high = mid;
  }
  return nullptr;
}

template <typename Rec>
void TGeneral_Tree<Rec>::EnsureOrder() {
  if (fIndex != TreeIndex::kHashed || fOrderValid) return;
  const auto n = static_cast<std::uint32_t>(fRecords.size());
  fOrder.resize(n);
  std::uint64_t prefix = 0;
  if (n > 0 && OrderPrefix(fRecords[0], prefix)) {
    // By prefix first: a radix sort, one stable pass for each byte in which
    // the prefixes differ (texts of one script share the high byte of every
    // code unit, so half the passes are usually skipped). Then each run of
    // equal prefixes by Compare. The records are distinct under Compare, so
    // this is the one order that sorting by (prefix, Compare) gives.
    struct Keyed {
      std::uint64_t prefix;
      std::uint32_t node;
    };
    std::vector<Keyed> keyed(n);
    std::vector<std::array<std::uint32_t, 256>> counts(8);
    for (std::uint32_t i = 0; i < n; ++i) {
      OrderPrefix(fRecords[i], keyed[i].prefix);
      keyed[i].node = i;
      for (std::size_t b = 0; b < 8; ++b) ++counts[b][(keyed[i].prefix >> (8 * b)) & 0xFF];
    }
    std::vector<Keyed> spare(n);
    for (std::size_t b = 0; b < 8; ++b) {
      std::array<std::uint32_t, 256>& start = counts[b];
      if (start[(keyed[0].prefix >> (8 * b)) & 0xFF] == n) continue;  // one value: nothing to do
      std::uint32_t sum = 0;
      for (std::uint32_t& c : start) sum += std::exchange(c, sum);
      for (const Keyed& k : keyed) spare[start[(k.prefix >> (8 * b)) & 0xFF]++] = k;
      keyed.swap(spare);
    }
    for (std::uint32_t first = 0; first < n;) {
      std::uint32_t limit = first + 1;
      while (limit < n && keyed[limit].prefix == keyed[first].prefix) ++limit;
      if (limit - first > 1)
        std::sort(keyed.begin() + first, keyed.begin() + limit,
                  [this](const Keyed& a, const Keyed& b) {
                    return Compare(fRecords[a.node], fRecords[b.node]) < 0;
                  });
      first = limit;
    }
    for (std::uint32_t i = 0; i < n; ++i) fOrder[i] = keyed[i].node;
  } else {
    for (std::uint32_t i = 0; i < n; ++i) fOrder[i] = i;
    std::sort(fOrder.begin(), fOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
      return Compare(fRecords[a], fRecords[b]) < 0;
    });
  }
  fOrderValid = true;
}

template <typename Rec>
template <class Self, class Offer>
Rec& TGeneral_Tree<Rec>::Add_OneFound(Self& self, const Offer& offer, std::uint64_t hash,
                                      bool& inserted, std::uint32_t& node) {
  if (fIndex != TreeIndex::kHashed)
    throw std::logic_error("TGeneral_Tree::Add_OneNode: the tree is not hashed");
  CheckCanInsert();
  const std::uint64_t key = KeyOf(hash);
  std::size_t empty = 0;
  node = FindHashed(self, offer, key, &empty);
  inserted = node == kNil;
  if (!inserted) return fRecords[node];
  Rec* const added = AddHashed(self.MakeRecord(offer), key, empty);
  node = static_cast<std::uint32_t>(fRecords.size() - 1);
  return *added;
}

template <typename Rec>
template <typename Fn>
void TGeneral_Tree<Rec>::WalkNodes(Fn&& visit) {
  CheckNotWalking();
  fTreeModified = false;
  fGoing = 0;
  if (fRecords.empty()) return;
  EnsureOrder();
  struct WalkingGuard {
    bool& flag;
    explicit WalkingGuard(bool& f) : flag(f) { flag = true; }
    ~WalkingGuard() { flag = false; }
  } guard(fWalking);
  std::int32_t visited = 0;
  if (fIndex == TreeIndex::kHashed) {
    // The records lie in the order they were added, not in this one: fetch
    // each a few visits ahead. (The walk cannot change the tree.)
    constexpr std::size_t kAhead = 8;
    const std::size_t n = fOrder.size();
    for (std::size_t k = 0; k < n; ++k) {
      if (k + kAhead < n) __builtin_prefetch(&fRecords[fOrder[k + kAhead]]);
      if ((visited & 1023) == 0) ProcessMessages();
      fGoing = ++visited;
      visit(fOrder[k], fRecords[fOrder[k]]);
    }
    return;
  }
  // In-order walk with an explicit stack that grows as needed; an AVL tree
  // is never deeper than about 1.44 log2(n), so it stays small.
  std::vector<std::uint32_t> stack;
  stack.reserve(64);
  std::uint32_t cur = fRoot;
  while (cur != kNil || !stack.empty()) {
    while (cur != kNil) {
      stack.push_back(cur);
      cur = fLinks[cur].left;
    }
    cur = stack.back();
    stack.pop_back();
    if ((visited & 1023) == 0) ProcessMessages();
    fGoing = ++visited;
    visit(cur, fRecords[cur]);
    cur = fLinks[cur].right;
  }
}

template <typename Rec>
void TGeneral_Tree<Rec>::TraverseArray(const std::vector<Rec*>& array, VisitFn in_order) {
  if (in_order) fDoInOrderFunct = std::move(in_order);
  fGoing = 0;
  for (Rec* rec : array) {
    ++fGoing;
    if (rec != nullptr) CallInOrder(*rec);
  }
}

template <typename Rec>
std::int32_t TGeneral_Tree<Rec>::BuildPtrArray(VisitFn after, FilterFn filter) {
  fBuiltPtrArray.clear();
  fBuiltPtrArray.reserve(fRecords.size());
  Walk([&](Rec& rec) {
    if (filter && filter(rec, fGoing)) return;
    if (IsASeed(rec)) return;
    fBuiltPtrArray.push_back(&rec);
  });
  fBuiltPtrArray.shrink_to_fit();
  if (after) {
    fDoInOrderFunct = std::move(after);
    const std::vector<Rec*> array = fBuiltPtrArray;  // the callback may rebuild it
    TraverseArray(array);
  }
  return built_len();
}

template <typename Rec>
void TGeneral_Tree<Rec>::SortPointers(std::vector<Rec*>& array) {
  if (array.size() < 2) return;
  // Quicksort with the middle element as pivot (Hoare's scheme): i advances
  // while a[i] < pivot, j retreats while pivot < a[j], swap when i <= j.
  // Records the comparison finds equal (a tied frequency) keep the order
  // this scheme gives, the same on every run. The smaller part is sorted
  // first (recursively) and the larger one by looping, which bounds the
  // depth without changing the result.
  std::function<void(std::ptrdiff_t, std::ptrdiff_t)> sort_range = [&](std::ptrdiff_t low,
                                                                       std::ptrdiff_t high) {
    while (low < high) {
      std::ptrdiff_t i = low;
      std::ptrdiff_t j = high;
      Rec* const pivot = array[static_cast<std::size_t>(low + (high - low) / 2)];
      do {
        while (ArrayCompare(*array[static_cast<std::size_t>(i)], *pivot) < 0) ++i;
        while (ArrayCompare(*pivot, *array[static_cast<std::size_t>(j)]) < 0) --j;
        if (i <= j) {
          std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (j - low < high - i) {
        if (low < j) sort_range(low, j);
        low = i;
      } else {
        if (i < high) sort_range(i, high);
        high = j;
      }
    }
  };
  sort_range(0, static_cast<std::ptrdiff_t>(array.size()) - 1);
}

template <typename Rec>
void TGeneral_Tree<Rec>::TraverseReordering(VisitFn in_order, CompareFn compare) {
  fReorderPtrArray.clear();
  fReorderPtrArray.reserve(fRecords.size());
  Walk([&](Rec& rec) { fReorderPtrArray.push_back(&rec); });
  if (compare) fArrayCompare = std::move(compare);
  SortPointers(fReorderPtrArray);
  if (in_order) fDoInOrderFunct = std::move(in_order);
  const std::vector<Rec*> array = fReorderPtrArray;
  TraverseArray(array);
}

template <typename Rec>
void TGeneral_Tree<Rec>::CopyFrom(TGeneral_Tree& another, bool clear_self, bool clear_another,
                                  VisitFn method) {
  if (&another == this) return;  // walking a tree while inserting into it is not allowed
  if (clear_self) Clear();
  if (method) another.Walk([&](Rec& rec) { method(rec); });
  if (clear_another) another.Clear();
}

template <typename Rec>
void TGeneral_Tree<Rec>::Clear() {
  CheckNotWalking();
  if (!fRecords.empty()) {
    const std::int32_t total = Count();
    Walk([&](Rec& rec) {
      fGoing = total - fGoing + 1;  // counts down while deleting
      Do_Deleting(rec);
    });
    fGoing = 0;
  }
  fRecords.clear();
  std::vector<Links>().swap(fLinks);
  std::vector<Slot>().swap(fSlots);
  fSlotShift = 64;
  std::vector<std::uint32_t>().swap(fOrder);
  fRoot = kNil;
  fBuiltPtrArray.clear();
  fReorderPtrArray.clear();
  fLookupFreed = false;
  Modified();
}

}  // namespace tx

#endif  // TX_LISTS_GENERAL_TREE_H_
