/*
 * Reads zip archive entries into memory through libzip, opening the archive read-only and
 * addressing entries by index. ReadEntry takes the entry's stated size from EntrySize, refuses it
 * above max_bytes before allocating, then reads exactly that many bytes and fails on a short or
 * long entry.
 */
#include "texts/zip_entry_reader.h"

#include <zip.h>

#include "base/utf16.h"

namespace tx {
namespace {

struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

void TZipEntryReader::Closer::operator()(zip* archive) const {
  // Read-only: discard, never write the archive back.
  if (archive != nullptr) zip_discard(archive);
}

TZipEntryReader::TZipEntryReader() = default;
TZipEntryReader::~TZipEntryReader() = default;

bool TZipEntryReader::Open(std::u16string_view archive_name) {
  // Drops any archive already open, so a failed Open leaves the reader closed.
  fArchive.reset();
  int error = 0;
  zip_t* archive = zip_open(ToUtf8(archive_name).c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return false;
  fArchive.reset(archive);
  return true;
}

std::int64_t TZipEntryReader::EntryCount() const {
  if (!fArchive) return 0;
  return zip_get_num_entries(fArchive.get(), 0);
}

std::optional<std::uint64_t> TZipEntryReader::EntrySize(std::int64_t index) const {
  // A closed reader counts 0 entries, so every index fails.
  if (!fArchive || index < 0 || index >= EntryCount()) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(fArchive.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
      (st.valid & ZIP_STAT_SIZE) == 0)
    return std::nullopt;
  return st.size;
}

std::optional<std::vector<std::uint8_t>> TZipEntryReader::ReadEntry(std::int64_t index,
                                                                    std::uint64_t max_bytes) const {
  const auto size = EntrySize(index);
  // The limit is checked before the buffer is allocated.
  if (!size || *size > max_bytes) return std::nullopt;
  std::unique_ptr<zip_file_t, FileCloser> file(
      zip_fopen_index(fArchive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
  std::uint64_t done = 0;
  while (done < *size) {
    // zip_fread may return fewer bytes than asked, so reading repeats until the stated size is
    // reached.
    const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, *size - done);
    if (n <= 0) return std::nullopt;  // damaged, or shorter than stated
    done += static_cast<std::uint64_t>(n);
  }
  // Longer than stated is damage too.
  std::uint8_t extra = 0;
  // One byte more (1) or a read error (-1) both fail; only 0, the end, passes.
  if (zip_fread(file.get(), &extra, 1) != 0) return std::nullopt;
  return bytes;
}

}  // namespace tx
