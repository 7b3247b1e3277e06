#ifndef TX_WORDLIST_WORD_TYPE_TABLE_H_
#define TX_WORDLIST_WORD_TYPE_TABLE_H_

// TWordTypeTable: the word types of a word-list job with their counts,
// found by hash. Each type is a key (word and tag, UTF-16) with a number
// (0, 1, 2... in order of first arrival) and one record holding its counts,
// its counts per dispersion division and the first eight units of its key.
// A lookup is one probe sequence in an open-addressed table of (hash,
// number) pairs and one record: a short key (eight units or fewer, most
// words) is compared inside the record, so a token touches two cache lines
// at most, and the caller can fetch the first early (Prefetch).
//
// Keys also live in one growing arena, for the walk. OrderedTypes sorts the
// types once into ordinal order (word, then tag, by UTF-16 code unit), the
// order in which a word list is built.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

namespace tx {

// The hash of a word type, built one UTF-16 unit at a time so that the
// tokeniser can compute it while it scans a word:
//   h = kWordHashSeed; for each unit c: h = HashStep(h, c); HashFinish(h)
// A tag follows its word after the unit 0xFFFF.
inline constexpr std::uint64_t kWordHashSeed = 0x5851F42D4C957F2Dull;
inline constexpr std::uint64_t HashStep(std::uint64_t h, char16_t c) {
  return (h ^ c) * 0x9E3779B97F4A7C15ull;
}
inline constexpr std::uint64_t HashFinish(std::uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 29;
  return h;
}
inline std::uint64_t WordHashSteps(std::u16string_view text, std::uint64_t h) {
  for (char16_t c : text) h = HashStep(h, c);
  return h;
}
// The finished hash of (word, tag).
inline std::uint64_t WordTypeHash(std::u16string_view word, std::u16string_view tag) {
  std::uint64_t h = WordHashSteps(word, kWordHashSeed);
  if (!tag.empty()) h = WordHashSteps(tag, HashStep(h, 0xFFFF));
  return HashFinish(h);
}

// The counts of one word type.
struct TWordTypeCounts {
  std::int32_t f = 0;
  std::int32_t n_files = 0;
  std::int32_t file_number = 0;  // the last text it was seen in
  std::int64_t run_w = 0;        // running word of its last occurrence
};

class TWordTypeTable {
 public:
  // Each type keeps `divisions` division counts.
  explicit TWordTypeTable(std::size_t divisions = 0);

  std::int32_t Count() const { return fCount; }
  std::size_t Divisions() const { return fDivisions; }

  // Starts fetching the table slot of a hash into the cache.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&fSlots[hash & fMask]); }
  // The number of the type (word, tag) of the given hash (WordTypeHash);
  // `inserted` tells whether it is new (its counts then start at zero).
  std::int32_t FindOrAdd(std::uint64_t hash, std::u16string_view word, std::u16string_view tag,
                         bool& inserted) {
    const auto hash32 = static_cast<std::uint32_t>(hash >> 32);
    Lead lead;
    MakeLead(word, tag, lead);
    for (std::uint64_t i = hash & fMask;; i = (i + 1) & fMask) {
      const Slot slot = fSlots[i];
      if (slot.type1 == 0) {
        inserted = true;
        return AddNew(i, hash32, word, tag, lead);
      }
      if (slot.hash == hash32 &&
          SameKey(Head(static_cast<std::int32_t>(slot.type1 - 1)), word, tag, lead)) {
        inserted = false;
        return static_cast<std::int32_t>(slot.type1 - 1);
      }
    }
  }
  std::int32_t FindOrAdd(std::u16string_view word, std::u16string_view tag, bool& inserted) {
    return FindOrAdd(WordTypeHash(word, tag), word, tag, inserted);
  }
  // The number of the type, or -1.
  std::int32_t Find(std::u16string_view word, std::u16string_view tag) const;

  TWordTypeCounts& Counts(std::int32_t type) { return Head(type).counts; }
  const TWordTypeCounts& Counts(std::int32_t type) const { return Head(type).counts; }
  std::int32_t* DivisionCounts(std::int32_t type) {
    return reinterpret_cast<std::int32_t*>(RecordBytes(type) + sizeof(RecordHead));
  }
  const std::int32_t* DivisionCounts(std::int32_t type) const {
    return reinterpret_cast<const std::int32_t*>(RecordBytes(type) + sizeof(RecordHead));
  }
  std::u16string_view Word(std::int32_t type) const;
  std::u16string_view Tag(std::int32_t type) const;
  // Type numbers in ordinal order of (word, tag).
  std::vector<std::int32_t> OrderedTypes() const;
  void Clear();
  // Bytes held (arena, records and table), for memory reports.
  std::size_t MemoryBytes() const;

 private:
  static constexpr std::size_t kLeadUnits = 8;
  // The first eight units of a key (word then tag), zero-padded.
  struct Lead {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
  };
  struct RecordHead {
    std::uint32_t offset;  // of the key in the arena
    std::uint32_t word_length;
    std::uint32_t tag_length;
    std::uint32_t spare;
    Lead lead;
    TWordTypeCounts counts;
  };
  struct Slot {
    std::uint32_t hash;   // upper bits of the key's hash
    std::uint32_t type1;  // type number + 1; 0 marks an empty slot
  };

  static void MakeLead(std::u16string_view word, std::u16string_view tag, Lead& lead) {
    char16_t units[kLeadUnits] = {};
    std::size_t n = 0;
    for (std::size_t k = 0; k < word.size() && n < kLeadUnits; ++k) units[n++] = word[k];
    for (std::size_t k = 0; k < tag.size() && n < kLeadUnits; ++k) units[n++] = tag[k];
    std::memcpy(&lead, units, sizeof lead);
  }
  bool SameKey(const RecordHead& head, std::u16string_view word, std::u16string_view tag,
               const Lead& lead) const {
    if (head.lead.a != lead.a || head.lead.b != lead.b || head.word_length != word.size() ||
        head.tag_length != tag.size())
      return false;
    if (word.size() + tag.size() <= kLeadUnits) return true;
    const char16_t* stored = fArena.data() + head.offset;
    return std::equal(word.begin(), word.end(), stored) &&
           std::equal(tag.begin(), tag.end(), stored + word.size());
  }
  unsigned char* RecordBytes(std::int32_t type) {
    return fRecords.data() + static_cast<std::size_t>(type) * fStride;
  }
  const unsigned char* RecordBytes(std::int32_t type) const {
    return fRecords.data() + static_cast<std::size_t>(type) * fStride;
  }
  RecordHead& Head(std::int32_t type) {
    return *std::launder(reinterpret_cast<RecordHead*>(RecordBytes(type)));
  }
  const RecordHead& Head(std::int32_t type) const {
    return *std::launder(reinterpret_cast<const RecordHead*>(RecordBytes(type)));
  }
  std::int32_t AddNew(std::size_t slot, std::uint32_t hash, std::u16string_view word,
                      std::u16string_view tag, const Lead& lead);
  void Grow();

  std::size_t fDivisions;
  std::size_t fStride;                  // bytes per record, a multiple of 8
  std::vector<unsigned char> fRecords;  // fCount records of fStride bytes
  std::int32_t fCount = 0;
  std::vector<char16_t> fArena;
  std::vector<Slot> fSlots;
  std::uint64_t fMask = 0;
};

}  // namespace tx

#endif  // TX_WORDLIST_WORD_TYPE_TABLE_H_
