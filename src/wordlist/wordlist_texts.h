#ifndef TX_WORDLIST_WORDLIST_TEXTS_H_
#define TX_WORDLIST_WORDLIST_TEXTS_H_

// Resource texts of word-list results: the lines their notes add. Each "%s"
// takes one text, in the order the comment gives (FormatResource). Texts
// other tools' notes share live in suite/corekit1/note_texts.h.

#include <string_view>

namespace tx {

// Stop-list figures: a number.
inline constexpr std::u16string_view TXNStoplistTypesRemov = u"%s stop-list types removed";
inline constexpr std::u16string_view TXNStoplistTokensRemo = u"%s stop-list tokens removed";
// What a word-length limit limits (TXMinimumXIs, TXMaximumXIs of
// suite/corekit1/note_texts.h).
inline constexpr std::u16string_view TXWordLength = u"word length";
// The tag treatment in which tags are the words.
inline constexpr std::u16string_view TXTagsOnlyTreatment = u"tags only";

}  // namespace tx

#endif  // TX_WORDLIST_WORDLIST_TEXTS_H_
