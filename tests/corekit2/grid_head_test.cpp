/*
 * Checks the fixed-size byte layout of a grid column heading. The encoder puts each field at its
 * offset in little-endian order and writes zero to the bytes no field names; the reader gives back
 * every field and, on any short input, fails and leaves its output untouched. On reading, unnamed
 * bytes are skipped and any nonzero boolean byte counts as true. Sample sets each field to a value
 * other than zero so a field at the wrong offset shows.
 */
#include "corekit2/grid_head.h"

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {
namespace {

TGrid_head32 Sample() {
  TGrid_head32 h;
  h.alignment = 6;
  h.edit_mode = 3;
  h.lowest_shown = -9999999.0f;
  h.decimals = 10;
  h.allow_case_change = true;
  h.added_column = true;
  h.numeric = true;
  h.visible = true;
  h.original_column = -2;
  h.width = 480;
  h.output_case = 2;
  h.column_mark = 1;
  h.percentage = true;
  h.headings_version = 6;
  h.help_context = 2040;
  h.heading_number = 1101;
  for (std::size_t i = 0; i < h.totals.size(); ++i) h.totals[i] = 0.5f * static_cast<float>(i) - 3;
  h.date_basis = 4;
  h.date_rounded = 1;
  h.sort_mark = 2;
  h.added_column_type = 3;
  return h;
}

TEST(GridHeadTest, FieldsAtTheirOffsets) {
  std::array<std::uint8_t, kGridHead32Size> bytes{};
  // The buffer starts as 0xAA, so every unnamed byte checked as zero must have been written by the
  // encoder.
  bytes.fill(0xAA);
  EncodeGridHead32(Sample(), bytes);
  struct Field {
    std::size_t offset;
    std::vector<std::uint8_t> value;
  };
  // -2 is FE FF and 480 is E0 01 as little-endian int16; 2040 is F8 07 and 1101 is 4D 04 as int32;
  // the float totals run from 44, so totals[16] sits at 44 + 16 × 4 = 108.
  const Field kFields[] = {
      {0, {6, 0, 3, 0}},
      {4, {0x7F, 0x96, 0x18, 0xCB}},  // -9999999.0f
      {8, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {20, {1, 1, 1, 1, 0xFE, 0xFF, 0xE0, 0x01, 2, 0, 0, 0, 1, 0, 1, 6}},
      {36, {0xF8, 0x07, 0, 0, 0x4D, 0x04, 0, 0}},
      {44, {0, 0, 0x40, 0xC0}},   // totals[0] = -3
      {108, {0, 0, 0xA0, 0x40}},  // totals[16] = 5
      {112, {4, 1, 2, 0, 0, 0, 0, 0, 3, 0}},
      {190, {0, 0, 0, 0, 0, 0}},
  };
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.offset);
    const std::vector<std::uint8_t> actual(
        bytes.begin() + static_cast<std::ptrdiff_t>(f.offset),
        bytes.begin() + static_cast<std::ptrdiff_t>(f.offset + f.value.size()));
    EXPECT_EQ(actual, f.value);
  }
}

TEST(GridHeadTest, RoundTripAndTruncation) {
  ByteWriter out;
  WriteGridHead32(out, Sample());
  ASSERT_EQ(out.Size(), kGridHead32Size);
  {
    ByteReader in(out.Bytes());
    TGrid_head32 h;
    ASSERT_TRUE(ReadGridHead32(in, h));
    EXPECT_EQ(h, Sample());
    EXPECT_EQ(in.Remaining(), 0u);
  }
  // Every size short of the whole heading is tried, down to none.
  for (std::size_t size = 0; size < kGridHead32Size; ++size) {
    SCOPED_TRACE(size);
    ByteReader in(std::span(out.Bytes().data(), size));
    TGrid_head32 h;
    h.width = 77;
    EXPECT_FALSE(ReadGridHead32(in, h));
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(h.width, 77);  // unchanged on failure
  }
}

TEST(GridHeadTest, UnnamedBytesAreIgnoredAndBooleansAreAnyNonZero) {
  std::vector<std::uint8_t> bytes(kGridHead32Size, 0);
  // Unnamed bytes get 0x5A and the booleans at 20 and 23 get 7 and 0x80; encoding the result again
  // gives zero at each unnamed byte and 1 for each true boolean.
  for (const std::size_t unnamed : {1u, 3u, 9u, 19u, 29u, 31u, 33u, 115u, 119u, 121u, 195u})
    bytes[unnamed] = 0x5A;
  bytes[20] = 7;
  bytes[23] = 0x80;
  ByteReader in(bytes);
  TGrid_head32 h;
  ASSERT_TRUE(ReadGridHead32(in, h));
  EXPECT_TRUE(h.allow_case_change);
  EXPECT_TRUE(h.visible);
  EXPECT_FALSE(h.numeric);
  std::array<std::uint8_t, kGridHead32Size> again{};
  EncodeGridHead32(h, again);
  std::vector<std::uint8_t> expected(kGridHead32Size, 0);
  expected[20] = 1;
  expected[23] = 1;
  EXPECT_EQ(std::vector<std::uint8_t>(again.begin(), again.end()), expected);
}

}  // namespace
}  // namespace tx
