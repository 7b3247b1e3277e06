// Operations on a word-list result: rank orders, equal strings and tagged
// words.

#include <algorithm>

#include "base/utf16.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/resource_texts.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

// Inverts the frequency order: FreqNums gives the row at each rank, and fRankOrders gets the rank
// of each row. For example, by_rank {2,0,1} gives fRankOrders {1,2,0}, because row 2 has rank 0.
// Each value in by_rank must be a row index below its size.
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
    // A row counts as tagged when '<' and '>' both occur anywhere in prefix + word + suffix, in
    // either order.
    const bool tagged =
        whole.find(u'<') != std::u16string::npos && whole.find(u'>') != std::u16string::npos;
    // Every row's flag is set, not just the tagged ones. Deleting marks tagged rows deleted and
    // untagged rows kept, and false does the reverse.
    e.SetDeletedFlag(tagged ? deleting : !deleting);
  }
  fWLWords->ListModified |= kModifiedDeletedFlag;
}

std::vector<std::pair<std::int32_t, std::int32_t>> T_WholeWordlistHolder::CheckForEqualStrings() {
  std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
  TTXWordList& list = *fWLWords;
  // Only neighbouring rows are compared, so equal words are found only where the sort puts them
  // next to each other. Rows with a prefix or suffix on either side are never paired.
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
  // A pair with either row out of range changes nothing.
  if (pair.first < 0 || pair.second < 0 || pair.first >= list.Count() ||
      pair.second >= list.Count())
    return;
  TWordlistEntry& drop = list.WordEntry(pair.first);
  TWordlistEntry& keep = list.WordEntry(pair.second);
  drop.SetDeletedFlag(true);
  // Only the frequency is carried over. The kept row's text count and dispersion stay as they
  // were.
  keep.data.f += drop.data.f;
  list.NoteFrequencyChanged();
  list.ListModified |= kModifiedZappedOrMarked;
}

std::int32_t T_WholeWordlistHolder::DropEntriesBelow(std::int64_t min_frequency) {
  TTXWordList& list = *fWLWords;
  std::int32_t dropped = 0;
  for (std::int32_t row = 0; row < list.Count(); ++row) {
    const TTXBaseListObject* e = list.GetEntry(row);
    // Rows joined elsewhere stay whatever their frequency. The test uses the effective frequency,
    // for example a lemma's total.
    if (e == nullptr || e->JoinedElsewhere() ||
        TTXWordList::EffectiveFrequency(*e) >= min_frequency)
      continue;
    list.SetDeleted(row, true);
    ++dropped;
  }
  if (dropped > 0) {
    list.NoteFrequencyChanged();
    list.Zap(false);
    fStats->SetOverallEntries(list.Count());
  }
  // The notes change only when the new minimum is stricter than the one in the settings.
  if (min_frequency <= WordlistSettings.min_word_frequency) return dropped;
  // The notes say the minimum the rows now keep, in place of the settings'
  // (or of an earlier call's).
  const std::u16string prefix = u"\t" + FormatResource(TXMinimumXIs, {TXFrequency, u""});
  const std::u16string asked =
      u"\t" + FormatResource(TXMinimumXIs, {TXFrequency, ToU16(min_frequency)});
  // Finds the minimum-frequency note by its text with the number left off, so the first such line
  // is replaced rather than a second one added.
  const auto line = std::find_if(fNotes.begin(), fNotes.end(), [&](const std::u16string& note) {
    return note.starts_with(prefix);
  });
  if (line != fNotes.end()) {
    *line = asked;
  } else {
    fNotes.push_back(asked);
  }
  return dropped;
}

}  // namespace tx
