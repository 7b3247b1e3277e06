// TKWClusterList and TKWLinkClusterEntry: the clusters of key words, their
// texts, grid columns, sorting and stream form (layout in kw_cluster_list.h).
#include "keywords/kw_cluster_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/utf16.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

const TKWLinkClusterRec& DataOf(const TTXBaseListObject& entry) {
  // Every row of a cluster list is a TKWLinkClusterEntry (Add checks it).
  return static_cast<const TKWLinkClusterEntry&>(entry).data;
}

std::int32_t Sign(std::int32_t r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }

// A category column is a set column that is not one of the list's own
// columns (the base's nominal set column 0 is the row number here).
bool IsCategoryColumn(const TTXBaseDataClass* parent, std::int32_t column) {
  return parent != nullptr && column >= kKWClusterStandardColumns && parent->IsASetColumnColumn(column);
}

constexpr std::int32_t Key(TKWClusterSortKey k) { return static_cast<std::int32_t>(k); }

constexpr std::u16string_view kOpenGap = u" [";
constexpr std::u16string_view kCloseGap = u"] ";

}  // namespace

// ---- TKWLinkClusterEntry ------------------------------------------------------------------

TKWLinkClusterEntry::TKWLinkClusterEntry(TTXBaseDataClass* parent, bool unicode, TKWLinkClusterRec d)
    : TTXBaseListObject(parent, unicode), data(std::move(d)) {}

TTXBaseListObject& TKWLinkClusterEntry::InitialiseEntry() {
  data = TKWLinkClusterRec{};
  return *this;
}

float TKWLinkClusterEntry::GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const {
  return Parent() != nullptr ? Parent()->NumericalData(true_column, row) : 0.0f;
}

std::u16string TKWLinkClusterEntry::GetAWordAsString(std::int32_t row, std::int32_t true_column) const {
  if (true_column == kKWClusterColumnCluster) return data.cluster;
  if (IsCategoryColumn(Parent(), true_column)) return GetCategory(true_column).text;
  return TTXBaseListObject::GetAWordAsString(row, true_column);
}

void TKWLinkClusterEntry::SetAWordAsString(std::int32_t /*row*/, std::int32_t column, std::u16string_view text) {
  if (column != kKWClusterColumnCluster) return;
  data.cluster.assign(text);
  if (Parent() != nullptr) Parent()->ListModified |= kModifiedZappedOrMarked;
}

bool TKWLinkClusterEntry::SaveToStream(ByteWriter& out, bool /*unicode*/) const {
  WriteAString(out, data.cluster);
  out.WriteI32(data.freq);
  return true;
}

bool TKWLinkClusterEntry::ReadFromStream(ByteReader& in, bool /*unicode*/) {
  TKWLinkClusterRec read;
  read.cluster = ReadAString(in);
  read.freq = in.ReadI32();
  if (!in.Ok()) return false;
  data = std::move(read);
  return true;
}

// ---- TKWClusterList: cluster texts -----------------------------------------------------------

std::u16string TKWClusterList::ClusterFormattedByDistance(std::u16string_view first, std::u16string_view second,
                                                          std::int32_t distance) {
  std::u16string text(first);
  if (distance <= 1) {
    text += u' ';
  } else {
    text += kOpenGap;
    text.append(static_cast<std::size_t>(distance - 1), u'.');
    text += kCloseGap;
  }
  text += second;
  return text;
}

std::u16string TKWClusterList::ClusterAsConcordanceSW(std::u16string_view cluster) {
  const std::size_t open = cluster.find(kOpenGap);
  if (open == std::u16string_view::npos) return std::u16string(cluster);
  const std::size_t close = cluster.find(kCloseGap, open + kOpenGap.size());
  if (close == std::u16string_view::npos) return std::u16string(cluster);
  const std::u16string_view gap = cluster.substr(open + kOpenGap.size(), close - open - kOpenGap.size());
  const auto stops = std::count(gap.begin(), gap.end(), u'.');
  std::u16string joined(Trimmed(cluster.substr(0, open)));
  for (std::ptrdiff_t i = 0; i < stops; ++i) joined += u" * ";
  // Without full stops the two words still need a space between them.
  if (stops == 0) joined += u' ';
  joined += cluster.substr(close + kCloseGap.size());
  // Runs of spaces become one space.
  std::u16string pattern;
  pattern.reserve(joined.size());
  for (char16_t c : joined)
    if (c != u' ' || pattern.empty() || pattern.back() != u' ') pattern += c;
  return pattern;
}

// ---- TKWClusterList: creation and entries ------------------------------------------------------

