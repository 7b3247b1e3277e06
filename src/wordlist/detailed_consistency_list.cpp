// TDetailedConsistencyList: the rows of a detailed-consistency table, its
// columns, sorting, merging and stream form (layout in the header).
#include "wordlist/detailed_consistency_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/utf16.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/stream_forms.h"
#include "wordlist/detailed_consistency_texts.h"

namespace tx {

namespace {

// The "unknown" value of n_files, as the numeric cells show it.
constexpr std::int32_t kNoValueInt = -999999;

// Reduces a comparison result to -1, 0 or 1, so that callers see only its sign and never the size
// of the difference that comparefunct returns.
std::int32_t Sign(std::int32_t r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

// Clamps a 64-bit sum into the int32 range; for example, 3,000,000,000 becomes 2,147,483,647 and
// -3,000,000,000 becomes the int32 minimum.
std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Unchecked downcast used by the comparators and SetBase; it is sound only for entries that belong
// to a consistency table.
const TDetailedConsistency_rec& DataOf(const TTXBaseListObject& entry) {
  // Every row of a table is a TDetailedConsistencyEntry (Add checks it).
  return static_cast<const TDetailedConsistencyEntry&>(entry).data;
}

// An entry with no parent has no set columns, so the category branches are skipped for detached
// entries.
bool IsCategoryColumn(const TTXBaseDataClass* list, std::int32_t column) {
  return list != nullptr && list->IsASetColumnColumn(column);
}

}  // namespace

// ---- Entry ----------------------------------------------------------------------------------

TTXBaseListObject& TDetailedConsistencyEntry::InitialiseEntry() {
  // The number of lists is taken before the record is reset, because a default record has no
  // frequencies; an entry holding three of them ends with {0, 0, 0}.
  const std::size_t lists = data.freqs.size();
  data = TDetailedConsistency_rec{};
  data.freqs.assign(lists, 0);
  return *this;
}

// The checks run in a fixed order: word, then set columns, then the fixed numeric columns, then
// the list columns, and only then the base class.
std::u16string TDetailedConsistencyEntry::GetAWordAsString(std::int32_t row,
                                                           std::int32_t true_column) const {
  if (true_column == kDCColumnWord) return data.w;
  if (IsCategoryColumn(Parent(), true_column)) return GetCategory(true_column).text;
  const auto* table = dynamic_cast<const TDetailedConsistencyList*>(Parent());
  switch (true_column) {
    case kDCColumnN:
      // N is 1-based; without a parent table the cell is empty.
      return table != nullptr ? ToU16(row + 1) : std::u16string();
    case kDCColumnTotal:
      return ToU16(data.total);
    case kDCColumnTexts:
      // The texts cell is empty when the count is the "unknown" marker, or when the table's stored
      // info says the list was lemmatised and its texts were not checked.
      if (data.n_files == kNoValueInt ||
          (table != nullptr && !table->StoredListInfo.fdata.NotLemmatisedOrNTextsChecked()))
        return {};
      return ToU16(data.n_files);
    case kDCColumnLemmas:
      // Summed in 64 bits before formatting; 2 joined entries plus a lemma_count of 5 show "7".
      return ToU16(std::int64_t{JoinCount()} + data.lemma_count);
    default:
      break;
  }
  // The word list that a list column stands for; for example, true column 8 gives list 2.
  const std::int32_t list = true_column - kDCFirstListColumn;
  const std::int32_t lists =
      table != nullptr ? table->NumberOfLists() : static_cast<std::int32_t>(data.freqs.size());
  // Plain frequencies are formatted here only when percentage mode is off; in percentage mode, or
  // for a column past the last list, the base class produces the text. A list that is missing from
  // a short row shows "0".
  if (list >= 0 && list < lists &&
      (table == nullptr || table->DetConsistSettings.percentage_mode == 0))
    return static_cast<std::size_t>(list) < data.freqs.size()
               ? ToU16(data.freqs[static_cast<std::size_t>(list)])
               : std::u16string(u"0");
  return TTXBaseListObject::GetAWordAsString(row, true_column);
}

// The row argument is unused. Any column other than the word or a set column, and an empty
// category text, return before the parent is marked modified.
void TDetailedConsistencyEntry::SetAWordAsString(std::int32_t /*row*/, std::int32_t column,
                                                 std::u16string_view text) {
  if (column == kDCColumnWord) {
    data.w.assign(text);
  } else if (IsCategoryColumn(Parent(), column) && !text.empty()) {
    SetCategoryString(text, column);
  } else {
    return;
  }
  // The flag is ORed in, so modification bits that were already set are kept.
  if (Parent() != nullptr) Parent()->ListModified |= kModifiedZappedOrMarked;
}

// Writes as many frequencies as the parent table has lists, padding with zeros or dropping extras,
// so the record matches the count that a reader will use.
bool TDetailedConsistencyEntry::SaveToStream(ByteWriter& out, bool unicode) const {
  const auto* table = dynamic_cast<const TDetailedConsistencyList*>(Parent());
  const std::size_t lists =
      table != nullptr ? static_cast<std::size_t>(table->NumberOfLists()) : data.freqs.size();
  // The fields go out in the order of the header's layout: offsets 0, 4, 8 and 12.
  out.WriteI32(data.most_frequent_column);
  out.WriteI32(data.lemma_count);
  out.WriteI32(data.n_files);
  out.WriteI32(data.total);
  // Exactly one frequency per list of the table, whatever the row holds, so
  // that the reader (which goes by the table's count) stays in step.
  for (std::size_t k = 0; k < lists; ++k) out.WriteI32(k < data.freqs.size() ? data.freqs[k] : 0);
  // The word comes last, after the 4n bytes of frequencies.
  WriteUnknownLengthPointer(out, data.w, unicode);
  return true;
}

// Uses the parent table's current number of lists, so the table must already hold the count
// announced in the stream; the table's ReadFromStream sets it before the entries are read.
bool TDetailedConsistencyEntry::ReadFromStream(ByteReader& in, bool unicode) {
  const auto* table = dynamic_cast<const TDetailedConsistencyList*>(Parent());
  return ReadFromStream(
      in, unicode,
      table != nullptr ? table->NumberOfLists() : static_cast<std::int32_t>(data.freqs.size()));
}

// Explicit-count reader; a negative count, or one the remaining bytes cannot cover, fails the
// reader before anything is allocated.
bool TDetailedConsistencyEntry::ReadFromStream(ByteReader& in, bool unicode, std::int32_t lists) {
  // Four Int32, the frequencies and the word's length must all be there
  // before anything is sized by the count.
  if (lists < 0 || static_cast<std::size_t>(lists) > in.Remaining() / 4) {
    // With 100 bytes remaining, at most 25 lists pass this check.
    in.Fail();
    return false;
  }
  // Reads into a local record so that a read which fails partway leaves the entry's data as it
  // was.
  TDetailedConsistency_rec read;
  read.most_frequent_column = in.ReadI32();
  read.lemma_count = in.ReadI32();
  read.n_files = in.ReadI32();
  read.total = in.ReadI32();
  read.freqs.resize(static_cast<std::size_t>(lists));
  for (std::int32_t& f : read.freqs) f = in.ReadI32();
  read.w = ReadUnknownLengthPointer(in, unicode);
  // The single Ok check after all reads covers every one of them, including the word.
  if (!in.Ok()) return false;
  data = std::move(read);
  return true;
}

// ---- List: creation and rows
// ----------------------------------------------------------------------

TDetailedConsistencyList::TDetailedConsistencyList(TTXBaseHolder* holder, std::uint32_t lcid,
                                                   std::int32_t codepage, bool unicode)
    : TTXBaseLemmaMatchCapableList(
          holder, 0, lcid, codepage, unicode, kDetailedConsistencyListType,
          kDetailedConsistencyGridKind,
          [](TTXBaseDataClass& list) {
            // Factory for the base list's new entries; each one gets a zero frequency for every
            // list the table has at that moment.
            auto entry =
                std::make_unique<TDetailedConsistencyEntry>(&list, list.OperatingInUnicode());
            const auto& table = static_cast<const TDetailedConsistencyList&>(list);
            entry->data.freqs.assign(static_cast<std::size_t>(table.NumberOfLists()), 0);
            return entry;
          }),
      fDetailedConsistencyRelationsList(
          std::make_unique<TDetailedConsistencyRelationsList>(holder, lcid, codepage, unicode)) {
  // Standard headings are loaded before RecomputeColumnSetnums, which reads them.
  GridHeadings().LoadStandardSet(kDetailedConsistencyListType);
  // The base constructor could not reach this class's virtual operations.
  RecomputeColumnSetnums();
  // Default sort first, then alphabetical ascending with its comparator installed; copying the
  // settings into LastTXSortSettings makes the starting sort count as the last one applied.
  SetSortSettingsToDefault(true);
  EnsureAlphabeticalAscendingSort();
  LastTXSortSettings = TXSortSettings;
}

TDetailedConsistencyList::~TDetailedConsistencyList() = default;

// A count outside 0..kMaxConsistencyWordLists returns before the table is cleared, so nothing
// changes.
bool TDetailedConsistencyList::ResetForLists(std::int32_t lists) {
  if (lists < 0 || lists > kMaxConsistencyWordLists) return false;
  ClearButNotGridHeadings();
  DetConsistSettings.number_of_lists = lists;
  // Column totals are zeroed and flagged as not computed until FinalUpdate runs.
  Column_totals.assign(static_cast<std::size_t>(lists), 0);
  has_col_totals = false;
  most_frequent = 0;
  current_dc_freqnum = 0;
  // The relations list is given pairs for the new count.
  fDetailedConsistencyRelationsList->ResetPairs(lists);
  return true;
}

// Empties the table for zero lists; unlike ResetForLists it leaves current_dc_freqnum as it is.
// The read path calls it on failure.
void TDetailedConsistencyList::Reset() {
  ClearButNotGridHeadings();
  DetConsistSettings.number_of_lists = 0;
  Column_totals.clear();
  has_col_totals = false;
  most_frequent = 0;
  fDetailedConsistencyRelationsList->ResetPairs(0);
}

std::int32_t TDetailedConsistencyList::AddRow(TDetailedConsistency_rec rec) {
  // Pads or truncates to the table's count; a record with three frequencies in a two-list table
  // loses its third.
  rec.freqs.resize(static_cast<std::size_t>(NumberOfLists()), 0);
  return Add(
      std::make_unique<TDetailedConsistencyEntry>(this, OperatingInUnicode(), std::move(rec)));
}

TDetailedConsistencyEntry& TDetailedConsistencyList::ConsistencyEntry(std::int32_t row) const {
  // Unchecked cast; Add guarantees that every row is a consistency entry.
  return static_cast<TDetailedConsistencyEntry&>(Entry(row));
}

std::int32_t TDetailedConsistencyList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  // The check happens before the base Add, so a rejected entry leaves the table unchanged.
  if (dynamic_cast<const TDetailedConsistencyEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a consistency table holds consistency entries only");
  return TTXBaseLemmaMatchCapableList::Add(std::move(entry));
}

void TDetailedConsistencyList::BuildHeadings(const std::vector<std::u16string>& column_names) {
  TGridHeaderList& headings = GridHeadings();
  headings.LoadStandardSet(kDetailedConsistencyListType);
  // A customised set may carry list columns of an earlier table.
  for (std::int32_t i = headings.Count() - 1; i >= 0; --i)
    if (headings.OriginalColumnNumber(i) >= kDCFirstListColumn) headings.Delete(i);
  // Each list column looks like the total column, under the list's name.
  TGridHeaderHolder model = headings.Heading(headings.CurrentColumnNumber(kDCColumnTotal));
  model.head.heading_number = 0;
  model.head.added_column = false;
  model.head.visible = true;
  model.head.percentage = DetConsistSettings.percentage_mode != 0;
  // In percentage mode, list columns show at least two decimals.
  if (model.head.percentage) model.head.decimals = std::max<std::uint8_t>(model.head.decimals, 2);
  for (std::size_t k = 0; k < column_names.size(); ++k) {
    TGridHeaderHolder h = model;
    h.caption = column_names[k];
    h.hint = FormatResource(TXFrequencyInList, {column_names[k]});
    // Original columns run from 6 upward; 6 + 4096 still fits in int16.
    h.head.original_column =
        static_cast<std::int16_t>(kDCFirstListColumn + static_cast<std::int32_t>(k));
    headings.AddOne(h);
  }
  // Recomputed after the new columns are added, so the set-column numbers match the final
  // headings.
  RecomputeColumnSetnums();
}

// Two passes: every column total must be known before any row's best list can be weighed against
// it.
void TDetailedConsistencyList::FinalUpdate() {
  const auto lists = static_cast<std::size_t>(NumberOfLists());
  std::vector<std::int64_t> sums(lists, 0);
  for (std::int32_t row = 0; row < Count(); ++row) {
    TTXBaseListObject* e = GetEntry(row);
    if (e == nullptr) continue;
    TDetailedConsistency_rec& d = static_cast<TDetailedConsistencyEntry*>(e)->data;
    // Each row is padded or truncated to exactly one frequency per list, which later code indexes
    // without bounds checks.
    d.freqs.resize(lists, 0);
    for (std::size_t k = 0; k < lists; ++k) sums[k] += d.freqs[k];
  }
  Column_totals.assign(lists, 0);
  // Totals are summed in 64 bits and then clamped, so a huge list cannot wrap its total.
  for (std::size_t k = 0; k < lists; ++k) Column_totals[k] = Saturated(sums[k]);
  most_frequent = 0;
  for (std::int32_t row = 0; row < Count(); ++row) {
    TTXBaseListObject* e = GetEntry(row);
    if (e == nullptr) continue;
    TDetailedConsistency_rec& d = static_cast<TDetailedConsistencyEntry*>(e)->data;
    std::int64_t total = 0;
    std::size_t best = 0;
    double best_value = 0;
    for (std::size_t k = 0; k < lists; ++k) {
      total += d.freqs[k];
      // Relative to the list's size, so that a big list does not win by size alone.
      const double value =
          Column_totals[k] > 0 ? d.freqs[k] * 100.0 / Column_totals[k] : d.freqs[k];
      // List 0 seeds the best value, and the strict comparison keeps the first list on ties. With
      // zero lists the best list stays 0 and the total stays 0.
      if (k == 0 || value > best_value) {
        best = k;
        best_value = value;
      }
    }
    d.total = Saturated(total);
    d.most_frequent_column = static_cast<std::int32_t>(best);
    // most_frequent starts at 0 and ends as the highest row total.
    most_frequent = std::max(most_frequent, d.total);
  }
  has_col_totals = true;
}

// ---- Columns
// ------------------------------------------------------------------------------------------

float TDetailedConsistencyList::NumericalData(std::int32_t true_column, std::int32_t row) {
  // A row out of range, or an empty slot, gives kNoValue.
  if (row < 0 || row >= Count() || GetEntry(row) == nullptr) return kNoValue;
  const TDetailedConsistencyEntry& e = ConsistencyEntry(row);
  const TDetailedConsistency_rec& d = e.data;
  // Set columns have no numeric value and give 0.
  if (IsASetColumnColumn(true_column)) return 0.0f;
  switch (true_column) {
    case kDCColumnN:
      return static_cast<float>(row + 1);
    case kDCColumnWord:
      // The word column gives 1 for every row.
      return 1.0f;
    case kDCColumnTotal:
      return static_cast<float>(d.total);
    case kDCColumnTexts:
      return StoredListInfo.fdata.NotLemmatisedOrNTextsChecked() ? static_cast<float>(d.n_files)
                                                                 : kNoValue;
    case kDCColumnLemmas:
      return static_cast<float>(std::int64_t{e.JoinCount()} + d.lemma_count);
    default:
      break;
  }
  const std::int32_t list = true_column - kDCFirstListColumn;
  if (list >= 0 && list < NumberOfLists()) {
    const auto k = static_cast<std::size_t>(list);
    // Worked example in percentage mode: freq 20, row total 80 and column total 400 give 20*100/80
    // = 25, then 25*100/400 = 6.25.
    double value = k < d.freqs.size() ? d.freqs[k] : 0;
    if (DetConsistSettings.percentage_mode != 0) {
      if (d.total > 0) value = value * 100.0 / d.total;
      if (k < Column_totals.size() && Column_totals[k] > 0)
        value = value * 100.0 / Column_totals[k];
    }
    return static_cast<float>(value);
  }
  // Columns after the lists are formula columns: with 3 lists the first computed column is 9, so
  // column 10 is formula 1. Negative offsets give 0.
  const std::int32_t formula = true_column - FirstComputedColumn();
  return formula >= 0 ? GetParsedValue(formula, row, true_column) : 0.0f;
}

// ---- Sorting
// --------------------------------------------------------------------------------------------

void TDetailedConsistencyList::SetSortSettingsToDefault(bool clearing) {
  // The base defaults come first, then level 0 is forced to alphabetical ascending.
  TTXBaseLemmaMatchCapableList::SetSortSettingsToDefault(clearing);
  Set1Sort(0, static_cast<std::int32_t>(TConsistencySortKind::kAlphabetical));
  TXSortSettings.ascending_orders[0] = true;
}

void TDetailedConsistencyList::EnsureAlphabeticalAscendingSort() {
  SetSortAlphabetical(0, true);
  SetSortSettingsToDefault(false);
  TXSortSettings.ascending_orders[0] = true;
  // The word comparator is installed whatever the level 0 sort is.
  CompareWordsFunct =
      TTXBaseListSortCompare{[this](const TTXBaseListObject& e) { return CompareWord(e); },
                             static_cast<std::int32_t>(TConsistencySortKind::kAlphabetical)};
}

void TDetailedConsistencyList::SetSecondarySortAlphabetical() {
  Set1Sort(1, static_cast<std::int32_t>(TConsistencySortKind::kAlphabetical));
}

void TDetailedConsistencyList::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  // Levels and codes outside the enum are ignored, with no change to the settings.
  if (level < 0 || level >= kSortLevels || sort_key < 0 ||
      sort_key > static_cast<std::int32_t>(TConsistencySortKind::kSet))
    return;
  TTXBaseLemmaMatchCapableList::Set1Sort(level, sort_key);
  // The base class records the code, and this table's own comparator is then installed for it.
  InstallComparator(level, sort_key);
}

void TDetailedConsistencyList::InstallComparator(std::int32_t level, std::int32_t code) {
  const auto l = static_cast<std::size_t>(level);
  // Any private comparator on the level is discarded in favour of the table's own.
  TXSortSettings.SortIsPrivate[l] = false;
  TXSortSettings.privatesorts[l] = TTXBaseListSortCompare{};
  TXSortSettings.mainsorts[l] = ComparatorOf(code);
  // The alphabetical flag is only ever set here, never cleared.
  if (level == 0 && code == static_cast<std::int32_t>(TConsistencySortKind::kAlphabetical))
    TXSortSettings.main_sort_is_alphabetical = true;
}

// Rebuilds the comparators, which are closures over this table, from the sort codes held in the
// settings; the read path calls it after loading.
void TDetailedConsistencyList::ReinstallComparators() {
  TSortSettings& s = TXSortSettings;
  const std::int32_t main_code = s.true_column_sort_nums[0];
  s.main_sort_is_alphabetical =
      main_code == static_cast<std::int32_t>(TConsistencySortKind::kAlphabetical);
  for (std::int32_t level = 0; level < kSortLevels; ++level) {
    const auto l = static_cast<std::size_t>(level);
    const std::int32_t code = s.true_column_sort_nums[l];
    s.SortIsPrivate[l] = false;
    s.privatesorts[l] = TTXBaseListSortCompare{};
    const bool known = code >= 0 && code <= static_cast<std::int32_t>(TConsistencySortKind::kSet);
    // Levels beyond SortLevelsAvailable, and codes outside 0..5, get an empty comparator.
    s.mainsorts[l] =
        level <= s.SortLevelsAvailable && known ? ComparatorOf(code) : TTXBaseListSortCompare{};
  }
  // The alphabetical-ascending flag is cleared when either condition fails; it is never set here.
  if (!s.main_sort_is_alphabetical || !s.ascending_orders[0]) s.sort_is_alph_ascending = false;
  CompareWordsFunct =
      TTXBaseListSortCompare{[this](const TTXBaseListObject& e) { return CompareWord(e); },
                             static_cast<std::int32_t>(TConsistencySortKind::kAlphabetical)};
}

// Each comparator compares an entry against the base value that SetBase stored for the same kind.
TTXBaseListSortCompare TDetailedConsistencyList::ComparatorOf(std::int32_t code) {
  using K = TConsistencySortKind;
  const auto make = [code](auto fn) { return TTXBaseListSortCompare{fn, code}; };
  switch (static_cast<K>(code)) {
    case K::kAlphabetical:
      return make([this](const TTXBaseListObject& e) { return CompareWord(e); });
    case K::kTotal:
      return make(
          [this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).total); });
    case K::kTexts:
      return make(
          [this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).n_files); });
    case K::kLemmas:
      return make([this](const TTXBaseListObject& e) {
        // Clamped in the same way as SetBase's value, so an entry compared with itself gives 0.
        return IntegerComparison(Saturated(std::int64_t{e.JoinCount()} + DataOf(e).lemma_count));
      });
    case K::kListFrequency:
      return make(
          [this](const TTXBaseListObject& e) { return IntegerComparison(ListFrequencyOf(e)); });
    case K::kSet:
      return make([this](const TTXBaseListObject& e) {
        const std::u16string text = SetSortText(e);
        // Plain code-unit comparison of the category text and colour string.
        return text < base_compare_string ? -1 : (text == base_compare_string ? 0 : 1);
      });
  }
  // A code outside the enum gives an empty comparator.
  return TTXBaseListSortCompare{};
}

