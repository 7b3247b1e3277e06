#ifndef TX_KEYWORDS_HOLDER_COMPARED_WORDLISTS_H_
#define TX_KEYWORDS_HOLDER_COMPARED_WORDLISTS_H_

// Comparing two word lists: the key words of word list 1 against word list 2
// as the reference corpus, kept by a word-list result. It is an operation of
// the word-list holder, written here because the word-list module cannot
// depend on the key-words holder.

#include <cstdint>
#include <string_view>

namespace tx {

class T_WholeWordlistHolder;

// Computes the key words of the word-list result file `wordlist1` against
// the word-list result file `wordlist2` (handle_amount 1 adds the second
// walk over word list 2), with fast minimal processing on for the running
// tool while it works (the setting is restored afterwards). On success the
// key-words list replaces `holder`'s key-words list, the notes get a line
// with the date and time and the Dice coefficient of the two lists, and the
// frequency headings of the list (columns 2 and 5) name the two word lists
// (file names without extension). False, with `holder` unchanged, when the
// key words cannot be computed (ComputeKWs).
bool ComparedWordlists(T_WholeWordlistHolder& holder, std::u16string_view wordlist1,
                       std::u16string_view wordlist2, std::uint8_t handle_amount);

}  // namespace tx

#endif  // TX_KEYWORDS_HOLDER_COMPARED_WORDLISTS_H_
