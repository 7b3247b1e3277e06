#ifndef TX_KEYWORDS_KW_CLUSTER_LIST_H_
#define TX_KEYWORDS_KW_CLUSTER_LIST_H_

// TKWClusterList: pairs of key words found near each other in the studied
// text, each written with its distance (ClusterFormattedByDistance) and
// counted. One TKWLinkClusterEntry per cluster text.
//
// Stored record of an entry (little-endian), written by SaveToStream:
//   AString  cluster   (stream_forms.h: int32 n, then n UTF-16 units)
//   int32    freq
// The list's stream is the list stream of every list
// (lists/list_stream.cpp) with these records.
//
// Threading: one thread, as every list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/base_list_object.h"
#include "lists/lemma_match_list.h"
#include "lists/custom_alphabet.h"

namespace tx {

// The key-words cluster list type and the grid kind of its grids.
inline constexpr std::uint8_t kKWClusterListType = 24;
inline constexpr std::int32_t kKWClusterGridKind = 14;

// Columns of the cluster grid (true column numbers). Columns from
// kKWClusterStandardColumns on are computed columns.
inline constexpr std::int32_t kKWClusterColumnN = 0;
inline constexpr std::int32_t kKWClusterColumnCluster = 1;
inline constexpr std::int32_t kKWClusterColumnFreq = 2;
inline constexpr std::int32_t kKWClusterStandardColumns = 3;

// Sort keys of a cluster list (TSortSettings::true_column_sort_nums).
enum class TKWClusterSortKey : std::int32_t {
  kCluster = 0,      // locale comparison of the cluster text
  kFreq = 1,
  kCustomOrder = 2,  // the cluster text in the custom sort order
  kSet = 3,          // category text of the sort column
};
inline constexpr std::int32_t kKWClusterSortKeyCount = 4;

// One cluster: the two words with their distance, and how often found.
struct TKWLinkClusterRec {
  std::u16string cluster;
  std::int32_t freq = 0;
  friend bool operator==(const TKWLinkClusterRec&, const TKWLinkClusterRec&) = default;
};

class TKWLinkClusterEntry : public TTXBaseListObject {
 public:
  TKWLinkClusterEntry(TTXBaseDataClass* parent, bool unicode, TKWLinkClusterRec data = {});

  TKWLinkClusterRec data;

  // ---- Overrides of the entry's virtual operations ----------------------------
  TTXBaseListObject& InitialiseEntry() override;
  // The parent's NumericalData(true_column, row); 0 without a parent.
  float GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const override;
  std::int32_t GetFreq() const override { return data.freq; }
  std::u16string MainWordOnly() const override { return data.cluster; }
  // Column 1 the cluster text; a category column its category text; other
  // columns the parent's numeric cell.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // Column 1 only: replaces the cluster text (marks the parent modified, 0x10).
  void SetAWordAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  // The stored record (file comment); on failure the reader is failed and
  // the entry is unchanged. The width flag does not apply: the cluster
  // text is always an AString.
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  std::u16string_view ThisListsMainWord() const override { return data.cluster; }
  std::int32_t WordFrequency() const override { return data.freq; }
  std::int32_t WordLength() const override { return static_cast<std::int32_t>(data.cluster.size()); }
};

class TKWClusterList : public TTXBaseLemmaMatchCapableList {
 public:
  // List type 24, grid kind 14, the holder's locale and code page; UTF-16
  // texts only when `unicode`. Sorted by the cluster text, ascending.
  TKWClusterList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage, bool unicode = false);
  ~TKWClusterList() override;

  using TTXBaseDataClass::Find_Word;

  // ---- Cluster texts ------------------------------------------------------------------
  // first + gap + second: the gap is one space for a distance of 1 (or
  // less), otherwise " [", distance - 1 full stops, "] ". Distance 3 gives
  // "a [..] b".
  static std::u16string ClusterFormattedByDistance(std::u16string_view first, std::u16string_view second,
                                                   std::int32_t distance);
  // A cluster text as a concordance search pattern: each full stop between
  // " [" and the next "] " becomes an asterisk between single spaces
  // ("a [..] b" gives "a * * b"); a text without both marks, in that
  // order, is returned unchanged.
  static std::u16string ClusterAsConcordanceSW(std::u16string_view cluster);

  // ---- Entries ------------------------------------------------------------------------
  // Appends a cluster (the record is moved from); returns its row.
  std::int32_t AddCluster(TKWLinkClusterRec rec);
  // Appends an entry; it must be a TKWLinkClusterEntry (else
  // std::invalid_argument).
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;
  // The entry at the row (checked access: TListAssertion).
  TKWLinkClusterEntry& ClusterEntry(std::int32_t row) const;
  const TKWLinkClusterRec& ClusterData(std::int32_t row) const { return ClusterEntry(row).data; }
  void Remove(std::int32_t row) override;

  // ---- Columns ------------------------------------------------------------------------
  //   0  row + 1    1  the cluster text (a text: 1)    2  freq
  //   3+ computed column (column - 3): fOnComputedValue, else 1
  // Category columns give 1. Throws TListAssertion for a bad row.
  float NumericalData(std::int32_t true_column, std::int32_t row) override;

  // ---- Sorting and finding --------------------------------------------------------------
  // Column -> key: 1 -> 0, 2 -> 1, a category column (other than the
  // standard ones) -> 3, others 0.
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;
  // Installs the comparator of the key (TKWClusterSortKey). While a custom
  // sort order is loaded, key 0 becomes key 2. A key outside 0..3 is stored
  // without a comparator.
  void Set1Sort(std::int32_t level, std::int32_t sort_key) override;
  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override;
  // The base defaults, then level 0 by the cluster text, ascending.
  void SetSortSettingsToDefault(bool clearing) override;
  void EnsureAlphabeticalAscendingSort() override;
  void BeforeSort() override;
  std::int32_t Find_Word(std::u16string_view word, std::u16string_view prefix, std::int32_t up_to,
                         std::u16string_view suffix) override;
  void ReinstallComparators();

  // ---- Result file --------------------------------------------------------------------
  // The base list stream; reading re-installs the comparators of the sort
  // settings read. False on any failure.
  bool ReadFromStream(ByteReader& in) override;

  // The formula evaluator of computed columns: formula number (0-based),
  // row and column.
  std::function<float(std::int32_t formula, std::int32_t row, std::int32_t column)> fOnComputedValue;

 private:
  void InstallComparator(std::int32_t level, std::int32_t key);
  TTXBaseListSortCompare ComparatorOf(std::int32_t key);
  void InstallCompareWords();
  const std::u16string& CustomKeyOf(const TTXBaseListObject& entry);

  std::int32_t fSetSortColumn = -1;
  std::vector<std::u16string> fCustomAlphabetSource;
  TCustomAlphabet fCustomAlphabet;
  std::u16string fCustomPivotKey;
  std::u16string fCustomScratchKey;
};

}  // namespace tx

#endif  // TX_KEYWORDS_KW_CLUSTER_LIST_H_