std::int32_t TDetailedConsistencyList::CompareWord(const TTXBaseListObject& entry) const {
  // Compares against the word stored by SetBase, in the order of comparefunct.
  return Sign(comparefunct(DataOf(entry).w, base_compare_pointer));
}

std::int32_t TDetailedConsistencyList::ListFrequencyOf(const TTXBaseListObject& entry) const {
  const std::vector<std::int32_t>& freqs = DataOf(entry).freqs;
  // An index outside the row's frequencies counts as 0.
  if (current_dc_freqnum < 0 || static_cast<std::size_t>(current_dc_freqnum) >= freqs.size())
    return 0;
  return freqs[static_cast<std::size_t>(current_dc_freqnum)];
}

std::u16string TDetailedConsistencyList::SetSortText(const TTXBaseListObject& entry) const {
  const TCategory category = entry.GetCategory(kDCColumnSet);
  // The category text with the colour number appended, so entries sort by text first and then by
  // colour.
  return category.text + ToU16(category.colour);
}

// Stores only the value that the level's sort kind compares against; the integer kinds share
// base_compare_int, and unknown codes store nothing.
void TDetailedConsistencyList::SetBase(const TTXBaseListObject& pivot, std::int32_t level) {
  if (level < 0 || level >= kSortLevels) return;
  const TDetailedConsistency_rec& d = DataOf(pivot);
  using K = TConsistencySortKind;
  switch (static_cast<K>(TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)])) {
    case K::kAlphabetical:
      base_compare_pointer = d.w;
      break;
    case K::kTotal:
      base_compare_int = d.total;
      break;
    case K::kTexts:
      base_compare_int = d.n_files;
      break;
    case K::kLemmas:
      base_compare_int = Saturated(std::int64_t{pivot.JoinCount()} + d.lemma_count);
      break;
    case K::kListFrequency:
      base_compare_int = ListFrequencyOf(pivot);
      break;
    case K::kSet:
      base_compare_string = SetSortText(pivot);
      break;
  }
}

