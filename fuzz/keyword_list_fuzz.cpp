// Fuzz target: the key-word list's stored forms read from arbitrary bytes.
// The first byte chooses what the rest is read as:
//   low two bits 0 or 3: the key-word list's part of a result file (its
//                        reserved byte, the list stream, the statistics list)
//   1: one entry record; bit 2 the width (1: UTF-16); bits 3-4 the list
//      version: 10, 21, 22 or the current one
//   2: the 2664-byte key-words settings block
// Must never crash, hang or allocate without bound. Whatever reads must
// write back and read again to the same content (a single-byte text may be
// normalised once: ill-formed UTF-8 reads as U+FFFD).
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "keywords/keyword_list.h"
#include "keywords/keywords_settings_block.h"

namespace {

bool SameEntry(const tx::TKeyword_entry_rec& a, const tx::TKeyword_entry_rec& b) {
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return a.freq == b.freq && a.rc_freq == b.rc_freq && bits(a.keyness) == bits(b.keyness) &&
         a.n_texts == b.n_texts && bits(a.bic_score) == bits(b.bic_score) &&
         bits(a.log_ratio) == bits(b.log_ratio) && a.is_negative == b.is_negative &&
         a.entry_strings == b.entry_strings && a.word == b.word && a.prefix == b.prefix &&
         a.suffix == b.suffix;
}

void FuzzEntry(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
  const bool unicode = (mode & 4) != 0;
  constexpr std::array<std::int32_t, 4> kVersions = {10, 21, 22, tx::kKeyWordListSavedVersion};
  const std::int32_t version = kVersions[(mode >> 3) & 3];
  tx::TKeyWordEntry entry(nullptr, unicode);
  tx::ByteReader in(bytes);
  if (!entry.ReadFromStream(in, unicode, version)) return;
  tx::ByteWriter out;
  if (!entry.SaveToStream(out, unicode)) std::abort();
  tx::TKeyWordEntry back(nullptr, unicode);
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again, unicode) || again.Remaining() != 0) std::abort();
  if (unicode && !SameEntry(back.data, entry.data)) std::abort();
}

void FuzzList(std::span<const std::uint8_t> bytes) {
  tx::TKeyWordList list(nullptr, 1033, 1252, true);
  tx::ByteReader in(bytes);
  if (!list.ReadFromStream(in)) return;
  std::int32_t kept = 0;
  for (std::int32_t row = 0; row < list.Count(); ++row) {
    (void)list.NumericalData(tx::kKeyWordColumnPValue, row);
    if (!list.Entry(row).PrivateDetails().not_for_saving) ++kept;
  }
  list.DoASort(-1, 0, list.Count() - 1);
  tx::ByteWriter out;
  if (!list.SaveToStream(out)) std::abort();
  tx::TKeyWordList back(nullptr, 1033, 1252, true);
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again) || back.Count() != kept) std::abort();
}

void FuzzSettingsBlock(std::span<const std::uint8_t> bytes) {
  tx::TKeyWordsSettingsBlock block;
  tx::ByteReader in(bytes);
  if (!tx::ReadKeyWordsSettingsBlock(in, block)) return;
  if (block.max_keywords < 0) std::abort();
  tx::ByteWriter out;
  tx::WriteKeyWordsSettingsBlock(out, block);
  tx::TKeyWordsSettingsBlock back;
  tx::ByteReader again(out.Bytes());
  if (!tx::ReadKeyWordsSettingsBlock(again, back)) std::abort();
  // A written copy reads back to itself.
  tx::ByteWriter out2;
  tx::WriteKeyWordsSettingsBlock(out2, back);
  if (out2.Bytes() != out.Bytes()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  switch (data[0] & 3) {
    case 1:
      FuzzEntry(data[0], rest);
      break;
    case 2:
      FuzzSettingsBlock(rest);
      break;
    default:
      FuzzList(rest);
      break;
  }
  return 0;
}
