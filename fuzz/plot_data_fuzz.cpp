// Fuzz target: arbitrary bytes read as the stored positions of a plot row.
// Must never crash, hang or allocate gigabytes. Positions that load must give
// a dispersion and must write and read back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/general_plot_data_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::TGeneralPlotDataList list(1000, 8);
  tx::ByteReader in(std::span(data, size));
  if (!list.ReadFromStream(in)) return 0;

  const double dispersion = list.ComputedDispersion();
  if (!(dispersion >= 0) || !std::isfinite(dispersion)) std::abort();
  list.SortByPosition();
  (void)list.FirstPosition();
  (void)list.LastPosition();

  tx::ByteWriter out;
  if (!list.SaveToStream(out)) std::abort();
  tx::TGeneralPlotDataList again(1000, 8);
  tx::ByteReader in_again(out.Bytes());
  if (!again.ReadFromStream(in_again) || again.Count() != list.Count()) std::abort();
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (!(again.At(i) == list.At(i))) std::abort();
  return 0;
}
