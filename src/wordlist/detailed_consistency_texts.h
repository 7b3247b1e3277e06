#ifndef TX_WORDLIST_DETAILED_CONSISTENCY_TEXTS_H_
#define TX_WORDLIST_DETAILED_CONSISTENCY_TEXTS_H_

// Resource texts of detailed-consistency tables. Each "%s" takes one text,
// in the order the comment gives (FormatResource, resource_texts.h).

#include <string_view>

namespace tx {

// The procedure's name (first line of the notes, file-name suggestion).
inline constexpr std::u16string_view TXDetailedConsistency = u"detailed consistency";
// Word lists, in the suggested file name.
inline constexpr std::u16string_view TXFiles = u"files";
// The notes' message: the word lists' names, separated by ", ".
inline constexpr std::u16string_view TXConsistencyBasedOn = u"based on %s";
// The hint of a word list's column: the list's name.
inline constexpr std::u16string_view TXFrequencyInList = u"frequency in %s";
// The relation measure of pairs of lists.
inline constexpr std::u16string_view TXDiceCoefficient = u"Dice coefficient";

}  // namespace tx

#endif  // TX_WORDLIST_DETAILED_CONSISTENCY_TEXTS_H_
