#ifndef TX_WORDLIST_WORD_TYPE_TABLE_H_
#define TX_WORDLIST_WORD_TYPE_TABLE_H_

// TWordTypeTable: the word types of a word-list job with their counts,
// collected in a hashed TGeneral_Tree (the collector every tool uses). Each
// type is a key (word and tag, UTF-16), numbered 0, 1, 2... in order of
// first arrival (the tree's node numbers), with one record of one cache
// line holding the key's first twelve units, its counts and its pending
// dispersion run (below). A lookup is one probe sequence in the tree's
// table and one record: a key of twelve units or fewer (nearly every
// word) lives and is compared inside the record, so a token touches two
// cache lines, and the caller can fetch both early (PrefetchSlot, then
// PrefetchRecord). Longer keys keep their whole text in an arena too.
//
// Counts per dispersion division are kept apart from the records, and a
// token does not touch them: a record counts the tokens of its latest run
// in one division, and the run is added to the division's count when the
// type is next met in another division (or read out: DivisionCountsInto).
// A type's division counts are made only when it is met in a second
// division: a type met in one division only (most types of a large
// vocabulary, met once) needs none.
//
// The tree walks the types in ordinal order (word, then tag, by UTF-16
// code unit), the order in which a word list is built.

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "lists/general_tree.h"

namespace tx {

// "No division": a token outside every dispersion division.
inline constexpr std::uint8_t kNoDivision = 255;

// Eight UTF-16 units of a key as two 64-bit words (unit 0 in the low bits
// of `a` on a little-endian machine), zero-padded after the key's end.
struct TKeyBlock {
  std::uint64_t a = 0;
  std::uint64_t b = 0;
};

// Keeps the first `units` (0 to 8) units of a block of eight.
inline TKeyBlock MaskedKeyBlock(TKeyBlock block, std::size_t units) {
  static constexpr std::uint64_t kKeepA[9] = {0,     0xFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFF, ~0ull,
                                              ~0ull, ~0ull,  ~0ull,      ~0ull};
  static constexpr std::uint64_t kKeepB[9] = {0,    0, 0, 0, 0, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFFFFFF,
                                              ~0ull};
  block.a &= kKeepA[units];
  block.b &= kKeepB[units];
  return block;
}

// The block of units [0, min(length, 8)) at `p`. `readable` units can be
// read at p (at least min(length, 8)): with eight of them the block is two
// loads and a mask, else the units are copied.
inline TKeyBlock LoadKeyBlock(const char16_t* p, std::size_t length, std::size_t readable) {
  const std::size_t units = length < 8 ? length : 8;
  TKeyBlock block;
  if (readable >= 8) {
    std::memcpy(&block.a, p, 8);
    std::memcpy(&block.b, p + 4, 8);
    return MaskedKeyBlock(block, units);
  }
  char16_t copy[8] = {};
  std::memcpy(copy, p, units * sizeof(char16_t));
  std::memcpy(&block, copy, sizeof block);
  return block;
}

// The hash of a key of `word_length` + `tag_length` units (the word, then
// its tag), taken eight units at a time: each zero-padded block is mixed
// in by one 64 x 64 -> 128-bit multiply whose halves are folded together.
// The lengths go into the seed, so a key's split between word and tag
// counts.
namespace key_hash {
inline constexpr std::uint64_t kSeed = 0x5851F42D4C957F2Dull;
inline constexpr std::uint64_t kA = 0x9E3779B97F4A7C15ull;
inline constexpr std::uint64_t kB = 0xD6E8FEB86659FD93ull;
inline std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  __extension__ typedef unsigned __int128 Wide;
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}
inline std::uint64_t Seed(std::size_t word_length, std::size_t tag_length) {
  return kSeed ^ (static_cast<std::uint64_t>(word_length) * kA) ^
         (static_cast<std::uint64_t>(tag_length) << 40);
}
inline std::uint64_t Step(std::uint64_t h, TKeyBlock block) {
  return Mix(block.a ^ h ^ kA, block.b ^ kB);
}
}  // namespace key_hash

// A key as the type table looks it up: the units a record holds (its
// first twelve, zero-padded) and its hash.
struct TWordKey {
  TKeyBlock lead;           // units 0 to 7
  std::uint64_t lead2 = 0;  // units 8 to 11
  std::uint64_t hash = 0;
};

// The key of the word (without a tag) of `length` units at `word`, of
// which `readable` (at least `length`) can be read.
inline TWordKey WordKeyOf(const char16_t* word, std::size_t length, std::size_t readable) {
  TWordKey key;
  key.lead = LoadKeyBlock(word, length, readable);
  std::uint64_t h = key_hash::Step(key_hash::Seed(length, 0), key.lead);
  if (length > 8) {
    const TKeyBlock second = LoadKeyBlock(word + 8, length - 8, readable - 8);
    key.lead2 = second.a;
    h = key_hash::Step(h, second);
    for (std::size_t k = 16; k < length; k += 8)
      h = key_hash::Step(h, LoadKeyBlock(word + k, length - k, readable - k));
  }
  key.hash = h;
  return key;
}

