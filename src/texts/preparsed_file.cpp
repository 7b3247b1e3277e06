/*
 * Reads and writes pre-parsed files through positional byte sources. TPreparsedFileReader::Open
 * checks the header, then walks each chunk with SourceCursor, recording where each chunk lies in
 * both files; ReadChunk later re-reads one recorded span and checks it against what Open recorded.
 * TPreparsedFileWriter takes Begin, then AppendChunk for each chunk in order (the first one with
 * the file-handled record), then Commit. Every chunk is encoded by EncodePreparsedChunk, and
 * Abandon, called by a failed write or the destructor, deletes the temporary file.
 */
#include "texts/preparsed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/file_util.h"
#include "base/utf16.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {
namespace {

// Smallest chunk: n, class count (2 classes), details and the section count.
constexpr std::uint64_t kSmallestChunk = 4 + 4 + 4 + kBufferDetailsBytes + 4;
// Smallest section item: an empty AString and the position.
constexpr std::uint64_t kSmallestSection = 4 + 8;

// Reads little-endian fields from a byte source at a moving position; the
// first short read sticks, like ByteReader.
class SourceCursor {
 public:
  SourceCursor(const TByteSource& source, std::uint64_t pos) : fSource(source), fPos(pos) {}
  bool Ok() const { return fOk; }
  std::uint64_t Position() const { return fPos; }
  // Zero once the position is past the end, so the unsigned subtraction never wraps; Read and Skip
  // compare against this before moving.
  std::uint64_t Remaining() const { return fPos <= fSource.Size() ? fSource.Size() - fPos : 0; }

  std::int32_t ReadI32() {
    std::uint8_t b[4] = {};
    if (!Read(b)) return 0;
    // The top byte is widened to uint32 before the shift by 24, so a byte of 0x80 or more does not
    // shift into the sign bit of int; bytes FF FF FF FF give -1.
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                     (static_cast<std::uint32_t>(b[3]) << 24));
  }
  bool Read(std::span<std::uint8_t> out) {
    // Once fOk is false every later read fails and ReadI32 returns 0, so a caller may test Ok()
    // once after several reads.
    if (!fOk || out.size() > Remaining() || !fSource.ReadAt(fPos, out)) {
      fOk = false;
      return false;
    }
    fPos += out.size();
    return true;
  }
  void Skip(std::uint64_t n) {
    if (!fOk || n > Remaining()) {
      fOk = false;
      return;
    }
    fPos += n;
  }

 private:
  const TByteSource& fSource;
  std::uint64_t fPos;
  bool fOk = true;
};

// Written in the order Open and ReadChunk read them: the count, then for each section its AString
// name and its int64 position.
void WriteSections(ByteWriter& out, const std::vector<TSectionStart>& sections) {
  out.WriteI32(static_cast<std::int32_t>(sections.size()));
  for (const TSectionStart& s : sections) {
    WriteAString(out, s.text);
    out.WriteI64(s.byte_position);
  }
}

}  // namespace

// ---- Byte sources ----------------------------------------------------------

bool TMemoryByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // Two comparisons so that offset + size cannot overflow: with 10 bytes, offset 8 and 3 wanted, 3
  // > 2 gives false.
  if (offset > fBytes.size() || out.size() > fBytes.size() - offset) return false;
  std::copy_n(fBytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
  return true;
}

std::unique_ptr<TFileByteSource> TFileByteSource::Open(std::u16string_view name) {
  const int fd = OpenRegularFile(name);
  if (fd < 0) return nullptr;
  // The size is taken once here; bytes added to the file later are not counted by Size().
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<TFileByteSource>(
      new TFileByteSource(fd, static_cast<std::uint64_t>(st.st_size)));
}

TFileByteSource::~TFileByteSource() {
  if (fFd >= 0) ::close(fFd);
}

