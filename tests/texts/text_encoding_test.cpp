/*
 * Exercises the text encoding functions on byte vectors built in place: byte order mark detection,
 * the statistical UTF-16 guess, UTF-8 checking and decoding, UTF-16 decoding, the HTML tag sniff,
 * chunk boundaries, UTF-8 byte tracing through checkpoints and code page decoding. Most tests are
 * tables of cases, each run under SCOPED_TRACE so a failure names its case. The two helpers below
 * turn text into the raw bytes the functions take.
 */
#include "texts/text_encoding.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"

namespace tx {
namespace {

// Copies the characters byte for byte, so escapes such as "\xC3" reach the functions as single raw
// bytes.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Encodes each UTF-16 unit as two bytes in the chosen order, without a mark; a surrogate pair
// stays as its two units, so u"a" gives 'a',0 little-endian and 0,'a' big-endian.
std::vector<std::uint8_t> Utf16Bytes(std::u16string_view text, bool big_endian) {
  std::vector<std::uint8_t> out;
  for (char16_t c : text) {
    const auto lo = static_cast<std::uint8_t>(c & 0xFF);
    const auto hi = static_cast<std::uint8_t>(c >> 8);
    out.push_back(big_endian ? hi : lo);
    out.push_back(big_endian ? lo : hi);
  }
  return out;
}

TEST(TextEncodingTest, ByteOrderMarks) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t length;
    TTextEncoding encoding;
  };
  // The length column is the mark's byte count, which is also where the text starts; two bytes of
  // a three-byte UTF-8 mark count as no mark.
  const Case kCases[] = {
      {"UTF-16 little-endian", {0xFF, 0xFE, 'a', 0}, 2, TTextEncoding::kUtf16LE},
      {"UTF-16 big-endian", {0xFE, 0xFF, 0, 'a'}, 2, TTextEncoding::kUtf16BE},
      {"UTF-8", {0xEF, 0xBB, 0xBF, 'a'}, 3, TTextEncoding::kUtf8},
      {"UTF-8 mark cut short", {0xEF, 0xBB}, 0, TTextEncoding::kSingleByte},
      {"none", {'a', 'b'}, 0, TTextEncoding::kSingleByte},
      {"empty", {}, 0, TTextEncoding::kSingleByte},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts at the no-mark value, so the no-mark cases pass whether the call leaves the encoding
    // alone or sets it.
    TTextEncoding encoding = TTextEncoding::kSingleByte;
    EXPECT_EQ(ByteOrderMark(c.bytes, encoding), c.length);
    EXPECT_EQ(encoding, c.encoding);
  }
}

TEST(TextEncodingTest, StatisticalUtf16Test) {
  const std::u16string latin = u"The quick brown fox jumps over the lazy dog.\r\n";
  const std::u16string cyrillic = u"Съешь же ещё этих мягких французских булок, да выпей чаю.\n";
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool utf16;
    bool big_endian;
  };
  // Both sample texts contain spaces and ASCII, whose zero high bytes give a regular pattern of
  // zeros at every other position; the negative cases have no zeros, a single stray one, or zeros
  // at both even and odd positions.
  const Case kCases[] = {
      {"latin little-endian", Utf16Bytes(latin, false), true, false},
      {"latin big-endian", Utf16Bytes(latin, true), true, true},
      {"cyrillic little-endian (spaces give the zeros)", Utf16Bytes(cyrillic, false), true, false},
      {"cyrillic big-endian", Utf16Bytes(cyrillic, true), true, true},
      {"plain ASCII", Bytes("The quick brown fox jumps over the lazy dog."), false, false},
      {"UTF-8", Bytes("na\xC3\xAFve caf\xC3\xA9"), false, false},
      {"one stray zero in a long single-byte text",
       [] {
         auto b = Bytes(std::string(500, 'x'));
         // Puts one zero at position 101 of 500 'x' bytes.
         b[101] = 0;
         return b;
       }(),
       false, false},
      {"zeros on both sides", {'a', 0, 0, 'b', 'c', 0, 0, 'd'}, false, false},
      {"one byte", {'a'}, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    bool big_endian = false;
    EXPECT_EQ(LooksLikeUtf16(c.bytes, big_endian), c.utf16);
    // The byte order is only checked when the bytes are taken as UTF-16, since it means nothing
    // otherwise.
    if (c.utf16) {
      EXPECT_EQ(big_endian, c.big_endian);
    }
  }
}

