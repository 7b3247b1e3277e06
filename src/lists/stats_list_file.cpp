// TTXStatsList: the separate statistics file, the statistics list on its own
// outside a word-list result:
//
//   offset size  content
//   0      57    the result-file header (holder/result_file_header.h): the
//                running tool's signature, zero sizes, the list signature
//                text of list type 19, format marker 0 (no extra-stuff block)
//   57     ...   the result-file payload of the list (stats_list_stream.cpp)
#include <cstdint>

#include "base/file_util.h"
#include "lists/stats_list.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/result_file_header.h"
#include "suite/corekit1/tools.h"

namespace tx {

namespace {

// Larger statistics files are not read (about two million texts).
constexpr std::uint64_t kMaxStatsFileBytes = 1ull << 30;

}  // namespace

bool TTXStatsList::SaveToFile(std::u16string_view file_name) {
  TResultFileHeader header;
  header.signature = SignatureValue(CurrentTool());
  header.list_signature = ListSignatureText(kStatsListType);
  ByteWriter out;
  WriteResultFileHeader(out, header);
  if (!SaveToStream(out)) return false;
  return WriteFileAtomically(file_name, out.Bytes());
}

bool TTXStatsList::ReadFromFile(std::u16string_view file_name) {
  const auto bytes = ReadWholeFile(file_name, kMaxStatsFileBytes);
  if (!bytes) return false;
  return ReadFromFileBytes(*bytes);
}

bool TTXStatsList::ReadFromFileBytes(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  TResultFileHeader header;
  // Another tool's file, or another list type's, is not read at all.
  if (!ReadResultFileHeader(in, header) || header.signature != SignatureValue(CurrentTool()) ||
      DiskFileType(header) != kStatsListType)
    return false;
  return ReadFromStream(in);
}

}  // namespace tx
