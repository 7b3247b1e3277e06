#ifndef TX_WORDLIST_WORD_TYPE_TABLE_H_
#define TX_WORDLIST_WORD_TYPE_TABLE_H_

// TWordTypeTable: the word types of a word-list job with their counts,
// found by hash. Each type is a key (word and tag, UTF-16) with a number
// (0, 1, 2... in order of first arrival) and one record of one cache line
// holding the key's first twelve units, its counts and its pending
// dispersion run (below). A lookup is one probe sequence in an
// open-addressed table of (hash, number) pairs and one record: a key of
// twelve units or fewer (nearly every word) is compared inside the record,
// so a token touches two cache lines, and the caller can fetch both early
// (PrefetchSlot, then PrefetchRecord).
//
// Counts per dispersion division are kept apart from the records, and a
// token does not touch them: a record counts the tokens of its latest run
// in one division, and the run is added to the division's count when the
// type is next met in another division (or read out: DivisionCountsInto).
//
// Keys also live in one growing arena, for the walk. OrderedTypes sorts the
// types once into ordinal order (word, then tag, by UTF-16 code unit), the
// order in which a word list is built.

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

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
// fewer (nearly every word) is compared within it.
struct alignas(64) TWordTypeRecord {
  TKeyBlock lead;             // the key's units 0 to 7, zero-padded
  std::uint64_t lead2 = 0;    // and its units 8 to 11
  std::uint64_t lengths = 0;  // word length, and tag length << 32
  std::int32_t f = 0;
  std::int32_t n_files = 0;
  std::int32_t file_number = 0;  // the last text it was seen in
  // The pending dispersion run: `run_count` tokens in division
  // `run_division` not yet in the division counts.
  std::int32_t run_count = 0;
  std::int64_t run_w = 0;    // running word of its last occurrence
  std::uint32_t offset = 0;  // of the key in the arena
  std::uint8_t run_division = kNoDivision;

  std::uint32_t WordLength() const { return static_cast<std::uint32_t>(lengths); }
  std::uint32_t TagLength() const { return static_cast<std::uint32_t>(lengths >> 32); }
};
static_assert(sizeof(TWordTypeRecord) == 64);

class TWordTypeTable {
 public:
  // Each type keeps `divisions` division counts.
  explicit TWordTypeTable(std::size_t divisions = 0);

  std::int32_t Count() const { return fCount; }
  std::size_t Divisions() const { return fDivisions; }

  // Starts fetching the table slot of a hash into the cache.
  void PrefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&fSlots[hash & fMask]); }
  // Starts fetching the record that the hash's first slot points at, if
  // any (reads the slot: best after PrefetchSlot).
  void PrefetchRecord(std::uint64_t hash) const {
    const std::uint32_t type1 = fSlots[hash & fMask].type1;
    if (type1 != 0) __builtin_prefetch(&fRecords[type1 - 1]);
  }

  // The number of the type of the word of `key` (WordKeyOf), without a
  // tag; a new type's counts start at zero. `word` holds `length` units.
  std::int32_t FindOrAddWord(const TWordKey& key, const char16_t* word, std::uint32_t length) {
    const std::uint64_t hash = key.hash;
    const TKeyBlock lead = key.lead;
    const std::uint64_t lead2 = key.lead2;
    const auto hash32 = static_cast<std::uint32_t>(hash >> 32);
    for (std::uint64_t i = hash & fMask;; i = (i + 1) & fMask) {
      const Slot slot = fSlots[i];
      if (slot.type1 == 0)
        return AddNew(i, hash, std::u16string_view(word, length), {}, lead, lead2);
      if (slot.hash == hash32) {
        const TWordTypeRecord& r = fRecords[slot.type1 - 1];
        if (r.lead.a == lead.a && r.lead.b == lead.b && r.lead2 == lead2 && r.lengths == length &&
            (length <= kRecordUnits || SameUnits(fArena.data() + r.offset + kRecordUnits,
                                                 word + kRecordUnits, length - kRecordUnits)))
          return static_cast<std::int32_t>(slot.type1 - 1);
      }
    }
  }
  // The same for any type (word, tag); `inserted` tells whether it is new.
  std::int32_t FindOrAdd(std::u16string_view word, std::u16string_view tag, bool& inserted);
  // The number of the type, or -1.
  std::int32_t Find(std::u16string_view word, std::u16string_view tag) const;

  TWordTypeRecord& Record(std::int32_t type) { return fRecords[static_cast<std::size_t>(type)]; }
  const TWordTypeRecord& Record(std::int32_t type) const {
    return fRecords[static_cast<std::size_t>(type)];
  }
  // Counts one token of the type in `division` (kNoDivision: none).
  void CountInDivision(TWordTypeRecord& r, std::int32_t type, std::uint8_t division) {
    if (division == kNoDivision) return;
    if (r.run_division == division) {
      ++r.run_count;
      return;
    }
    if (r.run_division != kNoDivision)
      fDivisionCounts[static_cast<std::size_t>(type) * fDivisions + r.run_division] += r.run_count;
    r.run_division = division;
    r.run_count = 1;
  }
  // The type's counts per division (the pending run included) into `out`
  // (Divisions() of them).
  void DivisionCountsInto(std::int32_t type, std::span<std::int32_t> out) const;
  std::u16string_view Word(std::int32_t type) const;
  std::u16string_view Tag(std::int32_t type) const;
  // Type numbers in ordinal order of (word, tag).
  std::vector<std::int32_t> OrderedTypes() const;
  void Clear();
  // Bytes held (arena, records, division counts and table), for memory
  // reports.
  std::size_t MemoryBytes() const;

 private:
  // Units of a key held in its record.
  static constexpr std::size_t kRecordUnits = 12;
  struct Slot {
    std::uint32_t hash;   // upper bits of the key's hash
    std::uint32_t type1;  // type number + 1; 0 marks an empty slot
  };

  // Whether n units at a and b are the same (four at a time: inline, where
  // memcmp would be a call for the few units past a long word's lead).
  static bool SameUnits(const char16_t* a, const char16_t* b, std::size_t n) {
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
      std::uint64_t x;
      std::uint64_t y;
      std::memcpy(&x, a + k, sizeof x);
      std::memcpy(&y, b + k, sizeof y);
      if (x != y) return false;
    }
    for (; k < n; ++k)
      if (a[k] != b[k]) return false;
    return true;
  }
  bool SameKey(const TWordTypeRecord& r, std::u16string_view word, std::u16string_view tag,
               const TWordKey& key) const;
  std::int32_t AddNew(std::size_t slot, std::uint64_t hash, std::u16string_view word,
                      std::u16string_view tag, TKeyBlock lead, std::uint64_t lead2);
  void Grow();

  std::size_t fDivisions;
  std::vector<TWordTypeRecord> fRecords;      // fCount records
  std::vector<std::int32_t> fDivisionCounts;  // fDivisions per type
  std::int32_t fCount = 0;
  std::vector<char16_t> fArena;
  std::vector<Slot> fSlots;
  std::uint64_t fMask = 0;
};

}  // namespace tx

#endif  // TX_WORDLIST_WORD_TYPE_TABLE_H_
