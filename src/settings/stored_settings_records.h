#ifndef TX_SETTINGS_STORED_SETTINGS_RECORDS_H_
#define TX_SETTINGS_STORED_SETTINGS_RECORDS_H_

// The stored forms of the settings records that travel inside result files.
//
// Text settings (TTextsett_rec32), 3028 bytes, little-endian:
//   offset size  field
//   0      4     lcid (uint32)
//   4      4     codepage (uint32)
//   8      1     numbers_included
//   9      1     require_precomposed
//   10     1     must_use_unicode
//   11     6     markup_flags[0..5]
//   17     1     symbols_may_start_word
//   18     1     symbols_may_end_word
//   19     1     hyphens_separate_words
//   20     1     number_separator_option
//   21     1     tag_treatment
//   22     1     custom_sort_order
//   23     1     reserved
//   24     4     max_texts (int32)
//   28     4     font_size (int32)
//   32     24    default_tags: 12 UTF-16 units
//   56     64    font_name: uint16 length (<= 31), then 31 UTF-16 units
//   120    22    symbols_as_characters: uint16 length (<= 10), then 10 units
//   142    2     reserved
//   144    1648  markers 14..21, 206 bytes each: uint8 automatic, uint8
//                reserved, uint16 length (<= 101), then 101 UTF-16 units
//   1792   1236  reserved, zero
// Booleans are written as 0/1 and read as true for any non-zero byte.
//
// Word-list settings (wordlist_settings_rec), 24 bytes:
//   0 int16 type/token basis, 2 int16 min. texts, 4 uint8 no untagged words,
//   5 11 bytes carried unchanged, 16 int32 max. word frequency, 20 uint8 case
//   sensitive, 21 uint8 min. word frequency, 22 uint8 min. word length,
//   23 uint8 max. word length.

#include <cstddef>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "settings/settings_records.h"

namespace tx {

inline constexpr std::size_t kStoredTextSettingsSize = 3028;
inline constexpr std::size_t kStoredWordlistSettingsSize = 24;

void WriteTextSettings(ByteWriter& out, const TTextsett_rec32& settings);
// False, with the reader failed and `settings` unchanged, when fewer than
// 3028 bytes are left or a stored length exceeds its slot.
bool ReadTextSettings(ByteReader& in, TTextsett_rec32& settings);

void WriteWordlistSettings(ByteWriter& out, const wordlist_settings_rec& settings);
bool ReadWordlistSettings(ByteReader& in, wordlist_settings_rec& settings);

}  // namespace tx

#endif  // TX_SETTINGS_STORED_SETTINGS_RECORDS_H_
