#ifndef TX_LISTS_STORED_LIST_INFO_H_
#define TX_LISTS_STORED_LIST_INFO_H_

// TStoredListInfo: the list header of a result file's list stream.
//
// Fixed part, 20 bytes, little-endian (rewritten in place once the number of
// entries written is known):
//   offset size  field                    meaning
//   0      4     version_number           int32: list format version; saved as at least 21
//   4      4     not_for_saving_entries   int32: entries flagged not for saving
//   8      1     can_save_deleted         Boolean: private blocks carry a deleted byte
//   9      1     has_affixes              Boolean: entries have prefixes or suffixes
//   10     1     has_overspill_data       Boolean: the overspill record follows
//   11     1     spareB3                  reserved
//   12     4     entries                  int32: entries in the list when saved
//   16     4     lifetimezaps             int32: entries zapped over the list's life
// Then three short strings (below): info_derives_from_filename,
// matchlist_filename, stoplist_filename. Then, only when has_overspill_data
// is set, TOverspillExtraSavedData, 212 bytes:
//   0      4     NodeSearchWordsCount     int32
//   4      164   -                        reserved, zero
//   168    1     n_texts_checked          Boolean
//   169    1     lemmatised               Boolean
//   170    1     Doesnt_have_NTExts_data  Boolean
//   171    1     spB3                     Boolean
//   172    40    -                        reserved, zero
//
// Short string (the general routines' short form of a text):
//   0      1     n, the length in bytes (0..255)
//   1      n     the text in UTF-8
// A text longer than 255 bytes is cut at the last whole character that fits.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

inline constexpr std::size_t kStoredListInfoFixedSize = 20;
inline constexpr std::size_t kOverspillSize = 212;
// The list format version written by this code (never lower).
inline constexpr std::int32_t kMinSavedListVersion = 21;
// The Int32 that follows the list header in a list stream.
inline constexpr std::int32_t kListTrailerMagic = 6789;

struct TOverspillExtraSavedData {
  std::int32_t NodeSearchWordsCount = 0;
  bool n_texts_checked = false;
  bool lemmatised = false;
  bool Doesnt_have_NTExts_data = false;
  bool spB3 = false;

  friend bool operator==(const TOverspillExtraSavedData&,
                         const TOverspillExtraSavedData&) = default;
};

struct TStoredListInfo {
  std::int32_t version_number = 0;
  std::int32_t not_for_saving_entries = 0;
  bool can_save_deleted = false;
  bool has_affixes = false;
  bool has_overspill_data = false;
  bool spareB3 = false;
  std::int32_t entries = 0;
  std::int32_t lifetimezaps = 0;
  std::u16string info_derives_from_filename;
  std::u16string matchlist_filename;
  std::u16string stoplist_filename;
  TOverspillExtraSavedData OverSpillData;

  // True when the list is not lemmatised or the number-of-texts figures
  // were checked after lemmatising.
  bool NotLemmatisedOrNTextsChecked() const {
    return !OverSpillData.lemmatised || OverSpillData.n_texts_checked;
  }

  friend bool operator==(const TStoredListInfo&, const TStoredListInfo&) = default;
};

// The list header with the stream position where it was written.
struct TStoredListInfoHolder {
  std::int64_t SavedPosition = 0;
  TStoredListInfo fdata;
};

// The save rules of the list header: version at least 21, deleted bytes and
// the overspill record announced, `entries` = count.
void PrepareStoredListInfoForSaving(TStoredListInfo& info, std::int32_t count);

// Writes the fixed part, the three short strings and (when announced) the
// overspill record, as given.
void WriteStoredListInfo(ByteWriter& out, const TStoredListInfo& info);
// The 20-byte fixed part alone, for the rewrite in place.
void EncodeStoredListInfoFixed(const TStoredListInfo& info,
                               std::span<std::uint8_t, kStoredListInfoFixedSize> out);
// Overwrites the fixed part written earlier at `offset` of `out`. False when
// the 20 bytes do not lie inside what was written.
bool PatchStoredListInfoFixed(ByteWriter& out, std::size_t offset, const TStoredListInfo& info);
// Reads the header written by WriteStoredListInfo. False (reader failed,
// `info` unchanged) when the bytes run out, when a count is negative, or
// when `not_for_saving_entries` exceeds `entries`.
bool ReadStoredListInfo(ByteReader& in, TStoredListInfo& info);

}  // namespace tx

#endif  // TX_LISTS_STORED_LIST_INFO_H_
