// TKWBaseList and TKWBaseEntry: the sort keys, columns and stream reading
// that the plot, link and cluster lists of key words share.
#include "keywords/kw_base_list.h"

#include <algorithm>
#include <utility>

namespace tx {

// ---- TKWBaseEntry -----------------------------------------------------------------------

float TKWBaseEntry::GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const {
  return Parent() != nullptr ? Parent()->NumericalData(true_column, row) : 0.0f;
}

void TKWBaseEntry::SetAWordAsString(std::int32_t /*row*/, std::int32_t column,
                                    std::u16string_view text) {
  if (column != kKWListColumnText) return;
  MainText().assign(text);
  if (Parent() != nullptr) Parent()->ListModified |= kModifiedZappedOrMarked;
}

std::u16string TKWBaseEntry::OtherCellText(std::int32_t row, std::int32_t true_column,
                                           std::int32_t standard_columns) const {
  // The base's nominal set column 0 is the row number in these lists, so
  // only set columns beyond the list's own are categories.
  if (Parent() != nullptr && true_column >= standard_columns &&
      Parent()->IsASetColumnColumn(true_column))
    return GetCategory(true_column).text;
  return TTXBaseListObject::GetAWordAsString(row, true_column);
}

// ---- TKWBaseList: creation ----------------------------------------------------------------

TKWBaseList::TKWBaseList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                         bool unicode, std::uint8_t list_type, std::int32_t grid_kind,
                         TEntryFactory entries_class, const TKWListShape& shape)
    : TTXBaseLemmaMatchCapableList(holder, 0, lcid, codepage, unicode, list_type, grid_kind,
                                   std::move(entries_class)),
      fShape(shape) {
  fOnNumericalData = [this](std::int32_t column, std::int32_t row) {
    return NumericalData(column, row);
  };
}

TKWBaseList::~TKWBaseList() = default;

void TKWBaseList::FinishConstruction() {
  RecomputeColumnSetnums();
  InstallCompareWords();
  SetSortSettingsToDefault(true);
  LastTXSortSettings = TXSortSettings;
}

// ---- Columns --------------------------------------------------------------------------------

bool TKWBaseList::IsCategoryColumn(std::int32_t true_column) const {
  return true_column >= fShape.standard_columns && IsASetColumnColumn(true_column);
}

std::int32_t TKWBaseList::CategorySortKey(std::int32_t true_column) {
  if (!IsCategoryColumn(true_column)) return -1;
  fSetSortColumn = true_column;
  return fShape.category_key;
}

float TKWBaseList::ComputedColumnValue(std::int32_t true_column, std::int32_t row) {
  // The texts, the drawn columns, the category columns and any column
  // without data.
  if (true_column < fShape.standard_columns || IsASetColumnColumn(true_column)) return 1.0f;
  return GetParsedValue(true_column - fShape.standard_columns, row, true_column);
}

// ---- Sorting and finding ----------------------------------------------------------------------

void TKWBaseList::SetSortSettingsToDefault(bool clearing) {
  TTXBaseLemmaMatchCapableList::SetSortSettingsToDefault(clearing);
  Set1Sort(0, fShape.default_key);
  TXSortSettings.ascending_orders[0] = fShape.default_ascending;
}

void TKWBaseList::EnsureAlphabeticalAscendingSort() {
  SetSortSettingsToDefault(false);
  SetSortAlphabetical(0, true);
  Set1Sort(0, fShape.text_key);
  TXSortSettings.ascending_orders[0] = true;
  InstallCompareWords();
}

void TKWBaseList::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  if (level < 0 || level >= kSortLevels) return;
  // With a custom sort order loaded, the text sorts in that order.
  if (sort_key == fShape.text_key && HasCustomOrder() && !CustomSortStringList.empty())
    sort_key = fShape.custom_order_key;
  TTXBaseLemmaMatchCapableList::Set1Sort(level, sort_key);
  if (sort_key >= 0) InstallComparator(level, sort_key);
}

