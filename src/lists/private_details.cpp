/*
 * Converts the per-entry flags record to and from its fixed 28-byte little-endian form. Encode
 * fills a caller's span, and the writer encodes into a local array before passing it on. The
 * reader decodes into a temporary, so a failed read leaves the caller's record as it was.
 */
#include "lists/private_details.h"

#include <algorithm>
#include <array>

#include "base/record_writer.h"

namespace tx {

void EncodePrivateDetailsRec3(const TPrivateDetailsRec3& rec,
                              std::span<std::uint8_t, kPrivateDetailsRec3Size> out) {
  RecordWriter<kPrivateDetailsRec3Size> w(out);
  // std::max keeps a higher stored version but lifts 0..3 to 4, so a record read from an old file
  // is written back in the current layout.
  w.Put<0, std::int32_t>(std::max(rec.version, kPrivateDetailsVersion));
  w.Put<4, std::uint8_t>(rec.joined_elsewhere ? 1 : 0);
  w.Put<5, std::uint8_t>(rec.matched ? 1 : 0);
  w.Put<6, std::uint8_t>(rec.deleted ? 1 : 0);
  w.Put<7, std::uint8_t>(rec.marcacao);
  w.Put<8, std::int32_t>(rec.to_v3_category_colour);
  w.Put<12, std::uint8_t>(rec.join_created_in_load ? 1 : 0);
  w.Put<13, std::uint8_t>(rec.not_for_saving ? 1 : 0);
}

void WritePrivateDetailsRec3(ByteWriter& out, const TPrivateDetailsRec3& rec) {
  std::array<std::uint8_t, kPrivateDetailsRec3Size> bytes{};
  EncodePrivateDetailsRec3(rec, bytes);
  out.WriteBytes(bytes);
}

bool ReadPrivateDetailsRec3(ByteReader& in, TPrivateDetailsRec3& rec) {
  if (in.Remaining() < kPrivateDetailsRec3Size) {
    in.Fail();
    return false;
  }
  TPrivateDetailsRec3 r;
  r.version = in.ReadI32();
  r.joined_elsewhere = in.ReadU8() != 0;
  r.matched = in.ReadU8() != 0;
  r.deleted = in.ReadU8() != 0;
  r.marcacao = in.ReadU8();
  r.to_v3_category_colour = in.ReadI32();
  r.join_created_in_load = in.ReadU8() != 0;
  r.not_for_saving = in.ReadU8() != 0;
  // 14 bytes have been read above; skipping 14 more leaves the reader exactly at byte 28.
  in.Skip(14);
  if (!in.Ok() || r.marcacao > 2) {
    in.Fail();
    return false;
  }
  rec = r;
  return true;
}

}  // namespace tx
