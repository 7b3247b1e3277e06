// Fuzz target: arbitrary bytes read as a binary chosen-texts file into a
// fresh list. Must never crash, hang or allocate gigabytes. A list that
// loads must also be usable and must survive being saved and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "texts/shared_chosen_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::TSharedChosenFilesClass list(true, {}, 0);
  tx::ByteReader in(std::span(data, size));
  if (!list.ReadFromStream(in) || list.GetFileCount() == 0) return 0;

  for (std::int32_t i = -1; i <= list.GetFileCount(); ++i) {
    (void)list.GetFullFileDetails(i);
    (void)list.FullFilename(i);
    (void)list.TextDate(i);
    (void)list.FirstJumpPosition(i);
  }
  list.SetSortTo({tx::TChosenFileSort_type::chosen_data_textual,
                  tx::TChosenFileSort_type::chosen_nome_arquivo,
                  tx::TChosenFileSort_type::chosen_tamanho});
  list.DoASort(false);
  list.CheckDuplicates();

  tx::ByteWriter out;
  if (!list.SaveToStream(out)) std::abort();
  tx::TSharedChosenFilesClass again(true, {}, 0);
  tx::ByteReader in_again(out.Bytes());
  if (!again.ReadFromStream(in_again) || again.GetFileCount() != list.GetFileCount() ||
      again.GetFolderCount() != list.GetFolderCount())
    std::abort();
  return 0;
}
