// Fuzz target: the readers of per-text statistics from arbitrary bytes: one
// stored record with its file name, a statistics list's result-file payload
// and a separate statistics file. Must never crash, hang or allocate without
// bound. Whatever reads must write back and read again to the same thing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "lists/stats_list.h"

namespace {

std::vector<std::uint8_t> Encoded(const tx::TOne_text_stats_rec& rec) {
  tx::ByteWriter out;
  tx::WriteOneTextStats(out, rec);
  return out.TakeBytes();
}

// A list that read must save, and read back to the same texts.
void CheckRoundTrip(tx::TTXStatsList& list) {
  tx::ByteWriter out;
  if (!list.SaveToStream(out)) std::abort();
  tx::TTXStatsList back;
  tx::ByteReader in(out.Bytes());
  if (!back.ReadFromStream(in) || back.Count() != list.Count() ||
      back.folderlist != list.folderlist)
    std::abort();
  for (std::int32_t row = 0; row < list.Count(); ++row)
    if (back.FullFilename(row) != list.FullFilename(row) ||
        Encoded(back.StatsData(row)) != Encoded(list.StatsData(row)))
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  {
    tx::ByteReader in(bytes);
    tx::TOne_text_stats_rec rec;
    if (tx::ReadOneTextStats(in, rec)) {
      // Compared as bytes: a NaN field equals itself only that way.
      const std::vector<std::uint8_t> once = Encoded(rec);
      tx::ByteReader again(once);
      tx::TOne_text_stats_rec back;
      if (!tx::ReadOneTextStats(again, back) || Encoded(back) != once) std::abort();
    }
  }
  {
    tx::TTXStatsList list;
    tx::ByteReader in(bytes);
    if (list.ReadFromStream(in)) CheckRoundTrip(list);
  }
  {
    tx::TTXStatsList list;
    if (list.ReadFromFileBytes(bytes)) CheckRoundTrip(list);
  }
  return 0;
}
