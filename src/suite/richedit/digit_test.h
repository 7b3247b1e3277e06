#ifndef TX_SUITE_RICHEDIT_DIGIT_TEST_H_
#define TX_SUITE_RICHEDIT_DIGIT_TEST_H_

#include <string_view>

namespace tx {

// Whether a text holds a digit, used where numbers are not wanted (in
// collocates, moving-window data, a concordance's text list). The UTF-16
// form knows every script's decimal digits; the single-byte form 0 to 9.
bool ContainsDigit(std::u16string_view text);
bool ContainsDigit(std::string_view text);

}  // namespace tx

#endif  // TX_SUITE_RICHEDIT_DIGIT_TEST_H_
