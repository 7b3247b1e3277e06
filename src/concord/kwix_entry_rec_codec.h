#ifndef TX_CONCORD_KWIX_ENTRY_REC_CODEC_H_
#define TX_CONCORD_KWIX_ENTRY_REC_CODEC_H_
// The 224 stored bytes of a concordance line's record (layout in
// kwix_entry_rec.h), and the stored forms of the small records that follow
// it in an entry's stream: TSortInfoRec (6 bytes) and the tag positions of
// a line (a 64-byte extra record, then 16 bytes per tag).
//
//   TSortInfoRec      0 start_position int16, 2 coll_length int16,
//                     4 barrier byte, 5 zero
//   tag extra record  0 version int32 (written as at least 1),
//                     4 centre_sw_position int32,
//                     8 search_word_started_with_Tag Boolean, 9..63 zero
//   TTagPositionRec   0 used_length int16, 2 tag_position int16,
//                     4 foreground int32, 8 background int32,
//                     12 tag_number int16, 14 zero
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "concord/kwix_entry_rec.h"

namespace tx {

inline constexpr std::size_t kTagPositionsExtraRecBytes = 64;
inline constexpr std::size_t kTagPositionRecBytes = 16;

// Writes exactly 224 bytes: the record's stored fields at their offsets,
// reserved bytes and the reference slot at offset 120 zero.
void EncodeKwixEntryRec(const TKwixEntryRec& rec,
                        std::span<std::uint8_t, kKwixEntryRecStoredBytes> out);
void WriteKwixEntryRec(ByteWriter& out, const TKwixEntryRec& rec);
// Reads 224 bytes into the stored fields of `rec` (the owned lines and
// lists are left alone). False, with the reader failed and `rec`
// unchanged, when fewer bytes are left.
bool ReadKwixEntryRec(ByteReader& in, TKwixEntryRec& rec);

void WriteSortInfoRec(ByteWriter& out, const TSortInfoRec& rec);
// A barrier byte above the strongest level reads as end of text.
TSortInfoRec ReadSortInfoRec(ByteReader& in);

void WriteTagPositionsExtraRec(ByteWriter& out, const TTagPositionsList& list);
void ReadTagPositionsExtraRec(ByteReader& in, TTagPositionsList& list);
void WriteTagPositionRec(ByteWriter& out, const TTagPositionRec& rec);
TTagPositionRec ReadTagPositionRec(ByteReader& in);

}  // namespace tx

#endif  // TX_CONCORD_KWIX_ENTRY_REC_CODEC_H_
