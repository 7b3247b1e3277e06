/*
 * Blanks a text's header. SplitHeaderMarkers turns the end-of-header setting into markers.
 * CutHeader upper-cases each marker for the text's language and searches the chunk with a plain
 * case-ignoring scan. It blanks from the chunk's start to the end of the first marker found.
 */
#include "texts/header_cutting.h"

#include <algorithm>

#include "texts/text_case.h"

namespace tx {
namespace {

// Position just past the first occurrence of marker (already upper-cased)
// in text, comparing upper(text) with it; 0 when it does not occur.
std::size_t FindEndIgnoringCase(std::span<const char16_t> text, const std::u16string& marker,
                                bool turkic) {
  const auto upper = [turkic](char16_t c) { return SimpleUpper(c, turkic); };
  const std::size_t m = marker.size();
  // An empty marker, or one longer than the chunk, cannot match. Returning 0 for "not found"
  // cannot be mistaken for a match, since any match ends at position m or later.
  if (m == 0 || m > text.size()) return 0;
  for (std::size_t i = 0; i + m <= text.size(); ++i) {
    if (upper(text[i]) != marker[0]) continue;
    std::size_t k = 1;
    while (k < m && upper(text[i + k]) == marker[k]) ++k;
    if (k == m) return i + m;
  }
  return 0;
}

std::size_t Blank(std::span<char16_t> text, std::span<std::uint16_t> classes, std::size_t end) {
  std::fill(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), u' ');
  std::fill(classes.begin(), classes.begin() + static_cast<std::ptrdiff_t>(end), std::uint16_t{0});
  return end;
}

std::u16string UpperMarker(const std::u16string& marker, bool turkic) {
  std::u16string upper(marker);
  for (char16_t& c : upper) c = SimpleUpper(c, turkic);
  return upper;
}

}  // namespace

std::vector<std::u16string> SplitHeaderMarkers(std::u16string_view end_of_header) {
  std::vector<std::u16string> markers;
  std::size_t start = 0;
  for (std::size_t i = 0; i < end_of_header.size(); ++i) {
    // A ";" that is the last character is not a separator, so "END;" yields the one marker "END;".
    // For "A;;B" the empty piece between the two separators is skipped, giving "A" and "B".
    if (end_of_header[i] != u';' || i + 1 == end_of_header.size()) continue;
    if (i > start) markers.emplace_back(end_of_header.substr(start, i - start));
    start = i + 1;
  }
  if (start < end_of_header.size()) markers.emplace_back(end_of_header.substr(start));
  return markers;
}

std::size_t CutHeader(std::span<char16_t> text, std::span<std::uint16_t> classes,
                      const std::vector<std::u16string>& markers, std::uint32_t lcid) {
  const bool turkic = IsTurkicLanguage(lcid);
  for (const std::u16string& marker : markers) {
    const std::size_t end = FindEndIgnoringCase(text, UpperMarker(marker, turkic), turkic);
    if (end > 0) return Blank(text, classes, end);
  }
  return 0;
}

}  // namespace tx
