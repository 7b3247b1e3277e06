#ifndef TX_INDEX_INDEX_FILES_H_
#define TX_INDEX_INDEX_FILES_H_

// The stored forms of a word-list index. An index named X (any extension of
// the name given is dropped) is four files:
//
//   X.types   the types: header, offset table, type records, headings, notes
//   X.tokens  the tokens in corpus order, then the index settings block
//   X.stats   the per-text statistics list (the separate statistics file)
//   X.markup  the texts of the index: names, first tokens, sentence starts
//             (index_texts.h)
//
// Common header of X.types, X.tokens and X.markup (61 bytes, little-endian):
//
//   offset size  content
//   0      4     int32 signature of the word-list tool
//   4      4     0
//   8      4     int32 format version: 2 now; 1 and 0 in older files
//   12     4     -1
//   16     40    list signature text of list type 23 (uint8 length, the
//                single-byte text, zero-padded)
//   56     1     0
//   57     4     int32 number of entries (tokens, types or texts)
//
// X.tokens after the header: N records of 16 bytes, record i at 61 + 16 i:
//
//   0  uint32 word_type_number: bits 0-27 the type; bits 28-30 the unit
//             boundary before the token (1 sentence, 2 paragraph or
//             heading, 4 section); bit 31 set on the last token of a text
//   4  int32  next_known_token: the next token of the same type, -1 none
//   8  int32  file_number: the text, from 1
//   12 int32  file_byte_position: the token's byte position in its text
//             (saturated at 2^31 - 1)
//
// then the settings block (3352 bytes, offsets within the block):
//
//   0     int32  the number of texts n, written as -n - 1 (a negative value
//                marks the current layout; older files hold a value >= 0
//                and no usable text settings)
//   4     3028   the text settings the index was made with
//   3032  180    relationship settings: 3032 version (7), 3033 unit limit,
//                3034 omit same word, 3035 omit "#", 3036 add reversed
//                pairs, 3037 recompute token count, 3038 look left, 3039
//                stop-list filter, 3040 any threshold, 3048 int32 span,
//                3056 float maximum percent, 3060 7 floats thresholds (MI at
//                3064), 3088 int32 minimum texts of a pair; zero elsewhere
//   3212  24     the word-list settings the index was made with
//   3240  1      1 when the words are UTF-16, 0 single-byte (code page of
//                the text settings)
//   3244  int32  tokens counted in N that are not in the index (0)
//   3292  int32  minimum frequency of a type to load (default 5)
//   zero elsewhere
//
// X.types after the header: an offset table of N int32 (slot i at 61 + 4 i:
// the file position of type record i), then the type records in type
// order:
//
//   0  int32  first_token_place
//   4  int32  last_token_place
//   8  uint32 word_type_num (exactly the record's number)
//   12 int32  last_running_word_count (the token number of its last use)
//   16 int32  n_texts
//   20 int32  freq
//   24 12     0xFF (absent in version 0, whose records are 24 bytes)
//   36        the word, zero-terminated (UTF-16 or single-byte units); in
//             version 2 then its tag, zero-terminated (empty when none)
//
// then the column headings of list type 23 and the notes (string list).
//
// Readers check every count and offset against the bytes that are there
// before using it, and say in words what is wrong with a file that fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "settings/settings_records.h"

namespace tx {

inline constexpr std::size_t kIndexHeaderSize = 61;
inline constexpr std::size_t kTokenRecordSize = 16;
inline constexpr std::size_t kIndexSettingsBlockSize = 3352;
inline constexpr std::int32_t kIndexFormatVersion = 2;
// Type numbers fill bits 0-27 of a token's first field.
inline constexpr std::uint32_t kTypeNumberMask = 0x0FFFFFFFu;
inline constexpr std::int32_t kMaxIndexTypes = 0x0FFFFFFF;
inline constexpr int kBoundaryShift = 28;
inline constexpr std::uint32_t kTextEndBit = 0x80000000u;
// Bytes of a type record before its word, by version.
inline constexpr std::size_t kTypeRecordFixedSize = 36;
inline constexpr std::size_t kOldTypeRecordFixedSize = 24;

// The four file names of index `name`.
struct TIndexFileNames {
  std::u16string types;
  std::u16string tokens;
  std::u16string stats;
  std::u16string markup;
};
TIndexFileNames IndexFileNames(std::u16string_view name);

struct TIndexHeader {
  std::int32_t version = kIndexFormatVersion;
  std::int32_t entries = 0;
};
void WriteIndexHeader(ByteWriter& out, const TIndexHeader& header);
// Reads and checks a header; false with the reason in `why`.
bool ReadIndexHeader(ByteReader& in, TIndexHeader& header, std::string& why);

struct TTokensFileRec {
  std::uint32_t word_type_number = 0;
  std::int32_t next_known_token = -1;
  std::int32_t file_number = 0;
  std::int32_t file_byte_position = 0;

  std::int32_t Type() const {
    return static_cast<std::int32_t>(word_type_number & kTypeNumberMask);
  }
  std::uint8_t Boundary() const {
    return static_cast<std::uint8_t>((word_type_number >> kBoundaryShift) & 7u);
  }
  bool EndsText() const { return (word_type_number & kTextEndBit) != 0; }
};
// REQUIRES: 16 bytes at `at`.
void EncodeTokenRecord(const TTokensFileRec& rec, std::uint8_t* at);
TTokensFileRec DecodeTokenRecord(const std::uint8_t* at);

struct TIndexTypeRec {
  std::int32_t first_token_place = -1;
  std::int32_t last_token_place = -1;
  std::uint32_t word_type_num = 0;
  std::int32_t last_running_word_count = 0;
  std::int32_t n_texts = 0;
  std::int32_t freq = 0;
  std::u16string w;
  std::u16string tag;
};
// The current form (version 2), UTF-16.
void WriteTypeRecord(ByteWriter& out, const TIndexTypeRec& rec);
// A record of `version`; single-byte words through `codepage` unless
// `unicode`. False (reader failed) when the record runs past the bytes.
bool ReadTypeRecord(ByteReader& in, std::int32_t version, bool unicode, std::uint32_t codepage,
                    TIndexTypeRec& rec);

struct TIndexSettingsBlock {
  std::int32_t texts = 0;
  bool current_layout = true;  // false: an oldest-form block, no text settings
  TTextsett_rec32 text_settings;
  TMutual_info_settings32 relationships;
  wordlist_settings_rec wordlist_settings;
  bool unicode = true;
  std::int32_t tokens_not_indexed = 0;
  std::int32_t min_frequency = 5;
};
void WriteIndexSettingsBlock(ByteWriter& out, const TIndexSettingsBlock& block);
// REQUIRES: kIndexSettingsBlockSize bytes. False when a record in it cannot
// be read.
bool ReadIndexSettingsBlock(ByteReader& in, TIndexSettingsBlock& block);

}  // namespace tx

#endif  // TX_INDEX_INDEX_FILES_H_
