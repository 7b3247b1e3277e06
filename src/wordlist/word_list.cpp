// TTXWordList: creation, filling, the frequency order, editing and the lemma
// and stop passes.
#include "wordlist/word_list.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "texts/text_case.h"

namespace tx {

namespace {

// Lists larger than this report the steps of the frequency order.
constexpr std::int32_t kFrequencyProgressRows = 2048;
// Rows between two progress reports of the frequency order.
constexpr std::int32_t kFrequencyProgressStep = 4096;

// Short messages of the frequency order's three steps.
constexpr std::u16string_view TXFrequencyInput = u"Reading frequencies";
constexpr std::u16string_view TXFrequencySort = u"Sorting by frequency";
constexpr std::u16string_view TXFrequencyOutput = u"Storing the frequency order";

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

TTXWordList::TTXWordList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                         bool unicode, std::uint8_t list_type, std::int32_t grid_kind,
                         std::int32_t signature)
    : TTXBaseLemmaMatchCapableList(holder, signature, lcid, codepage, unicode, list_type, grid_kind,
                                   [](TTXBaseDataClass& list) {
                                     return std::make_unique<TWordlistEntry>(
                                         &list, list.OperatingInUnicode());
                                   }) {
  subtract_stoplist_wordlengths = Settings().GetStopListSubtractWordLengths(CurrentTool());
  // The base constructor could not reach this class's virtual operations.
  RecomputeColumnSetnums();
  SetSortSettingsToDefault(true);
  EnsureAlphabeticalAscendingSort();
  LastTXSortSettings = TXSortSettings;
}

// ---- Filling ------------------------------------------------------------------------------------

void TTXWordList::ReserveEntries(std::int32_t n) {
  if (n <= 0) return;
  const std::int64_t wanted = std::int64_t{Count()} + n;
  if (wanted > Capacity())
    SetCapacity(static_cast<std::int32_t>(std::min<std::int64_t>(wanted, kMaxListCapacity)));
  fFreqNums.reserve(static_cast<std::size_t>(wanted));
  fFreqEntries.reserve(static_cast<std::size_t>(wanted));
}

std::int32_t TTXWordList::AddCollectedEntry(TWordlist_entry_rec data) {
  if (data.dispersion != 0) has_dispersion_data = true;
  if (!data.prefix_or_tag.empty() || !data.suffix.empty()) StoredListInfo.fdata.has_affixes = true;
  cloudData.lowest_freq = std::min(cloudData.lowest_freq, data.f);
  cloudData.highest_freq = std::max(cloudData.highest_freq, data.f);
  const std::int32_t row =
      Add(std::make_unique<TWordlistEntry>(this, OperatingInUnicode(), std::move(data)));
  // The order is rebuilt when next used (normally by the sort that follows
  // a fill), so a bulk fill costs no ordering work per entry.
  fFreqOrderStale = true;
  return row;
}

void TTXWordList::AddCollectedEntries(std::vector<TWordlist_entry_rec>&& records) {
  ReserveEntries(
      static_cast<std::int32_t>(std::min<std::size_t>(records.size(), kMaxListCapacity)));
  for (std::size_t i = 0; i < records.size(); ++i) {
    if ((i & 4095) == 0) ProcessMessages();
    AddCollectedEntry(std::move(records[i]));
  }
  records.clear();
}

std::int32_t TTXWordList::AddWordEntry(std::u16string_view text) {
  std::u16string word(text);
  if (capitalised_words) CapitaliseUtf16(word, Lcid());
  const std::int32_t row = TTXBaseLemmaMatchCapableList::AddWordEntry(word);
  AppendRank(row);
  return row;
}

std::int32_t TTXWordList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  if (dynamic_cast<const TWordlistEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a word list holds word-list entries only");
  return TTXBaseLemmaMatchCapableList::Add(std::move(entry));
}

TWordlistEntry& TTXWordList::WordEntry(std::int32_t row) const {
  return static_cast<TWordlistEntry&>(Entry(row));
}

void TTXWordList::NoteEntryLoaded(const TWordlist_entry_rec& data) {
  if (data.dispersion != 0 && ListType() == 0) has_dispersion_data = true;
  cloudData.lowest_freq = std::min(cloudData.lowest_freq, data.f);
  cloudData.highest_freq = std::max(cloudData.highest_freq, data.f);
  if (!data.prefix_or_tag.empty() || !data.suffix.empty()) StoredListInfo.fdata.has_affixes = true;
}

// ---- Frequency order
// -------------------------------------------------------------------------------

std::int64_t TTXWordList::EffectiveFrequency(const TTXBaseListObject& entry) {
  std::int64_t total = entry.WordFrequency();
  if (const TJoinlist* joined = entry.OwnJoinlist())
    for (std::int32_t i = 0; i < joined->Count(); ++i) total += joined->At(i)->WordFrequency();
  return total;
}

std::vector<TWord_entry_String_rec> TTXWordList::JoinedForms(const TTXBaseListObject& entry) {
  std::vector<TWord_entry_String_rec> forms;
  if (const TJoinlist* joined = entry.OwnJoinlist()) {
    forms.reserve(static_cast<std::size_t>(joined->Count()));
    for (std::int32_t i = 0; i < joined->Count(); ++i)
      forms.push_back(joined->At(i)->JoinedWordDatum());
  }
  std::sort(forms.begin(), forms.end(), [](const auto& a, const auto& b) {
    if (a.freq != b.freq) return a.freq > b.freq;
    return a.MainWordPlusPrefixAndSuffix() < b.MainWordPlusPrefixAndSuffix();
  });
  return forms;
}

std::u16string TTXWordList::JoinedFormsText(const TTXBaseListObject& entry) {
  std::u16string text;
  for (const TWord_entry_String_rec& form : JoinedForms(entry))
    text += form.MainWordPlusPrefixAndSuffix() + u'\t' + ToU16(form.freq) + u'\t' +
            ToU16(form.n_files) + u'\n';
  return text;
}

void TTXWordList::AppendRank(std::int32_t row) {
  // The new row ranks last, as its own rank, while the order is in step
  // with the rows; otherwise the whole order is rebuilt when next used.
  if (!fFreqOrderStale && static_cast<std::int32_t>(fFreqNums.size()) == row) {
    fFreqNums.push_back(row);
    fFreqEntries.push_back(GetEntry(row));
  } else {
    fFreqOrderStale = true;
  }
}

void TTXWordList::ComputeFrequencyOrder() {
  fFreqOrderStale = false;
  fFreqNums.clear();
  fFreqEntries.clear();
  const std::int32_t n = Count();
  if (n == 0) return;
  const bool reporting = n > kFrequencyProgressRows;
  if (reporting) ReportSortMessage(TXFrequencyInput);
  // (effective frequency, row): descending frequency, ties by row, so that
  // equal frequencies keep the list's (alphabetical) order.
  std::vector<std::pair<std::int64_t, std::int32_t>> pairs;
  pairs.reserve(static_cast<std::size_t>(n));
  for (std::int32_t row = 0; row < n; ++row) {
    if (reporting && row % kFrequencyProgressStep == 0) {
      ReportSortPercent(static_cast<std::int32_t>(std::int64_t{row} * 100 / n));
      ProcessMessages();
    }
    const TTXBaseListObject* e = GetEntry(row);
    pairs.emplace_back(e != nullptr ? EffectiveFrequency(*e) : 0, row);
  }
  if (reporting) ReportSortMessage(TXFrequencySort);
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  if (reporting) ReportSortMessage(TXFrequencyOutput);
  fFreqNums.reserve(pairs.size());
  fFreqEntries.reserve(pairs.size());
  for (const auto& [freq, row] : pairs) {
    fFreqNums.push_back(row);
    fFreqEntries.push_back(GetEntry(row));
  }
}

void TTXWordList::EnsureFrequencyOrder() {
  bool valid = !fFreqOrderStale && static_cast<std::int32_t>(fFreqNums.size()) == Count();
  for (std::size_t rank = 0; valid && rank < fFreqNums.size(); ++rank) {
    const std::int32_t row = fFreqNums[rank];
    valid = row >= 0 && row < Count() && GetEntry(row) == fFreqEntries[rank];
  }
  if (!valid) ComputeFrequencyOrder();
}

const std::vector<std::int32_t>& TTXWordList::FreqNums() {
  EnsureFrequencyOrder();
  return fFreqNums;
}

std::int32_t TTXWordList::RowOfFrequencyRank(std::int32_t rank) {
  if (!allow_freq_conversion || rank < 0 || rank >= Count()) return rank;
  if (fFreqOrderStale || static_cast<std::int32_t>(fFreqNums.size()) != Count())
    ComputeFrequencyOrder();
  const auto r = static_cast<std::size_t>(rank);
  std::int32_t row = fFreqNums[r];
  // The rows changed since the order was computed (a zap, an undo...).
  if (row < 0 || row >= Count() || GetEntry(row) != fFreqEntries[r]) {
    ComputeFrequencyOrder();
    row = fFreqNums[r];
  }
  return row;
}

TWordlist_entry_rec TTXWordList::WordlistData(bool by_frequency, std::int32_t row) {
  if (by_frequency) row = RowOfFrequencyRank(row);
  return WordEntry(row).data;
}

std::int32_t TTXWordList::ConvertedForFrequency(std::int32_t value, std::int32_t window_type) {
  return window_type == kFrequencyViewGridKind ? RowOfFrequencyRank(value) : value;
}

std::int32_t TTXWordList::ComputedCurrentTokens() const {
  std::int64_t total = 0;
  // A head counts its joined forms; a form still in the rows counts there.
  for (std::int32_t row = 0; row < Count(); ++row)
    if (const TTXBaseListObject* e = GetEntry(row); e != nullptr && !e->JoinedElsewhere())
      total += EffectiveFrequency(*e);
  return Saturated(total);
}

// ---- Editing
// ---------------------------------------------------------------------------------------

void TTXWordList::Remove(std::int32_t row) {
  TTXBaseLemmaMatchCapableList::Remove(row);
  fFreqOrderStale = true;
}

void TTXWordList::DoPostJoinOrUnjoiningOperation() { fFreqOrderStale = true; }

void TTXWordList::AdjustStopListWordLengths(const TTXBaseListObject& entry) {
  if (!subtract_stoplist_wordlengths) return;
  const std::int32_t length = entry.WordLength();
  // Only lengths 1..50 have a slot; a longer entry (a cluster, a tagged
  // word) is not counted rather than written past the counts.
  if (length < 1 || length > kMaxCountedWordLength) return;
  std::int32_t& count = stoplist_wordlengths[static_cast<std::size_t>(length)];
  count = Saturated(std::int64_t{count} + entry.WordFrequency());
}

void TTXWordList::CheckLemmas(bool adjusting) {
  TTXBaseLemmaMatchCapableList::CheckLemmas(adjusting);
  // A head's own frequency stays its own: the lemma's total is the head's
  // effective frequency (its own plus its forms'), which ranks it, fills
  // its lemmas column and is what readers of the list report. Adding the
  // forms into `f` as well would count them twice. The forms leave the
  // rows in every case, so that no running word is listed twice; they stay
  // in their heads' join lists. The zap sorts again, which rebuilds the
  // frequency order.
  for (std::int32_t row = 0; row < Count(); ++row) {
    if (!WordEntry(row).HasJoined()) continue;
    fFreqOrderStale = true;
    Zap(false);
    return;
  }
}

}  // namespace tx