// The key of any type (word, tag) as the table looks it up: the first
// twelve units of the word and then the tag, and its hash (for a word
// without a tag, as WordKeyOf gives it).
TWordKey TypeKeyOf(std::u16string_view word, std::u16string_view tag);
inline std::uint64_t WordTypeHash(std::u16string_view word, std::u16string_view tag) {
  return TypeKeyOf(word, tag).hash;
}

// The record of one word type: one cache line. A key of twelve units or
// fewer (nearly every word) is held and compared within it.
struct alignas(64) TWordTypeRecord {
  char16_t units[12] = {};    // the key's units 0 to 11 (word, then tag), zero-padded
  std::uint64_t lengths = 0;  // word length, and tag length << 32
  std::int32_t f = 0;
  std::int32_t n_files = 0;
  std::int32_t file_number = 0;  // the last text it was seen in
  // The pending dispersion run: `run_count` tokens in division
  // `run_division` not yet in the division counts.
  std::int32_t run_count = 0;
  std::int64_t run_w = 0;  // running word of its last occurrence
  // A key of twelve units or fewer: the number of the type's division
  // counts (kNoCounts until it has any). A longer key: the key's place in
  // the arena, where the number of its counts comes just before the key.
  std::uint32_t offset_or_counts = 0;
  std::uint8_t run_division = kNoDivision;

  std::uint32_t WordLength() const { return static_cast<std::uint32_t>(lengths); }
  std::uint32_t TagLength() const { return static_cast<std::uint32_t>(lengths >> 32); }
  std::uint64_t KeyLength() const { return WordLength() + std::uint64_t{TagLength()}; }
  // The units as key blocks (as TWordKey holds them).
  TKeyBlock Lead() const {
    TKeyBlock block;
    std::memcpy(&block, units, sizeof block);
    return block;
  }
  std::uint64_t Lead2() const {
    std::uint64_t v;
    std::memcpy(&v, units + 8, sizeof v);
    return v;
  }
};
static_assert(sizeof(TWordTypeRecord) == 64);

class TWordTypeTable final : public TGeneral_Tree<TWordTypeRecord> {
 public:
  using Rec = TWordTypeRecord;
  // Each type keeps `divisions` division counts.
  explicit TWordTypeTable(std::size_t divisions = 0);
  ~TWordTypeTable() override = default;

  std::size_t Divisions() const { return fDivisions; }

  // Starts fetching the tree's slot for a key's hash into the cache.
  void PrefetchSlot(std::uint64_t hash) const { PrefetchSlotOfHash(hash); }
  // Starts fetching the record that the hash's slot points at, if any
  // (reads the slot: best after PrefetchSlot).
  void PrefetchRecord(std::uint64_t hash) { PrefetchRecordOfHash(hash); }

  // The number of the type of the word of `key` (WordKeyOf), without a
  // tag; a new type's counts start at zero. `word` holds `length` units.
  // Returns the type's record.
  Rec& FindOrAddWord(const TWordKey& key, const char16_t* word, std::uint32_t length) {
    std::uint32_t node = 0;
    return FindOrAddWord(key, word, length, node);
  }
  // The same, giving the type's number in `node`.
  Rec& FindOrAddWord(const TWordKey& key, const char16_t* word, std::uint32_t length,
                     std::uint32_t& node) {
    bool inserted = false;
    return Add_OneFound(*this, TPlainWordOffer{&key, word, length}, key.hash, inserted, node);
  }
  // The same for any type (word, tag); `inserted` tells whether it is new.
  std::int32_t FindOrAdd(std::u16string_view word, std::u16string_view tag, bool& inserted);
  // The number of the type, or -1.
  std::int32_t Find(std::u16string_view word, std::u16string_view tag) const;

  Rec& Record(std::int32_t type) { return NodeRecord(static_cast<std::uint32_t>(type)); }
  const Rec& Record(std::int32_t type) const {
    return NodeRecord(static_cast<std::uint32_t>(type));
  }
  // Counts one token of the type in `division` (kNoDivision: none).
  void CountInDivision(Rec& r, std::uint8_t division) {
    if (division == kNoDivision) return;
    if (r.run_division == division) {
      ++r.run_count;
      return;
    }
    if (r.run_division != kNoDivision) FlushRun(r);
    r.run_division = division;
    r.run_count = 1;
  }
  // The type's counts per division (the pending run included) into `out`
  // (Divisions() of them).
  void DivisionCountsInto(const Rec& r, std::span<std::int32_t> out) const;
  std::u16string_view Word(const Rec& r) const { return Key(r).substr(0, r.WordLength()); }
  std::u16string_view Tag(const Rec& r) const { return Key(r).substr(r.WordLength()); }
  std::u16string_view Word(std::int32_t type) const { return Word(Record(type)); }
  std::u16string_view Tag(std::int32_t type) const { return Tag(Record(type)); }
  // Calls visit(type, record) for every type in ordinal order of (word,
  // tag).
  template <typename Fn>
  void TraverseTypes(Fn&& visit) {
    TraverseNodes([&visit](std::uint32_t node, Rec& r) {
      visit(static_cast<std::int32_t>(node), static_cast<const Rec&>(r));
    });
  }
  void Clear();
  // Bytes held (records, tree index, arena, division counts), for memory
  // reports.
  std::size_t MemoryBytes() const;

