/*
 * Keeps a list of items that each hold a position and a label, counts how many fall into each of a
 * set of equal divisions of a range of words, derives a dispersion from those counts, and reads
 * and writes the list in a versioned stream form. FirstPosition and LastPosition read the ends of
 * the vector, so they give the extreme positions only after SortByPosition.
 */
#include "lists/general_plot_data_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/log.h"
#include "corekit2/maths_routines.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

// Fewer than 2 divisions are raised to 2.
TGeneralPlotDataList::TGeneralPlotDataList(std::int32_t words_in_text, std::int32_t divisions)
    : plot_divisions(std::max(divisions, 2)), range_of_words(words_in_text) {}

std::int32_t TGeneralPlotDataList::AddOne(std::int32_t position, std::u16string label) {
  // The item is appended unsorted; the result is its index.
  fItems.push_back({{position, std::move(label)}});
  return Count() - 1;
}

const TGeneralPlotDataHolder& TGeneralPlotDataList::At(std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("TGeneralPlotDataList: index " + std::to_string(index) +
                            " (Count = " + std::to_string(Count()) + ")");
  return fItems[static_cast<std::size_t>(index)];
}

void TGeneralPlotDataList::SortByPosition() {
  // Stable, so items with equal positions keep the order they were added in.
  std::stable_sort(fItems.begin(), fItems.end(),
                   [](const TGeneralPlotDataHolder& a, const TGeneralPlotDataHolder& b) {
                     return a.data.position < b.data.position;
                   });
}

std::int32_t TGeneralPlotDataList::FirstPosition() const {
  return fItems.empty() ? 0 : fItems.front().data.position;
}

std::int32_t TGeneralPlotDataList::LastPosition() const {
  return fItems.empty() ? 0 : fItems.back().data.position;
}

std::vector<std::int32_t> TGeneralPlotDataList::DivisionCounts() const {
  if (plot_divisions <= 0) return {};
  std::vector<std::int32_t> counts(static_cast<std::size_t>(plot_divisions), 0);
  const std::int64_t range = range_of_words;
  const std::int64_t divisions = plot_divisions;
  for (const TGeneralPlotDataHolder& item : fItems) {
    const std::int64_t p = item.data.position;
    // Positions at or past the range are not counted in any division.
    if (p >= range) continue;
    // The first k with range * k / divisions > p is floor(p * divisions /
    // range) + 1 for 0 <= p < range; below 0 it is the first division.
    const std::int64_t k = p < 0 ? 0 : p * divisions / range;
    // For range 100 and 4 divisions, position 49 gives 49*4/100 = 1, the second division, and 99
    // gives 3; the 64-bit product cannot overflow.
    ++counts[static_cast<std::size_t>(k)];
  }
  return counts;
}

double TGeneralPlotDataList::ComputedDispersion() const {
  if (plot_divisions <= 0) throw std::runtime_error("PlotDataList.ComputedDispersion: 0 divisions");
  const std::vector<std::int32_t> counts = DivisionCounts();
  return DispersionValue(counts);
}

bool TGeneralPlotDataList::ReadFromStream(ByteReader& in) {
  const std::int32_t first = in.ReadI32();
  if (!in.Ok()) return false;
  std::int32_t count = first;
  std::int32_t version = 0;
  // A negative first value marks the versioned form: its negation is the count and the version
  // follows; a non-negative one is a count of bare positions, read as version 0.
  if (first < 0) {
    // Negating the int32 minimum would overflow, so that first value is refused.
    if (first == std::numeric_limits<std::int32_t>::min()) return false;
    count = -first;
    version = in.ReadI32();
    if (!in.Ok()) return false;
  }
  if (version < 0) return false;
  if (version > kPlotDataVersion) {
    Log("plot data version " + std::to_string(version) + " is newer than " +
        std::to_string(kPlotDataVersion) + ", which this program reads");
    return false;
  }
  const bool labelled = version >= 2;
  // Each position takes at least 4 bytes, and a label's length 4 more.
  const std::size_t least_bytes = labelled ? 8 : 4;
  // Bounding the count by the bytes left before allocating keeps a corrupt count from allocating a
  // huge vector: with 40 bytes left a labelled list may claim at most 5 items.
  if (static_cast<std::size_t>(count) > in.Remaining() / least_bytes) return false;
  std::vector<TGeneralPlotDataHolder> items(static_cast<std::size_t>(count));
  for (TGeneralPlotDataHolder& item : items) {
    item.data.position = in.ReadI32();
    if (labelled) item.data.label = ReadAString(in);
    if (!in.Ok()) return false;
  }
  // Items are read into a temporary, so on any failure the list and its version keep their old
  // values.
  fItems = std::move(items);
  version_number = version;
  return true;
}

bool TGeneralPlotDataList::SaveToStream(ByteWriter& out) {
  if (fItems.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  const auto count = static_cast<std::int32_t>(fItems.size());
  out.WriteI32(-count);
  // An empty list writes only 0, which reads back as an unversioned count of zero.
  if (count == 0) return true;
  // The version written is never lower than kPlotDataVersion, and each item's label follows its
  // position.
  version_number = std::max(version_number, kPlotDataVersion);
  out.WriteI32(version_number);
  for (const TGeneralPlotDataHolder& item : fItems) {
    out.WriteI32(item.data.position);
    WriteAString(out, item.data.label);
  }
  return true;
}

}  // namespace tx
