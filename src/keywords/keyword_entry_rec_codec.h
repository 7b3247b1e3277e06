#ifndef TX_KEYWORDS_KEYWORD_ENTRY_REC_CODEC_H_
#define TX_KEYWORDS_KEYWORD_ENTRY_REC_CODEC_H_

// The stored bytes of a key word's record (TKeyword_entry_rec,
// corekit2/keyword_entry_rec.h), little-endian. The current form is the
// first 44 bytes of the record:
//
//   offset size  field        meaning
//   0      4     freq         int32: frequency in the text word list
//   4      4     rc_freq      int32: frequency in the reference corpus word list
//   8      4     keyness      float: log-likelihood, negative for a negative key word
//   12     4     n_texts      int32: texts of the walked word-list entry
//   16     4     bic_score    float
//   20     4     -            reserved, zero
//   24     4     log_ratio    float
//   28     1     is_negative  Boolean (written 0/1, any non-zero reads as true)
//   29     15    -            reserved, zero
//
// Older key-word lists stored other lengths, read only:
//   list versions up to 10:  12 bytes, freq, rc_freq and keyness alone
//   list versions 11 to 22:  48 bytes, the 44 above and a 4-byte reference
//                            slot (meaningless in a file, skipped)
// The texts of the record (entry strings, word, prefix, suffix) follow the
// fixed part in the entry's own stream form (keyword_entry.h).

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "corekit2/keyword_entry_rec.h"

namespace tx {

inline constexpr std::size_t kKeywordEntryStoredSize = 44;
inline constexpr std::size_t kKeywordEntryV10StoredSize = 12;
inline constexpr std::size_t kKeywordEntryV22StoredSize = 48;

// The 44 stored bytes of the record's numbers; reserved bytes are zero.
void EncodeKeywordEntryRec(const TKeyword_entry_rec& rec,
                           std::span<std::uint8_t, kKeywordEntryStoredSize> out);
void WriteKeywordEntryRec(ByteWriter& out, const TKeyword_entry_rec& rec);

// Reads a fixed part of `stored_size` bytes (12, 44 or 48) into the number
// fields of `rec`; fields the form lacks are zero, the texts of `rec` are
// left alone. False, with the reader failed and `rec` unchanged, when fewer
// bytes are left or the size is none of the three.
bool ReadKeywordEntryRec(ByteReader& in, std::size_t stored_size, TKeyword_entry_rec& rec);

}  // namespace tx

#endif  // TX_KEYWORDS_KEYWORD_ENTRY_REC_CODEC_H_
