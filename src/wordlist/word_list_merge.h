#ifndef TX_WORDLIST_WORD_LIST_MERGE_H_
#define TX_WORDLIST_WORD_LIST_MERGE_H_

// Merging one word list into another: the words of both, each once, with
// frequencies and numbers of texts added and lemma forms kept under their
// head words.

#include "wordlist/word_list.h"

namespace tx {

// Merges `other` into `into`. Both lists get the same character width and
// alphabetical order first (DonePreMergeChecks). Then each entry of
// `other`, in row order, is looked up by word, prefix and suffix among the
// rows `into` had before the merge (rows it gains during the merge are never
// searched, so a lookup stays a halving search):
//   - found: its frequency and number of texts are added to the found entry
//     (dispersion is not merged); each of its joined forms is merged into
//     the found entry's join list: a form already there gets the counts
//     added, any other form is moved there (a form that is also a row of
//     `other` is looked up among the rows first, as below);
//   - not found: the entry moves to `into`, at the end, with its joined
//     forms. A form that is also a row of `other` is looked up the same way:
//     found, its counts go to that row (which joins the head when it is free
//     to); not found, it moves too, as a row of its own still joined to its
//     head. Forms held only by their head move with it.
// Forms of `other` that are rows are handled with their head, never twice.
// Counts saturate at the Int32 range. Afterwards `other` is empty and
// `into` is sorted alphabetically ascending (which rebuilds its frequency
// order). False, changing nothing, when both are the same list; otherwise
// the result of the width and order checks.
bool MergeWordLists(TTXWordList& into, TTXWordList& other);

}  // namespace tx

#endif  // TX_WORDLIST_WORD_LIST_MERGE_H_
