#ifndef TX_BASE_UTF16_H_
#define TX_BASE_UTF16_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tx {

// UTF-16 <-> UTF-8. Ill-formed input (a lone surrogate, a bad byte) becomes
// U+FFFD, so the result is always well formed.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// A zero-terminated UTF-16 string from a host; a null pointer gives "".
std::u16string FromHost(const char16_t* text);

// Copies text into a buffer of capacity units as a zero-terminated string:
// at most capacity - 1 units are kept, the rest of the buffer is zeroed.
// REQUIRES: capacity >= 1.
void CopyToBuffer(std::u16string_view text, char16_t* buffer, std::size_t capacity);
// The convention of the exports that return a text: copies it as
// CopyToBuffer does (nothing when buffer is null or capacity is not
// positive) and returns the whole text's length in units, without the zero,
// so that a host can ask for the length first.
std::int32_t CopyTextForHost(std::u16string_view text, char16_t* buffer, std::int32_t capacity);

// Full case-folded comparison (ICU), used wherever names and words are
// compared ignoring case.
int CompareIgnoringCase(std::u16string_view a, std::u16string_view b);
inline bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return CompareIgnoringCase(a, b) == 0;
}
// The full case folding CompareIgnoringCase compares: two texts compare
// equal ignoring case exactly when their folded forms are equal, so the
// folded form can key a hash map.
std::u16string FoldedCase(std::u16string_view text);
std::u16string ToLowerSimple(std::u16string_view text);

// Removes white space and control characters (code units up to U+0020) at
// both ends, as string lists trim their items.
std::u16string_view Trimmed(std::u16string_view text);

// Decimal text of an integer.
std::u16string ToU16(long long value);

}  // namespace tx

#endif  // TX_BASE_UTF16_H_