  // ---- The tree's callbacks (called by the tree) ----------------------------
  // Ordinal order of (word, tag).
  int Compare(const Rec& a, const Rec& b) const override;
  std::uint64_t Hash(const Rec& r) const override { return WordTypeHash(Word(r), Tag(r)); }
  bool OrderPrefix(const Rec& r, std::uint64_t& prefix) const override {
    prefix = OrdinalPrefix(Word(r));
    return true;
  }
  bool SameKey(const Rec& a, const Rec& b) const {
    return a.lengths == b.lengths && Key(a) == Key(b);
  }

  // A key offered for lookup: its TWordKey, the word and the tag.
  struct TWordOffer {
    const TWordKey* key;
    const char16_t* word;
    std::uint32_t word_length;
    const char16_t* tag;
    std::uint32_t tag_length;
  };
  // A word without a tag (the word list's plain tokens).
  struct TPlainWordOffer {
    const TWordKey* key;
    const char16_t* word;
    std::uint32_t length;
  };
  std::uint64_t OfferHash(const TWordOffer& o) const { return o.key->hash; }
  std::uint64_t OfferHash(const TPlainWordOffer& o) const { return o.key->hash; }
  [[gnu::always_inline]] bool SameKey(const Rec& r, const TPlainWordOffer& o) const {
    const TKeyBlock lead = r.Lead();
    if (lead.a != o.key->lead.a || lead.b != o.key->lead.b || r.Lead2() != o.key->lead2 ||
        r.lengths != o.length)
      return false;
    return o.length <= kRecordUnits ||
           SameLongKey(r, TWordOffer{o.key, o.word, o.length, o.word, 0});
  }
  Rec MakeRecord(const TPlainWordOffer& o) {
    return MakeRecord(TWordOffer{o.key, o.word, o.length, o.word, 0});
  }
  [[gnu::always_inline]] bool SameKey(const Rec& r, const TWordOffer& o) const {
    const TKeyBlock lead = r.Lead();
    if (lead.a != o.key->lead.a || lead.b != o.key->lead.b || r.Lead2() != o.key->lead2 ||
        r.lengths != (o.word_length | (std::uint64_t{o.tag_length} << 32)))
      return false;
    const std::uint64_t length = std::uint64_t{o.word_length} + o.tag_length;
    return length <= kRecordUnits || SameLongKey(r, o);
  }
  Rec MakeRecord(const TWordOffer& o);

 private:
  // Units of a key held in its record.
  static constexpr std::size_t kRecordUnits = 12;
  // Types per chunk of division counts.
  static constexpr std::size_t kCountsChunkShift = 12;
  static constexpr std::uint32_t kNoCounts = 0xFFFFFFFFu;

  // The whole key (word, then tag): in the record or in the arena.
  std::u16string_view Key(const Rec& r) const {
    const std::uint64_t length = r.KeyLength();
    if (length <= kRecordUnits) return {r.units, static_cast<std::size_t>(length)};
    return {fArena.data() + r.offset_or_counts, static_cast<std::size_t>(length)};
  }
  bool SameLongKey(const Rec& r, const TWordOffer& o) const;
  // The number of the type's division counts (kNoCounts: none yet).
  std::uint32_t CountsNumber(const Rec& r) const;
  void SetCountsNumber(Rec& r, std::uint32_t number);
  // Adds the record's pending run to its division counts.
  void FlushRun(Rec& r);
  std::int32_t* Counts(std::uint32_t index) const {
    return fCountChunks[index >> kCountsChunkShift].get() +
           (index & ((std::size_t{1} << kCountsChunkShift) - 1)) * fDivisions;
  }

  std::size_t fDivisions;
  std::vector<char16_t> fArena;  // keys of more than twelve units
  // Division counts of types met in two divisions or more: fDivisions per
  // such type, in chunks that never move.
  std::vector<std::unique_ptr<std::int32_t[]>> fCountChunks;
  std::uint32_t fCountsUsed = 0;
};

}  // namespace tx

#endif  // TX_WORDLIST_WORD_TYPE_TABLE_H_
