#ifndef TX_TEXTS_MEMORY_STREAM_H_
#define TX_TEXTS_MEMORY_STREAM_H_

// The raw bytes of a text, one chunk at a time: from a plain file, or from
// an entry of a zip archive (read whole into memory once).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "texts/text_encoding.h"
#include "texts/texts_not_read.h"

namespace tx {

class TZipEntryReader;

inline constexpr std::int64_t kChunkBytes = 2097152;  // 2 MiB
// After the bytes read the memory holds 0x20 0x00 0x00 0x00 and four zeros.
inline constexpr std::size_t kChunkTerminatorBytes = 8;
// One-window reads start at a multiple of this.
inline constexpr std::int64_t kWindowAlignment = 256;

// Loads chunks of one text into memory. Reading whole files goes chunk by
// chunk (the_lot); one-window reading loads fSpareBufferSize - 2 bytes from
// a start position rounded down to kWindowAlignment.
class TMyMemoryStream {
 public:
  // zipper: the open archive when the text is its entry zip_index (from 0),
  // else nullptr. start_reading_from is the processor's field: a one-window
  // read rounds it down in place.
  TMyMemoryStream(std::u16string full_filename, const TZipEntryReader* zipper,
                  std::int64_t zip_index, std::int32_t spare_buffer_size,
                  std::uint32_t& start_reading_from, bool the_lot);
  ~TMyMemoryStream();
  TMyMemoryStream(const TMyMemoryStream&) = delete;
  TMyMemoryStream& operator=(const TMyMemoryStream&) = delete;

  // Opens the file (or extracts the zip entry); false when it cannot be
  // read. fcomplete_file_size is known afterwards.
  bool Open();
  // After a failed Open: why the text could not be had.
  TNotReadReason OpenFailure() const { return fOpenFailure; }
  std::int64_t CompleteFileSize() const { return fcomplete_file_size; }

  // Loads the bytes of a chunk starting at from (whole-file reading), or the
  // window (one-window reading; from is ignored). Returns the number of
  // bytes read, 0 at the end, -1 on a read error. A zip entry is one chunk:
  // all of it.
  std::int64_t LoadFromAFile(std::int32_t chunknum, std::int64_t from);
  // The bytes last loaded (the terminator follows them in memory).
  std::span<const std::uint8_t> Bytes() const {
    return {fMemory.data(), static_cast<std::size_t>(fReadThisChunk)};
  }
  // The first bytes of the text (at most max_bytes), whatever was loaded
  // last: one-window reading recognises the encoding from them.
  std::vector<std::uint8_t> ReadHead(std::size_t max_bytes) const;

  // For a text whose first bytes are all ASCII: reads on from `from` to the
  // first block of 2 MiB holding a byte above 0x7F and checks that block as
  // UTF-8. All ASCII (all_ascii true) when there is no such byte.
  TUtf8Check CheckRestAsUtf8(std::int64_t from) const;

  std::int64_t GetChunkFrom() const { return fGetChunkFrom; }
  // The byte position after the last chunk read.
  std::int64_t Last_chunk_ended_at = 0;

 private:
  bool ReadAt(std::int64_t offset, std::uint8_t* out, std::size_t count) const;
  std::int64_t Place(std::int64_t from, std::int64_t count);

  std::u16string fFullFilename;
  const TZipEntryReader* Zipper = nullptr;
  std::int64_t fZipIndex = -1;
  std::int32_t fSpareBufferSize = 10000;
  std::uint32_t& fPointerToStartReadingFrom;
  bool the_lot = true;
  int fFd = -1;
  TNotReadReason fOpenFailure = TNotReadReason::kUnreadable;
  std::vector<std::uint8_t> fZipEntry;  // the whole entry of a zipped text
  std::vector<std::uint8_t> fMemory;    // bytes read + kChunkTerminatorBytes
  std::int64_t fcomplete_file_size = 0;
  std::int64_t fchunks_altogether = 0;
  std::int64_t fGetChunkFrom = 0;
  std::int64_t fReadThisChunk = 0;
};

}  // namespace tx

#endif  // TX_TEXTS_MEMORY_STREAM_H_
