#include "suite/corekit1/colour_names.h"

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/utf16.h"

namespace tx {
namespace {

TEST(ColourNamesTest, NamesGiveColoursInBgrOrder) {
  struct Case {
    const char16_t* name;
    std::optional<std::uint32_t> colour;
  };
  const Case kCases[] = {
      {u"Red", 0x000000FFu},  // red lies in the low byte
      {u"Blue", 0x00FF0000u},          {u"Lime", 0x0000FF00u},
      {u"Green", 0x00008000u},  // the web Green, not the pure one
      {u"Black", 0x00000000u},         {u"White", 0x00FFFFFFu},
      {u"Orange", 0x0000A5FFu},        {u"light blue", 0x00E6D8ADu},  // spaces ignored
      {u"LIGHTBLUE", 0x00E6D8ADu},                                    // case ignored
      {u" Light  Blue ", 0x00E6D8ADu}, {u"DarkGray", 0x00A9A9A9u},
      {u"dark grey", 0x00A9A9A9u},  // both spellings
      {u"Grey", 0x00808080u},          {u"gray", 0x00808080u},
      {u"RebeccaPurple", 0x00993366u}, {u"YellowGreen", 0x0032CD9Au},
      {u"AliceBlue", 0x00FFF8F0u},     {u"", std::nullopt},
      {u"   ", std::nullopt},          {u"Dollar Green", std::nullopt},  // not a web colour
      {u"Light-Blue", std::nullopt},                                     // only spaces are ignored
      {u"Reds", std::nullopt},         {u"Re", std::nullopt},
      {u"#FF0000", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(ColourOfAMyColourArrayName(c.name), c.colour);
  }
}

TEST(ColourNamesTest, ColoursGiveTheirFirstName) {
  struct Case {
    std::uint32_t colour;
    const char16_t* name;
  };
  const Case kCases[] = {
      {0x000000FFu, u"Red"},      {0x00FFFF00u, u"Aqua"},  // Aqua before Cyan
      {0x00FF00FFu, u"Fuchsia"},                           // Fuchsia before Magenta
      {0x00A9A9A9u, u"DarkGray"},                          // "Gray" before "Grey"
      {0x00808080u, u"Gray"},     {0x00C0DCC0u, u""},      // no web name
      {0x01000000u, u""},                                  // not a plain colour at all
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.colour);
    EXPECT_EQ(MyColourArrayNameOf(c.colour), c.name);
  }
}

TEST(ColourNamesTest, GreyAndGraySpellingsAgree) {
  const char16_t* const kGreys[] = {u"Gray",      u"DarkGray",       u"DarkSlateGray", u"DimGray",
                                    u"LightGray", u"LightSlateGray", u"SlateGray"};
  for (const char16_t* gray : kGreys) {
    std::u16string grey(gray);
    grey.replace(grey.find(u"Gray"), 4, u"Grey");
    SCOPED_TRACE(ToUtf8(grey));
    const std::optional<std::uint32_t> colour = ColourOfAMyColourArrayName(gray);
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(ColourOfAMyColourArrayName(grey), colour);
    EXPECT_EQ(MyColourArrayNameOf(*colour), gray);  // the first name is the "gray" one
  }
}

}  // namespace
}  // namespace tx
