#ifndef TX_COREKIT2_LIST_TYPES_H_
#define TX_COREKIT2_LIST_TYPES_H_

#include <cstdint>
#include <string>

#include "corekit2/corekit2_api.h"

namespace tx {

// Facts about list types (0 word list, 1 key words, ... 33 character
// n-grams; 0..42 in all) that the headings need and that belong to the
// suite's general routines.

// Whether the list type shows its entries as a word list does and so takes
// the word list's standard headings: the word list itself (0), key words,
// the key-words database, associates and clumps shown as word lists (6 to 9)
// and the word list index (23).
TX_COREKIT2_API bool IsLikeWordList(std::int32_t list_type);

// The list type's name, as it names the customised headings file of the list
// type ("Word list" gives "Word list customised.dat"). Safe as a file name.
// List types without a use of their own are named "List type <n>".
TX_COREKIT2_API std::u16string ListTypeName(std::int32_t list_type);

}  // namespace tx

#endif  // TX_COREKIT2_LIST_TYPES_H_
