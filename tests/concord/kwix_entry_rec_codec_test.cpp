// The 224 stored bytes of a concordance line's record: every field at its
// offset, reserved bytes zero, and the read-back.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "concord/kwix_entry_rec_codec.h"

namespace tx {
namespace {

// Reads size bytes at offset as a little-endian unsigned value. at() throws if the range runs past
// the buffer, which fails the test.
std::uint64_t LE(const std::vector<std::uint8_t>& b, std::size_t offset, std::size_t size) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v |= std::uint64_t{b.at(offset + i)} << (8 * i);
  return v;
}

// Gives each stored field a distinct non-zero value, so a field written at the wrong offset or
// width shows up in the table below.
TKwixEntryRec FullRecord() {
  TKwixEntryRec r;
  r.sentinel = 500;
  r.byte_position = 0xF1020304u;
  r.hit_characters = 7;
  r.word_num = 123456;
  r.filename_num_original = 3;
  r.sw_number = 2;
  r.concordance_line_mean_word_rank = 4321;
  r.spare_percent_of_file = 42;
  r.has_percent = true;
  r.ExtraKwixEntryDatNum = 2;
  r.tag_context_sort_Ptrpos = 9;
  // -2 is written as the int16 bit pattern 0xFFFE.
  r.midpoint = -2;  // stored as it is; users of the midpoint check it
  // Eleven positions of six bytes each start at offset 34. k=0 (L5) gives start -50, length 1,
  // barrier 0; k=5 (the hit) gives start 0, length 6, barrier 5; k=10 (R5) gives start 50 and
  // barrier 3, since 10 mod 7 is 3.
  for (int k = 0; k < kFixedSortPositions; ++k)
    r.fixed_sort_positions[static_cast<std::size_t>(k)] = {
        static_cast<std::int16_t>(10 * k - 50), static_cast<std::int16_t>(k + 1),
        static_cast<Tcollocates_stop_at_type>(k % 7)};
  r.tag_context_distance_from_SW = -17;
  r.sw_starts = 11;
  r.sw_finishes = 22;
  r.ColouringTag_at_centre_word = true;
  r.showing_empty_tag_by_SW = true;
  r.sw_contains_a_tag = true;
  r.merge_num = 5;
  r.conc_line_chars = 1000;
  r.percent_of_file = 12.5f;
  // Eight distinct bytes show the order in which the 64-bit value is written.
  r.byte_size_of_file = 0x0102030405060708LL;
  r.textfile_date = 45000.25;
  // Each extras array takes 20 bytes, four per unit, so number starts at 160, position at 180 and
  // out_of at 200.
  for (int u = 0; u < kSearchUnits; ++u) {
    r.extras.number[static_cast<std::size_t>(u)] = 100 + u;
    r.extras.position[static_cast<std::size_t>(u)] = 200 + u;
    r.extras.out_of[static_cast<std::size_t>(u)] = 300 + u;
  }
  // Set only to show that the line stays out of the fixed record.
  r.conc_line = u"not part of the stored bytes";
  return r;
}

TEST(KwixEntryRecCodec, FieldsStandAtTheirOffsets) {
  const TKwixEntryRec r = FullRecord();
  ByteWriter w;
  WriteKwixEntryRec(w, r);
  const std::vector<std::uint8_t>& b = w.Bytes();
  // The writer emits exactly the fixed 224-byte record and nothing of the line.
  ASSERT_EQ(b.size(), kKwixEntryRecStoredBytes);

  struct Field {
    const char* name;
    std::size_t offset, size;
    std::uint64_t value;
  };
  // Offset, width and expected value of each checked field. Spare and padding entries must be
  // zero, and negative values appear as two's-complement patterns, such as -17 as 0xFFFFFFEF.
  const Field fields[] = {
      {"sentinel", 0, 4, 500},
      {"byte_position", 4, 4, 0xF1020304u},
      {"hit_characters", 8, 4, 7},
      {"word_num", 12, 4, 123456},
      {"filename_num_original", 16, 4, 3},
      {"sw_number", 20, 4, 2},
      {"mean word rank", 24, 4, 4321},
      {"spare_percent_of_file", 28, 1, 42},
      {"has_percent", 29, 1, 1},
      {"ExtraKwixEntryDatNum", 30, 1, 2},
      {"tag_context_sort_Ptrpos", 31, 1, 9},
      {"midpoint", 32, 2, 0xFFFE},
      {"L5 start", 34, 2, static_cast<std::uint16_t>(-50)},
      {"L5 length", 36, 2, 1},
      {"L5 barrier", 38, 1, 0},
      {"L5 pad", 39, 1, 0},
      {"hit start", 34 + 5 * 6, 2, 0},
      {"hit length", 36 + 5 * 6, 2, 6},
      {"hit barrier", 38 + 5 * 6, 1, 5},
      {"R5 start", 34 + 10 * 6, 2, 50},
      {"R5 barrier", 38 + 10 * 6, 1, 3},
      {"tag_context_distance_from_SW", 100, 4, 0xFFFFFFEFu},
      {"sw_starts", 104, 2, 11},
      {"sw_finishes", 106, 2, 22},
      {"ColouringTag_at_centre_word", 108, 1, 1},
      {"showing_empty_tag_by_SW", 109, 1, 1},
      {"sw_contains_a_tag", 110, 1, 1},
      {"spareB", 111, 1, 0},
      {"merge_num", 112, 4, 5},
      {"conc_line_chars", 116, 4, 1000},
      {"spare_pointer", 120, 4, 0},
      {"percent_of_file", 124, 4, std::bit_cast<std::uint32_t>(12.5f)},
      {"byte_size_of_file", 128, 8, 0x0102030405060708ULL},
      {"spare", 136, 8, 0},
      {"spare (2)", 144, 8, 0},
      {"textfile_date", 152, 8, std::bit_cast<std::uint64_t>(45000.25)},
      {"extras.number[0]", 160, 4, 100},
      {"extras.number[4]", 176, 4, 104},
      {"extras.position[0]", 180, 4, 200},
      {"extras.out_of[0]", 200, 4, 300},
      {"extras.out_of[4]", 216, 4, 304},
      {"padding", 220, 4, 0},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(LE(b, f.offset, f.size), f.value);
  }

  // EncodeKwixEntryRec fills a fixed array and must match the stream writer byte for byte.
  std::array<std::uint8_t, kKwixEntryRecStoredBytes> encoded{};
  EncodeKwixEntryRec(r, encoded);
  EXPECT_TRUE(std::equal(encoded.begin(), encoded.end(), b.begin()));
}

// Reading fills only the stored fields: the line already in the target stays, and writing the read
// record again reproduces the bytes.
TEST(KwixEntryRecCodec, ReadsBackEveryStoredFieldAndKeepsTheLine) {
  const TKwixEntryRec r = FullRecord();
  ByteWriter w;
  WriteKwixEntryRec(w, r);
  ByteReader in(w.Bytes());
  TKwixEntryRec back;
  back.conc_line = u"kept";
  ASSERT_TRUE(ReadKwixEntryRec(in, back));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(back.conc_line, u"kept");
  ByteWriter again;
  WriteKwixEntryRec(again, back);
  EXPECT_EQ(again.Bytes(), w.Bytes());
}

// With one byte missing, the read fails, the reader reports not Ok, and the target keeps its
// earlier value.
TEST(KwixEntryRecCodec, ShortInputFailsAndChangesNothing) {
  ByteWriter w;
  WriteKwixEntryRec(w, FullRecord());
  std::vector<std::uint8_t> bytes = w.Bytes();
  bytes.pop_back();
  ByteReader in(bytes);
  TKwixEntryRec rec;
  rec.word_num = 77;
  EXPECT_FALSE(ReadKwixEntryRec(in, rec));
  EXPECT_FALSE(in.Ok());
  EXPECT_EQ(rec.word_num, 77);
}

// A six-byte sort-info record holds an int16 start, an int16 length, a barrier byte and a pad
// byte. A barrier of 200, beyond the known kinds, is read as kEndOfText, while start and length
// read as written.
TEST(KwixEntryRecCodec, BarrierAboveEndOfTextReadsAsEndOfText) {
  ByteWriter w;
  w.WriteI16(3);
  w.WriteI16(4);
  w.WriteU8(200);
  w.WriteU8(0);
  ByteReader in(w.Bytes());
  const TSortInfoRec r = ReadSortInfoRec(in);
  EXPECT_EQ(r.barrier, Tcollocates_stop_at_type::kEndOfText);
  EXPECT_EQ(r.start_position, 3);
  EXPECT_EQ(r.coll_length, 4);
}

}  // namespace
}  // namespace tx