TKWClusterList::TKWClusterList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage, bool unicode)
    : TTXBaseLemmaMatchCapableList(holder, 0, lcid, codepage, unicode, kKWClusterListType, kKWClusterGridKind,
                                   [](TTXBaseDataClass& list) {
                                     return std::make_unique<TKWLinkClusterEntry>(&list, list.OperatingInUnicode());
                                   }) {
  fOnNumericalData = [this](std::int32_t column, std::int32_t row) { return NumericalData(column, row); };
  // The base constructor could not reach this class's virtual operations.
  RecomputeColumnSetnums();
  InstallCompareWords();
  SetSortSettingsToDefault(true);
  LastTXSortSettings = TXSortSettings;
}

TKWClusterList::~TKWClusterList() = default;

std::int32_t TKWClusterList::AddCluster(TKWLinkClusterRec rec) {
  return TTXBaseLemmaMatchCapableList::Add(
      std::make_unique<TKWLinkClusterEntry>(this, OperatingInUnicode(), std::move(rec)));
}

std::int32_t TKWClusterList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  if (dynamic_cast<const TKWLinkClusterEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a key-words cluster list takes only cluster entries");
  return TTXBaseLemmaMatchCapableList::Add(std::move(entry));
}

TKWLinkClusterEntry& TKWClusterList::ClusterEntry(std::int32_t row) const {
  return static_cast<TKWLinkClusterEntry&>(Entry(row));
}

void TKWClusterList::Remove(std::int32_t row) { Extract(row); }

// ---- Columns --------------------------------------------------------------------------------

float TKWClusterList::NumericalData(std::int32_t true_column, std::int32_t row) {
  const TKWLinkClusterRec& d = ClusterData(row);
  if (true_column == kKWClusterColumnN) return static_cast<float>(std::int64_t{row} + 1);
  if (true_column == kKWClusterColumnFreq) return static_cast<float>(d.freq);
  // The cluster text, the category columns and any column without data.
  if (true_column < kKWClusterStandardColumns || IsASetColumnColumn(true_column)) return 1.0f;
  const std::int32_t formula = true_column - kKWClusterStandardColumns;
  const auto formulas = static_cast<std::int32_t>(FormulaStrings.Translated_Strings.size());
  if (formula >= formulas || !fOnComputedValue) return 1.0f;
  return fOnComputedValue(formula, row, true_column);
}

// ---- Sorting and finding ----------------------------------------------------------------------

void TKWClusterList::SetSortSettingsToDefault(bool clearing) {
  TTXBaseLemmaMatchCapableList::SetSortSettingsToDefault(clearing);
  Set1Sort(0, Key(TKWClusterSortKey::kCluster));
  TXSortSettings.ascending_orders[0] = true;
}

void TKWClusterList::EnsureAlphabeticalAscendingSort() {
  SetSortSettingsToDefault(false);
  SetSortAlphabetical(0, true);
  Set1Sort(0, Key(TKWClusterSortKey::kCluster));
  TXSortSettings.ascending_orders[0] = true;
  InstallCompareWords();
}

std::int32_t TKWClusterList::HeaderColumnToSortNeeded(std::int32_t /*level*/, std::int32_t true_column) {
  if (true_column == kKWClusterColumnFreq) return Key(TKWClusterSortKey::kFreq);
  if (IsCategoryColumn(this, true_column)) {
    fSetSortColumn = true_column;
    return Key(TKWClusterSortKey::kSet);
  }
  return Key(TKWClusterSortKey::kCluster);
}

void TKWClusterList::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  if (level < 0 || level >= kSortLevels) return;
  // With a custom sort order loaded, the cluster text sorts in that order.
  if (sort_key == Key(TKWClusterSortKey::kCluster) && !CustomSortStringList.empty())
    sort_key = Key(TKWClusterSortKey::kCustomOrder);
  TTXBaseLemmaMatchCapableList::Set1Sort(level, sort_key);
  if (sort_key >= 0) InstallComparator(level, sort_key);
}

void TKWClusterList::InstallComparator(std::int32_t level, std::int32_t key) {
  const auto l = static_cast<std::size_t>(level);
  TXSortSettings.SortIsPrivate[l] = false;
  TXSortSettings.privatesorts[l] = TTXBaseListSortCompare{};
  TXSortSettings.mainsorts[l] = ComparatorOf(key);
  if (level == 0) TXSortSettings.main_sort_is_alphabetical = key == Key(TKWClusterSortKey::kCluster);
}

