#ifndef TX_TEXTS_ZIP_ENTRY_READER_H_
#define TX_TEXTS_ZIP_ENTRY_READER_H_

// Reading texts that are entries of a zip archive (libzip). Entries are
// addressed by their index in the archive and read into memory only; an
// entry's name is never used as a path.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;  // libzip's archive handle (zip_t)

namespace tx {

// The largest entry the engine reads into memory, in bytes. The size an
// archive states for an entry is not trusted beyond this; a larger entry
// fails to read rather than exhaust memory.
inline constexpr std::uint64_t kMaxZipEntryBytes = 256u << 20;

// One open zip archive, read-only. The archive stays open as long as the
// reader lives and is discarded (never written back) when it goes.
class TZipEntryReader {
 public:
  TZipEntryReader();
  ~TZipEntryReader();
  TZipEntryReader(const TZipEntryReader&) = delete;
  TZipEntryReader& operator=(const TZipEntryReader&) = delete;

  // Opens the archive; false when it is missing or not a zip archive.
  bool Open(std::u16string_view archive_name);
  bool IsOpen() const { return fArchive != nullptr; }

  std::int64_t EntryCount() const;
  // The uncompressed size the archive states for an entry (index from 0);
  // nullopt for a bad index.
  std::optional<std::uint64_t> EntrySize(std::int64_t index) const;
  // The whole entry: nullopt for a bad index, an entry above max_bytes, or
  // a read error (a damaged entry, a failed checksum). The bytes read must
  // equal the stated size.
  std::optional<std::vector<std::uint8_t>> ReadEntry(
      std::int64_t index, std::uint64_t max_bytes = kMaxZipEntryBytes) const;

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  std::unique_ptr<zip, Closer> fArchive;
};

}  // namespace tx

#endif  // TX_TEXTS_ZIP_ENTRY_READER_H_
