/*
 * Opens a result file for reading. It checks the file's type, size and header with plain reads,
 * and only then maps the whole file read-only. Open runs the steps in order: open, fstat, read the
 * header with ReadStart, compare its signature with the requested tool, then mmap. Any failure
 * returns nothing, and the TFd guard closes the descriptor on every path; the mapping stays valid
 * after the close. A TResultFileView owns its mapping and unmaps it on destruction or move
 * assignment; a moved-from view holds null and size zero.
 */
#include "holder/result_file_view.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "base/byte_reader.h"
#include "base/file_util.h"
#include "base/utf16.h"
#include "suite/corekit1/result_file_header.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

// Closes a file descriptor when it goes out of scope.
class TFd {
 public:
  explicit TFd(int fd) : fFd(fd) {}
  ~TFd() {
    // A negative value, such as a failed open, is never passed to close.
    if (fFd >= 0) ::close(fFd);
  }
  // Copies are deleted so that each descriptor is closed exactly once.
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fFd; }

 private:
  int fFd;
};

// Reads exactly bytes.size() bytes from the start of the file.
bool ReadStart(int fd, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Each call reads at offset `done`, so a partial read resumes where it stopped without moving
    // a shared file position.
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    // An interrupted read is retried. End of file before the span is full (n == 0) or any other
    // error fails the whole read.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<TResultFileView> TResultFileView::Open(std::u16string_view name, std::uint8_t as_tool,
                                                     std::uint64_t max_bytes) {
  // Only a regular file is opened (a FIFO would block the open for ever).
  const TFd fd(OpenRegularFile(name));
  if (fd.Get() < 0) return std::nullopt;
  struct stat st {};
  // The size bounds are checked before any byte is read. A file shorter than the header or larger
  // than max_bytes is refused unread.
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) < kResultFileHeaderSize ||
      static_cast<std::uint64_t>(st.st_size) > max_bytes)
    return std::nullopt;
  // The header decides whether anything more is read.
  std::array<std::uint8_t, kResultFileHeaderSize> head{};
  if (!ReadStart(fd.Get(), head)) return std::nullopt;
  ByteReader in(head);
  TResultFileHeader header;
  // The header is parsed from the bytes just read; a file whose signature is not the requested
  // tool's is refused before it is mapped.
  if (!ReadResultFileHeader(in, header) || header.signature != SignatureValue(as_tool))
    return std::nullopt;
  const auto size = static_cast<std::size_t>(st.st_size);
  // The size is at least the header size here, so mmap never gets length zero. PROT_READ with
  // MAP_PRIVATE gives a read-only view of the file.
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd.Get(), 0);
  if (map == MAP_FAILED) return std::nullopt;
  return TResultFileView(static_cast<const std::uint8_t*>(map), size);
}

TResultFileView::TResultFileView(TResultFileView&& other) noexcept
    : fData(std::exchange(other.fData, nullptr)), fSize(std::exchange(other.fSize, 0)) {}

TResultFileView& TResultFileView::operator=(TResultFileView&& other) noexcept {
  if (this != &other) {
    // The current mapping is released before the other's is taken, so assignment does not leak it.
    // The self-check keeps a view from unmapping its own bytes.
    if (fData != nullptr) ::munmap(const_cast<std::uint8_t*>(fData), fSize);
    fData = std::exchange(other.fData, nullptr);
    fSize = std::exchange(other.fSize, 0);
  }
  return *this;
}

TResultFileView::~TResultFileView() {
  if (fData != nullptr) ::munmap(const_cast<std::uint8_t*>(fData), fSize);
}

}  // namespace tx
