#ifndef TX_TEXTS_HEADER_CUTTING_H_
#define TX_TEXTS_HEADER_CUTTING_H_

// Cutting the header off a text: everything from the start of the first
// chunk to the end of an end-of-header marker is blanked.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// The markers of the end-of-header setting: several markers are separated
// by ";", except that a ";" that ends the setting belongs to the last
// marker. Empty markers are dropped.
std::vector<std::u16string> SplitHeaderMarkers(std::u16string_view end_of_header);

// Tries each marker in turn and stops at the first one found in the chunk,
// compared ignoring case (both sides upper-cased for the text's language):
// every character from the start of the chunk to the end of that marker
// becomes a space and its class 0. Returns the number of characters
// blanked; 0 when no marker occurs.
// REQUIRES: classes.size() >= text.size().
std::size_t CutHeader(std::span<char16_t> text, std::span<std::uint16_t> classes,
                      const std::vector<std::u16string>& markers, std::uint32_t lcid);

}  // namespace tx

#endif  // TX_TEXTS_HEADER_CUTTING_H_
