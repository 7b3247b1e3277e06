// The key-word entry: its stored record in every list version, the text
// cells, and corrupt records.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "keyword_test_util.h"
#include "keywords/keyword_entry.h"
#include "keywords/keyword_entry_rec_codec.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {
namespace {

using testing::Rec;

// Floats are compared by bit pattern, so a NaN read from a corrupted record still equals itself
// and -0 differs from +0, where operator== would say otherwise.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Little-endian 32-bit read at byte offset `at`: bytes 07 00 00 00 give 7. The caller must leave
// four bytes from `at` onward.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}

// Field-by-field equality of two records. Every float field goes through Bits, so the corrupt-byte
// round trips below can match NaNs.
bool SameRec(const TKeyword_entry_rec& a, const TKeyword_entry_rec& b) {
  return a.freq == b.freq && a.rc_freq == b.rc_freq && Bits(a.keyness) == Bits(b.keyness) &&
         a.n_texts == b.n_texts && Bits(a.bic_score) == Bits(b.bic_score) &&
         Bits(a.log_ratio) == Bits(b.log_ratio) && a.is_negative == b.is_negative &&
         a.entry_strings == b.entry_strings && a.word == b.word && a.prefix == b.prefix &&
         a.suffix == b.suffix;
}

// The fixed part holds freq, rc_freq, keyness, n_texts, bic_score, a zero word, then log_ratio,
// with the negative flag at byte 28. The flag is 1 here because the keyness is negative, and every
// byte after it up to the stored size stays zero.
TEST(KeyWordEntryTest, FixedPartAtItsOffsets) {
  TKeyword_entry_rec r = Rec(u"cat", 7, -3, -2.5f, 4, 1.25f, -0.5f);
  ByteWriter out;
  WriteKeywordEntryRec(out, r);
  const std::vector<std::uint8_t>& b = out.Bytes();
  ASSERT_EQ(b.size(), kKeywordEntryStoredSize);
  EXPECT_EQ(U32At(b, 0), 7u);
  // A negative rc_freq is stored as its two's-complement pattern, 0xFFFFFFFD for -3.
  EXPECT_EQ(U32At(b, 4), static_cast<std::uint32_t>(-3));
  EXPECT_EQ(U32At(b, 8), Bits(-2.5f));
  EXPECT_EQ(U32At(b, 12), 4u);
  EXPECT_EQ(U32At(b, 16), Bits(1.25f));
  EXPECT_EQ(U32At(b, 20), 0u);
  EXPECT_EQ(U32At(b, 24), Bits(-0.5f));
  EXPECT_EQ(b[28], 1);
  for (std::size_t i = 29; i < kKeywordEntryStoredSize; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
}

TEST(KeyWordEntryTest, RecordRoundTripInBothWidths) {
  TKeyword_entry_rec r = Rec(u"caf\u00e9", 12, 0, 44.0f, 2, 30.0f, 149.5f, u"<N>", u"'s");
  r.entry_strings = {u"one", u"two"};
  // The same record must survive both text widths; only the encoding of the texts after the fixed
  // part changes.
  for (const bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "utf16" : "single-byte");
    const TKeyWordEntry entry(nullptr, unicode, r);
    ByteWriter out;
    ASSERT_TRUE(entry.SaveToStream(out, unicode));
    // The texts follow the fixed part: string list, prefix, suffix, word.
    ByteReader tail(std::span(out.Bytes()).subspan(kKeywordEntryStoredSize));
    EXPECT_EQ(ReadStringList(tail), r.entry_strings);
    EXPECT_EQ(ReadUnknownLengthPointer(tail, unicode), u"<N>");
    EXPECT_EQ(ReadUnknownLengthPointer(tail, unicode), u"'s");
    EXPECT_EQ(ReadUnknownLengthPointer(tail, unicode), u"caf\u00e9");
    EXPECT_TRUE(tail.Ok());
    // The word is the last item, and no bytes follow it.
    EXPECT_EQ(tail.Remaining(), 0u);

    TKeyWordEntry back(nullptr, unicode);
    ByteReader in(out.Bytes());
    // The width is passed to ReadFromStream, not read from the record.
    ASSERT_TRUE(back.ReadFromStream(in, unicode));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(SameRec(back.data, r));
  }
}

// The record of an older list version: fixed part of 12 or 48 bytes (the
// flag at 28 as given), then prefix and suffix from version 11, then word.
std::vector<std::uint8_t> OldRecord(std::int32_t version, float keyness, std::uint8_t flag) {
  ByteWriter out;
  // freq 9 and rc_freq 4 are the figures every case expects back.
  out.WriteI32(9);
  out.WriteI32(4);
  out.WriteF32(keyness);
  // Versions up to kLastKeyWordVersionWithoutAffixes store only these 12 bytes before the word.
  // Later ones add the rest of the fixed part and the two affixes.
  if (version > kLastKeyWordVersionWithoutAffixes) {
    out.WriteI32(3);     // n_texts
    out.WriteF32(6.5f);  // bic_score
    out.WriteI32(0);
    out.WriteF32(1.5f);  // log_ratio
    out.WriteU8(flag);
    // The 15 + 4 zeros bring the fixed part from byte 29 to byte 48.
    out.WriteZeros(15 + 4);  // reserved and the reference slot
    WriteUnknownLengthPointer(out, u"<N>", true);
    WriteUnknownLengthPointer(out, u"", true);
  }
  WriteUnknownLengthPointer(out, u"dog", true);
  return out.TakeBytes();
}

TEST(KeyWordEntryTest, OlderListVersions) {
  struct Case {
    const char* name;
    std::int32_t version;
    float keyness;
    std::uint8_t stored_flag;
    bool negative_read;
    std::u16string prefix_read;
    float bic_read;
  };
  // v10 stores no flag, so negativity comes from the keyness sign. v21 stores a flag, but the
  // reader still goes by the sign and overrides a stale 1. From v22 the stored flag is taken as it
  // is, even when it disagrees with the keyness. Only v21 and later read the prefix and BIC score.
  const Case kCases[] = {
      {"v10 negative keyness", 10, -4.0f, 0, true, u"", 0.0f},
      {"v10 positive keyness", 10, 4.0f, 0, false, u"", 0.0f},
      {"v21 negative keyness, flag not stored", 21, -4.0f, 0, true, u"<N>", 6.5f},
      {"v21 positive keyness, stale flag", 21, 4.0f, 1, false, u"<N>", 6.5f},
      {"v22 keeps a clear flag", 22, -4.0f, 0, false, u"<N>", 6.5f},
      {"v22 keeps a set flag", 22, 4.0f, 1, true, u"<N>", 6.5f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = OldRecord(c.version, c.keyness, c.stored_flag);
    TKeyWordEntry e(nullptr, true);
    ByteReader in(bytes);
    ASSERT_TRUE(e.ReadFromStream(in, true, c.version));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(e.data.word, u"dog");
    EXPECT_EQ(e.data.freq, 9);
    EXPECT_EQ(e.data.rc_freq, 4);
    EXPECT_EQ(e.data.keyness, c.keyness);
    EXPECT_EQ(e.data.is_negative, c.negative_read);
    EXPECT_EQ(e.data.prefix, c.prefix_read);
    EXPECT_EQ(e.data.bic_score, c.bic_read);
    // No older version carries entry strings, so the list stays empty.
    EXPECT_TRUE(e.data.entry_strings.empty());
  }
}

TEST(KeyWordEntryTest, ShortOrCorruptRecordsFailAndChangeNothing) {
  TKeyword_entry_rec r = Rec(u"word", 3, 1, 5.0f, 1, 2.0f, 1.0f, u"p", u"s");
  r.entry_strings = {u"x"};
  ByteWriter out;
  ASSERT_TRUE(TKeyWordEntry(nullptr, true, r).SaveToStream(out, true));
  const std::vector<std::uint8_t> bytes = out.Bytes();
  const TKeyword_entry_rec before = Rec(u"before", 1, 1, 1.0f);
  // Every truncation length from 0 to one short of the whole record must fail, and the entry must
  // keep its earlier record: reading is all or nothing.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    TKeyWordEntry e(nullptr, true, before);
    ByteReader in(std::span(bytes.data(), n));
    EXPECT_FALSE(e.ReadFromStream(in, true));
    EXPECT_TRUE(SameRec(e.data, before));
  }
  // Any single corrupted byte either fails cleanly or reads a record that
  // saves and reads back the same.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::uint8_t> flipped = bytes;
    // XOR with 0xA5 changes four bits of the byte.
    flipped[i] ^= 0xA5;
    TKeyWordEntry e(nullptr, true);
    ByteReader in(flipped);
    // A read that fails is accepted. One that succeeds must give a record that saves and reloads
    // unchanged.
    if (!e.ReadFromStream(in, true)) continue;
    ByteWriter again;
    ASSERT_TRUE(e.SaveToStream(again, true));
    TKeyWordEntry back(nullptr, true);
    ByteReader in2(again.Bytes());
    ASSERT_TRUE(back.ReadFromStream(in2, true));
    EXPECT_TRUE(SameRec(back.data, e.data));
  }
}

