/*
 * Converts the user's "*" and "#" into wildcard codes and finds the first code in a text. It also
 * matches a pattern against a whole text with a dynamic table that keeps only two rows of
 * text.size()+1 flags, swapped after each pattern character.
 */
#include "texts/tag_wildcards.h"

#include <vector>

#include "texts/character_classes.h"

namespace tx {

std::u16string ConvertedTagWildcards(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c == u'*')
      c = kWildAnyRun;
    else if (c == u'#')
      c = kWildDigits;
  }
  return out;
}

std::size_t FirstWildcardCode(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (IsWildcardCode(text[i])) return i;
  return std::u16string_view::npos;
}

bool WildcardSectionMatches(std::u16string_view pattern, std::u16string_view text) {
  const std::size_t n = text.size();
  // fits[j]: the pattern so far fits text[0, j).
  std::vector<char> fits(n + 1, 0);
  std::vector<char> next(n + 1, 0);
  fits[0] = 1;
  for (const char16_t p : pattern) {
    if (p == kWildDigits) {
      next[0] = 0;
      // A digit either starts a run right after what the pattern so far fits (fits[j-1]) or
      // extends a run already in next[j-1]. For "a#" on "a12", the row becomes 0,0,1,1, so the
      // whole text fits.
      for (std::size_t j = 1; j <= n; ++j)
        next[j] = (CharacterClassOf(text[j - 1]) & kC1Digit) != 0 && (fits[j - 1] || next[j - 1]);
    } else if (IsWildcardCode(p)) {
      // Any run: once some prefix fits, every longer prefix fits too.
      char any = 0;
      for (std::size_t j = 0; j <= n; ++j) {
        any = static_cast<char>(any || fits[j]);
        next[j] = any;
      }
    } else {
      next[0] = 0;
      for (std::size_t j = 1; j <= n; ++j) next[j] = fits[j - 1] && text[j - 1] == p;
    }
    fits.swap(next);
  }
  return fits[n] != 0;
}

}  // namespace tx
