#ifndef TX_API_LINGUISTIC_LISTS_H_
#define TX_API_LINGUISTIC_LISTS_H_

#include <string>
#include <vector>

namespace tx {

// Loads the linguistic lists of kinds first_kind..last_kind (0 lemma list,
// 1 match list, 2 stop list, 3 relation word list) that the settings want
// for the current tool and that are not loaded yet, from the files the
// settings name, and records each result in the loaded-lists flags. A list
// without a file name stays unloaded. A short progress message says whether
// each list was loaded. Never throws. A list that is wanted and named but
// cannot be loaded (missing, unreadable, a name with a stray space...) is
// reported as an error message box naming it, and returned: a computation
// without a list the user asked for would give other figures, so it must
// not go on.
//
// A list counts as loaded for the current tool only when the lemmatiser holds
// it for that tool: the flags are shared by all tools, so a stop list loaded
// for one tool does not stand in for another tool's.
//
// Relation word lists (kind 3) have no holder in this build's lemmatiser:
// they are never loaded, and their flag stays false.
// Returns the lists that could not be loaded, each as its message.
std::vector<std::u16string> LoadWantedLinguisticLists(int first_kind, int last_kind);

}  // namespace tx

#endif  // TX_API_LINGUISTIC_LISTS_H_
