/*
 * Writes, patches and reads a list's stored header: a fixed block of version, flags and counts,
 * then three short file-name strings, then an overspill block present only when has_overspill_data
 * is set. PrepareStoredListInfoForSaving sets that flag, so a header prepared by it always carries
 * the overspill block. PatchStoredListInfoFixed can rewrite the fixed block later inside an
 * already written stream, and ReadStoredListInfo reads back the same layout.
 */
#include "lists/stored_list_info.h"

#include <algorithm>
#include <array>

#include "base/record_writer.h"
#include "base/utf16.h"

namespace tx {

// Raises the version to at least kMinSavedListVersion, so a saved list never carries an older
// version than the writer's layout, and sets entries to the count being written.
void PrepareStoredListInfoForSaving(TStoredListInfo& info, std::int32_t count) {
  info.version_number = std::max(info.version_number, kMinSavedListVersion);
  info.can_save_deleted = true;
  info.has_overspill_data = true;
  info.entries = count;
}

void EncodeStoredListInfoFixed(const TStoredListInfo& info,
                               std::span<std::uint8_t, kStoredListInfoFixedSize> out) {
  // Fields sit at fixed byte offsets 0, 4, 8 to 11, 12 and 16; ReadStoredListInfo reads them back
  // in this same order.
  RecordWriter<kStoredListInfoFixedSize> w(out);
  w.Put<0, std::int32_t>(info.version_number);
  w.Put<4, std::int32_t>(info.not_for_saving_entries);
  w.Put<8, std::uint8_t>(info.can_save_deleted ? 1 : 0);
  w.Put<9, std::uint8_t>(info.has_affixes ? 1 : 0);
  w.Put<10, std::uint8_t>(info.has_overspill_data ? 1 : 0);
  w.Put<11, std::uint8_t>(info.spareB3 ? 1 : 0);
  w.Put<12, std::int32_t>(info.entries);
  w.Put<16, std::int32_t>(info.lifetimezaps);
}

void WriteStoredListInfo(ByteWriter& out, const TStoredListInfo& info) {
  std::array<std::uint8_t, kStoredListInfoFixedSize> fixed{};
  EncodeStoredListInfoFixed(info, fixed);
  out.WriteBytes(fixed);
  WriteShortString(out, info.info_derives_from_filename);
  WriteShortString(out, info.matchlist_filename);
  WriteShortString(out, info.stoplist_filename);
  if (!info.has_overspill_data) return;
  // The block starts zeroed, so every byte outside the written offsets is written as 0.
  std::array<std::uint8_t, kOverspillSize> spill{};
  RecordWriter<kOverspillSize> w(spill);
  const TOverspillExtraSavedData& o = info.OverSpillData;
  w.Put<0, std::int32_t>(o.NodeSearchWordsCount);
  // The reader takes 4 bytes, skips 164, reads these four flags and skips 40, so these offsets and
  // kOverspillSize must stay in step with it.
  w.Put<168, std::uint8_t>(o.n_texts_checked ? 1 : 0);
  w.Put<169, std::uint8_t>(o.lemmatised ? 1 : 0);
  w.Put<170, std::uint8_t>(o.Doesnt_have_NTExts_data ? 1 : 0);
  w.Put<171, std::uint8_t>(o.spB3 ? 1 : 0);
  out.WriteBytes(spill);
}

bool PatchStoredListInfoFixed(ByteWriter& out, std::size_t offset, const TStoredListInfo& info) {
  // Fails unless the whole fixed block fits between offset and the end of what is already written.
  if (offset > out.Size() || out.Size() - offset < kStoredListInfoFixedSize) return false;
  std::array<std::uint8_t, kStoredListInfoFixedSize> fixed{};
  EncodeStoredListInfoFixed(info, fixed);
  // Rebuilds each group of four bytes with the first byte lowest and patches it as one Int32.
  for (std::size_t i = 0; i < fixed.size(); i += 4) {
    const auto word = static_cast<std::uint32_t>(fixed[i] | fixed[i + 1] << 8 | fixed[i + 2] << 16 |
                                                 static_cast<std::uint32_t>(fixed[i + 3]) << 24);
    out.PatchI32(offset + i, static_cast<std::int32_t>(word));
  }
  return true;
}

bool ReadStoredListInfo(ByteReader& in, TStoredListInfo& info) {
  // Reads into a local record, so info stays unchanged on any failure.
  TStoredListInfo r;
  r.version_number = in.ReadI32();
  r.not_for_saving_entries = in.ReadI32();
  r.can_save_deleted = in.ReadU8() != 0;
  r.has_affixes = in.ReadU8() != 0;
  r.has_overspill_data = in.ReadU8() != 0;
  r.spareB3 = in.ReadU8() != 0;
  r.entries = in.ReadI32();
  r.lifetimezaps = in.ReadI32();
  r.info_derives_from_filename = ReadShortString(in);
  r.matchlist_filename = ReadShortString(in);
  r.stoplist_filename = ReadShortString(in);
  if (r.has_overspill_data) {
    TOverspillExtraSavedData& o = r.OverSpillData;
    o.NodeSearchWordsCount = in.ReadI32();
    in.Skip(164);
    o.n_texts_checked = in.ReadU8() != 0;
    o.lemmatised = in.ReadU8() != 0;
    o.Doesnt_have_NTExts_data = in.ReadU8() != 0;
    o.spB3 = in.ReadU8() != 0;
    in.Skip(40);
  }
  // The entries to be read are entries - not_for_saving_entries: neither may
  // be negative, nor the difference.
  if (!in.Ok() || r.entries < 0 || r.not_for_saving_entries < 0 ||
      r.not_for_saving_entries > r.entries) {
    in.Fail();
    return false;
  }
  info = std::move(r);
  return true;
}

}  // namespace tx
