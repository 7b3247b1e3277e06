// TTXWordList: the word list's part of a result file, little-endian:
//
//   offset size  field      meaning
//   0      1     reserved   written 0, ignored when read
//   1      4     n          int32: number of frequency ranks (Count when written)
//   5      4n    FreqNums   n x int32: the row of each frequency rank
//   5+4n   -     the list stream of every list (lists/list_stream.cpp):
//                formulas, headings, stored list info (version written as
//                at least 23), trailer 6789, sort settings, width flag, then
//                each entry's record (wordlist_entry_stream.cpp) with its
//                private block and joined entries
//
// Before writing, when the word-list index settings omit clusters or phrase
// frames, entries holding a space are flagged not for saving: clusters
// (no "*") when clusters are omitted, phrase frames ("*") when phrase
// frames are omitted. The ranks are written for every row, so a list with
// entries left out reads back with a different count and is re-sorted,
// which rebuilds its frequency order. A stored order that is not a
// permutation of the rows read is rebuilt too.
#include <algorithm>
#include <utility>
#include <vector>

#include "settings/settings_store.h"
#include "wordlist/word_list.h"

namespace tx {

namespace {

bool IsPermutation(const std::vector<std::int32_t>& ranks, std::int32_t count) {
  if (static_cast<std::int64_t>(ranks.size()) != count) return false;
  std::vector<bool> seen(ranks.size(), false);
  for (const std::int32_t row : ranks) {
    if (row < 0 || row >= count || seen[static_cast<std::size_t>(row)]) return false;
    seen[static_cast<std::size_t>(row)] = true;
  }
  return true;
}

}  // namespace

std::int32_t TTXWordList::FlagEntriesNotForSaving() {
  const wordlist_index_settings_rec index = Settings().GetWordlistIndexSettings();
  std::int32_t flagged = 0;
  for (std::int32_t row = 0; row < Count(); ++row) {
    TTXBaseListObject* e = GetEntry(row);
    if (e == nullptr) continue;
    const std::u16string_view w = e->ThisListsMainWord();
    if (w.find(u' ') != std::u16string_view::npos) {
      const bool frame = w.find(u'*') != std::u16string_view::npos;
      if ((index.omit_clusters && !frame) || (index.omit_phrase_frames && frame))
        e->SetNotForSaving(true);
    }
    if (e->PrivateDetails().not_for_saving) ++flagged;
  }
  StoredListInfo.fdata.not_for_saving_entries = flagged;
  return flagged;
}

bool TTXWordList::SaveToStream(ByteWriter& out) {
  const wordlist_index_settings_rec index = Settings().GetWordlistIndexSettings();
  if (index.omit_clusters || index.omit_phrase_frames) FlagEntriesNotForSaving();
  out.WriteU8(0);
  TStoredListInfo& info = StoredListInfo.fdata;
  info.version_number = std::max(info.version_number, kWordListSavedVersion);
  const std::vector<std::int32_t>& ranks = FreqNums();
  out.WriteI32(static_cast<std::int32_t>(ranks.size()));
  for (const std::int32_t row : ranks) out.WriteI32(row);
  return TTXBaseLemmaMatchCapableList::SaveToStream(out);
}

bool TTXWordList::ReadFromStream(ByteReader& in) {
  has_dispersion_data = false;
  in.ReadU8();
  const std::int32_t n = in.ReadCount(4);
  std::vector<std::int32_t> ranks;
  ranks.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n && in.Ok(); ++i) ranks.push_back(in.ReadI32());
  if (!in.Ok()) return false;
  if (!TTXBaseLemmaMatchCapableList::ReadFromStream(in)) return false;
  // The comparators in memory belong to the settings before the read.
  ReinstallComparators();
  if (n != Count()) {
    DoAlphabeticalAscendingSort();
  } else if (IsPermutation(ranks, Count())) {
    fFreqNums = std::move(ranks);
    fFreqEntries.clear();
    fFreqEntries.reserve(fFreqNums.size());
    for (const std::int32_t row : fFreqNums) fFreqEntries.push_back(GetEntry(row));
    fFreqOrderStale = false;
  } else {
    ComputeFrequencyOrder();
  }
  ListModified = 0;
  return true;
}

}  // namespace tx
