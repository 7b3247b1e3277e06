#ifndef TX_INDEX_INDEX_WORDLIST_H_
#define TX_INDEX_INDEX_WORDLIST_H_

// The word list of a word-list index: its types, with their frequencies
// and numbers of texts, filtered and sorted as a word list made from the
// texts is, and its statistics list.

#include <string>
#include <string_view>

namespace tx {

class T_WholeWordlistHolder;
class TIndexHandler;

// Fills the holder's word list from an index read in mode 2 (the current
// word-list settings' frequency and text limits apply; the index keeps no
// dispersion divisions, so the dispersion is 0) and its statistics from
// the index's. The holder's text settings become the index's. The list
// stays a word list (list type 0): it is saved as any word list is.
void LoadedIndexData(const TIndexHandler& index, T_WholeWordlistHolder& holder);

// Reads index `name` and loads its word list into the holder; false with
// the reason in `why`.
bool OpenAnIndexAndLoadWords(T_WholeWordlistHolder& holder, std::u16string_view name,
                             std::string& why);

}  // namespace tx

#endif  // TX_INDEX_INDEX_WORDLIST_H_