TEST(TextEncodingTest, Utf8Check) {
  struct Case {
    const char* name;
    std::string bytes;
    bool allow_cut_tail;
    bool all_ascii;
    bool valid;
    bool has_multibyte;
  };
  // A cut tail that is allowed still counts as valid but not as multibyte, while a whole sequence
  // before it does set has_multibyte.
  const Case kCases[] = {
      {"ASCII", "plain text here", false, true, true, false},
      {"two-byte", "caf\xC3\xA9", false, false, true, true},
      {"four-byte", "x\xF0\x9D\x92\x9C", false, false, true, true},
      {"Latin-1 byte", "caf\xE9 au lait", false, false, false, false},
      {"overlong", "\xC0\xAF", false, false, false, false},
      {"surrogate", "\xED\xA0\x80", false, false, false, false},
      {"cut tail not allowed", "abc\xE6\x97", false, false, false, false},
      {"cut tail allowed", "abc\xE6\x97", true, false, true, false},
      {"cut tail after a sequence", "\xC3\xA9 abc\xE6\x97", true, false, true, true},
      {"stray continuation", "ab\x80 cd", true, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto bytes = Bytes(c.bytes);
    const TUtf8Check check = CheckUtf8(bytes, c.allow_cut_tail);
    EXPECT_EQ(check.all_ascii, c.all_ascii);
    EXPECT_EQ(check.valid, c.valid);
    EXPECT_EQ(check.has_multibyte, c.has_multibyte);
  }
}

// ASCII is passed over in blocks of bytes: whatever follows a run of
// ASCII, at any place of a block, is still seen, and the ASCII decodes
// unit for unit.
TEST(TextEncodingTest, Utf8AfterAsciiRunsOfEveryLength) {
  struct Case {
    const char* name;
    std::string tail;
    bool valid;
    std::u16string decoded;  // of the tail
  };
  const Case kCases[] = {
      {"two-byte", "\xC3\xA9z", true, u"\u00E9z"},
      {"three-byte", "\xE6\x97\xA5z", true, u"\u65E5z"},
      {"three-byte, the last before the surrogates", "\xED\x9F\xBF", true, u"\uD7FF"},
      {"four-byte", "\xF0\x9F\x98\x80", true, u"\U0001F600"},
      {"encoded surrogate", "\xED\xA0\x80", false, u"\uFFFD\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", false, u"\uFFFD\uFFFD\uFFFD"},
      {"two-byte lead before ASCII", "\xC3z", false, u"\uFFFDz"},
      {"stray continuation byte", "\x80z", false, u"\uFFFDz"},
      {"cut short at the end", "\xE6\x97", false, u"\uFFFD\uFFFD"},
  };
  for (const Case& c : kCases) {
    // Each ASCII run length from 0 to 40 moves the tail to a different offset, so a tail is tried
    // at every place inside a block as well as across block edges.
    for (std::size_t run = 0; run <= 40; ++run) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(run));
      const auto bytes = Bytes(std::string(run, 'a') + c.tail);
      const TUtf8Check check = CheckUtf8(bytes, false);
      // Every tail holds at least one byte above 0x7F, so all_ascii must be false even when the
      // bytes are invalid.
      EXPECT_FALSE(check.all_ascii);
      EXPECT_EQ(check.valid, c.valid);
      // Each input byte yields at most one UTF-16 unit, so a buffer of the byte count is always
      // large enough.
      std::vector<char16_t> out(bytes.size());
      const std::size_t n = DecodeUtf8(bytes, out);
      EXPECT_EQ(std::u16string(out.data(), n), std::u16string(run, u'a') + c.decoded);
    }
    // A plain run of 40 'a' bytes is the all-ASCII control for the same block sizes.
    const TUtf8Check ascii = CheckUtf8(Bytes(std::string(40, 'a')), false);
    EXPECT_TRUE(ascii.all_ascii && ascii.valid && !ascii.has_multibyte);
  }
}

