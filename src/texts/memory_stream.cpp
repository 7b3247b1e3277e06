/*
 * Reads a text's bytes, from a file or from a zip reader's entry, into a buffer followed by an
 * 8-byte terminator. Open must succeed first: it loads a zip entry whole or opens the file without
 * blocking, then records the size and the chunk count. LoadFromAFile then places one of three
 * things: a window at the caller's aligned start, the whole zip entry, or one kChunkBytes chunk.
 * ReadAt serves every read. CheckRestAsUtf8 and ReadHead read through ReadAt into their own
 * buffers, leaving the chunk buffer alone.
 */
#include "texts/memory_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "texts/zip_entry_reader.h"

namespace tx {
namespace {

constexpr std::uint8_t kTerminator[kChunkTerminatorBytes] = {0x20, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

TMyMemoryStream::TMyMemoryStream(std::u16string full_filename, const TZipEntryReader* zipper,
                                 std::int64_t zip_index, std::int32_t spare_buffer_size,
                                 std::uint32_t& start_reading_from, bool the_lot_wanted)
    : fFullFilename(std::move(full_filename)),
      Zipper(zipper),
      fZipIndex(zip_index),
      fSpareBufferSize(spare_buffer_size),
      fPointerToStartReadingFrom(start_reading_from),
      the_lot(the_lot_wanted) {}

TMyMemoryStream::~TMyMemoryStream() {
  if (fFd >= 0) ::close(fFd);
}

bool TMyMemoryStream::Open() {
  if (Zipper != nullptr) {
    auto entry = Zipper->ReadEntry(fZipIndex);
    if (!entry) {
      const auto stated = Zipper->EntrySize(fZipIndex);
      // A missing entry whose stated size exceeds the limit is reported as too large; any other
      // failure is reported as unreadable.
      fOpenFailure = stated && *stated > kMaxZipEntryBytes ? TNotReadReason::kTooLarge
                                                           : TNotReadReason::kUnreadable;
      return false;
    }
    fZipEntry = std::move(*entry);
    fcomplete_file_size = static_cast<std::int64_t>(fZipEntry.size());
  } else {
    // Without blocking: a pipe put in a text's place must not hang the
    // run (it is refused below as not a regular file).
    if (fFd < 0) fFd = ::open(ToUtf8(fFullFilename).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fFd < 0) {
      fOpenFailure = errno == ENOENT || errno == ENOTDIR ? TNotReadReason::kMissing
                                                         : TNotReadReason::kUnreadable;
      return false;
    }
    struct stat st {};
    if (::fstat(fFd, &st) != 0 || !S_ISREG(st.st_mode)) {
      fOpenFailure = TNotReadReason::kNotAFile;
      return false;
    }
    fcomplete_file_size = st.st_size;
  }
  // Integer division leaves a trailing partial chunk uncounted: a size of 2.5 chunks gives 2.
  fchunks_altogether = fcomplete_file_size / kChunkBytes;
  return true;
}

bool TMyMemoryStream::ReadAt(std::int64_t offset, std::uint8_t* out, std::size_t count) const {
  if (Zipper != nullptr) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) + count > fZipEntry.size()) return false;
    std::memcpy(out, fZipEntry.data() + offset, count);
    return true;
  }
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fFd, out + done, count - done,
                              static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // pread may return fewer bytes than asked, so the loop resumes at done. Zero means the file
    // ended before count bytes were read.
    if (n <= 0) return false;  // an error, or the file shrank meanwhile
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads count bytes at from into memory, terminator after them.
std::int64_t TMyMemoryStream::Place(std::int64_t from, std::int64_t count) {
  count = std::max<std::int64_t>(count, 0);
  fGetChunkFrom = from;
  fMemory.resize(static_cast<std::size_t>(count) + kChunkTerminatorBytes);
  // On a failed read, fReadThisChunk is 0, no terminator is written, and -1 tells the caller.
  if (count > 0 && !ReadAt(from, fMemory.data(), static_cast<std::size_t>(count))) {
    fReadThisChunk = 0;
    return -1;
  }
  fReadThisChunk = count;
  std::memcpy(fMemory.data() + count, kTerminator, kChunkTerminatorBytes);
  return count;
}

std::int64_t TMyMemoryStream::LoadFromAFile(std::int32_t chunknum, std::int64_t from) {
  (void)chunknum;
  const std::int64_t size = fcomplete_file_size;
  if (!the_lot) {
    // One window: the start rounded down (and written back), then as many
    // bytes as the window holds.
    std::int64_t start = fPointerToStartReadingFrom;
    // Rounding puts the start on an alignment boundary. The min keeps the start no later than the
    // last boundary within the file, so a start past the end still gives a window that ends at the
    // file's end. Writing it back through the reference tells the caller where the window really
    // begins.
    start -= start % kWindowAlignment;
    start = std::min(start, size - size % kWindowAlignment);
    fPointerToStartReadingFrom = static_cast<std::uint32_t>(std::max<std::int64_t>(start, 0));
    // Two bytes of the spare buffer are held back; otherwise the window is as large as the buffer
    // or the rest of the file, whichever is smaller.
    const std::int64_t want = std::min<std::int64_t>(fSpareBufferSize - 2, size - start);
    const std::int64_t got = Place(start, want);
    Last_chunk_ended_at = start + std::max<std::int64_t>(got, 0);
    return got;
  }
  if (Zipper != nullptr) {
    // The whole entry is the text's only chunk: its memory becomes the
    // chunk's, no copy.
    fGetChunkFrom = 0;
    // fZipEntry is cleared after the move because a moved-from vector is left in an unspecified
    // state. Any later ReadAt on the entry then fails its bounds check.
    fMemory = std::move(fZipEntry);
    fZipEntry.clear();
    fReadThisChunk = static_cast<std::int64_t>(fMemory.size());
    fMemory.insert(fMemory.end(), std::begin(kTerminator), std::end(kTerminator));
    Last_chunk_ended_at = size;
    return fReadThisChunk;
  }
  const std::int64_t want = std::min(kChunkBytes, size - from);
  const std::int64_t got = Place(from, want);
  Last_chunk_ended_at = from + std::max<std::int64_t>(got, 0);
  if (LoggingOn()) {
    char line[120];
    std::snprintf(line, sizeof line,
                  "Last chunk ended at %08llx, getting from %08llx: have just read %06llx bytes",
                  static_cast<unsigned long long>(Last_chunk_ended_at),
                  static_cast<unsigned long long>(from),
                  static_cast<unsigned long long>(std::max<std::int64_t>(got, 0)));
    Log(line);
  }
  return got;
}

TUtf8Check TMyMemoryStream::CheckRestAsUtf8(std::int64_t from) const {
  std::vector<std::uint8_t> block;
  for (std::int64_t pos = std::max<std::int64_t>(from, 0); pos < fcomplete_file_size;
       pos += kChunkBytes) {
    const std::int64_t count = std::min(kChunkBytes, fcomplete_file_size - pos);
    block.resize(static_cast<std::size_t>(count));
    if (!ReadAt(pos, block.data(), block.size())) break;
    // Every earlier block was ASCII, so this one starts at a character.
    const TUtf8Check check = CheckUtf8(block, pos + count < fcomplete_file_size);
    if (!check.all_ascii) return check;
  }
  return TUtf8Check{};
}

std::vector<std::uint8_t> TMyMemoryStream::ReadHead(std::size_t max_bytes) const {
  const std::size_t count = static_cast<std::size_t>(
      std::min<std::int64_t>(fcomplete_file_size, static_cast<std::int64_t>(max_bytes)));
  std::vector<std::uint8_t> head(count);
  // A failed read gives an empty head, never a partial one.
  if (count > 0 && !ReadAt(0, head.data(), count)) head.clear();
  return head;
}

}  // namespace tx
