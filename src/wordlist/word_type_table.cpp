/*
 * Builds the keys that a TWordTypeTable looks types up by, and supplies the callbacks the tree
 * uses to compare, match and create records. A key's first twelve units live in its record. Any
 * longer key is also copied into the arena, behind a two-unit slot that holds the number of its
 * division counts. FindOrAdd and Find build a TWordKey and an offer and hand both to the tree.
 * FlushRun allocates division counts only when first needed, in chunks of 4096 types with
 * Divisions() zeroed counts each, and DivisionCountsInto adds the pending run to them.
 */
#include "wordlist/word_type_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tx {

TWordKey TypeKeyOf(std::u16string_view word, std::u16string_view tag) {
  // The word and the tag end to end, zero-padded by at least a block, so
  // that every block is two loads.
  const std::size_t length = word.size() + tag.size();
  // The zero padding runs at least nine units past the key's end, so every block load below reads
  // eight units that exist: length 5 gives 16 and length 13 gives 24.
  const std::size_t padded = length / 8 * 8 + 16;
  char16_t local[64];
  std::u16string longer;
  char16_t* key = local;
  // Keys of 56 units or more (padded above 64) are built in a heap string instead of the stack
  // buffer.
  if (padded > std::size(local)) {
    longer.resize(padded);
    key = longer.data();
  }
  std::copy(word.begin(), word.end(), key);
  std::copy(tag.begin(), tag.end(), key + word.size());
  std::fill(key + length, key + padded, u'\0');
  TWordKey k;
  k.lead = LoadKeyBlock(key, length, padded);
  // Worked case: word "cat" with tag "NN" is 5 units and one block, so the hash is Step(Seed(3,
  // 2), lead) and lead2 stays 0.
  std::uint64_t h = key_hash::Step(key_hash::Seed(word.size(), tag.size()), k.lead);
  if (length > 8) {
    const TKeyBlock second = LoadKeyBlock(key + 8, length - 8, padded - 8);
    // Only units 8 to 11 of the second block are kept, matching the record's twelve units; the
    // whole block still feeds the hash.
    k.lead2 = second.a;
    h = key_hash::Step(h, second);
    for (std::size_t at = 16; at < length; at += 8)
      h = key_hash::Step(h, LoadKeyBlock(key + at, length - at, padded - at));
  }
  k.hash = h;
  return k;
}

TWordTypeTable::TWordTypeTable(std::size_t divisions)
    : TGeneral_Tree(TreeIndex::kHashed), fDivisions(divisions) {}

int TWordTypeTable::Compare(const Rec& a, const Rec& b) const {
  if (const int c = Word(a).compare(Word(b)); c != 0) return c;
  return Tag(a).compare(Tag(b));
}

bool TWordTypeTable::SameLongKey(const Rec& r, const TWordOffer& o) const {
  // The first twelve units are equal (the record's); compare the rest.
  const char16_t* stored = fArena.data() + r.offset_or_counts;
  const std::u16string_view word(o.word, o.word_length);
  const std::u16string_view tag(o.tag, o.tag_length);
  if (word.size() > kRecordUnits &&
      std::u16string_view(stored + kRecordUnits, word.size() - kRecordUnits) !=
          word.substr(kRecordUnits))
    return false;
  // The whole tag is compared from just after the word, including any tag units inside the first
  // twelve: word 10 and tag 5 compare all 5 tag units, two of them again.
  return std::u16string_view(stored + word.size(), tag.size()) == tag;
}

TWordTypeRecord TWordTypeTable::MakeRecord(const TWordOffer& o) {
  const std::uint64_t length = std::uint64_t{o.word_length} + o.tag_length;
  Rec r;
  // The record's units 0 to 7 and 8 to 11 are the bytes of lead and lead2, so SameKey can compare
  // them block for block.
  std::memcpy(r.units, &o.key->lead, sizeof o.key->lead);
  std::memcpy(r.units + 8, &o.key->lead2, sizeof o.key->lead2);
  r.lengths = o.word_length | (std::uint64_t{o.tag_length} << 32);
  r.offset_or_counts = kNoCounts;
  if (length > kRecordUnits) {
    // The number of the division counts (two units), then the key.
    const std::size_t offset = fArena.size() + 2;
    // The arena offset and the key's end must fit in 32 bits; the throw comes before any
    // insertion, so the arena is unchanged on failure.
    if (offset + length > 0xFFFFFFFFu) throw std::length_error("word types too long");
    // The two 0xFFFF units read back through CountsNumber as kNoCounts, so a new long key starts
    // without counts, as a short one does. Inserting can move the arena, so views of long keys
    // from Word or Tag do not outlast it.
    fArena.insert(fArena.end(), 2, u'\xFFFF');
    fArena.insert(fArena.end(), o.word, o.word + o.word_length);
    fArena.insert(fArena.end(), o.tag, o.tag + o.tag_length);
    r.offset_or_counts = static_cast<std::uint32_t>(offset);
  }
  return r;
}

