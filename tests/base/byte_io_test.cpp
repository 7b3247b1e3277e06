// The byte layer every stored file goes through: ByteReader's bounds and
// sticky failure, ByteWriter's offsets and patches, RecordWriter's fields.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/record_writer.h"

namespace tx {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteReaderTest, EveryFieldReadsBackWhatTheWriterWrote) {
  ByteWriter out;
  out.WriteU8(0xAB);
  out.WriteI16(-2);
  out.WriteI32(std::numeric_limits<std::int32_t>::min());
  out.WriteI64(-1234567890123LL);
  out.WriteF32(-0.5F);
  out.WriteF64(std::numeric_limits<double>::quiet_NaN());
  out.WriteUtf16(u"a\xD83D\xDE00");
  out.WriteBytes(std::string_view("xyz"));
  out.WriteZeros(2);
  ASSERT_EQ(out.Size(), 1u + 2 + 4 + 8 + 4 + 8 + 6 + 3 + 2);
  // Little-endian on disk whatever the machine.
  EXPECT_EQ(out.Bytes()[1], 0xFE);
  EXPECT_EQ(out.Bytes()[2], 0xFF);
  EXPECT_EQ(out.Bytes()[6], 0x80);

  ByteReader in(out.Bytes());
  EXPECT_EQ(in.ReadU8(), 0xAB);
  EXPECT_EQ(in.ReadI16(), -2);
  EXPECT_EQ(in.ReadI32(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(in.ReadI64(), -1234567890123LL);
  EXPECT_EQ(in.ReadF32(), -0.5F);
  EXPECT_TRUE(std::isnan(in.ReadF64()));
  EXPECT_EQ(in.ReadUtf16(3), u"a\xD83D\xDE00");
  EXPECT_EQ(in.ReadBytes(3), "xyz");
  in.Skip(2);
  EXPECT_TRUE(in.Ok());
  EXPECT_EQ(in.Remaining(), 0u);
}

// A read past the end fails, consumes nothing, and every later read fails
// too (returning zero or empty), even one that would fit.
TEST(ByteReaderTest, AFailedReadSticks) {
  const Bytes bytes = {1, 2, 3, 4, 5, 6};
  struct Case {
    const char* name;
    void (*overrun)(ByteReader&);
  };
  const Case cases[] = {
      {"I64", [](ByteReader& in) { EXPECT_EQ(in.ReadI64(), 0); }},
      {"Bytes", [](ByteReader& in) { EXPECT_EQ(in.ReadBytes(7), ""); }},
      {"huge bytes", [](ByteReader& in) { EXPECT_EQ(in.ReadBytes(SIZE_MAX), ""); }},
      {"Utf16", [](ByteReader& in) { EXPECT_EQ(in.ReadUtf16(4), u""); }},
      {"huge Utf16", [](ByteReader& in) { EXPECT_EQ(in.ReadUtf16(SIZE_MAX / 2 + 1), u""); }},
      {"Skip", [](ByteReader& in) { in.Skip(SIZE_MAX); }},
      {"Fail", [](ByteReader& in) { in.Fail(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader in(bytes);
    EXPECT_EQ(in.ReadU8(), 1);
    c.overrun(in);
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.Position(), 1u);
    EXPECT_EQ(in.ReadU8(), 0);
    EXPECT_EQ(in.ReadI32(), 0);
    EXPECT_EQ(in.ReadBytes(1), "");
    EXPECT_EQ(in.Position(), 1u);
    EXPECT_FALSE(in.Ok());
  }
}

TEST(ByteReaderTest, ReadCountRejectsNegativeAndUnbackedCounts) {
  struct Case {
    std::int32_t count;
    std::size_t item_size;
    std::size_t bytes_after;
    bool ok;
  };
  const Case cases[] = {
      {0, 4, 0, true},
      {3, 4, 12, true},
      {3, 4, 13, true},
      {3, 4, 11, false},  // one byte short of the items
      {-1, 4, 100, false},
      {std::numeric_limits<std::int32_t>::min(), 1, 100, false},
      {std::numeric_limits<std::int32_t>::max(), 1, 100, false},
      {std::numeric_limits<std::int32_t>::max(), 1u << 20, 100, false},
      {1000, 0, 0, true},  // items of no stored size: only the sign is checked
      {-5, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.count << " x " << c.item_size << " with " << c.bytes_after << " bytes");
    ByteWriter out;
    out.WriteI32(c.count);
    out.WriteZeros(c.bytes_after);
    ByteReader in(out.Bytes());
    EXPECT_EQ(in.ReadCount(c.item_size), c.ok ? c.count : 0);
    EXPECT_EQ(in.Ok(), c.ok);
    if (!c.ok) {
      EXPECT_EQ(in.ReadU8(), 0);  // sticky
    }
  }
  // The count itself cut short.
  ByteReader short_count(Bytes{1, 0});
  EXPECT_EQ(short_count.ReadCount(1), 0);
  EXPECT_FALSE(short_count.Ok());
}

TEST(ByteWriterTest, PatchesOverwriteAtTheirOffsetOnly) {
  ByteWriter out;
  out.WriteU8(7);
  const std::size_t count_at = out.Size();
  out.WriteI32(0);  // a count known only at the end
  out.WriteBytes(std::string_view("ab"));
  out.PatchI32(count_at, -2);
  out.PatchU8(0, 9);
  EXPECT_EQ(out.Bytes(), (Bytes{9, 0xFE, 0xFF, 0xFF, 0xFF, 'a', 'b'}));

  // A patch that does not fit throws and leaves every byte as it was.
  const Bytes before = out.Bytes();
  for (std::size_t offset : {out.Size() - 3, out.Size(), SIZE_MAX - 1}) {
    SCOPED_TRACE(offset);
    EXPECT_THROW(out.PatchI32(offset, -1), std::out_of_range);
    EXPECT_EQ(out.Bytes(), before);
  }
  EXPECT_THROW(out.PatchU8(out.Size(), 1), std::out_of_range);
  EXPECT_EQ(out.TakeBytes(), before);
}

TEST(RecordWriterTest, FieldsLandAtTheirOffsetsAndTheRestIsZero) {
  std::array<std::uint8_t, 16> record;
  record.fill(0xCC);  // whatever was there before
  RecordWriter<16> w(record);
  w.Put<0, std::int32_t>(-1);
  w.Put<4, std::uint16_t>(0x1234);
  w.Put<8, double>(1.0);
  EXPECT_EQ(record, (std::array<std::uint8_t, 16>{0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0xF0, 0x3F}));
}

TEST(RecordWriterTest, TextFieldsAreCutNeverInsideAPair) {
  struct Case {
    std::u16string text;
    std::u16string stored;  // what a host reads back up to the terminator
  };
  const Case cases[] = {
      {u"", u""},
      {u"ab", u"ab"},
      {u"abc", u"abc"},
      {u"abcd", u"abc"},                      // Units - 1 units kept
      {u"ab\xD83D\xDE00", u"ab"},             // the pair would be cut: dropped whole
      {u"a\xD83D\xDE00z", u"a\xD83D\xDE00"},  // the pair fits
      {u"abc\xD83D", u"abc"},                 // lone surrogate past the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text.size() << " units");
    std::array<std::uint8_t, 10> record;
    record.fill(0xCC);
    RecordWriter<10> w(record);
    w.PutText<2, 4>(c.text);
    std::u16string stored;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto unit = static_cast<char16_t>(record[2 + 2 * i] | record[3 + 2 * i] << 8);
      if (unit == 0) break;
      stored += unit;
    }
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(record[8], 0);  // the terminator, always present
    EXPECT_EQ(record[9], 0);
    EXPECT_EQ(record[0], 0);
  }
}

}  // namespace
}  // namespace tx
