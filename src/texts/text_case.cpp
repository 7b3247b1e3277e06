#include "texts/text_case.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>

namespace tx {
namespace {

constexpr char16_t kDottedCapitalI = 0x0130;

// The simple upper case of every BMP code unit, built once. Surrogates and
// characters whose upper case lies outside the BMP map to themselves.
const std::array<char16_t, 0x10000>& UpperTable() {
  static const std::array<char16_t, 0x10000> table = [] {
    std::array<char16_t, 0x10000> t{};
    for (char32_t c = 0; c < 0x10000; ++c) {
      const UChar32 upper = (c >= 0xD800 && c <= 0xDFFF) ? static_cast<UChar32>(c)
                                                         : u_toupper(static_cast<UChar32>(c));
      t[c] = upper < 0x10000 ? static_cast<char16_t>(upper) : static_cast<char16_t>(c);
    }
    return t;
  }();
  return table;
}

}  // namespace

void CapitaliseUtf16(std::span<char16_t> text, std::uint32_t lcid) {
  const auto& upper = UpperTable();
  const bool turkic = IsTurkicLanguage(lcid);
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Blocks of eight ASCII characters are upper-cased by arithmetic, which
    // the compiler turns into vector code (not for Turkic languages, whose
    // 'i' has its own capital).
    if (!turkic) {
      while (i + 8 <= n) {
        char16_t any = 0;
        for (std::size_t k = 0; k < 8; ++k) any = static_cast<char16_t>(any | text[i + k]);
        if (any >= 0x80) break;
        for (std::size_t k = 0; k < 8; ++k) {
          const char16_t a = text[i + k];
          text[i + k] = static_cast<char16_t>(a - (static_cast<char16_t>(a - u'a') < 26 ? 32 : 0));
        }
        i += 8;
      }
      if (i >= n) break;
    }
    const char16_t c = text[i];
    if (U16_IS_LEAD(c) && i + 1 < n && U16_IS_TRAIL(text[i + 1])) {
      const UChar32 cp = U16_GET_SUPPLEMENTARY(c, text[i + 1]);
      const UChar32 up = u_toupper(cp);
      if (up >= 0x10000) {  // same length: both units are replaced
        text[i] = U16_LEAD(up);
        text[i + 1] = U16_TRAIL(up);
      }
      ++i;
      continue;
    }
    text[i] = (turkic && c == u'i') ? kDottedCapitalI : upper[c];
  }
}

char16_t SimpleUpper(char16_t c, bool turkic) {
  return (turkic && c == u'i') ? kDottedCapitalI : UpperTable()[c];
}

bool IsTurkicLanguage(std::uint32_t lcid) {
  const std::uint32_t primary = lcid & 0x3FF;
  return primary == 0x1F || primary == 0x2C;  // Turkish, Azeri
}

}  // namespace tx
