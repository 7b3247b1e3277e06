#ifndef TX_TEXTS_PREPARSED_FILE_H_
#define TX_TEXTS_PREPARSED_FILE_H_

// Pre-parsed files: the prepared chunks of a text (characters, classes,
// details) stored beside it, so that reading the text again skips detection,
// conversion and pre-processing. Little-endian throughout.
//
// Header (TBufferSignature), 840 bytes:
//
//   offset size  meaning
//   0      4     version_num (int32): kPreparsedVersion
//   4      8     fingerprint (uint64) of everything that shaped the chunks:
//                settings, tag lists, pre-processing steps
//   12     8     size of the text file in bytes (int64)
//   20     8     last-write time of the text file, nanoseconds (int64)
//   28     804   spare, zero
//   832    8     signature_const: 08 00 63 00 FF FE 99 AE
//
// Then each chunk, in order:
//
//   size      meaning
//   56        chunk 0 only: the file-handled record (texts/buffer_records.h)
//   4         n (int32): the chunk's characters
//   2n        the characters, UTF-16
//   4         class count (int32): n + 2
//   2(n+2)    the classes
//   80        TBufferDetailsRec; ValidBufferCharacters = n, chunk_start =
//             the previous chunk's chunk_limit (0 for chunk 0)
//   4         m (int32): section starts, then m items, each an AString
//             (suite/corekit1/stream_forms.h) and an int64 byte position
//
// The file ends right after the last chunk, whose chunk_limit is the size
// of the text file. Reading checks every count against the bytes left and
// every relation above before it trusts the file; a writer builds the file
// under a temporary name and renames it only when every chunk is in.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/buffer_records.h"
#include "texts/text_tag_handler.h"

namespace tx {

inline constexpr std::u16string_view kPreparsedExtension = u".TXpreparsed";
inline constexpr std::int32_t kPreparsedVersion = 2;  // 1: files without the fingerprint
inline constexpr std::size_t kPreparsedHeaderBytes = 840;
inline constexpr std::uint8_t kPreparsedSignature[8] = {0x08, 0x00, 0x63, 0x00,
                                                        0xFF, 0xFE, 0x99, 0xAE};

// What a pre-parsed file must agree with before it is used.
struct TPreparsedKey {
  std::uint64_t fingerprint = 0;
  std::int64_t text_size = 0;
  std::int64_t text_mtime_ns = 0;
  bool operator==(const TPreparsedKey&) const = default;
};

// The bytes a reader reads: a file, or memory (tests, fuzzing).
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual std::uint64_t Size() const = 0;
  // Reads out.size() bytes at offset; false when they are not all there.
  virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

class TMemoryByteSource : public TByteSource {
 public:
  explicit TMemoryByteSource(std::span<const std::uint8_t> bytes) : fBytes(bytes) {}
  std::uint64_t Size() const override { return fBytes.size(); }
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  std::span<const std::uint8_t> fBytes;  // REQUIRES: outlives the source
};

class TFileByteSource : public TByteSource {
 public:
  // nullptr when the file cannot be opened.
  static std::unique_ptr<TFileByteSource> Open(std::u16string_view name);
  ~TFileByteSource() override;
  TFileByteSource(const TFileByteSource&) = delete;
  TFileByteSource& operator=(const TFileByteSource&) = delete;
  std::uint64_t Size() const override { return fSize; }
  bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

 private:
  TFileByteSource(int fd, std::uint64_t size) : fFd(fd), fSize(size) {}
  int fFd = -1;
  std::uint64_t fSize = 0;
};

// One chunk read back.
struct TPreparsedChunk {
  std::vector<char16_t> text;          // n characters and two zeros after them
  std::vector<std::uint16_t> classes;  // n + 2
  TBufferDetailsRec details;
  std::vector<TSectionStart> section_starts;
  std::size_t Length() const { return text.size() < 2 ? 0 : text.size() - 2; }
};

// Reads a pre-parsed file. Open() checks the header and walks the structure
// of every chunk before anything is trusted.
class TPreparsedFileReader {
 public:
  // False, with FailureReason(), when the file is not a complete, sound
  // pre-parsed file; nothing may then be read from it.
  bool Open(std::unique_ptr<TByteSource> source);

  const TPreparsedKey& Key() const { return fKey; }
  const TFileHandledInfoRec& FileHandledInfo() const { return fFileHandledInfo; }
  std::size_t ChunkCount() const { return fChunks.size(); }
  // Where chunk i lies in the text file.
  std::int64_t ChunkStart(std::size_t i) const { return fChunks.at(i).start; }
  std::int64_t ChunkLimit(std::size_t i) const { return fChunks.at(i).limit; }
  const std::string& FailureReason() const { return fFailure; }

  // Reads chunk i into out (its vectors are reused). False when the bytes
  // no longer hold what Open() found (the file changed meanwhile).
  bool ReadChunk(std::size_t i, TPreparsedChunk& out) const;
  // The end of the last chunk read, in bytes of the pre-parsed file.
  std::uint64_t CurrentStreamSize() const { return fCurrentStreamSize; }

 private:
  struct ChunkPlace {
    std::uint64_t offset = 0;  // of n, in the pre-parsed file
    std::uint64_t end = 0;     // one past its section list
    std::int64_t start = 0;    // in the text file
    std::int64_t limit = 0;
  };
  bool Fail(std::string reason);

  std::unique_ptr<TByteSource> fSource;
  TPreparsedKey fKey;
  TFileHandledInfoRec fFileHandledInfo;
  std::vector<ChunkPlace> fChunks;
  std::string fFailure;
  mutable std::uint64_t fCurrentStreamSize = 0;
};

// Writes a pre-parsed file: chunk by chunk into a temporary file in the
// text's folder, renamed over the final name by Commit(). A writer that is
// destroyed or abandoned before Commit() removes its temporary file, so a
// stopped or failed run never leaves a partial pre-parsed file.
class TPreparsedFileWriter {
 public:
  TPreparsedFileWriter() = default;
  ~TPreparsedFileWriter();
  TPreparsedFileWriter(const TPreparsedFileWriter&) = delete;
  TPreparsedFileWriter& operator=(const TPreparsedFileWriter&) = delete;

  // Creates the temporary file and writes the header.
  bool Begin(std::u16string_view final_name, const TPreparsedKey& key);
  bool Active() const { return fFd >= 0; }
  // Appends one chunk; the first chunk also carries the file-handled record.
  // A failed write abandons the file.
  bool AppendChunk(const TFileHandledInfoRec* first_chunk_info, std::span<const char16_t> text,
                   std::span<const std::uint16_t> classes, const TBufferDetailsRec& details,
                   const std::vector<TSectionStart>& section_starts);
  // Flushes, closes and renames the file over the final name.
  bool Commit();
  void Abandon();
  // Bytes written so far.
  std::uint64_t CurrentStreamSize() const { return fWritten; }

 private:
  bool WriteAll(std::span<const std::uint8_t> bytes);

  int fFd = -1;
  std::string fTempName;
  std::string fFinalName;
  std::uint64_t fWritten = 0;
};

// Encodes a whole pre-parsed file in memory (tests and fuzz seeds).
std::vector<std::uint8_t> EncodePreparsedHeader(const TPreparsedKey& key);
std::vector<std::uint8_t> EncodePreparsedChunk(const TFileHandledInfoRec* first_chunk_info,
                                               std::span<const char16_t> text,
                                               std::span<const std::uint16_t> classes,
                                               const TBufferDetailsRec& details,
                                               const std::vector<TSectionStart>& section_starts);

}  // namespace tx

#endif  // TX_TEXTS_PREPARSED_FILE_H_