std::uint32_t TWordTypeTable::CountsNumber(const Rec& r) const {
  if (r.KeyLength() <= kRecordUnits) return r.offset_or_counts;
  const char16_t* at = fArena.data() + r.offset_or_counts - 2;
  // Low sixteen bits are in the first unit and high sixteen in the second, as SetCountsNumber
  // writes them.
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 16;
}

void TWordTypeTable::SetCountsNumber(Rec& r, std::uint32_t number) {
  if (r.KeyLength() <= kRecordUnits) {
    r.offset_or_counts = number;
    return;
  }
  char16_t* at = fArena.data() + r.offset_or_counts - 2;
  at[0] = static_cast<char16_t>(number & 0xFFFF);
  at[1] = static_cast<char16_t>(number >> 16);
}

void TWordTypeTable::FlushRun(Rec& r) {
  std::uint32_t number = CountsNumber(r);
  if (number == kNoCounts) {
    // The type's first run that ends: its counts are made now. Allocation
    // first, so that a failure leaves the type without counts, as before.
    number = fCountsUsed;
    if (number == kNoCounts) throw std::length_error("too many word types");
    // A chunk is added exactly when the next number starts one: number 4096 with one chunk opens
    // the second. Each chunk holds 4096 times fDivisions counts, zeroed by make_unique.
    if ((number >> kCountsChunkShift) == fCountChunks.size())
      fCountChunks.push_back(
          std::make_unique<std::int32_t[]>((std::size_t{1} << kCountsChunkShift) * fDivisions));
    ++fCountsUsed;
    SetCountsNumber(r, number);
  }
  // run_division must be below the table's divisions. run_count is left as it is, because
  // CountInDivision sets it after the flush.
  Counts(number)[r.run_division] += r.run_count;
}

std::int32_t TWordTypeTable::FindOrAdd(std::u16string_view word, std::u16string_view tag,
                                       bool& inserted) {
  // Each length is held as a 32-bit half of Rec::lengths, so longer parts cannot be stored.
  if (word.size() > 0xFFFFFFFFu || tag.size() > 0xFFFFFFFFu)
    throw std::length_error("word type too long");
  const TWordKey key = TypeKeyOf(word, tag);
  const TWordOffer offer{&key, word.data(), static_cast<std::uint32_t>(word.size()), tag.data(),
                         static_cast<std::uint32_t>(tag.size())};
  return static_cast<std::int32_t>(Add_OneNode(*this, offer, key.hash, inserted));
}

std::int32_t TWordTypeTable::Find(std::u16string_view word, std::u16string_view tag) const {
  // A part too long to be stored cannot be in the table, so it is simply not found.
  if (word.size() > 0xFFFFFFFFu || tag.size() > 0xFFFFFFFFu) return -1;
  const TWordKey key = TypeKeyOf(word, tag);
  const TWordOffer offer{&key, word.data(), static_cast<std::uint32_t>(word.size()), tag.data(),
                         static_cast<std::uint32_t>(tag.size())};
  const std::uint32_t node = FindNode(*this, offer, key.hash);
  return node == kNoNode ? -1 : static_cast<std::int32_t>(node);
}

void TWordTypeTable::DivisionCountsInto(const Rec& r, std::span<std::int32_t> out) const {
  const std::size_t n = std::min(out.size(), fDivisions);
  const std::uint32_t number = CountsNumber(r);
  if (number == kNoCounts)
    std::fill_n(out.begin(), n, 0);
  else
    std::copy_n(Counts(number), n, out.begin());
  // Example: four divisions with counts {2, 0, 1, 0} and a run of 3 in division 1 give {2, 3, 1,
  // 0}. Elements of out past n are left as they were.
  if (r.run_division < n) out[r.run_division] += r.run_count;
}

void TWordTypeTable::Clear() {
  TGeneral_Tree::Clear();
  // Swapping with an empty vector frees the arena's capacity, which clear would keep.
  std::vector<char16_t>().swap(fArena);
  fCountChunks.clear();
  fCountsUsed = 0;
}

std::size_t TWordTypeTable::MemoryBytes() const {
  // The arena is counted by capacity, and each chunk is counted in full, whether used or not.
  return TGeneral_Tree::MemoryBytes() + fArena.capacity() * sizeof(char16_t) +
         fCountChunks.size() * (std::size_t{1} << kCountsChunkShift) * fDivisions *
             sizeof(std::int32_t);
}

}  // namespace tx
