// Fuzz target: arbitrary bytes read as a column headings stream (the form of
// result files and of the customised headings file) into a fresh headings
// list. Must never crash, hang or allocate gigabytes. A set that loads must
// be usable, must write, and must read back to the same headings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/grid_header_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::TGridHeaderList list(0);
  tx::ByteReader in(std::span(data, size));
  if (!list.ReadFromStream(in)) return 0;

  for (std::int32_t i = -1; i <= list.Count(); ++i) {
    (void)list.ColumnTotalData(i);
    (void)list.OriginalColumnNumber(i);
    (void)list.CurrentColumnNumber(i);
    (void)list.Alignment(i);
  }
  (void)list.CurrentHeadersList();
  (void)list.VisibleColumnCount();
  (void)list.LastVisibleColumn();

  tx::ByteWriter out;
  if (!list.SaveToStream(out)) std::abort();
  tx::TGridHeaderList again(0);
  tx::ByteReader in_again(out.Bytes());
  if (!again.ReadFromStream(in_again) || again.Count() != list.Count() ||
      again.ListType() != list.ListType())
    std::abort();
  tx::ByteWriter out_again;
  if (!again.SaveToStream(out_again) || out_again.Bytes() != out.Bytes()) std::abort();
  return 0;
}
