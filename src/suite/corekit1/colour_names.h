#ifndef TX_SUITE_COREKIT1_COLOUR_NAMES_H_
#define TX_SUITE_COREKIT1_COLOUR_NAMES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// The suite's colour table: the 148 web colour names (the CSS / X11 named
// colours, both the "gray" and the "grey" spellings), used by tag files and
// the settings file. Colours are 0x00BBGGRR (red in the low byte).

// The colour of a name, compared ignoring ASCII case and ignoring spaces
// ("light blue" = "LightBlue"); nullopt when the name is not in the table
// (an empty or all-space name included).
std::optional<std::uint32_t> ColourOfAMyColourArrayName(std::u16string_view name);

// The first table name (in the table's alphabetical order, written as
// "DarkGray") of exactly this colour, or "" when no name has it.
std::u16string MyColourArrayNameOf(std::uint32_t colour);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_COLOUR_NAMES_H_
