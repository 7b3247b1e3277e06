#ifndef TX_WORDLIST_DETAILED_CONSISTENCY_MAKING_H_
#define TX_WORDLIST_DETAILED_CONSISTENCY_MAKING_H_

// Making a detailed-consistency table from saved word lists: which words
// occur in which lists and how often, and how much each pair of lists
// overlaps (Dice coefficient of their word types).

#include <string>
#include <vector>

namespace tx {

class T_WholeWordlistHolder;

// Fills `holder`'s consistency table (fDetailedConsistencyList) from the
// word-list result files named, in order. A name ending in ".zip" (any
// case) is an archive whose non-empty entries are read as word lists, in
// the order of their names without folder. Files that do not exist, are
// not word-list results (another tool's or another list type) or cannot be
// read are skipped; from the second accepted list on, a list in another
// language (primary language of its text settings) is skipped and named
// in the table's dudfiles.
//
// Each accepted list k (0-based) becomes column k: its words (upper-cased
// in the first list's language when the current word-list settings are not
// case-sensitive) with their frequencies, lemma forms and texts. The
// table's rows follow the table's settings (DetConsistSettings: minimum
// number of lists and minimum total); the relations list gets one entry per
// pair of accepted lists. The holder becomes a consistency result (list
// type 4): the first list's text settings, the lists' statistics merged,
// notes naming the lists, and a suggested file name
// "<first list's folder>detailed consistency_(<n>_files)_<ddmmhhnn>".
// The lemma and stop lists of the holder are applied when in use.
//
// False, with the table empty, when no list was accepted, when more than
// kMaxConsistencyWordLists lists are named, or when the run was stopped
// (stop level 2 or more).
bool MakeDetailedConsistencyList(T_WholeWordlistHolder& holder,
                                 const std::vector<std::u16string>& file_names);

}  // namespace tx

#endif  // TX_WORDLIST_DETAILED_CONSISTENCY_MAKING_H_
