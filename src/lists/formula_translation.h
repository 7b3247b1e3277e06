#ifndef TX_LISTS_FORMULA_TRANSLATION_H_
#define TX_LISTS_FORMULA_TRANSLATION_H_

// Translating a formula as a user types it into the internal form that is
// stored and evaluated (formula_tree.h), and back.
//
// Typed form: numbers, + - * / (also × and ÷), brackets ( ) or [ ], "·" as
// the decimal point, the function names pi cum sqrt exp sin cos ln sqr rel
// abs (any case), and column references in double quotes: "Freq." (the
// first column whose caption is that text) or "#2" (column 2; "#2;0" is
// column 2 on row 0). Spaces are ignored.
//
// Steps: quoted references become column numbers; spaces are removed (this
// is the "original" form kept beside the internal one); × ÷ · [ ] become
// * / . ( ); the function names become the characters 19..28; a minus at
// the start or after "(" gets a 0 before it (-5+2 is 0-5+2), and a minus
// after an operator negates the operand that follows it (2*-3 is
// 2*(0-3)).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tx {

// The column whose caption is the text, or -1.
using TColumnOfCaption = std::function<std::int32_t(std::u16string_view caption)>;

struct TTranslatedFormula {
  std::u16string original;    // references replaced, spaces removed
  std::u16string translated;  // the internal form
};

// Throws TFormulaError: 7 for a quote without its closing quote, 8 (no such
// column) for a caption that no column has.
TTranslatedFormula TranslateFormula(std::u16string_view typed, const TColumnOfCaption& column_of);

// The internal form written with the function names (lower case) instead of
// their characters: a text that TranslateFormula turns into the same
// internal form.
std::u16string FormulaAsTyped(std::u16string_view internal);

}  // namespace tx

#endif  // TX_LISTS_FORMULA_TRANSLATION_H_
