#include "api/result_file_checks.h"

#include "base/byte_reader.h"
#include "base/file_util.h"
#include "base/utf16.h"
#include "holder/result_file_view.h"
#include "suite/corekit1/result_file_header.h"

namespace tx {
namespace {

// The view reads no more than the header here; the bound only has to admit
// every size a result file may have.
constexpr std::uint64_t kAnySize = ~std::uint64_t{0};

}  // namespace

std::optional<std::string> ResultFileProblem(std::u16string_view name,
                                             const TWantedResult& wanted) {
  if (name.empty()) return "no file named";
  const std::string shown = ToUtf8(name);
  // A folder, a FIFO, a device: said as such, never opened for reading.
  if (!FileExists(name)) {
    const std::string why = UnreadableFileReason(name);
    return why.find("not a regular file") != std::string::npos ? why : "no such file: " + shown;
  }
  const std::string not_one =
      shown + " is not " + std::string(wanted.what) + " saved by this engine";
  const std::optional<TResultFileView> file = TResultFileView::Open(name, wanted.tool, kAnySize);
  if (!file) return not_one;
  ByteReader in(file->Bytes());
  TResultFileHeader header;
  if (!ReadResultFileHeader(in, header) || DiskFileType(header) != wanted.list_type) return not_one;
  return std::nullopt;
}

std::string DamagedResultFile(std::u16string_view name, const TWantedResult& wanted) {
  return ToUtf8(name) + " is damaged: it cannot be read as " + std::string(wanted.what);
}

}  // namespace tx
