#include "texts/character_classes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace tx {
namespace {

std::uint16_t AsciiClass(char32_t c) {
  std::uint16_t cls = kC1Defined;
  if (c < 0x20 || c == 0x7F) cls |= kC1Cntrl;
  if ((c >= 0x09 && c <= 0x0D) || c == 0x20) cls |= kC1Space;
  if (c == 0x09 || c == 0x20) cls |= kC1Blank;
  if (c >= '0' && c <= '9') cls |= kC1Digit | kC1Xdigit;
  if (c >= 'A' && c <= 'Z') cls |= kC1Upper | kC1Alpha;
  if (c >= 'a' && c <= 'z') cls |= kC1Lower | kC1Alpha;
  if ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) cls |= kC1Xdigit;
  if (c > 0x20 && c < 0x7F && (cls & (kC1Digit | kC1Alpha)) == 0) cls |= kC1Punct;
  return cls;
}

// Beyond ASCII the flags come from the Unicode properties: symbols count as
// punctuation (as they do in ASCII), format characters as controls.
std::uint16_t CodePointClass(char32_t c) {
  if (c < 0x80) return AsciiClass(c);
  const UChar32 cp = static_cast<UChar32>(c);
  if (!u_isdefined(cp)) return 0;
  std::uint16_t cls = kC1Defined;
  const std::int8_t type = u_charType(cp);
  if (type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER) cls |= kC1Upper;
  if (type == U_LOWERCASE_LETTER) cls |= kC1Lower;
  if (type == U_DECIMAL_DIGIT_NUMBER) cls |= kC1Digit;
  if (u_isUWhiteSpace(cp)) cls |= kC1Space;
  if (u_isblank(cp)) cls |= kC1Blank;
  if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR) cls |= kC1Cntrl;
  switch (type) {
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_CONNECTOR_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
      cls |= kC1Punct;
      break;
    default:
      break;
  }
  if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF26) || (c >= 0xFF41 && c <= 0xFF46))
    cls |= kC1Xdigit;
  if (u_hasBinaryProperty(cp, UCHAR_ALPHABETIC)) cls |= kC1Alpha;
  return cls;
}

const std::array<std::uint16_t, 0x10000>& Table() {
  static const std::array<std::uint16_t, 0x10000> table = [] {
    std::array<std::uint16_t, 0x10000> t{};
    for (char32_t c = 0; c < 0x10000; ++c)
      t[c] = (c >= 0xD800 && c <= 0xDFFF) ? kC1Defined : CodePointClass(c);
    return t;
  }();
  return table;
}

// Units classified per block on the fast path.
constexpr std::size_t kBlockUnits = 8;

// Whether any of the kBlockUnits units at p is a surrogate (lead or trail):
// one vector compare where SSE2 is there (every x86-64 processor has it).
inline bool HasSurrogate(const char16_t* p) {
#if defined(__SSE2__)
  static_assert(kBlockUnits == 8, "one vector of eight units");
  // An unaligned vector load of eight code units (__m128i may alias them).
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i surrogate =
      _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xF800))),
                      _mm_set1_epi16(static_cast<short>(0xD800)));
  return _mm_movemask_epi8(surrogate) != 0;
#else
  unsigned any = 0;
  for (std::size_t k = 0; k < kBlockUnits; ++k) any |= (p[k] & 0xF800u) == 0xD800u ? 1u : 0u;
  return any != 0;
#endif
}

}  // namespace

std::uint16_t CharacterClassOf(char16_t c) { return Table()[c]; }

void ClassifyCharacters(std::u16string_view text, std::span<std::uint16_t> classes) {
  if (classes.size() < text.size())
    throw std::invalid_argument("class array of " + std::to_string(classes.size()) + " for " +
                                std::to_string(text.size()) + " characters");
  const auto& table = Table();
  const char16_t* p = text.data();
  std::uint16_t* out = classes.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    // Most text has no surrogates: blocks of them go straight through the
    // table, without a branch per unit, two blocks at a time while they
    // last.
    while (i + 2 * kBlockUnits <= n && !HasSurrogate(p + i) && !HasSurrogate(p + i + kBlockUnits)) {
#pragma GCC unroll 16
      for (std::size_t k = 0; k < 2 * kBlockUnits; ++k) out[i + k] = table[p[i + k]];
      i += 2 * kBlockUnits;
    }
    if (i >= n) break;
    if (i + kBlockUnits <= n && !HasSurrogate(p + i)) {
#pragma GCC unroll 8
      for (std::size_t k = 0; k < kBlockUnits; ++k) out[i + k] = table[p[i + k]];
      i += kBlockUnits;
      continue;
    }
    // A block with a surrogate (or the last few units): unit by unit, a
    // pair taking the class of its code point on both halves (a pair may
    // run one unit past the block).
    const std::size_t block_limit = std::min(n, i + kBlockUnits);
    while (i < block_limit) {
      const char16_t c = p[i];
      if (U16_IS_LEAD(c) && i + 1 < n && U16_IS_TRAIL(p[i + 1])) {
        const std::uint16_t cls = CodePointClass(U16_GET_SUPPLEMENTARY(c, p[i + 1]));
        out[i] = cls;
        out[i + 1] = cls;
        i += 2;
        continue;
      }
      out[i] = table[c];
      ++i;
    }
  }
}

}  // namespace tx