std::int32_t TDetailedConsistencyList::HeaderColumnToSortNeeded(std::int32_t level,
                                                                std::int32_t true_column) {
  using K = TConsistencySortKind;
  // A set column sorts by set at every level.
  if (IsASetColumnColumn(true_column)) return static_cast<std::int32_t>(K::kSet);
  // Apart from set columns, levels above 0 always sort alphabetically.
  if (level > 0) return static_cast<std::int32_t>(K::kAlphabetical);
  switch (true_column) {
    case kDCColumnWord:
      return static_cast<std::int32_t>(K::kAlphabetical);
    case kDCColumnTotal:
      return static_cast<std::int32_t>(K::kTotal);
    case kDCColumnTexts:
      return static_cast<std::int32_t>(K::kTexts);
    case kDCColumnLemmas:
      return static_cast<std::int32_t>(K::kLemmas);
    default:
      break;
  }
  const std::int32_t list = true_column - kDCFirstListColumn;
  if (list >= 0 && list < NumberOfLists()) {
    // Side effect: this changes which list the frequency comparator reads, even if the caller
    // never applies the sort.
    current_dc_freqnum = list;
    return static_cast<std::int32_t>(K::kListFrequency);
  }
  // N, computed columns and unknown columns have no sort kind.
  return -1;
}

