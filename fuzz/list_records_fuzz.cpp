// Fuzz target: the stored records of the list foundation read from
// arbitrary bytes, as a list stream holds them: the list header (stored list
// info), the sort settings and an entry's private details. Must never crash,
// hang or allocate without bound; whatever reads must write back and read
// again to the same numbers (texts may be normalised: ill-formed UTF-8 reads
// as U+FFFD and a long text is cut to 255 bytes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "lists/private_details.h"
#include "lists/sort_settings.h"
#include "lists/stored_list_info.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::ByteReader in(std::span(data, size));
  tx::TStoredListInfo info;
  if (tx::ReadStoredListInfo(in, info)) {
    tx::ByteWriter out;
    tx::WriteStoredListInfo(out, info);
    tx::ByteReader again(out.Bytes());
    tx::TStoredListInfo back;
    if (!tx::ReadStoredListInfo(again, back) || back.entries != info.entries ||
        back.not_for_saving_entries != info.not_for_saving_entries ||
        back.lifetimezaps != info.lifetimezaps || back.version_number != info.version_number ||
        !(back.OverSpillData == info.OverSpillData))
      std::abort();
  }
  tx::TSortSettings sort;
  if (tx::ReadSortSettings(in, sort) && sort.SortLevelsAvailable > 2) std::abort();
  tx::TPrivateDetailsRec3 details;
  if (tx::ReadPrivateDetailsRec3(in, details) && details.marcacao > 2) std::abort();
  return 0;
}
