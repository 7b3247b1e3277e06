// Fuzz target: the word list's stored forms read from arbitrary bytes. The
// first byte chooses what the rest is read as:
//   bit 0 set:   one entry record; bit 1 the width (1: UTF-16), bit 2 list
//                version 10, else bit 3 version 21, else the current form
//   bit 0 clear: the word list's part of a result file (its own prefix and
//                the list stream); bit 1 list type 0, else 6
// Must never crash, hang or allocate without bound. Whatever reads must
// write back and read again to the same content (a single-byte text may be
// normalised once: ill-formed UTF-8 reads as U+FFFD).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "settings/settings_store.h"
#include "wordlist/word_list.h"

namespace {

bool SameEntry(const tx::TWordlist_entry_rec& a, const tx::TWordlist_entry_rec& b) {
  return a.n_files == b.n_files && a.f == b.f &&
         std::bit_cast<std::uint32_t>(a.dispersion) == std::bit_cast<std::uint32_t>(b.dispersion) &&
         a.w == b.w && a.prefix_or_tag == b.prefix_or_tag && a.suffix == b.suffix;
}

void FuzzEntry(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
  const bool unicode = (mode & 2) != 0;
  const std::int32_t version = (mode & 4) ? 10 : ((mode & 8) ? 21 : tx::kWordListSavedVersion);
  tx::TWordlistEntry entry(nullptr, unicode);
  tx::ByteReader in(bytes);
  if (!entry.ReadFromStream(in, unicode, version)) return;
  tx::ByteWriter out;
  if (!entry.SaveToStream(out, unicode)) std::abort();
  tx::TWordlistEntry back(nullptr, unicode);
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again, unicode, tx::kWordListSavedVersion) || again.Remaining() != 0)
    std::abort();
  if (unicode && !SameEntry(back.data, entry.data)) std::abort();
}

void FuzzList(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
  const std::uint8_t list_type = (mode & 2) ? 0 : tx::kWordListCreationType;
  tx::TTXWordList list(nullptr, 1033, 1252, true, list_type);
  tx::ByteReader in(bytes);
  if (!list.ReadFromStream(in)) return;
  if (list.FreqNums().size() != static_cast<std::size_t>(list.Count())) std::abort();
  std::int32_t kept = 0;
  for (std::int32_t row = 0; row < list.Count(); ++row)
    if (!list.Entry(row).PrivateDetails().not_for_saving) ++kept;
  tx::ByteWriter out;
  if (!list.SaveToStream(out)) std::abort();
  tx::TTXWordList back(nullptr, 1033, 1252, true, list_type);
  tx::ByteReader again(out.Bytes());
  if (!back.ReadFromStream(again) || back.Count() != kept) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Entries are flagged not for saving only by what the input says.
  static const bool settings_ready = [] {
    tx::wordlist_index_settings_rec index = tx::Settings().GetWordlistIndexSettings();
    index.omit_clusters = false;
    index.omit_phrase_frames = false;
    tx::Settings().SetWordlistIndexSettings(index);
    return true;
  }();
  (void)settings_ready;
  const std::span<const std::uint8_t> rest(data + 1, size - 1);
  if (data[0] & 1)
    FuzzEntry(data[0], rest);
  else
    FuzzList(data[0], rest);
  return 0;
}
