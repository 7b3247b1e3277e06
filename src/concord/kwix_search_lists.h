#ifndef TX_CONCORD_KWIX_SEARCH_LISTS_H_
#define TX_CONCORD_KWIX_SEARCH_LISTS_H_

// The four word lists a concordance run is made from (not owned): the
// search words, and the context, exclusion and tag-context words around
// them. Any but the search words may be missing or empty.

#include "suite/corekit1/search_word_items.h"

namespace tx {

struct TKwixSearchLists {
  const TSearchWordItems* search_words = nullptr;
  const TContextWordItems* context_words = nullptr;
  const TExclusionWordItems* exclusion_words = nullptr;
  const TTagContextWordItems* tag_context_words = nullptr;
};

}  // namespace tx

#endif  // TX_CONCORD_KWIX_SEARCH_LISTS_H_
