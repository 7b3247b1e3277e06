#ifndef TX_HOLDER_RESULT_FILE_VIEW_H_
#define TX_HOLDER_RESULT_FILE_VIEW_H_

// A result file opened for reading without reading it whole. Its header is
// read and checked first: a file of another tool (or none at all) is refused
// after 57 bytes, however large it is. The rest is mapped read-only, so the
// readers that follow touch only the bytes the format asks for, each count
// bounded by the file's size (ByteReader::ReadCount): a huge file whose
// header passes costs the pages actually read, not its size.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tx {

class TResultFileView {
 public:
  // The file `name` when it is a regular file of at most `max_bytes` bytes
  // that starts with a result file header of tool `as_tool`; nothing
  // otherwise.
  static std::optional<TResultFileView> Open(std::u16string_view name, std::uint8_t as_tool,
                                             std::uint64_t max_bytes);

  TResultFileView(TResultFileView&& other) noexcept;
  TResultFileView& operator=(TResultFileView&& other) noexcept;
  TResultFileView(const TResultFileView&) = delete;
  TResultFileView& operator=(const TResultFileView&) = delete;
  ~TResultFileView();

  // The whole file, header included.
  std::span<const std::uint8_t> Bytes() const { return {fData, fSize}; }

 private:
  TResultFileView(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) {}

  const std::uint8_t* fData = nullptr;
  std::size_t fSize = 0;
};

}  // namespace tx

#endif  // TX_HOLDER_RESULT_FILE_VIEW_H_
