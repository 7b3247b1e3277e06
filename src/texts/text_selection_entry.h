#ifndef TX_TEXTS_TEXT_SELECTION_ENTRY_H_
#define TX_TEXTS_TEXT_SELECTION_ENTRY_H_

// Finding a text-selection entry (search string, pattern, follow string) in
// a chunk: used to select whole texts and to keep or cut parts of texts.

#include <cstddef>
#include <string_view>

#include "settings/settings_records.h"

namespace tx {

// Pattern codes: 27 one or more digits, 30 one alphabetic character; any
// other pattern character stands for one character of any kind.
inline constexpr char16_t kPatternDigits = 27;
inline constexpr char16_t kPatternLetter = 30;

// Whether the characters of text from pos on fit pattern.
bool PatternFitsAt(std::u16string_view text, std::size_t pos, std::u16string_view pattern);

// The position of the first occurrence of entry.search at or after from
// that fits the entry: its pattern fits right after it (when check_pattern
// is set) and its follow string, when not empty, occurs at or after it.
// npos when there is none or the search string is empty.
std::size_t FindTextSelectionEntry(std::u16string_view text, std::size_t from,
                                   const TSelectTextFile_RecW& entry);

// The kind of a text-selecting-within entry (1 to 28), by its number. The
// entries form pairs (1 and 2, 3 and 4, ...): entries 1 to 12 keep the part
// from the start entry to the end entry, entries 13 to 28 cut it, as entries
// 1 to 12 of whole-text selection include and 13 to 28 exclude.
//   0 keep: start    1 keep: end    2 cut: start    3 cut: end
// Numbers outside 1 to 28 give 0.
int TextSelectWithinKind(int entry);
inline constexpr int kTextSelectCutStart = 2;

}  // namespace tx

#endif  // TX_TEXTS_TEXT_SELECTION_ENTRY_H_
