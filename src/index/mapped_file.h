#ifndef TX_INDEX_MAPPED_FILE_H_
#define TX_INDEX_MAPPED_FILE_H_

// A regular file mapped read-only into memory: an index's token file is
// read where a question leads (a word's chain of tokens), never whole.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tx {

class TMappedFile {
 public:
  TMappedFile() = default;
  ~TMappedFile();
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  // Maps the file (a regular file only); false with the reason in `why`.
  bool Open(std::u16string_view name, std::string& why);
  void Close();
  std::span<const std::uint8_t> Bytes() const { return {fData, fSize}; }
  // Maps every page at once before a pass over the whole file (one call
  // instead of a fault per few pages); nothing where the system cannot.
  void PrepareForPass() const;

 private:
  const std::uint8_t* fData = nullptr;
  std::size_t fSize = 0;
};

}  // namespace tx

#endif  // TX_INDEX_MAPPED_FILE_H_
