// Fuzz target: the stored forms of a detailed-consistency table read from
// arbitrary bytes. The first byte chooses what the rest is read as:
//   bit 0 set:   one row record, with (bits 1-3) 0 to 7 word lists; bit 4
//                the width (1: UTF-16)
//   bit 0 clear: the table's part of a result file (the number of word
//                lists, the list stream, the settings record and the
//                relations list)
// Must never crash, hang or allocate without bound. Whatever reads must
// write back and read again to the same content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "wordlist/detailed_consistency_list.h"

namespace {

void FuzzEntry(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
  const std::int32_t lists = (mode >> 1) & 7;
  const bool unicode = (mode & 16) != 0;
  tx::TDetailedConsistencyEntry entry(nullptr, unicode);
  tx::ByteReader in(bytes);
  if (!entry.ReadFromStream(in, unicode, lists)) return;
  if (entry.data.freqs.size() != static_cast<std::size_t>(lists)) std::abort();
  tx::ByteWriter out;
  if (!entry.SaveToStream(out, unicode)) std::abort();
  tx::TDetailedConsistencyEntry back(nullptr, unicode);
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again, unicode, lists) || again.Remaining() != 0) std::abort();
  if (unicode && !(back.data == entry.data)) std::abort();
}

// Rows a save writes: those not flagged "not for saving".
std::int32_t KeptRows(const tx::TTXBaseDataClass& list) {
  std::int32_t kept = 0;
  for (std::int32_t row = 0; row < list.Count(); ++row)
    if (!list.Entry(row).PrivateDetails().not_for_saving) ++kept;
  return kept;
}

void FuzzTable(std::span<const std::uint8_t> bytes) {
  tx::TDetailedConsistencyList table(nullptr, 1033, 1252, true);
  tx::ByteReader in(bytes);
  if (!table.ReadFromStream(in)) {
    if (table.Count() != 0 || table.NumberOfLists() != 0) std::abort();
    return;
  }
  if (table.Column_totals.size() != static_cast<std::size_t>(table.NumberOfLists())) std::abort();
  const std::int32_t kept = KeptRows(table);
  const std::int32_t kept_relations = KeptRows(table.Relations());
  tx::ByteWriter out;
  if (!table.SaveToStream(out)) std::abort();
  tx::TDetailedConsistencyList back(nullptr, 1033, 1252, true);
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again) || back.Count() != kept ||
      back.NumberOfLists() != table.NumberOfLists() || back.Relations().Count() != kept_relations)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1)
    FuzzEntry(data[0], rest);
  else
    FuzzTable(rest);
  return 0;
}
