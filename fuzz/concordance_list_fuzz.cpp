// Fuzz target: the concordance list's stored forms read from arbitrary
// bytes. The first byte chooses what the rest is read as:
//   bit 0 clear: the concordance list's part of a result file (the list
//                stream and the 192 colour bytes)
//   bit 0 set:   one line's entry; bit 1 the width (1: UTF-16); bits 2-3
//                the list version: 21, 22, 23 or the current one
// Must never crash, hang or allocate without bound. Whatever reads is then
// shown (display text, columns), sorted, checked for duplicates, written
// back and must read again to as many lines.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "concord/concordance_list.h"

namespace {

void FuzzEntry(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
  const bool unicode = (mode & 2) != 0;
  constexpr std::array<std::int32_t, 4> kVersions = {21, 22, 23, tx::kConcordanceListSavedVersion};
  const std::int32_t version = kVersions[(mode >> 2) & 3];
  tx::TConcordanceEntry entry(tx::TKwixEntryRec{});
  tx::ByteReader in(bytes);
  if (!entry.ReadFromStream(in, unicode, version)) return;
  (void)entry.HitText();
  (void)entry.ConcordanceCharactersAroundMidpoint(80);
  for (std::int32_t pos = 45; pos <= 55; ++pos) (void)entry.WordAtPosition(pos);
  tx::ByteWriter out;
  if (!entry.SaveToStream(out, unicode)) std::abort();
  tx::TConcordanceEntry back(tx::TKwixEntryRec{});
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again, unicode, tx::kConcordanceListSavedVersion) ||
      again.Remaining() != 0)
    std::abort();
  if (unicode && back.Data().conc_line != entry.Data().conc_line) std::abort();
}

void FuzzList(std::span<const std::uint8_t> bytes) {
  tx::TConcordanceList list(nullptr, 1033, 1252, true);
  tx::ByteReader in(bytes);
  if (!list.ReadFromStream(in)) return;
  list.display.display_options = 0x1F;
  list.display.hide_options = 0x1F;
  list.display.concordance_blanking = (bytes.size() & 1) != 0;
  list.display.characters_to_save = 60;
  std::int32_t kept = 0;
  for (std::int32_t row = 0; row < list.Count(); ++row) {
    (void)list.LineDisplayText(row, false);
    (void)list.LineDisplayText(row, true);
    for (std::int32_t column = 0; column <= 16; ++column) (void)list.NumericalData(column, row);
    (void)list.LineParts(row, 30);
    (void)list.GetAWordAsString(row, tx::kConcColumnDate);
    (void)list.KwixData(row, false);
    if (!list.Entry(row).PrivateDetails().not_for_saving) ++kept;
  }
  list.Set3Sorts(tx::kConcSortHit, tx::kConcSortTagContext, tx::kConcSortWholeLine);
  list.DoASort(-1, 0, list.Count() - 1);
  (void)list.RemoveDuplicates();
  tx::ByteWriter out;
  if (!list.SaveToStream(out)) std::abort();
  tx::TConcordanceList back(nullptr, 1033, 1252, true);
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again) || back.Count() != kept) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if ((data[0] & 1) != 0)
    FuzzEntry(data[0], rest);
  else
    FuzzList(rest);
  return 0;
}
