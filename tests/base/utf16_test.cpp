// UTF-16 <-> UTF-8: ill-formed input in either direction becomes U+FFFD,
// never a crash or ill-formed output; well-formed text survives both ways.
#include "base/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace tx {
namespace {

TEST(Utf16Test, ToUtf8ReplacesLoneSurrogates) {
  struct Case {
    std::u16string in;
    std::string out;
  };
  const Case cases[] = {
      {u"", ""},
      {u"A\u00E9\u20AC", "A\xC3\xA9\xE2\x82\xAC"},
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},                    // a pair: one 4-byte character
      {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},                    // the last code point
      {u"a\xD83D", "a\xEF\xBF\xBD"},                            // high surrogate at the end
      {u"\xDE00z", "\xEF\xBF\xBDz"},                            // low surrogate alone
      {u"\xD83Dz", "\xEF\xBF\xBDz"},                            // high followed by no low
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // two highs, then a pair
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // reversed pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    const std::string out = ToUtf8(c.in);
    EXPECT_EQ(out, c.out);
    EXPECT_TRUE(IsValidUtf8(out));
  }
}

TEST(Utf16Test, FromUtf8ReplacesIllFormedBytes) {
  struct Case {
    std::string in;
    std::u16string out;
    bool valid;
  };
  const Case cases[] = {
      {"", u"", true},
      {"A\xC3\xA9\xE2\x82\xAC", u"A\u00E9\u20AC", true},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00", true},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", true},
      {"\xC0\xAF", u"\xFFFD\xFFFD", false},                      // overlong '/'
      {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD", false},            // overlong, three bytes
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD", false},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD", false},  // above U+10FFFF
      {"a\xE2\x82", u"a\xFFFD\xFFFD", false},                    // cut at the end
      {"\xE2\x82z", u"\xFFFD\xFFFDz", false},                    // cut before an ASCII byte
      {"\x80", u"\xFFFD", false},                                // continuation alone
      {"\xFF\xFE", u"\xFFFD\xFFFD", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.in));
    EXPECT_EQ(FromUtf8(c.in), c.out);
    EXPECT_EQ(IsValidUtf8(c.in), c.valid);
  }
}

TEST(Utf16Test, EveryCodePointSurvivesBothWays) {
  std::u16string all;
  for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp < 0x10000) {
      all += static_cast<char16_t>(cp);
    } else {
      all += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      all += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  const std::string utf8 = ToUtf8(all);
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_EQ(FromUtf8(utf8), all);
}

TEST(Utf16Test, CopyToBufferTerminatesAndZeroesTheRest) {
  struct Case {
    std::u16string text;
    std::size_t capacity;
    std::u16string buffer;  // the whole buffer afterwards
  };
  const Case cases[] = {
      {u"abc", 1, std::u16string(1, u'\0')},
      {u"abc", 3, std::u16string(u"ab\0", 3)},
      {u"abc", 4, std::u16string(u"abc\0", 4)},
      {u"ab", 5, std::u16string(u"ab\0\0\0", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    std::u16string buffer(c.capacity, u'x');
    CopyToBuffer(c.text, buffer.data(), c.capacity);
    EXPECT_EQ(buffer, c.buffer);
  }
  EXPECT_EQ(FromHost(nullptr), u"");
  EXPECT_EQ(FromHost(u"host"), u"host");
}

}  // namespace
}  // namespace tx