TEST(KeyWordEntryTest, TextCells) {
  TKeyWordEntry e(nullptr, true, Rec(u"cat", 7, 3, 2.0f, 4, 0, 0, u"<N>", u"s"));
  struct Case {
    std::int32_t column;
    std::u16string text;
  };
  for (const Case& c : {Case{kKeyWordColumnWord, u"cat"}, Case{kKeyWordColumnFreq, u"7"},
                        Case{kKeyWordColumnTexts, u"4"}, Case{kKeyWordColumnRCFreq, u"3"},
                        Case{kKeyWordColumnSet, u""}}) {
    SCOPED_TRACE(c.column);
    // The Set column reads empty until a category string is given.
    EXPECT_EQ(e.GetAWordAsString(0, c.column), c.text);
  }
  EXPECT_EQ(e.GetAPrefixAsString(kKeyWordColumnWord), u"<N>");
  EXPECT_EQ(e.GetASuffixAsString(kKeyWordColumnWord), u"s");
  EXPECT_EQ(e.GetAPrefixAsString(kKeyWordColumnFreq), u"");
  // Prefix, word and suffix count together: 3 + 3 + 1 = 7.
  EXPECT_EQ(e.WordLength(), 7);

  e.SetAWordAsString(0, kKeyWordColumnFreq, u"12");
  EXPECT_EQ(e.data.freq, 12);
  // Text that is not a number leaves freq at its last value.
  e.SetAWordAsString(0, kKeyWordColumnFreq, u"twelve");
  EXPECT_EQ(e.data.freq, 12);
  e.SetAWordAsString(0, kKeyWordColumnWord, u"dog");
  EXPECT_EQ(e.data.word, u"dog");
  e.SetAWordAsString(0, kKeyWordColumnSet, u"animal");
  EXPECT_EQ(e.GetAWordAsString(0, kKeyWordColumnSet), u"animal");
  // Writes to the texts column are ignored.
  e.SetAWordAsString(0, kKeyWordColumnTexts, u"9");  // not editable
  EXPECT_EQ(e.data.n_texts, 4);
  // InitialiseEntry resets the whole record to a default-constructed one.
  e.InitialiseEntry();
  EXPECT_TRUE(SameRec(e.data, TKeyword_entry_rec{}));
}

}  // namespace
}  // namespace tx