// UTF-16 is copied in blocks of units: every length, in both byte orders,
// with a trailing odd byte ignored.
TEST(TextEncodingTest, Utf16DecodingOfEveryLength) {
  // Twenty-seven units: single units of different byte widths, a surrogate pair, U+FFFF and twenty
  // ASCII units, so some lengths end between the two halves of the pair.
  const std::u16string text = u"A\u00E9\u4E2D\U0001F600\uFFFFz0123456789abcdefghij";
  for (bool big_endian : {false, true}) {
    for (std::size_t length = 0; length <= text.size(); ++length) {
      SCOPED_TRACE(std::string(big_endian ? "big" : "little") + "-endian, " +
                   std::to_string(length));
      const std::u16string expected = text.substr(0, length);
      std::vector<std::uint8_t> bytes = Utf16Bytes(expected, big_endian);
      // Appends a stray byte to every input; it is not a whole unit, so the unit count must still
      // be length.
      bytes.push_back(0x41);  // an odd byte
      // One sentinel slot past the expected units shows whether the decoder writes beyond what it
      // reports.
      std::vector<char16_t> out(length + 1, u'#');
      EXPECT_EQ(DecodeUtf16(bytes, big_endian, out), length);
      EXPECT_EQ(std::u16string(out.data(), length), expected);
      EXPECT_EQ(out[length], u'#');  // nothing written past the units
    }
  }
}

TEST(TextEncodingTest, HtmlTagAtTheStart) {
  // The second argument is where the text starts after any mark; the tag is matched without regard
  // to case.
  EXPECT_TRUE(BeginsWithHtmlTag(Bytes("<HtMl><body>"), 0, TTextEncoding::kSingleByte));
  EXPECT_TRUE(BeginsWithHtmlTag(Bytes("\xEF\xBB\xBF<html>"), 3, TTextEncoding::kUtf8));
  EXPECT_FALSE(BeginsWithHtmlTag(Bytes("<html"), 0, TTextEncoding::kSingleByte));
  EXPECT_FALSE(BeginsWithHtmlTag(Bytes(" <html>"), 0, TTextEncoding::kSingleByte));
  // An unclosed tag, a leading space and a doctype all fail, so the tag must be complete and at
  // the very start.
  EXPECT_FALSE(BeginsWithHtmlTag(Bytes("<!DOCTYPE html>"), 0, TTextEncoding::kSingleByte));
  auto utf16 = Utf16Bytes(u"\uFEFF<HTML>x", true);
  EXPECT_TRUE(BeginsWithHtmlTag(utf16, 2, TTextEncoding::kUtf16BE));
}

// Where a chunk that is not the last ends, for each encoding. The raw chunk
// is the input; the result is the offset at which the next chunk starts.
TEST(TextEncodingTest, ChunkBoundary) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> raw;
    std::size_t text_start;
    TTextEncoding encoding;
    std::size_t expected;
  };
  const std::string no_space(20000, 'x');
  // Worked cases: "one\ntwo\nthree four" gives 7, the index of its last '\n'; in "ab cd\n" the
  // final '\n' is dropped, so the space at 2 is used; "alpha beta gamma" gives 10, its last space.
  // With no usable boundary the result is the size minus 2, as in 20002 bytes giving 20000 and
  // "\nabcdefgh" giving 7.
  const Case kCases[] = {
      {"last line break", Bytes("one\ntwo\nthree four"), 0, TTextEncoding::kSingleByte, 7},
      {"the dropped last character is not a boundary", Bytes("ab cd\n"), 0,
       TTextEncoding::kSingleByte, 2},
      {"a space when there is no line break", Bytes("alpha beta gamma"), 0,
       TTextEncoding::kSingleByte, 10},
      {"neither within the look-back: distance 1", Bytes("a\n" + no_space), 0,
       TTextEncoding::kSingleByte, no_space.size()},
      {"a boundary at the text's start is no boundary", Bytes("\nabcdefgh"), 0,
       TTextEncoding::kSingleByte, 7},
      {"UTF-8 cut inside a sequence", Bytes("ab\ncd\xE6\x97\xA5\xE6\x97"), 0, TTextEncoding::kUtf8,
       2},
      {"UTF-8 distance 1 keeps sequences whole", Bytes("\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6"),
       0, TTextEncoding::kUtf8, 6},
      {"UTF-8 after a mark",
       Bytes("\xEF\xBB\xBF"
             "ab\ncd"),
       3, TTextEncoding::kUtf8, 5},
      {"UTF-16 little-endian", Utf16Bytes(u"ab\ncd", false), 0, TTextEncoding::kUtf16LE, 4},
      {"UTF-16 big-endian after a mark", Utf16Bytes(u"\uFEFFab\ncd", true), 2,
       TTextEncoding::kUtf16BE, 6},
      {"UTF-16 odd byte at the end",
       [] {
         // Five UTF-16 units plus one odd byte; the space is unit 2, so the boundary is byte 4 and
         // the odd byte is ignored.
         auto b = Utf16Bytes(u"ab cd", false);
         b.push_back('z');
         return b;
       }(),
       0, TTextEncoding::kUtf16LE, 4},
      {"UTF-16 distance 1 keeps a surrogate pair whole", Utf16Bytes(u"abcd\U0001D49Cx", false), 0,
       TTextEncoding::kUtf16LE, 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindChunkBoundary(c.raw, c.text_start, c.encoding), c.expected);
  }
}

