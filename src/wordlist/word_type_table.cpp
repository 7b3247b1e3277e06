#include "wordlist/word_type_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tx {

namespace {

constexpr std::size_t kInitialSlots = 1 << 12;

}  // namespace

TWordKey TypeKeyOf(std::u16string_view word, std::u16string_view tag) {
  // The word and the tag end to end, zero-padded by at least a block, so
  // that every block is two loads.
  const std::size_t length = word.size() + tag.size();
  const std::size_t padded = length / 8 * 8 + 16;
  char16_t local[64];
  std::u16string longer;
  char16_t* key = local;
  if (padded > std::size(local)) {
    longer.resize(padded);
    key = longer.data();
  }
  std::copy(word.begin(), word.end(), key);
  std::copy(tag.begin(), tag.end(), key + word.size());
  std::fill(key + length, key + padded, u'\0');
  TWordKey k;
  k.lead = LoadKeyBlock(key, length, padded);
  std::uint64_t h = key_hash::Step(key_hash::Seed(word.size(), tag.size()), k.lead);
  if (length > 8) {
    const TKeyBlock second = LoadKeyBlock(key + 8, length - 8, padded - 8);
    k.lead2 = second.a;
    h = key_hash::Step(h, second);
    for (std::size_t at = 16; at < length; at += 8)
      h = key_hash::Step(h, LoadKeyBlock(key + at, length - at, padded - at));
  }
  k.hash = h;
  return k;
}

TWordTypeTable::TWordTypeTable(std::size_t divisions)
    : fDivisions(divisions), fSlots(kInitialSlots), fMask(kInitialSlots - 1) {}

bool TWordTypeTable::SameKey(const TWordTypeRecord& r, std::u16string_view word,
                             std::u16string_view tag, const TWordKey& key) const {
  if (r.lead.a != key.lead.a || r.lead.b != key.lead.b || r.lead2 != key.lead2 ||
      r.WordLength() != word.size() || r.TagLength() != tag.size())
    return false;
  if (word.size() + tag.size() <= kRecordUnits) return true;
  const char16_t* stored = fArena.data() + r.offset;
  return std::equal(word.begin(), word.end(), stored) &&
         std::equal(tag.begin(), tag.end(), stored + word.size());
}

std::int32_t TWordTypeTable::FindOrAdd(std::u16string_view word, std::u16string_view tag,
                                       bool& inserted) {
  const TWordKey key = TypeKeyOf(word, tag);
  const auto hash32 = static_cast<std::uint32_t>(key.hash >> 32);
  for (std::uint64_t i = key.hash & fMask;; i = (i + 1) & fMask) {
    const Slot slot = fSlots[i];
    if (slot.type1 == 0) {
      inserted = true;
      return AddNew(i, key.hash, word, tag, key.lead, key.lead2);
    }
    if (slot.hash == hash32 && SameKey(fRecords[slot.type1 - 1], word, tag, key)) {
      inserted = false;
      return static_cast<std::int32_t>(slot.type1 - 1);
    }
  }
}

std::int32_t TWordTypeTable::AddNew(std::size_t slot, std::uint64_t hash, std::u16string_view word,
                                    std::u16string_view tag, TKeyBlock lead, std::uint64_t lead2) {
  if (fCount >= 0x7FFFFFF0) throw std::length_error("too many word types");
  const auto offset = fArena.size();
  if (offset + word.size() + tag.size() > 0xFFFFFFFFu)
    throw std::length_error("word types too long");
  // Everything that can fail (allocation) comes first, sized from fCount
  // so that a failed attempt leaves nothing another would trip over; the
  // type exists once fCount counts it and its slot points at it.
  const auto count = static_cast<std::size_t>(fCount);
  fRecords.resize(count + 1);
  fDivisionCounts.resize((count + 1) * fDivisions, 0);
  fArena.insert(fArena.end(), word.begin(), word.end());
  fArena.insert(fArena.end(), tag.begin(), tag.end());
  TWordTypeRecord& r = fRecords[count];
  r = TWordTypeRecord{};
  r.lead = lead;
  r.lead2 = lead2;
  r.offset = static_cast<std::uint32_t>(offset);
  r.lengths = word.size() | (static_cast<std::uint64_t>(tag.size()) << 32);
  const std::int32_t type = fCount++;
  fSlots[slot] = Slot{static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(fCount)};
  // Keep the table at most half full.
  if (static_cast<std::size_t>(fCount) * 2 > fSlots.size()) Grow();
  return type;
}

