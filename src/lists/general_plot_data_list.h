#ifndef TX_LISTS_GENERAL_PLOT_DATA_LIST_H_
#define TX_LISTS_GENERAL_PLOT_DATA_LIST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

// One plotted occurrence: its word number in the text and a label.
struct TV2GeneralPlotDataRec {
  std::int32_t position = 0;
  std::u16string label;

  friend bool operator==(const TV2GeneralPlotDataRec&, const TV2GeneralPlotDataRec&) = default;
};

struct TGeneralPlotDataHolder {
  TV2GeneralPlotDataRec data;

  friend bool operator==(const TGeneralPlotDataHolder&, const TGeneralPlotDataHolder&) = default;
};

// The positions of one item's occurrences in one text, as a plot row holds
// them, with their dispersion over equal slices of the text.
//
// Stream form (little-endian):
//   int32   minus the number of positions n (0 for an empty list, and nothing follows)
//   int32   version (written as at least 2)           -- only when n > 0
//   n x     int32 position, then (version 2 and later) the label as an
//           AString (int32 length in UTF-16 units, then the units)
// An older form starts with a non-negative count: that is version 0, with
// positions only.
class TGeneralPlotDataList {
 public:
  // The version written by this code.
  static constexpr std::int32_t kPlotDataVersion = 2;

  // A list for a text of `words_in_text` words cut into `divisions` equal
  // slices; fewer than 2 divisions become 2.
  TGeneralPlotDataList(std::int32_t words_in_text, std::int32_t divisions);

  std::int32_t Count() const { return static_cast<std::int32_t>(fItems.size()); }
  std::int32_t VersionNumber() const { return version_number; }
  std::int32_t PlotDivisions() const { return plot_divisions; }
  std::int32_t RangeOfWords() const { return range_of_words; }

  void Clear() { fItems.clear(); }
  // Appends one occurrence; returns its index.
  std::int32_t AddOne(std::int32_t position, std::u16string label = {});
  // The occurrence at index. Throws std::out_of_range outside 0..Count-1.
  const TGeneralPlotDataHolder& At(std::int32_t index) const;

  // Ascending position; equal positions keep their order.
  void SortByPosition();
  // The first and the last plotted position in list order; 0 when empty.
  std::int32_t FirstPosition() const;
  std::int32_t LastPosition() const;

  // The number of occurrences in each division. Division k (from 0) ends at
  // b(k + 1) = range_of_words / plot_divisions * (k + 1), taken exactly; a
  // position is counted in the first division whose end is above it, and a
  // position at or beyond range_of_words is not counted.
  std::vector<std::int32_t> DivisionCounts() const;
  // DispersionValue of the division counts. Throws std::runtime_error
  // "PlotDataList.ComputedDispersion: 0 divisions" when plot_divisions <= 0.
  double ComputedDispersion() const;

  // Reads the stream form, replacing the positions. False, with the list
  // unchanged, for a corrupt or truncated stream or a version newer than 2.
  bool ReadFromStream(ByteReader& in);
  // Writes the stream form; raises the version to at least 2.
  bool SaveToStream(ByteWriter& out);

 private:
  std::vector<TGeneralPlotDataHolder> fItems;
  std::int32_t version_number = kPlotDataVersion;
  std::int32_t plot_divisions = 2;
  std::int32_t range_of_words = 0;
};

}  // namespace tx

#endif  // TX_LISTS_GENERAL_PLOT_DATA_LIST_H_