// Unit 6 is the low half of the surrogate pair in the first cycle; the bytes before it are 'a',
// 'b', space, two for U+00E9 and three for U+65E5, so the pair starts at byte 8.
TEST(TextEncodingTest, Utf8DecodingAndByteTracing) {
  // Enough text for several checkpoints, with sequences of every length and
  // an ill-formed byte; each piece's first unit must trace back to the byte
  // the piece starts at.
  struct Piece {
    std::u16string_view text;
    std::string_view bytes;
  };
  // One cycle is 14 bytes and 9 units; 3000 cycles give 42000 bytes, long enough for more than
  // three checkpoints.
  const Piece kPieces[] = {{u"a", "a"},
                           {u"b", "b"},
                           {u" ", " "},
                           {u"\u00E9", "\xC3\xA9"},
                           {u"\u65E5", "\xE6\x97\xA5"},
                           {u"\U0001D49C", "\xF0\x9D\x92\x9C"},
                           {u"\uFFFD", "\xFF"},
                           {u"\n", "\n"}};
  std::string bytes;
  std::u16string expected;
  std::vector<std::pair<std::size_t, std::size_t>> starts;  // unit, byte
  // Records the unit and byte offset at which each piece starts before appending it, which are the
  // pairs the tracing must reproduce.
  for (int i = 0; i < 3000; ++i) {
    for (const Piece& piece : kPieces) {
      starts.emplace_back(expected.size(), bytes.size());
      expected += piece.text;
      bytes += piece.bytes;
    }
  }
  const auto raw = Bytes(bytes);
  std::vector<char16_t> out(raw.size());
  std::vector<TUtf8Checkpoint> checkpoints;
  const std::size_t n = DecodeUtf8(raw, out, &checkpoints);
  ASSERT_EQ(std::u16string(out.data(), n), expected);
  ASSERT_GT(checkpoints.size(), 3u);
  // Every piece start is traced, including those of the 0xFF byte decoded as U+FFFD, so a
  // replacement character keeps its place in the byte mapping.
  for (const auto& [unit, byte] : starts) {
    ASSERT_EQ(Utf8ByteOfUnit(raw, checkpoints, unit), byte) << "unit " << unit;
  }
  // The second unit of a surrogate pair traces back to the pair's start.
  EXPECT_EQ(Utf8ByteOfUnit(raw, checkpoints, 6), 8u);
}

// The result is the byte count left after dropping an incomplete sequence at the end; whole
// sequences, ASCII and empty input keep their full length.
TEST(TextEncodingTest, CutUtf8Tail) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t expected;
  };
  const Case kCases[] = {
      {"whole", "ab\xC3\xA9", 4},
      {"cut two-byte", "ab\xC3", 2},
      {"cut three-byte", "ab\xE6\x97", 2},
      {"cut four-byte", "ab\xF0\x9D\x92", 2},
      {"ASCII", "abc", 3},
      {"empty", "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithoutCutUtf8Tail(Bytes(c.bytes)), c.expected);
  }
}

TEST(TextEncodingTest, CodePages) {
  // The same vector is reused for each call and compared whole, so each decode is expected to
  // replace its previous content.
  std::vector<char16_t> out;
  // In code page 1252, 0xE9 decodes to U+00E9 and 0x80 to the euro sign.
  DecodeCodePageInto(Bytes("caf\xE9 \x80"), 1252, out);
  EXPECT_EQ(std::u16string(out.begin(), out.end()), u"café €");
  DecodeCodePageInto(Bytes("\xCF\xF0\xE8"), 1251, out);
  EXPECT_EQ(std::u16string(out.begin(), out.end()), u"При");
  // Two double-byte characters of code page 932, each a lead byte and a trail byte, decode to two
  // UTF-16 units.
  DecodeCodePageInto(Bytes("\x93\xFA\x96\x7B"), 932, out);  // Shift-JIS
  EXPECT_EQ(std::u16string(out.begin(), out.end()), u"日本");
  DecodeCodePageInto(Bytes("caf\xE9"), 99999, out);  // unknown: 1252
  EXPECT_EQ(std::u16string(out.begin(), out.end()), u"café");
}

}  // namespace
}  // namespace tx
