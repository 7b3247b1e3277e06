/*
 * Tests a text for a digit: UTF-16 code point by code point through ICU, bytes only against 0 to
 * 9.
 */
#include "suite/richedit/digit_test.h"

#include <unicode/uchar.h>

namespace tx {

bool ContainsDigit(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    UChar32 cp = text[i];
    // A lone surrogate is tested as its own unit.
    if (U16_IS_LEAD(text[i]) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
      cp = U16_GET_SUPPLEMENTARY(text[i], text[i + 1]);
      ++i;
    }
    if (u_isdigit(cp)) return true;
  }
  return false;
}

bool ContainsDigit(std::string_view text) {
  for (char c : text)
    if (c >= '0' && c <= '9') return true;
  return false;
}

}  // namespace tx
