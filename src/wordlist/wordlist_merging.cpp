// T_WholeWordlistHolder::MergeWith: another word-list result merged into
// this one.
#include <algorithm>
#include <limits>

#include "wordlist/detailed_consistency_list.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/word_list_merge.h"

namespace tx {

namespace {

std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool T_WholeWordlistHolder::MergeWith(T_WholeWordlistHolder& another) {
  if (&another == this) return false;
  // Every list is merged even when an earlier one fails, so that `another`
  // is consumed the same way whatever happens.
  const bool words_ok = MergeWordLists(*fWLWords, *another.fWLWords);
  const bool consistency_ok =
      fDetailedConsistencyList->MergeWith(*another.fDetailedConsistencyList);
  fKeywordsList->MergeWith(*another.fKeywordsList);
  const bool stats_ok = fStats->MergeWith(*another.fStats);
  WordlistCounts[0] = AddSaturated(WordlistCounts[0], another.WordlistCounts[0]);
  // The types of the merged list are its entries (words of both results
  // that were counted twice are now one entry).
  WordlistCounts[1] = WordlistCounts[2] = fWLWords->Count();
  fStats->SetOverallEntries(fWLWords->Count());
  return words_ok && consistency_ok && stats_ok;
}

}  // namespace tx