bool TFileByteSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n =
        ::pread(fFd, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    // Each pass reads at offset + done, so a short read carries on where it stopped; an
    // interrupted call is retried, and end of file (0) or an error gives false.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// ---- Encoding --------------------------------------------------------------

std::vector<std::uint8_t> EncodePreparsedHeader(const TPreparsedKey& key) {
  // 4 + 8 + 8 + 8 = 28 bytes, the 804 zeros reach 832, where the 8-byte signature brings the
  // header to 840, kPreparsedHeaderBytes.
  ByteWriter out;
  out.WriteI32(kPreparsedVersion);
  out.WriteLE<std::uint64_t>(key.fingerprint);
  out.WriteI64(key.text_size);
  out.WriteI64(key.text_mtime_ns);
  out.WriteZeros(804);
  for (std::uint8_t b : kPreparsedSignature) out.WriteU8(b);
  return out.TakeBytes();
}

std::vector<std::uint8_t> EncodePreparsedChunk(const TFileHandledInfoRec* first_chunk_info,
                                               std::span<const char16_t> text,
                                               std::span<const std::uint16_t> classes,
                                               const TBufferDetailsRec& details,
                                               const std::vector<TSectionStart>& section_starts) {
  ByteWriter out;
  // Open reads this record as part of the header region (kPreparsedHeaderBytes +
  // kFileHandledInfoBytes), so only chunk 0 may carry it.
  if (first_chunk_info != nullptr) WriteFileHandledInfo(out, *first_chunk_info);
  out.WriteI32(static_cast<std::int32_t>(text.size()));
  out.WriteUtf16(std::u16string_view(text.data(), text.size()));
  out.WriteI32(static_cast<std::int32_t>(classes.size()));
  for (std::uint16_t c : classes) out.WriteLE<std::uint16_t>(c);
  WriteBufferDetails(out, details);
  WriteSections(out, section_starts);
  return out.TakeBytes();
}

// ---- Reader ----------------------------------------------------------------

bool TPreparsedFileReader::Fail(std::string reason) {
  // Clears the chunks and drops the source, so ReadChunk returns false afterwards; it always
  // returns false for the `return Fail(...)` form.
  fFailure = std::move(reason);
  fChunks.clear();
  fSource.reset();
  return false;
}

bool TPreparsedFileReader::Open(std::unique_ptr<TByteSource> source) {
  fSource = std::move(source);
  fChunks.clear();
  fFailure.clear();
  fCurrentStreamSize = 0;
  if (!fSource) return Fail("no file");
  const TByteSource& src = *fSource;

  // The header and the record that starts chunk 0, taken in one read.
  std::vector<std::uint8_t> header(kPreparsedHeaderBytes + kFileHandledInfoBytes);
  if (!src.ReadAt(0, header)) return Fail("shorter than its header");
  {
    ByteReader in(header);
    const std::int32_t version = in.ReadI32();
    fKey.fingerprint = in.ReadLE<std::uint64_t>();
    fKey.text_size = in.ReadI64();
    fKey.text_mtime_ns = in.ReadI64();
    in.Skip(804);
    // The signature is checked before the version, so a file of some other kind reports a
    // differing signature, not a version number.
    if (!std::equal(std::begin(kPreparsedSignature), std::end(kPreparsedSignature),
                    header.begin() + 832))
      return Fail("signature differs");
    if (version != kPreparsedVersion)
      return Fail("version " + std::to_string(version) + " (this engine reads version " +
                  std::to_string(kPreparsedVersion) + ")");
    // Passes the signature, putting the reader at 840, where the record begins.
    in.Skip(8);
    fFileHandledInfo = ReadFileHandledInfo(in);
    if (!in.Ok()) return Fail("header cut short");
    // The last chunk must end at text_size, so the size has to be positive and agree with the
    // record's file_size.
    if (fKey.text_size <= 0 || fFileHandledInfo.file_size != fKey.text_size)
      return Fail("text size does not agree");
  }

  // Walk every chunk: counts against the bytes left, each chunk following
  // the previous one in the text, the last one ending at the text's end.
  SourceCursor cursor(src, kPreparsedHeaderBytes + kFileHandledInfoBytes);
  std::int64_t expected_start = 0;
  while (cursor.Ok() && cursor.Remaining() > 0) {
    if (cursor.Remaining() < kSmallestChunk) return Fail("chunk cut short");
    ChunkPlace place;
    place.offset = cursor.Position();
    const std::int32_t n = cursor.ReadI32();
    // n is checked against half the bytes left before 2n bytes are skipped: with 10 bytes left, n
    // = 6 is refused.
    if (n < 0 || static_cast<std::uint64_t>(n) > cursor.Remaining() / 2)
      return Fail("character count out of range");
    cursor.Skip(2 * static_cast<std::uint64_t>(n));
    const std::int32_t class_count = cursor.ReadI32();
    // Computed in 64 bits so that n + 2 cannot overflow.
    if (!cursor.Ok() || static_cast<std::int64_t>(class_count) != std::int64_t{n} + 2)
      return Fail("class count is not the character count + 2");
    cursor.Skip(2 * static_cast<std::uint64_t>(class_count));
    std::uint8_t details_bytes[kBufferDetailsBytes] = {};
    if (!cursor.Read(details_bytes)) return Fail("chunk details cut short");
    ByteReader details_in(details_bytes);
    const TBufferDetailsRec details = ReadBufferDetails(details_in);
    if (details.ValidBufferCharacters != n) return Fail("ValidBufferCharacters differs");
    // Chunks must tile the text without gap or overlap, each holding at least one byte: for a
    // 100-byte text, [0, 60) then [60, 100) passes, while [0, 60) then [50, 100) fails.
    if (details.chunk_start != expected_start || details.chunk_limit <= details.chunk_start ||
        details.chunk_limit > fKey.text_size)
      return Fail("chunk positions out of order");
    for (std::int32_t count : details.Arr_OfTextMarkersFound)
      if (count < 0) return Fail("negative marker count");
    const std::int32_t m = cursor.ReadI32();
    // Each item takes at least 12 bytes (an empty name and the position), so a larger m cannot fit
    // in what is left.
    if (m < 0 || static_cast<std::uint64_t>(m) > cursor.Remaining() / kSmallestSection)
      return Fail("section count out of range");
    for (std::int32_t k = 0; k < m && cursor.Ok(); ++k) {
      const std::int32_t units = cursor.ReadI32();
      if (units < 0 || static_cast<std::uint64_t>(units) > cursor.Remaining() / 2)
        return Fail("section name out of range");
      // The name's units and its 8-byte position; a Skip past the end clears Ok and ends the loop.
      cursor.Skip(2 * static_cast<std::uint64_t>(units) + 8);
    }
    if (!cursor.Ok()) return Fail("chunk cut short");
    place.end = cursor.Position();
    place.start = details.chunk_start;
    place.limit = details.chunk_limit;
    fChunks.push_back(place);
    expected_start = details.chunk_limit;
  }
  // A Skip that ran short in the last chunk leaves the cursor not Ok and ends the loop; it is
  // reported here.
  if (!cursor.Ok()) return Fail("chunk cut short");
  if (fChunks.empty() || expected_start != fKey.text_size)
    return Fail("chunks do not reach the end of the text");
  // Counts the 840 header bytes only; ReadChunk moves it to the end of each chunk it reads.
  fCurrentStreamSize = kPreparsedHeaderBytes;
  return true;
}

bool TPreparsedFileReader::ReadChunk(std::size_t i, TPreparsedChunk& out) const {
  if (!fSource || i >= fChunks.size()) return false;
  const ChunkPlace& place = fChunks[i];
  // Exactly the span Open measured; a file that has shrunk since then makes ReadAt fail.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(place.end - place.offset));
  if (!fSource->ReadAt(place.offset, bytes)) return false;
  ByteReader in(bytes);
  const std::int32_t n = in.ReadCount(2);
  if (!in.Ok()) return false;
  const auto length = static_cast<std::size_t>(n);
  // The two extra units stay zero after the text, which is what TPreparsedChunk::Length subtracts.
  out.text.resize(length + 2);
  for (std::size_t k = 0; k < length; ++k)
    out.text[k] = static_cast<char16_t>(in.ReadLE<std::uint16_t>());
  out.text[length] = 0;  // terminators after the text read back
  out.text[length + 1] = 0;
  const std::int32_t class_count = in.ReadCount(2);
  if (!in.Ok() || static_cast<std::size_t>(class_count) != length + 2) return false;
  out.classes.resize(length + 2);
  for (std::uint16_t& c : out.classes) c = in.ReadLE<std::uint16_t>();
  out.details = ReadBufferDetails(in);
  const std::int32_t m = in.ReadCount(kSmallestSection);
  out.section_starts.clear();
  for (std::int32_t k = 0; k < m && in.Ok(); ++k) {
    TSectionStart s;
    s.text = ReadAString(in);
    s.byte_position = in.ReadI64();
    out.section_starts.push_back(std::move(s));
  }
  // Every byte of the span must be used, and the counts and positions must match what Open
  // recorded, or the file was changed after Open.
  if (!in.Ok() || in.Remaining() != 0 || out.details.ValidBufferCharacters != n ||
      out.details.chunk_start != place.start || out.details.chunk_limit != place.limit)
    return false;
  // fCurrentStreamSize is mutable, so this const read can update it.
  fCurrentStreamSize = place.end;
  return true;
}

// ---- Writer ----------------------------------------------------------------

TPreparsedFileWriter::~TPreparsedFileWriter() { Abandon(); }

bool TPreparsedFileWriter::Begin(std::u16string_view final_name, const TPreparsedKey& key) {
  Abandon();
  fFinalName = ToUtf8(final_name);
  if (fFinalName.empty()) return false;
  // A fresh name in the same folder, created exclusively: never an existing
  // file or a link planted there. It ends with the pre-parsed extension so
  // that a folder scan never takes it for a text.
  std::random_device rd;
  const std::string ext = ToUtf8(kPreparsedExtension);
  // Drops as many characters from the end of the name as the extension has, whatever they are:
  // "a.txt.TXpreparsed" gives the stem "a.txt" and a name such as
  // "a.txt.tx7tmp123456.TXpreparsed".
  const std::string stem =
      fFinalName.substr(0, fFinalName.size() - std::min(fFinalName.size(), ext.size()));
  // Up to eight random names; only a name that is already taken (EEXIST) leads to another try, and
  // any other error stops at once.
  for (int attempt = 0; attempt < 8 && fFd < 0; ++attempt) {
    fTempName = stem + ".tx7tmp" + std::to_string(rd() % 1000000) + ext;
    // With O_CREAT and O_EXCL the call fails when the name exists, a symbolic link included, so no
    // existing file is opened or truncated.
    fFd = ::open(fTempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fFd < 0 && errno != EEXIST) break;
  }
  if (fFd < 0) return false;
  // WriteAll adds the header, so this reads 840 after a successful Begin.
  fWritten = 0;
  const std::vector<std::uint8_t> header = EncodePreparsedHeader(key);
  return WriteAll(header);
}

bool TPreparsedFileWriter::WriteAll(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Partial writes are continued and interrupted ones retried; an error or a zero-byte write
    // abandons the file, deleting the temporary name.
    const ssize_t n = ::write(fFd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Abandon();
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Grows only after the whole span is written.
  fWritten += bytes.size();
  return true;
}

bool TPreparsedFileWriter::AppendChunk(const TFileHandledInfoRec* first_chunk_info,
                                       std::span<const char16_t> text,
                                       std::span<const std::uint16_t> classes,
                                       const TBufferDetailsRec& details,
                                       const std::vector<TSectionStart>& section_starts) {
  if (!Active()) return false;
  const std::vector<std::uint8_t> bytes =
      EncodePreparsedChunk(first_chunk_info, text, classes, details, section_starts);
  return WriteAll(bytes);
}

bool TPreparsedFileWriter::Commit() {
  if (!Active()) return false;
  // The data is flushed before the rename puts the final name on it; close is still attempted when
  // fsync fails.
  bool ok = ::fsync(fFd) == 0;
  ok = (::close(fFd) == 0) && ok;
  // From here Active() is false, so a later Abandon does not close the descriptor again.
  fFd = -1;
  ok = ok && ::rename(fTempName.c_str(), fFinalName.c_str()) == 0;
  // On any failure the temporary file goes and whatever stood under the final name is left as it
  // was.
  if (!ok) ::unlink(fTempName.c_str());
  fTempName.clear();
  return ok;
}

void TPreparsedFileWriter::Abandon() {
  // Both fields are reset, so a second call does nothing; Begin calls this first, so a second
  // Begin drops the earlier temporary file.
  if (fFd >= 0) {
    ::close(fFd);
    fFd = -1;
  }
  if (!fTempName.empty()) {
    ::unlink(fTempName.c_str());
    fTempName.clear();
  }
}

}  // namespace tx
