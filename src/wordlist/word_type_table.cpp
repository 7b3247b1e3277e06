#include "wordlist/word_type_table.h"

#include <stdexcept>

namespace tx {

namespace {

constexpr std::size_t kInitialSlots = 1 << 12;

}  // namespace

TWordTypeTable::TWordTypeTable(std::size_t divisions)
    : fDivisions(divisions),
      fStride((sizeof(RecordHead) + divisions * sizeof(std::int32_t) + 7) / 8 * 8),
      fSlots(kInitialSlots),
      fMask(kInitialSlots - 1) {}

std::int32_t TWordTypeTable::AddNew(std::size_t slot, std::uint32_t hash, std::u16string_view word,
                                    std::u16string_view tag, const Lead& lead) {
  if (fCount >= 0x7FFFFFF0) throw std::length_error("too many word types");
  const auto offset = fArena.size();
  if (offset + word.size() + tag.size() > 0xFFFFFFFFu)
    throw std::length_error("word types too long");
  fArena.insert(fArena.end(), word.begin(), word.end());
  fArena.insert(fArena.end(), tag.begin(), tag.end());
  const std::int32_t type = fCount++;
  fRecords.resize(static_cast<std::size_t>(fCount) * fStride, 0);
  unsigned char* bytes = RecordBytes(type);
  ::new (static_cast<void*>(bytes)) RecordHead{static_cast<std::uint32_t>(offset),
                                               static_cast<std::uint32_t>(word.size()),
                                               static_cast<std::uint32_t>(tag.size()),
                                               0,
                                               lead,
                                               TWordTypeCounts{}};
  // The division counts after the head are zero already (resize above).
  fSlots[slot] = Slot{hash, static_cast<std::uint32_t>(fCount)};
  // Keep the table at most half full.
  if (static_cast<std::size_t>(fCount) * 2 > fSlots.size()) Grow();
  return type;
}

std::int32_t TWordTypeTable::Find(std::u16string_view word, std::u16string_view tag) const {
  const std::uint64_t h = WordTypeHash(word, tag);
  const auto hash32 = static_cast<std::uint32_t>(h >> 32);
  Lead lead;
  MakeLead(word, tag, lead);
  for (std::uint64_t i = h & fMask;; i = (i + 1) & fMask) {
    const Slot& slot = fSlots[i];
    if (slot.type1 == 0) return -1;
    if (slot.hash == hash32 &&
        SameKey(Head(static_cast<std::int32_t>(slot.type1 - 1)), word, tag, lead))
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

std::u16string_view TWordTypeTable::Word(std::int32_t type) const {
  const RecordHead& h = Head(type);
  return {fArena.data() + h.offset, h.word_length};
}

std::u16string_view TWordTypeTable::Tag(std::int32_t type) const {
  const RecordHead& h = Head(type);
  return {fArena.data() + h.offset + h.word_length, h.tag_length};
}

std::vector<std::int32_t> TWordTypeTable::OrderedTypes() const {
  std::vector<std::int32_t> order(static_cast<std::size_t>(fCount));
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  std::sort(order.begin(), order.end(), [this](std::int32_t a, std::int32_t b) {
    const int c = Word(a).compare(Word(b));
    if (c != 0) return c < 0;
    return Tag(a) < Tag(b);
  });
  return order;
}

void TWordTypeTable::Clear() {
  fArena.clear();
  fRecords.clear();
  fCount = 0;
  fSlots.assign(kInitialSlots, Slot{0, 0});
  fMask = kInitialSlots - 1;
}

std::size_t TWordTypeTable::MemoryBytes() const {
  return fArena.capacity() * sizeof(char16_t) + fRecords.capacity() +
         fSlots.capacity() * sizeof(Slot);
}

}  // namespace tx
