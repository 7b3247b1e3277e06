#include "texts/character_classes.h"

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

}  // namespace

std::uint16_t CharacterClassOf(char16_t c) { return Table()[c]; }

void ClassifyCharacters(std::u16string_view text, std::span<std::uint16_t> classes) {
  if (classes.size() < text.size())
    throw std::invalid_argument("class array of " + std::to_string(classes.size()) +
                                " for " + std::to_string(text.size()) + " characters");
  const auto& table = Table();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (U16_IS_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
      const std::uint16_t cls = CodePointClass(U16_GET_SUPPLEMENTARY(c, text[i + 1]));
      classes[i] = cls;
      classes[i + 1] = cls;
      ++i;
      continue;
    }
    classes[i] = table[c];
  }
}

}  // namespace tx
