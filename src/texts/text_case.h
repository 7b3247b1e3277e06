#ifndef TX_TEXTS_TEXT_CASE_H_
#define TX_TEXTS_TEXT_CASE_H_

#include <cstdint>
#include <span>

namespace tx {

// Upper-cases a chunk in place for the text's language: the simple
// one-to-one case mapping of each character, so the length of the text never
// changes (a character whose upper case would need another length, such as
// a supplementary character mapping into the BMP, stays as it is). For
// Turkish and Azeri (by the LCID) 'i' becomes the dotted capital I.
// Character classes are not touched.
void CapitaliseUtf16(std::span<char16_t> text, std::uint32_t lcid);
// The simple upper case of one code unit (a surrogate stays as it is).
char16_t SimpleUpper(char16_t c, bool turkic);

// True for the languages whose upper case of 'i' is the dotted capital I
// (Turkish and Azeri), by the primary language of the LCID.
bool IsTurkicLanguage(std::uint32_t lcid);

}  // namespace tx

#endif  // TX_TEXTS_TEXT_CASE_H_
