// Operations on a word-list result: rank orders, equal strings and tagged
// words.

#include <algorithm>

#include "wordlist/whole_wordlist_holder.h"

namespace tx {

void T_WholeWordlistHolder::ComputedRankOrdersOfWords() {
  const std::vector<std::int32_t>& by_rank = fWLWords->FreqNums();
  fWLWords->fRankOrders.assign(by_rank.size(), 0);
  for (std::size_t rank = 0; rank < by_rank.size(); ++rank)
    fWLWords->fRankOrders[static_cast<std::size_t>(by_rank[rank])] =
        static_cast<std::int32_t>(rank);
}

void T_WholeWordlistHolder::DeleteAllTaggedWords(bool deleting) {
  for (std::int32_t row = 0; row < fWLWords->Count(); ++row) {
    TWordlistEntry& e = fWLWords->WordEntry(row);
    const std::u16string whole = e.data.prefix_or_tag + e.data.w + e.data.suffix;
    const bool tagged =
        whole.find(u'<') != std::u16string::npos && whole.find(u'>') != std::u16string::npos;
    e.SetDeletedFlag(tagged ? deleting : !deleting);
  }
  fWLWords->ListModified |= kModifiedDeletedFlag;
}

std::vector<std::pair<std::int32_t, std::int32_t>> T_WholeWordlistHolder::CheckForEqualStrings() {
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  TTXWordList& list = *fWLWords;
  for (std::int32_t row = 1; row < list.Count(); ++row) {
    const TWordlistEntry& a = list.WordEntry(row - 1);
    const TWordlistEntry& b = list.WordEntry(row);
    if (!a.data.prefix_or_tag.empty() || !a.data.suffix.empty() || !b.data.prefix_or_tag.empty() ||
        !b.data.suffix.empty())
      continue;
    if (list.comparefunct(a.data.w, b.data.w) != 0) continue;
    // The less frequent row goes; on a tie the lower row.
    if (b.data.f < a.data.f) {
      pairs.emplace_back(row, row - 1);
    } else {
      pairs.emplace_back(row - 1, row);
    }
  }
  return pairs;
}

void T_WholeWordlistHolder::MergeEqualWords(std::pair<std::int32_t, std::int32_t> pair) {
  TTXWordList& list = *fWLWords;
  if (pair.first < 0 || pair.second < 0 || pair.first >= list.Count() ||
      pair.second >= list.Count())
    return;
  TWordlistEntry& drop = list.WordEntry(pair.first);
  TWordlistEntry& keep = list.WordEntry(pair.second);
  drop.SetDeletedFlag(true);
  keep.data.f += drop.data.f;
  list.NoteFrequencyChanged();
  list.ListModified |= kModifiedZappedOrMarked;
}

}  // namespace tx
