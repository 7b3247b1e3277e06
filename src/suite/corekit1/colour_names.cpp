/*
 * Maps colour names to 0x00BBGGRR values and back through one constant table of 148 rows.
 * ColourOfAMyColourArrayName scans the table with SameName, which skips spaces in the asked-for
 * name and folds only ASCII letters, so the first row whose letters match wins.
 * MyColourArrayNameOf scans the same table by value, so table order decides which of two names
 * sharing a colour is returned. Both lookups are linear scans and keep no state.
 */
#include "suite/corekit1/colour_names.h"

#include <array>

namespace tx {
namespace {

// One table row; name views a string literal, so the table needs no storage of its own and can be
// constexpr.
struct NamedColour {
  std::u16string_view name;
  std::uint32_t colour;  // 0x00BBGGRR
};

// Alphabetical; where two names share a colour (Aqua/Cyan, Gray/Grey...)
// the first one is the name MyColourArrayNameOf gives back.
constexpr std::array kColours = std::to_array<NamedColour>({
    {u"AliceBlue", 0x00FFF8F0},
    {u"AntiqueWhite", 0x00D7EBFA},
    {u"Aqua", 0x00FFFF00},
    {u"Aquamarine", 0x00D4FF7F},
    {u"Azure", 0x00FFFFF0},
    {u"Beige", 0x00DCF5F5},
    {u"Bisque", 0x00C4E4FF},
    {u"Black", 0x00000000},
    {u"BlanchedAlmond", 0x00CDEBFF},
    {u"Blue", 0x00FF0000},
    {u"BlueViolet", 0x00E22B8A},
    {u"Brown", 0x002A2AA5},
    {u"BurlyWood", 0x0087B8DE},
    {u"CadetBlue", 0x00A09E5F},
    {u"Chartreuse", 0x0000FF7F},
    {u"Chocolate", 0x001E69D2},
    {u"Coral", 0x00507FFF},
    {u"CornflowerBlue", 0x00ED9564},
    {u"Cornsilk", 0x00DCF8FF},
    {u"Crimson", 0x003C14DC},
    {u"Cyan", 0x00FFFF00},
    {u"DarkBlue", 0x008B0000},
    {u"DarkCyan", 0x008B8B00},
    {u"DarkGoldenRod", 0x000B86B8},
    {u"DarkGray", 0x00A9A9A9},
    {u"DarkGrey", 0x00A9A9A9},
    {u"DarkGreen", 0x00006400},
    {u"DarkKhaki", 0x006BB7BD},
    {u"DarkMagenta", 0x008B008B},
    {u"DarkOliveGreen", 0x002F6B55},
    {u"DarkOrange", 0x00008CFF},
    {u"DarkOrchid", 0x00CC3299},
    {u"DarkRed", 0x0000008B},
    {u"DarkSalmon", 0x007A96E9},
    {u"DarkSeaGreen", 0x008FBC8F},
    {u"DarkSlateBlue", 0x008B3D48},
    {u"DarkSlateGray", 0x004F4F2F},
    {u"DarkSlateGrey", 0x004F4F2F},
    {u"DarkTurquoise", 0x00D1CE00},
    {u"DarkViolet", 0x00D30094},
    {u"DeepPink", 0x009314FF},
    {u"DeepSkyBlue", 0x00FFBF00},
    {u"DimGray", 0x00696969},
    {u"DimGrey", 0x00696969},
    {u"DodgerBlue", 0x00FF901E},
    {u"FireBrick", 0x002222B2},
    {u"FloralWhite", 0x00F0FAFF},
    {u"ForestGreen", 0x00228B22},
    {u"Fuchsia", 0x00FF00FF},
    {u"Gainsboro", 0x00DCDCDC},
    {u"GhostWhite", 0x00FFF8F8},
    {u"Gold", 0x0000D7FF},
    {u"GoldenRod", 0x0020A5DA},
    {u"Gray", 0x00808080},
    {u"Grey", 0x00808080},
    {u"Green", 0x00008000},
    {u"GreenYellow", 0x002FFFAD},
    {u"HoneyDew", 0x00F0FFF0},
    {u"HotPink", 0x00B469FF},
    {u"IndianRed", 0x005C5CCD},
    {u"Indigo", 0x0082004B},
    {u"Ivory", 0x00F0FFFF},
    {u"Khaki", 0x008CE6F0},
    {u"Lavender", 0x00FAE6E6},
    {u"LavenderBlush", 0x00F5F0FF},
    {u"LawnGreen", 0x0000FC7C},
    {u"LemonChiffon", 0x00CDFAFF},
    {u"LightBlue", 0x00E6D8AD},
    {u"LightCoral", 0x008080F0},
    {u"LightCyan", 0x00FFFFE0},
    {u"LightGoldenRodYellow", 0x00D2FAFA},
    {u"LightGray", 0x00D3D3D3},
    {u"LightGrey", 0x00D3D3D3},
    {u"LightGreen", 0x0090EE90},
    {u"LightPink", 0x00C1B6FF},
    {u"LightSalmon", 0x007AA0FF},
    {u"LightSeaGreen", 0x00AAB220},
    {u"LightSkyBlue", 0x00FACE87},
    {u"LightSlateGray", 0x00998877},
    {u"LightSlateGrey", 0x00998877},
    {u"LightSteelBlue", 0x00DEC4B0},
    {u"LightYellow", 0x00E0FFFF},
    {u"Lime", 0x0000FF00},
    {u"LimeGreen", 0x0032CD32},
    {u"Linen", 0x00E6F0FA},
    {u"Magenta", 0x00FF00FF},
    {u"Maroon", 0x00000080},
    {u"MediumAquaMarine", 0x00AACD66},
    {u"MediumBlue", 0x00CD0000},
    {u"MediumOrchid", 0x00D355BA},
    {u"MediumPurple", 0x00DB7093},
    {u"MediumSeaGreen", 0x0071B33C},
    {u"MediumSlateBlue", 0x00EE687B},
    {u"MediumSpringGreen", 0x009AFA00},
    {u"MediumTurquoise", 0x00CCD148},
    {u"MediumVioletRed", 0x008515C7},
    {u"MidnightBlue", 0x00701919},
    {u"MintCream", 0x00FAFFF5},
    {u"MistyRose", 0x00E1E4FF},
    {u"Moccasin", 0x00B5E4FF},
    {u"NavajoWhite", 0x00ADDEFF},
    {u"Navy", 0x00800000},
    {u"OldLace", 0x00E6F5FD},
    {u"Olive", 0x00008080},
    {u"OliveDrab", 0x00238E6B},
    {u"Orange", 0x0000A5FF},
    {u"OrangeRed", 0x000045FF},
    {u"Orchid", 0x00D670DA},
    {u"PaleGoldenRod", 0x00AAE8EE},
    {u"PaleGreen", 0x0098FB98},
    {u"PaleTurquoise", 0x00EEEEAF},
    {u"PaleVioletRed", 0x009370DB},
    {u"PapayaWhip", 0x00D5EFFF},
    {u"PeachPuff", 0x00B9DAFF},
    {u"Peru", 0x003F85CD},
    {u"Pink", 0x00CBC0FF},
    {u"Plum", 0x00DDA0DD},
    {u"PowderBlue", 0x00E6E0B0},
    {u"Purple", 0x00800080},
    {u"RebeccaPurple", 0x00993366},
    {u"Red", 0x000000FF},
    {u"RosyBrown", 0x008F8FBC},
    {u"RoyalBlue", 0x00E16941},
    {u"SaddleBrown", 0x0013458B},
    {u"Salmon", 0x007280FA},
    {u"SandyBrown", 0x0060A4F4},
    {u"SeaGreen", 0x00578B2E},
    {u"SeaShell", 0x00EEF5FF},
    {u"Sienna", 0x002D52A0},
    {u"Silver", 0x00C0C0C0},
    {u"SkyBlue", 0x00EBCE87},
    {u"SlateBlue", 0x00CD5A6A},
    {u"SlateGray", 0x00908070},
    {u"SlateGrey", 0x00908070},
    {u"Snow", 0x00FAFAFF},
    {u"SpringGreen", 0x007FFF00},
    {u"SteelBlue", 0x00B48246},
    {u"Tan", 0x008CB4D2},
    {u"Teal", 0x00808000},
    {u"Thistle", 0x00D8BFD8},
    {u"Tomato", 0x004763FF},
    {u"Turquoise", 0x00D0E040},
    {u"Violet", 0x00EE82EE},
    {u"Wheat", 0x00B3DEF5},
    {u"White", 0x00FFFFFF},
    {u"WhiteSmoke", 0x00F5F5F5},
    {u"Yellow", 0x0000FFFF},
    {u"YellowGreen", 0x0032CD9A},
});
// Holds the row count at the 148 the header gives; adding or removing a row without changing this
// stops the build.
static_assert(kColours.size() == 148);

// Lowers only 'A' to 'Z'; every other unit, accented letters included, is compared as it stands,
// so 'É' does not match 'é'.
char16_t FoldAscii(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Compares a table name (no spaces) with a name that may hold spaces,
// ignoring ASCII case and the spaces.
bool SameName(std::u16string_view table_name, std::u16string_view name) {
  // t walks the table name while the loop walks the asked-for name; spaces in the latter are
  // skipped anywhere, not just at the ends, so "Light Sky Blue" matches "LightSkyBlue".
  std::size_t t = 0;
  for (const char16_t c : name) {
    if (c == u' ') continue;
    // A letter past the end of the table name, or a differing one, fails at once: "LightBlues"
    // against "LightBlue" stops at its tenth letter with t already 9.
    if (t >= table_name.size() || FoldAscii(table_name[t]) != FoldAscii(c)) return false;
    ++t;
  }
  // Every table letter must have been used, so a prefix fails: "Light" leaves t at 5 against 9 for
  // "LightBlue", and an empty or all-space name leaves t at 0.
  return t == table_name.size();
}

}  // namespace

// Returns the colour of the first row that SameName accepts; a miss after all 148 rows gives
// nullopt.
std::optional<std::uint32_t> ColourOfAMyColourArrayName(std::u16string_view name) {
  for (const NamedColour& entry : kColours)
    if (SameName(entry.name, name)) return entry.colour;
  return std::nullopt;
}

// Exact 32-bit comparison: 0x00FFFF00 gives "Aqua", not "Cyan", and 0x00808080 gives "Gray". Every
// row has a zero top byte, so a value with any bit set there gives "".
std::u16string MyColourArrayNameOf(std::uint32_t colour) {
  for (const NamedColour& entry : kColours)
    if (entry.colour == colour) return std::u16string(entry.name);
  return {};
}

}  // namespace tx
