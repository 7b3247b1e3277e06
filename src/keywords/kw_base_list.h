#ifndef TX_KEYWORDS_KW_BASE_LIST_H_
#define TX_KEYWORDS_KW_BASE_LIST_H_

// TKWBaseList and TKWBaseEntry: what the plot, link and cluster lists of a
// key-words result (kw_plot_list.h, kw_link_list.h, kw_cluster_list.h) and
// their rows do alike.
//
// Each of the three shows one text per row in column 1 (the key word, or a
// cluster of two key words), then figures of its own, then from its count
// of standard columns on the category columns and the computed columns.
//
// Sort keys. Each list numbers its own keys; three kinds are shared, and
// the list names their numbers in its TKWListShape:
//   text          locale comparison of the row's text
//   custom order  the row's text in the custom sort order
//                 (CustomSortStringList), ties in the locale's order: the
//                 key the text key becomes while a custom order is loaded
//                 (the plot list has none)
//   category      the category text of the column sorted on
// The base handles these keys (comparators, pivots, the switch between text
// and custom order); the list's ComparatorOf and SetOwnBase handle the rest.
//
// Threading: one thread, as every list.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "lists/base_list_object.h"
#include "lists/custom_alphabet.h"
#include "lists/lemma_match_list.h"

namespace tx {

// The column of a row's text in all three lists.
inline constexpr std::int32_t kKWListColumnText = 1;

// How one of the three lists numbers its columns and shared sort keys, and
// how it sorts when new.
struct TKWListShape {
  std::int32_t standard_columns = 0;  // columns below this are the list's own
  std::int32_t text_key = 0;
  std::int32_t custom_order_key = -1;  // -1: the list has no custom order
  std::int32_t category_key = 0;
  std::int32_t default_key = 0;  // level 0 of a new list
  bool default_ascending = true;
};

// A row of a plot, link or cluster list.
class TKWBaseEntry : public TTXBaseListObject {
 public:
  using TTXBaseListObject::TTXBaseListObject;

  // The parent's NumericalData(true_column, row); 0 without a parent.
  float GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const override;
  // Column 1 only: replaces the row's text (marks the parent modified, 0x10).
  void SetAWordAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  std::u16string MainWordOnly() const override { return std::u16string(ThisListsMainWord()); }
  std::int32_t WordLength() const override {
    return static_cast<std::int32_t>(ThisListsMainWord().size());
  }

 protected:
  // The text of a cell other than the row's own texts: the category text
  // of a category column (a set column from `standard_columns` on), else
  // the parent's number (TTXBaseListObject::GetAWordAsString).
  std::u16string OtherCellText(std::int32_t row, std::int32_t true_column,
                               std::int32_t standard_columns) const;

 private:
  // The row's text (ThisListsMainWord), to be replaced.
  virtual std::u16string& MainText() = 0;
};

class TKWBaseList : public TTXBaseLemmaMatchCapableList {
 public:
  ~TKWBaseList() override;

  using TTXBaseDataClass::Find_Word;

  // ---- Sorting and finding --------------------------------------------------------------
  // Stores the key at the level and installs its comparator. While a
  // custom sort order is loaded (CustomSortStringList not empty), the text
  // key becomes the custom-order key. A key the list does not know is
  // stored without a comparator, which stops the levels there.
  void Set1Sort(std::int32_t level, std::int32_t sort_key) override;
  // Copies the pivot's value for the level's key.
  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override;
  // The base defaults, then level 0 by the list's default key and direction.
  void SetSortSettingsToDefault(bool clearing) override;
  // The defaults, then level 0 by the text, ascending.
  void EnsureAlphabeticalAscendingSort() override;
  // The text and custom-order levels follow whether a custom sort order is
  // loaded now.
  void BeforeSort() override;
  // Finds the row's text (locale comparison); returns its row or -1.
  std::int32_t Find_Word(std::u16string_view word, std::u16string_view prefix, std::int32_t up_to,
                         std::u16string_view suffix) override;
  // Re-installs the comparators of the keys held in the sort settings.
  void ReinstallComparators();

  // ---- Columns -----------------------------------------------------------------------
  // A set column that is not one of the list's standard columns.
  bool IsCategoryColumn(std::int32_t true_column) const;

  // ---- Result file --------------------------------------------------------------------
  // The list stream of every list (lists/list_stream.cpp), then what the
  // list reads after it (ReadAfterListStream); re-installs the comparators
  // of the sort settings read and leaves the list unmodified. False on any
  // failure; a failed read leaves the list in an unspecified but
  // consistent state.
  bool ReadFromStream(ByteReader& in) override;

  std::int32_t FirstFormulaColumn() const override { return fShape.standard_columns; }

 protected:
  // The holder's locale and code page; UTF-16 texts only when `unicode`.
  TKWBaseList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage, bool unicode,
              std::uint8_t list_type, std::int32_t grid_kind, TEntryFactory entries_class,
              const TKWListShape& shape);
  // The end of the list's constructor: what needs the list's own virtual
  // operations, which the base constructor cannot reach (category columns,
  // the default sort).
  void FinishConstruction();

  // The comparator of one of the list's own keys (not text, custom order
  // or category); an empty one for a key it does not know.
  virtual TTXBaseListSortCompare OwnComparatorOf(std::int32_t key) = 0;
  // Copies the pivot's value for one of the list's own keys.
  virtual void SetOwnBase(const TTXBaseListObject& pivot, std::int32_t key) = 0;
  // What the list reads after its list stream; the comparators are already
  // those of the sort settings read. Nothing here.
  virtual bool ReadAfterListStream(ByteReader& /*in*/) { return true; }

  // The sort key of a category column (the column is remembered as the one
  // sorted on); -1 for any other column.
  std::int32_t CategorySortKey(std::int32_t true_column);
  // NumericalData of a column without a figure of the list: 1 for the
  // list's own columns and the category columns; for a computed column
  // (standard_columns on) the value of its formula (GetParsedValue).
  float ComputedColumnValue(std::int32_t true_column, std::int32_t row);

 private:
  bool HasCustomOrder() const { return fShape.custom_order_key >= 0; }
  bool IsCustomOrderKey(std::int32_t key) const {
    return HasCustomOrder() && key == fShape.custom_order_key;
  }
  TTXBaseListSortCompare ComparatorOf(std::int32_t key);
  void InstallComparator(std::int32_t level, std::int32_t key);
  void InstallCompareWords();
  std::int32_t CompareText(const TTXBaseListObject& entry) const;
  const std::u16string& CustomKeyOf(const TTXBaseListObject& entry);

  const TKWListShape fShape;
  std::int32_t fSetSortColumn = -1;
  TCustomOrderKeys fCustomOrder;
  std::u16string fCustomPivotKey;
};

}  // namespace tx

#endif  // TX_KEYWORDS_KW_BASE_LIST_H_
