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
#include <memory>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "keywords/kw_base_list.h"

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
  kCluster = 0,  // locale comparison of the cluster text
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

class TKWLinkClusterEntry : public TKWBaseEntry {
 public:
  TKWLinkClusterEntry(TTXBaseDataClass* parent, bool unicode, TKWLinkClusterRec data = {});

  TKWLinkClusterRec data;

  // ---- Overrides of the entry's virtual operations ----------------------------
  // (The cell values, replacing the cluster text in column 1, MainWordOnly
  // and WordLength are TKWBaseEntry's.)
  TTXBaseListObject& InitialiseEntry() override;
  std::int32_t GetFreq() const override { return data.freq; }
  // Column 1 the cluster text; a category column its category text; other
  // columns the parent's numeric cell.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // The stored record (file comment); on failure the reader is failed and
  // the entry is unchanged. The width flag does not apply: the cluster
  // text is always an AString.
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  std::u16string_view ThisListsMainWord() const override { return data.cluster; }
  std::int32_t WordFrequency() const override { return data.freq; }

 private:
  std::u16string& MainText() override { return data.cluster; }
};

class TKWClusterList : public TKWBaseList {
 public:
  // List type 24, grid kind 14, the holder's locale and code page; UTF-16
  // texts only when `unicode`. Sorted by the cluster text, ascending.
  TKWClusterList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                 bool unicode = false);
  ~TKWClusterList() override;

  // ---- Cluster texts ------------------------------------------------------------------
  // first + gap + second: the gap is one space for a distance of 1 (or
  // less), otherwise " [", distance - 1 full stops, "] ". Distance 3 gives
  // "a [..] b".
  static std::u16string ClusterFormattedByDistance(std::u16string_view first,
                                                   std::u16string_view second,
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

  // ---- Columns ------------------------------------------------------------------------
  //   0  row + 1    1  the cluster text (a text: 1)    2  freq
  //   3+ computed column (column - 3): its formula (GetParsedValue)
  // Category columns give 1. Throws TListAssertion for a bad row.
  float NumericalData(std::int32_t true_column, std::int32_t row) override;

  // ---- Sorting and finding --------------------------------------------------------------
  // (Set1Sort, SetBase, the default and alphabetical sorts, BeforeSort,
  // Find_Word and ReinstallComparators are TKWBaseList's; the cluster text
  // is the text key, key 2 its custom order.)
  // Column -> key: 1 -> 0, 2 -> 1, a category column (other than the
  // standard ones) -> 3, others 0.
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;

  // ---- Result file --------------------------------------------------------------------
  // The base list stream (TKWBaseList::ReadFromStream and the base's
  // SaveToStream) with the records above.

 protected:
  TTXBaseListSortCompare OwnComparatorOf(std::int32_t key) override;
  void SetOwnBase(const TTXBaseListObject& pivot, std::int32_t key) override;
};

}  // namespace tx

#endif  // TX_KEYWORDS_KW_CLUSTER_LIST_H_
