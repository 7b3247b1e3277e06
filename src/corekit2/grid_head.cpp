/*
 * Converts the 196-byte column heading record to and from bytes at fixed offsets. EncodeGridHead32
 * places each field at its own offset, WriteGridHead32 encodes into a zeroed buffer and appends
 * it, and ReadGridHead32 walks the same offsets in order, skipping the gaps between fields.
 * Booleans go out as 1 and come back true for any non-zero byte.
 */
#include "corekit2/grid_head.h"

#include "base/record_writer.h"

namespace tx {

// These offsets must match the ones ReadGridHead32 skips between; moving a field here without
// moving it there shifts every field read after it.
void EncodeGridHead32(const TGrid_head32& head, std::span<std::uint8_t, kGridHead32Size> out) {
  RecordWriter<kGridHead32Size> w(out);
  w.Put<0, std::uint8_t>(head.alignment);
  w.Put<2, std::uint8_t>(head.edit_mode);
  w.Put<4, float>(head.lowest_shown);
  w.Put<8, std::uint8_t>(head.decimals);
  w.Put<20, std::uint8_t>(head.allow_case_change ? 1 : 0);
  w.Put<21, std::uint8_t>(head.added_column ? 1 : 0);
  w.Put<22, std::uint8_t>(head.numeric ? 1 : 0);
  w.Put<23, std::uint8_t>(head.visible ? 1 : 0);
  w.Put<24, std::int16_t>(head.original_column);
  w.Put<26, std::int16_t>(head.width);
  w.Put<28, std::uint8_t>(head.output_case);
  w.Put<32, std::uint8_t>(head.column_mark);
  w.Put<34, std::uint8_t>(head.percentage ? 1 : 0);
  w.Put<35, std::uint8_t>(head.headings_version);
  w.Put<36, std::int32_t>(head.help_context);
  w.Put<40, std::int32_t>(head.heading_number);
  // The assertion ties the seventeen totals to the block from 44 to 111, so date_basis can sit at
  // 112; adding a total would overlap it.
  static_assert(44 + 4 * kColumnTotalsCount == 112, "totals run from 44 to 111");
  w.Put<44, float>(head.totals[0]);
  w.Put<48, float>(head.totals[1]);
  w.Put<52, float>(head.totals[2]);
  w.Put<56, float>(head.totals[3]);
  w.Put<60, float>(head.totals[4]);
  w.Put<64, float>(head.totals[5]);
  w.Put<68, float>(head.totals[6]);
  w.Put<72, float>(head.totals[7]);
  w.Put<76, float>(head.totals[8]);
  w.Put<80, float>(head.totals[9]);
  w.Put<84, float>(head.totals[10]);
  w.Put<88, float>(head.totals[11]);
  w.Put<92, float>(head.totals[12]);
  w.Put<96, float>(head.totals[13]);
  w.Put<100, float>(head.totals[14]);
  w.Put<104, float>(head.totals[15]);
  w.Put<108, float>(head.totals[16]);
  w.Put<112, std::uint8_t>(head.date_basis);
  w.Put<113, std::uint8_t>(head.date_rounded);
  w.Put<114, std::uint8_t>(head.sort_mark);
  w.Put<120, std::uint8_t>(head.added_column_type);
}

void WriteGridHead32(ByteWriter& out, const TGrid_head32& head) {
  // Value-initialised, so every byte that no Put touches goes out as zero.
  std::array<std::uint8_t, kGridHead32Size> bytes{};
  EncodeGridHead32(head, bytes);
  out.WriteBytes(bytes);
}

bool ReadGridHead32(ByteReader& in, TGrid_head32& head) {
  // The length is checked before any read, so short input fails before anything is decoded.
  if (in.Remaining() < kGridHead32Size) {
    in.Fail();
    return false;
  }
  // Decoded in field order; the skips cover the bytes that carry nothing.
  TGrid_head32 h;
  h.alignment = in.ReadU8();                           // 0
  in.Skip(1);                                          // 1
  h.edit_mode = in.ReadU8();                           // 2
  in.Skip(1);                                          // 3
  h.lowest_shown = in.ReadF32();                       // 4
  h.decimals = in.ReadU8();                            // 8
  in.Skip(11);                                         // 9..19
  h.allow_case_change = in.ReadU8() != 0;              // 20
  h.added_column = in.ReadU8() != 0;                   // 21
  h.numeric = in.ReadU8() != 0;                        // 22
  h.visible = in.ReadU8() != 0;                        // 23
  h.original_column = in.ReadI16();                    // 24
  h.width = in.ReadI16();                              // 26
  h.output_case = in.ReadU8();                         // 28
  in.Skip(3);                                          // 29..31
  h.column_mark = in.ReadU8();                         // 32
  in.Skip(1);                                          // 33
  h.percentage = in.ReadU8() != 0;                     // 34
  h.headings_version = in.ReadU8();                    // 35
  h.help_context = in.ReadI32();                       // 36
  h.heading_number = in.ReadI32();                     // 40
  // Seventeen singles, 68 bytes, in array order: totals[0] at 44 through totals[16] at 108.
  for (float& total : h.totals) total = in.ReadF32();  // 44..111
  h.date_basis = in.ReadU8();                          // 112
  h.date_rounded = in.ReadU8();                        // 113
  h.sort_mark = in.ReadU8();                           // 114
  in.Skip(5);                                          // 115..119
  h.added_column_type = in.ReadU8();                   // 120
  // 196 - 121 = 75 trailing bytes are passed over, so the reader ends exactly one record further
  // on, ready for the next.
  in.Skip(kGridHead32Size - 121);                      // 121..195
  // Decoding into the local h and copying only after this check leaves head untouched when any
  // read failed.
  if (!in.Ok()) return false;
  head = h;
  return true;
}

}  // namespace tx