void TKWBaseList::InstallComparator(std::int32_t level, std::int32_t key) {
  InstallLevelComparator(level, ComparatorOf(key), false);
  // Only the text key sorts alphabetically (the custom order does not, so
  // finding must not halve a list sorted in it).
  if (level == 0) TXSortSettings.main_sort_is_alphabetical = key == fShape.text_key;
}

void TKWBaseList::ReinstallComparators() {
  ReinstallLevelComparators(
      TXSortSettings.true_column_sort_nums[0] == fShape.text_key,
      [this](std::int32_t level, std::int32_t key) { InstallComparator(level, key); });
  InstallCompareWords();
}

void TKWBaseList::BeforeSort() {
  if (!HasCustomOrder()) return;
  const bool custom = !CustomSortStringList.empty();
  const std::int32_t from = custom ? fShape.text_key : fShape.custom_order_key;
  const std::int32_t to = custom ? fShape.custom_order_key : fShape.text_key;
  TSortSettings& s = TXSortSettings;
  for (std::int32_t level = 0;
       level <= std::min<std::int32_t>(s.SortLevelsAvailable, kSortLevels - 1); ++level) {
    auto& key = s.true_column_sort_nums[static_cast<std::size_t>(level)];
    if (key != from) continue;
    key = to;
    InstallComparator(level, to);
  }
  if (custom) fCustomOrder.Use(CustomSortStringList);
}

std::int32_t TKWBaseList::CompareText(const TTXBaseListObject& entry) const {
  return SortSign(comparefunct(entry.ThisListsMainWord(), base_compare_pointer));
}

void TKWBaseList::InstallCompareWords() {
  CompareWordsFunct = TTXBaseListSortCompare{
      [this](const TTXBaseListObject& e) { return CompareText(e); }, fShape.text_key};
}

const std::u16string& TKWBaseList::CustomKeyOf(const TTXBaseListObject& entry) {
  return fCustomOrder.KeyOf(&entry, entry.ThisListsMainWord(), CustomSortStringList);
}

TTXBaseListSortCompare TKWBaseList::ComparatorOf(std::int32_t key) {
  const auto make = [key](auto fn) { return TTXBaseListSortCompare{fn, key}; };
  if (key == fShape.text_key)
    return make([this](const TTXBaseListObject& e) { return CompareText(e); });
  if (IsCustomOrderKey(key)) {
    return make([this](const TTXBaseListObject& e) {
      const std::int32_t r = SortSign(CustomCompareFunct(CustomKeyOf(e), fCustomPivotKey));
      // Texts that the custom order puts together keep the locale's order.
      return r != 0 ? r : CompareText(e);
    });
  }
  if (key == fShape.category_key) {
    return make([this](const TTXBaseListObject& e) {
      return SortSign(comparefunct(e.GetCategory(fSetSortColumn).text, base_compare_string));
    });
  }
  // An unknown key (from a file) gets no comparator and stops the levels
  // after it.
  return OwnComparatorOf(key);
}

void TKWBaseList::SetBase(const TTXBaseListObject& pivot, std::int32_t level) {
  if (level < 0 || level >= kSortLevels) return;
  const std::int32_t key = TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)];
  if (IsCustomOrderKey(key)) fCustomPivotKey = CustomKeyOf(pivot);
  if (key == fShape.text_key || IsCustomOrderKey(key))
    base_compare_pointer = pivot.ThisListsMainWord();
  else if (key == fShape.category_key)
    base_compare_string = pivot.GetCategory(fSetSortColumn).text;
  else
    SetOwnBase(pivot, key);
}

std::int32_t TKWBaseList::Find_Word(std::u16string_view word, std::u16string_view prefix,
                                    std::int32_t up_to, std::u16string_view suffix) {
  InstallCompareWords();
  return TTXBaseLemmaMatchCapableList::Find_Word(word, prefix, up_to, suffix);
}

// ---- Result file ------------------------------------------------------------------------------

bool TKWBaseList::ReadFromStream(ByteReader& in) {
  if (!TTXBaseLemmaMatchCapableList::ReadFromStream(in)) return false;
  // The comparators in memory belong to the settings before the read.
  ReinstallComparators();
  if (!ReadAfterListStream(in)) return false;
  ListModified = 0;
  return true;
}

}  // namespace tx