std::int32_t TWordTypeTable::Find(std::u16string_view word, std::u16string_view tag) const {
  const TWordKey key = TypeKeyOf(word, tag);
  const auto hash32 = static_cast<std::uint32_t>(key.hash >> 32);
  for (std::uint64_t i = key.hash & fMask;; i = (i + 1) & fMask) {
    const Slot& slot = fSlots[i];
    if (slot.type1 == 0) return -1;
    if (slot.hash == hash32 && SameKey(fRecords[slot.type1 - 1], word, tag, key))
      return static_cast<std::int32_t>(slot.type1 - 1);
  }
}

void TWordTypeTable::Grow() {
  std::vector<Slot> slots(fSlots.size() * 2);
  const std::uint64_t mask = slots.size() - 1;
  for (std::int32_t t = 0; t < fCount; ++t) {
    const std::uint64_t h = WordTypeHash(Word(t), Tag(t));
    std::uint64_t i = h & mask;
    while (slots[i].type1 != 0) i = (i + 1) & mask;
    slots[i] = Slot{static_cast<std::uint32_t>(h >> 32), static_cast<std::uint32_t>(t + 1)};
  }
  fSlots = std::move(slots);
  fMask = mask;
}

void TWordTypeTable::DivisionCountsInto(std::int32_t type, std::span<std::int32_t> out) const {
  const std::size_t n = std::min(out.size(), fDivisions);
  const std::int32_t* counts = fDivisionCounts.data() + static_cast<std::size_t>(type) * fDivisions;
  std::copy_n(counts, n, out.begin());
  const TWordTypeRecord& r = Record(type);
  if (r.run_division < n) out[r.run_division] += r.run_count;
}

std::u16string_view TWordTypeTable::Word(std::int32_t type) const {
  const TWordTypeRecord& r = Record(type);
  return {fArena.data() + r.offset, r.WordLength()};
}

std::u16string_view TWordTypeTable::Tag(std::int32_t type) const {
  const TWordTypeRecord& r = Record(type);
  return {fArena.data() + r.offset + r.WordLength(), r.TagLength()};
}

std::vector<std::int32_t> TWordTypeTable::OrderedTypes() const {
  // Sorted by the word's first four units (zero-padded, first unit
  // highest: the same order as comparing the units), which settles most
  // comparisons without reaching the keys; the rest compare whole keys.
  struct Entry {
    std::uint64_t prefix;
    std::int32_t type;
  };
  std::vector<Entry> entries(static_cast<std::size_t>(fCount));
  for (std::int32_t t = 0; t < fCount; ++t) {
    const std::u16string_view w = Word(t);
    std::uint64_t prefix = 0;
    for (std::size_t k = 0; k < 4; ++k) prefix = (prefix << 16) | (k < w.size() ? w[k] : 0u);
    entries[static_cast<std::size_t>(t)] = Entry{prefix, t};
  }
  std::sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const int c = Word(a.type).compare(Word(b.type));
    if (c != 0) return c < 0;
    return Tag(a.type) < Tag(b.type);
  });
  std::vector<std::int32_t> order(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].type;
  return order;
}

void TWordTypeTable::Clear() {
  fArena.clear();
  fRecords.clear();
  fDivisionCounts.clear();
  fCount = 0;
  fSlots.assign(kInitialSlots, Slot{0, 0});
  fMask = kInitialSlots - 1;
}

std::size_t TWordTypeTable::MemoryBytes() const {
  return fArena.capacity() * sizeof(char16_t) + fRecords.capacity() * sizeof(TWordTypeRecord) +
         fDivisionCounts.capacity() * sizeof(std::int32_t) + fSlots.capacity() * sizeof(Slot);
}

}  // namespace tx
