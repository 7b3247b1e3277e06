// Fuzz target: the plot, link and cluster lists of key words read from
// arbitrary bytes, one after another as a key-words result file holds them
// (clusters, plots, then links, whose form depends on the plot list read).
// Must never crash, hang or allocate without bound. Whatever reads must
// show its cells, write back and read again; a second round trip must give
// the same bytes (the first may normalise: Booleans to 0/1, ill-formed
// UTF-8 to U+FFFD, links of older files emptied).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "keywords/kw_cluster_list.h"
#include "keywords/kw_link_list.h"
#include "keywords/kw_plot_list.h"

namespace {

struct Lists {
  Lists() : clusters(nullptr, 1033, 1252), plots(nullptr, 1033, 1252), links(nullptr, 1033, 1252) {
    links.fPlots = &plots;
  }
  tx::TKWClusterList clusters;
  tx::TKWPlotList plots;
  tx::TKWLinkList links;

  bool Read(tx::ByteReader& in) {
    return clusters.ReadFromStream(in) && plots.ReadFromStream(in) && links.ReadFromStream(in);
  }
  std::vector<std::uint8_t> Save() {
    tx::ByteWriter out;
    if (!clusters.SaveToStream(out) || !plots.SaveToStream(out) || !links.SaveToStream(out))
      std::abort();
    return out.TakeBytes();
  }
  void ShowCells() {
    for (std::int32_t row = 0; row < plots.GridRowCount(); ++row)
      for (std::int32_t column = 0; column <= tx::kKWPlotStandardColumns; ++column) {
        (void)plots.NumericalData(column, row);
        (void)plots.PlotEntry(row).GetAWordAsString(row, column);
      }
    for (std::int32_t row = 0; row < links.Count(); ++row)
      for (std::int32_t column = 0; column <= tx::kKWLinkStandardColumns; ++column) {
        (void)links.NumericalData(column, row);
        (void)links.KWLinkEntry(row).GetAWordAsString(row, column);
      }
    for (std::int32_t row = 0; row < clusters.Count(); ++row)
      (void)tx::TKWClusterList::ClusterAsConcordanceSW(clusters.ClusterData(row).cluster);
    plots.DoASort(-1, 0, plots.Count() - 1);
    links.Set1Sort(0, links.HeaderColumnToSortNeeded(0, tx::kKWLinkColumnLinkedWords));
    links.DoASort(-1, 0, links.Count() - 1);
    clusters.DoASort(-1, 0, clusters.Count() - 1);
  }
};

// The entries a save writes: all but those flagged not for saving.
std::int32_t Kept(const tx::TTXBaseDataClass& list) {
  std::int32_t kept = 0;
  for (std::int32_t row = 0; row < list.Count(); ++row)
    if (!list.Entry(row).PrivateDetails().not_for_saving) ++kept;
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Lists first;
  tx::ByteReader in(std::span<const std::uint8_t>(data, size));
  if (!first.Read(in)) return 0;
  first.ShowCells();
  const std::vector<std::uint8_t> once = first.Save();

  Lists second;
  tx::ByteReader again(once);
  if (!second.Read(again) || again.Remaining() != 0) std::abort();
  if (second.plots.Count() != Kept(first.plots) || second.links.Count() != Kept(first.links) ||
      second.clusters.Count() != Kept(first.clusters))
    std::abort();
  const std::vector<std::uint8_t> twice = second.Save();

  Lists third;
  tx::ByteReader last(twice);
  if (!third.Read(last) || third.Save() != twice) std::abort();
  return 0;
}