// ---- Merging and streams
// --------------------------------------------------------------------------------

bool TDetailedConsistencyList::MergeWith(TTXBaseLemmaMatchCapableList& another) {
  auto* other = dynamic_cast<TDetailedConsistencyList*>(&another);
  // A list of another type, or the table itself, is refused.
  if (other == nullptr || other == this) return false;
  // An empty source returns at once, with no sort and no recomputation.
  if (other->Count() == 0) return true;
  // Only an empty table with a different count adopts the other's settings, headings and
  // relations; the relations are cleared and resized before the other's are merged in.
  if (Count() == 0 && NumberOfLists() != other->NumberOfLists()) {
    // An empty table takes the other's word lists.
    DetConsistSettings = other->DetConsistSettings;
    GridHeadings().CopyFrom(other->GridHeadings());
    RecomputeColumnSetnums();
    fDetailedConsistencyRelationsList->ResetPairs(0);
    fDetailedConsistencyRelationsList->square_n = other->NumberOfLists();
    if (!fDetailedConsistencyRelationsList->MergeWith(*other->fDetailedConsistencyRelationsList))
      return false;
  }
  // After any adoption the counts must match; otherwise the merge is refused with no rows moved.
  if (NumberOfLists() != other->NumberOfLists()) return false;
  const bool ok = TTXBaseLemmaMatchCapableList::MergeWith(another);
  // Sorting and the totals update run even when the base merge reports failure.
  DoAlphabeticalAscendingSort();
  FinalUpdate();
  return ok;
}

