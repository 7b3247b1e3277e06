/*
 * Maps a regular file read-only and privately into memory for TMappedFile. Open first drops any
 * earlier mapping, opens the file, sizes it with fstat and maps it whole. Close unmaps it, and the
 * destructor calls Close. The descriptor is closed as soon as the mapping exists, because the
 * mapping stays valid without it.
 */
#include "index/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/file_util.h"

namespace tx {

TMappedFile::~TMappedFile() { Close(); }

void TMappedFile::Close() {
  if (fData != nullptr && fSize > 0) ::munmap(const_cast<std::uint8_t*>(fData), fSize);
  fData = nullptr;
  fSize = 0;
}

void TMappedFile::PrepareForPass() const {
#ifdef MADV_POPULATE_READ
  if (fData != nullptr && fSize > 0)
    ::madvise(const_cast<std::uint8_t*>(fData), fSize, MADV_POPULATE_READ);
#endif
}

bool TMappedFile::Open(std::u16string_view name, std::string& why) {
  Close();
  const int fd = OpenRegularFile(name, &why);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) {
    why = "cannot be read";
    ::close(fd);
    return false;
  }
  fSize = static_cast<std::size_t>(st.st_size);
  // An empty file is not mapped, since a zero-length mmap fails; it opens with a null pointer and
  // Bytes() is empty.
  if (fSize > 0) {
    void* p = ::mmap(nullptr, fSize, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      why = "cannot be mapped into memory";
      fSize = 0;
      ::close(fd);
      return false;
    }
    fData = static_cast<const std::uint8_t*>(p);
  }
  ::close(fd);
  return true;
}

}  // namespace tx
