/*
 * Turns a word-list index into a loaded word list: the index's settings, the types that pass the
 * current frequency and text limits, its statistics and its notes go into the holder, which then
 * sorts. OpenAnIndexAndLoadWords reads the index and hands it to LoadedIndexData.
 */
#include "index/index_wordlist.h"

#include <algorithm>
#include <vector>

#include "index/index_handler.h"
#include "lists/stats_list.h"
#include "settings/settings_store.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

void LoadedIndexData(const TIndexHandler& index, T_WholeWordlistHolder& holder) {
  // The frequency and text limits come from the current settings, while the text and word-list
  // settings come from the index.
  const wordlist_settings_rec limits = Settings().GetWordlistSettings();
  holder.ftextsettings = index.IndexSettings().text_settings;
  holder.WordlistSettings = index.IndexSettings().wordlist_settings;
  const std::int32_t max_texts = Settings().GetTextSettings().max_texts;
  const std::vector<TIndexTypeRec>& types = index.Types();
  // Ordinal order of (word, tag), as a word list is collected.
  std::vector<std::size_t> order(types.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (types[a].w != types[b].w) return types[a].w < types[b].w;
    return types[a].tag < types[b].tag;
  });
  std::vector<TWordlist_entry_rec> records;
  records.reserve(types.size());
  for (std::size_t i : order) {
    const TIndexTypeRec& t = types[i];
    // A type outside the frequency range or the range of min_texts to max_texts texts is left out,
    // and the entry count set below counts only what was kept.
    if (t.freq < limits.min_word_frequency || t.freq > limits.max_word_frequency ||
        t.n_texts < limits.min_texts || t.n_texts > max_texts)
      continue;
    TWordlist_entry_rec rec;
    rec.f = t.freq;
    rec.n_files = t.n_texts;
    rec.w = t.w;
    rec.prefix_or_tag = t.tag;
    records.push_back(std::move(rec));
  }
  holder.fWLWords->AddCollectedEntries(std::move(records));
  if (index.Stats() != nullptr) holder.fStats->MergeWith(*index.Stats());
  const std::int32_t entries = holder.fWLWords->Count();
  holder.fStats->SetOverallEntries(entries);
  holder.WordlistCounts = {holder.fStats->Overall_stats.tokens, entries, entries};
  holder.fNotes = index.Notes();
  holder.SortAndApplyLinguisticLists(false);
  holder.fStats->SetSortToFNameSort();
}

bool OpenAnIndexAndLoadWords(T_WholeWordlistHolder& holder, std::u16string_view name,
                             std::string& why) {
  // The handler lives only for this call, so LoadedIndexData must take what the holder needs from
  // it before it ends.
  TIndexHandler index(nullptr, name, kIndexModeRead);
  if (!index.LoadedTheFiles()) {
    why = index.LastError();
    return false;
  }
  LoadedIndexData(index, holder);
  return true;
}

}  // namespace tx
