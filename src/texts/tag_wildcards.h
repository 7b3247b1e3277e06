#ifndef TX_TEXTS_TAG_WILDCARDS_H_
#define TX_TEXTS_TAG_WILDCARDS_H_

// Wildcards in tags and text markers. The user's wildcard characters are
// converted to codes below 32, which cannot occur in a tag as written:
//   "*"  -> 29  any run of characters, also none
//   "#"  -> 27  one or more digits
// Codes 28 and 30 are also wildcard codes and match like 29 (any run).
// Every other character matches itself.

#include <string>
#include <string_view>

namespace tx {

inline constexpr char16_t kWildDigits = 27;
inline constexpr char16_t kWildAnyRun = 29;

inline constexpr bool IsWildcardCode(char16_t c) { return c >= 27 && c <= 30; }

// The text with the user's wildcard characters converted to their codes.
std::u16string ConvertedTagWildcards(std::u16string_view text);

// The index of the first wildcard code, or npos.
std::size_t FirstWildcardCode(std::u16string_view text);

// Whether the whole of text fits the pattern (wildcard codes and literal
// characters), anchored at both ends. Takes time pattern.size() x
// text.size(), never more.
bool WildcardSectionMatches(std::u16string_view pattern, std::u16string_view text);

}  // namespace tx

#endif  // TX_TEXTS_TAG_WILDCARDS_H_
