/*
 * Tests TMyMemIniFile, which parses INI text held in memory, using one sample that covers
 * comments, mixed line ends, padding, repeated keys and sections, malformed lines and bad numbers,
 * then checks case folding beyond ASCII and that arbitrary text cannot break reading.
 */
#include "suite/corekit1/memory_ini_file.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

// "[general]" repeats General in another case and merges with it; "[broken" lacks its bracket so
// is no header, leaving the next key in General; the line without "=" holds no key; "span" is set
// twice.
const char16_t kIni[] =
    u"; a comment\r\n"
    u"[General]\r\n"
    u"  show toolbar = 1 \r\n"
    u"span=200\n"
    u"hex=0x10\n"
    u"neg=-7\n"
    u"big=2147483648\n"
    u"ratio=2.5\n"
    u"bad number=12abc\n"
    u"word=yes\n"
    u"empty=\n"
    u"span=999\n"
    u"[general]\n"
    u"late=late value\n"
    u"no equals sign here\n"
    u"[broken\n"
    u"after broken=kept in General\n";

TEST(MemoryIniFileTest, ReadsTypedValuesWithDefaults) {
  const TMyMemIniFile ini(kIni);
  EXPECT_TRUE(ini.SectionExists(u"GENERAL"));
  EXPECT_FALSE(ini.SectionExists(u"Other"));
  // Section and key names ignore case, and spaces around keys and values are trimmed.
  EXPECT_EQ(ini.ReadString(u"general", u"SHOW TOOLBAR", u"?"), u"1");
  EXPECT_EQ(ini.ReadString(u"General", u"late", u"?"), u"late value");  // merged section
  EXPECT_EQ(ini.ReadString(u"General", u"after broken", u"?"), u"kept in General");
  EXPECT_EQ(ini.ReadString(u"General", u"missing", u"dflt"), u"dflt");
  EXPECT_EQ(ini.ReadString(u"General", u"empty", u"dflt"), u"");

  struct IntCase {
    const char16_t* key;
    std::int32_t expected;
  };
  // ReadInteger takes a sign and a 0x prefix; a value one past the 32-bit maximum, trailing junk
  // or an empty value gives the default.
  const IntCase kInts[] = {{u"span", 200},  // the first occurrence wins
                           {u"hex", 16},        {u"neg", -7},     {u"big", 42},
                           {u"bad number", 42}, {u"missing", 42}, {u"empty", 42}};
  for (const IntCase& c : kInts) {
    SCOPED_TRACE(std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key)));
    EXPECT_EQ(ini.ReadInteger(u"General", c.key, 42), c.expected);
  }
  EXPECT_DOUBLE_EQ(ini.ReadFloat(u"General", u"ratio", 0), 2.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat(u"General", u"bad number", 9.5), 9.5);
  // "1" and "yes" both read as true; a value that is no boolean gives the default.
  EXPECT_TRUE(ini.ReadBool(u"General", u"show toolbar", false));
  EXPECT_TRUE(ini.ReadBool(u"General", u"word", false));
  EXPECT_FALSE(ini.ReadBool(u"General", u"late", false));  // not a boolean: default
  EXPECT_TRUE(ini.ReadBool(u"General", u"missing", true));
}

// Names compare under full case folding, beyond ASCII too: "STRASSE" finds
// "Straße", and "ÄRGER" the key "ärger".
TEST(MemoryIniFileTest, NamesCompareUnderFullCaseFolding) {
  const TMyMemIniFile ini(u"[Stra\u00DFe]\n\u00E4rger=1\n[STRASSE]\n\u00C4RGER=2\nmore=3\n");
  EXPECT_TRUE(ini.SectionExists(u"strasse"));
  EXPECT_EQ(ini.ReadInteger(u"STRASSE", u"\u00C4RGER", 0), 1);  // merged; the first one wins
  EXPECT_EQ(ini.ReadInteger(u"stra\u00DFe", u"MORE", 0), 3);
}

TEST(MemoryIniFileTest, SurvivesArbitraryText) {
  std::u16string noise;
  // Stepping by 7919 modulo 0xFFFF spreads 4000 code units across nearly all of UTF-16, lone
  // surrogates included; parsing must survive, and reads then fall back to their defaults.
  for (int i = 0; i < 4000; ++i) noise += static_cast<char16_t>((i * 7919) % 0xFFFF);
  const TMyMemIniFile ini(noise);
  EXPECT_EQ(ini.ReadInteger(u"x", u"y", 3), 3);
}

}  // namespace
}  // namespace tx