void TKWClusterList::ReinstallComparators() {
  TSortSettings& s = TXSortSettings;
  for (std::int32_t level = 0; level < kSortLevels; ++level) {
    const auto l = static_cast<std::size_t>(level);
    if (level <= s.SortLevelsAvailable) {
      InstallComparator(level, s.true_column_sort_nums[l]);
    } else {
      s.mainsorts[l] = TTXBaseListSortCompare{};
      s.SortIsPrivate[l] = false;
      s.privatesorts[l] = TTXBaseListSortCompare{};
    }
  }
  if (!s.main_sort_is_alphabetical || !s.ascending_orders[0]) s.sort_is_alph_ascending = false;
  InstallCompareWords();
}

void TKWClusterList::BeforeSort() {
  // The cluster-text levels follow whether a custom sort order is loaded now.
  const bool custom = !CustomSortStringList.empty();
  const std::int32_t from = custom ? Key(TKWClusterSortKey::kCluster) : Key(TKWClusterSortKey::kCustomOrder);
  const std::int32_t to = custom ? Key(TKWClusterSortKey::kCustomOrder) : Key(TKWClusterSortKey::kCluster);
  TSortSettings& s = TXSortSettings;
  for (std::int32_t level = 0; level <= std::min<std::int32_t>(s.SortLevelsAvailable, kSortLevels - 1); ++level) {
    auto& key = s.true_column_sort_nums[static_cast<std::size_t>(level)];
    if (key != from) continue;
    key = to;
    InstallComparator(level, to);
  }
}

void TKWClusterList::InstallCompareWords() {
  CompareWordsFunct = TTXBaseListSortCompare{
      [this](const TTXBaseListObject& e) { return Sign(comparefunct(DataOf(e).cluster, base_compare_pointer)); },
      Key(TKWClusterSortKey::kCluster)};
}

const std::u16string& TKWClusterList::CustomKeyOf(const TTXBaseListObject& entry) {
  if (fCustomAlphabetSource != CustomSortStringList) {
    fCustomAlphabetSource = CustomSortStringList;
    fCustomAlphabet = TCustomAlphabet(fCustomAlphabetSource);
  }
  fCustomAlphabet.KeyOf(DataOf(entry).cluster, fCustomScratchKey);
  return fCustomScratchKey;
}

TTXBaseListSortCompare TKWClusterList::ComparatorOf(std::int32_t key) {
  using K = TKWClusterSortKey;
  const auto make = [key](auto fn) { return TTXBaseListSortCompare{fn, key}; };
  switch (static_cast<K>(key)) {
    case K::kCluster:
      return make(
          [this](const TTXBaseListObject& e) { return Sign(comparefunct(DataOf(e).cluster, base_compare_pointer)); });
    case K::kFreq:
      return make([this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).freq); });
    case K::kCustomOrder:
      return make([this](const TTXBaseListObject& e) {
        const std::u16string& k = CustomKeyOf(e);
        const std::int32_t r = Sign(CustomCompareFunct(k, fCustomPivotKey));
        // Texts that the custom order puts together keep the locale's order.
        return r != 0 ? r : Sign(comparefunct(DataOf(e).cluster, base_compare_pointer));
      });
    case K::kSet:
      return make([this](const TTXBaseListObject& e) {
        return Sign(comparefunct(e.GetCategory(fSetSortColumn).text, base_compare_string));
      });
  }
  // An unknown key (from a file) sorts nothing and stops the levels after it.
  return TTXBaseListSortCompare{};
}

void TKWClusterList::SetBase(const TTXBaseListObject& pivot, std::int32_t level) {
  if (level < 0 || level >= kSortLevels) return;
  const TKWLinkClusterRec& d = DataOf(pivot);
  using K = TKWClusterSortKey;
  switch (static_cast<K>(TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)])) {
    case K::kCustomOrder:
      fCustomPivotKey = CustomKeyOf(pivot);
      base_compare_pointer = d.cluster;
      break;
    case K::kCluster: base_compare_pointer = d.cluster; break;
    case K::kFreq: base_compare_int = d.freq; break;
    case K::kSet: base_compare_string = pivot.GetCategory(fSetSortColumn).text; break;
  }
}

std::int32_t TKWClusterList::Find_Word(std::u16string_view word, std::u16string_view prefix, std::int32_t up_to,
                                       std::u16string_view suffix) {
  InstallCompareWords();
  return TTXBaseLemmaMatchCapableList::Find_Word(word, prefix, up_to, suffix);
}

// ---- Result file ------------------------------------------------------------------------------

bool TKWClusterList::ReadFromStream(ByteReader& in) {
  if (!TTXBaseLemmaMatchCapableList::ReadFromStream(in)) return false;
  // The comparators in memory belong to the settings before the read.
  ReinstallComparators();
  ListModified = 0;
  return true;
}

}  // namespace tx