bool TDetailedConsistencyList::SaveToStream(ByteWriter& out) {
  // The count goes first because entries are read with the table's count, which must be known
  // before the list stream is read.
  out.WriteI32(NumberOfLists());
  TStoredListInfo& info = StoredListInfo.fdata;
  // Raising the version to at least 11 makes a reader take both the settings and the relations
  // back.
  info.version_number = std::max(info.version_number, kMinConsistencyListVersion);
  if (!TTXBaseLemmaMatchCapableList::SaveToStream(out)) return false;
  WriteDetConsistSettings(out, DetConsistSettings);
  return fDetailedConsistencyRelationsList->SaveToStream(out);
}

bool TDetailedConsistencyList::ReadFromStream(ByteReader& in) {
  const std::int32_t lists = in.ReadI32();
  // A bad count fails the reader and leaves the table empty.
  if (!in.Ok() || lists < 0 || lists > kMaxConsistencyWordLists) {
    in.Fail();
    Reset();
    return false;
  }
  // The entries read their frequencies by the table's count.
  DetConsistSettings.number_of_lists = lists;
  bool ok = TTXBaseLemmaMatchCapableList::ReadFromStream(in);
  const std::int32_t version = StoredListInfo.fdata.version_number;
  // Settings are present only above version 10, relations from version 10 on; a version-10 stream
  // has relations but no settings.
  if (ok && version > 10) {
    TDetConsistSettingsRec settings;
    ok = ReadDetConsistSettings(in, settings);
    // The count before the entries sized them: it is the one that holds.
    settings.number_of_lists = lists;
    if (ok) DetConsistSettings = settings;
  }
  if (ok && version >= 10) {
    ok = fDetailedConsistencyRelationsList->ReadFromStream(in);
  } else if (ok) {
    // Older streams have no relations, so the pairs are cleared.
    fDetailedConsistencyRelationsList->ResetPairs(0);
  }
  if (!ok) {
    Reset();
    return false;
  }
  // The relations' size follows the count read first.
  fDetailedConsistencyRelationsList->square_n = lists;
  // Comparators are rebuilt and the totals recomputed after loading; the modified flags are then
  // cleared.
  ReinstallComparators();
  FinalUpdate();
  ListModified = 0;
  return true;
}

}  // namespace tx
