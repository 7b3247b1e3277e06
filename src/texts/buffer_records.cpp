/*
 * Moves the two fixed records of the buffer processor between memory and bytes. Each writer and
 * its reader walk the fields in the same order, so a record read back equals the one written.
 * Booleans are written as 0 or 1, and on reading any nonzero byte counts as true. Padding and the
 * reference slot are written as zeros and skipped on reading, so their bytes never reach a record.
 */
#include "texts/buffer_records.h"

namespace tx {

void WriteFileHandledInfo(ByteWriter& out, const TFileHandledInfoRec& rec) {
  out.WriteI64(rec.file_size);
  out.WriteU8(rec.begins_with_html ? 1 : 0);
  out.WriteU8(rec.zip_entry ? 1 : 0);
  out.WriteU8(rec.is_unicode ? 1 : 0);
  out.WriteU8(rec.fails_selection ? 1 : 0);
  out.WriteU8(rec.converted_to_unicode ? 1 : 0);
  out.WriteU8(rec.utf8_mark ? 1 : 0);
  out.WriteU8(rec.utf8 ? 1 : 0);
  // The tool bytes are copied one at a time, which completes the 56 bytes: 8 for the size, 7 flags
  // and 41 tool bytes.
  for (std::uint8_t b : rec.tool_bytes) out.WriteU8(b);
}

TFileHandledInfoRec ReadFileHandledInfo(ByteReader& in) {
  TFileHandledInfoRec rec;
  rec.file_size = in.ReadI64();
  rec.begins_with_html = in.ReadU8() != 0;
  rec.zip_entry = in.ReadU8() != 0;
  rec.is_unicode = in.ReadU8() != 0;
  rec.fails_selection = in.ReadU8() != 0;
  rec.converted_to_unicode = in.ReadU8() != 0;
  rec.utf8_mark = in.ReadU8() != 0;
  rec.utf8 = in.ReadU8() != 0;
  for (std::uint8_t& b : rec.tool_bytes) b = in.ReadU8();
  return rec;
}

void WriteBufferDetails(ByteWriter& out, const TBufferDetailsRec& rec) {
  out.WriteU8(rec.HasMediaTags ? 1 : 0);
  out.WriteU8(rec.HasSectionTags ? 1 : 0);
  out.WriteZeros(2);
  out.WriteI32(rec.ValidBufferCharacters);
  out.WriteI32(0);  // reference slot
  for (std::int32_t count : rec.Arr_OfTextMarkersFound) out.WriteI32(count);
  out.WriteI64(rec.chunk_start);
  out.WriteI64(rec.chunk_limit);
  // Twenty zero bytes pad the record to 80, since 1 + 1 + 2 + 4 + 4 + 32 + 8 + 8 = 60 bytes come
  // before them.
  out.WriteZeros(20);
}

TBufferDetailsRec ReadBufferDetails(ByteReader& in) {
  TBufferDetailsRec rec;
  rec.HasMediaTags = in.ReadU8() != 0;
  rec.HasSectionTags = in.ReadU8() != 0;
  in.Skip(2);
  rec.ValidBufferCharacters = in.ReadI32();
  in.Skip(4);
  for (std::int32_t& count : rec.Arr_OfTextMarkersFound) count = in.ReadI32();
  rec.chunk_start = in.ReadI64();
  rec.chunk_limit = in.ReadI64();
  in.Skip(20);
  return rec;
}

}  // namespace tx
