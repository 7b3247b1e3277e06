/*
 * Writes and reads the binary chosen-texts file. The file holds a header (suite signature, list
 * version, and a length byte with a 40-byte identifying field), then the totals record, then a
 * counted run of text entries (record, name and jump positions), and last the folder and note
 * lists as line text. Reading builds everything in a local TChosenTextsContent and moves it into
 * the caller's content only after every check has passed, so a foreign or failed read leaves
 * content unchanged. The lists version in the totals decides how the two line lists are decoded.
 */
#include "texts/chosen_texts_file.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "base/log.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "suite/corekit1/stream_forms.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

// The identifying string fills the start of this fixed field and zeros fill the rest.
constexpr std::size_t kIdentCapacity = 40;
// The smallest stored text: the record, an empty name and an empty list.
constexpr std::size_t kMinTextBytes = kChosenFileRecordBytes + 4 + 4;

std::string IdentifyingString() {
  return "TEXTORIN_CHOSEN_TEXTS_(" + std::to_string(kSuiteSignature) + ")";
}

bool FitsInt32(std::size_t n) {
  return n <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

// A string list as one text of lines, each ended by CR LF.
bool WriteLines(ByteWriter& out, const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) {
    text += line;
    // Every line, the last one included, ends in CR LF, and an empty list writes a count of 0.
    text += u"\r\n";
  }
  // The stored count is in UTF-16 units, and a text beyond the int32 range makes the write fail
  // rather than store a wrapped count.
  if (!FitsInt32(text.size())) return false;
  out.WriteI32(static_cast<std::int32_t>(text.size()));
  out.WriteUtf16(text);
  return true;
}

std::vector<std::u16string> ReadLines(ByteReader& in, std::int32_t lists_version, bool trim) {
  std::u16string text;
  // Lists version 0 holds single-byte text decoded with code page 1252, and later versions hold
  // UTF-16.
  if (lists_version == 0) {
    const std::int32_t n = in.ReadCount(1);
    text = DecodeCodePage(in.ReadBytes(static_cast<std::size_t>(n)), 1252);
  } else {
    text = in.ReadUtf16(static_cast<std::size_t>(in.ReadCount(2)));
  }
  if (!in.Ok()) return {};
  std::vector<std::u16string> lines = SplitLines(text);
  if (trim) {
    // Only the folder list is trimmed, because the caller passes true for folders and false for
    // notes, so blanks around notes are kept.
    for (std::u16string& line : lines) line = std::u16string(Trimmed(line));
  }
  return lines;
}

}  // namespace

bool WriteChosenTextsFile(ByteWriter& out, std::int32_t list_version, const TExtraStats& stats,
                          const std::vector<TChosenFileRec>& files,
                          const std::vector<std::u16string>& folders,
                          const std::vector<std::u16string>& notes) {
  if (!FitsInt32(files.size())) return false;
  const std::string ident = IdentifyingString();
  out.WriteI32(kSuiteSignature);
  out.WriteZeros(4);
  out.WriteI32(list_version);
  out.WriteZeros(4);
  // The length byte lets the reader compare just the used part of the 40-byte field.
  out.WriteU8(static_cast<std::uint8_t>(ident.size()));
  out.WriteBytes(ident);
  out.WriteZeros(kIdentCapacity - ident.size());

  WriteExtraStats(out, stats);

  out.WriteI32(static_cast<std::int32_t>(files.size()));
  for (const TChosenFileRec& rec : files) {
    // When this returns false, out already holds the header and the entries written before it.
    if (!FitsInt32(rec.filename.size()) || !FitsInt32(rec.jump_positions.size())) return false;
    WriteChosenFileRecord(out, rec);
    WriteAString(out, rec.filename);
    WriteIntegerList(out, rec.jump_positions);
  }
  // Folders are written before notes, in the order that ReadChosenTextsFile reads them back.
  return WriteLines(out, folders) && WriteLines(out, notes);
}

ChosenTextsRead ReadChosenTextsFile(ByteReader& in, TChosenTextsContent& content) {
  // Data too short for a header is reported as foreign, not as failed.
  if (in.Remaining() < kChosenTextsHeaderBytes) return ChosenTextsRead::kForeign;
  const std::int32_t signature = in.ReadI32();
  in.Skip(4);
  const std::int32_t list_version = in.ReadI32();
  in.Skip(4);
  const std::uint8_t ident_length = in.ReadU8();
  const std::string ident_field = in.ReadBytes(kIdentCapacity);
  const std::string ident = IdentifyingString();
  if (signature != kSuiteSignature || ident_length != ident.size() ||
      std::string_view(ident_field).substr(0, ident_length) != ident)
    return ChosenTextsRead::kForeign;
  // A file whose signature and identity match but whose version is unknown counts as failed and is
  // logged, while a mismatched identity counts as foreign.
  if (list_version < 0 || list_version > kChosenTextsListVersion) {
    Log("chosen-texts file: list version " + std::to_string(list_version) +
        " is not one this engine reads (0 to " + std::to_string(kChosenTextsListVersion) + ")");
    return ChosenTextsRead::kFailed;
  }

  TChosenTextsContent read;
  read.list_version = list_version;
  read.extra_stats = ReadExtraStats(in);
  const std::int32_t lists_version = read.extra_stats.version;
  if (!in.Ok()) return ChosenTextsRead::kFailed;
  if (lists_version < 0 || lists_version > kChosenListsVersion) {
    Log("chosen-texts file: lists version " + std::to_string(lists_version) +
        " is not one this engine reads (0 to " + std::to_string(kChosenListsVersion) + ")");
    return ChosenTextsRead::kFailed;
  }
  // Negative totals are rejected as damaged data.
  if (read.extra_stats.total_bytes < 0 || read.extra_stats.zip_archives < 0)
    return ChosenTextsRead::kFailed;

  // kMinTextBytes, 72 bytes (64 + 4 + 4), is the size of the smallest entry and is passed for the
  // count check.
  const std::int32_t count = in.ReadCount(kMinTextBytes);
  read.files.resize(static_cast<std::size_t>(count));
  for (TChosenFileRec& rec : read.files) {
    ReadChosenFileRecord(in, rec);
    rec.filename = std::u16string(Trimmed(ReadAString(in)));
    rec.jump_positions = ReadIntegerList(in);
    // The reader is checked after each entry, so a failed record stops the loop before any later
    // entry is read.
    if (!in.Ok()) return ChosenTextsRead::kFailed;
    // Jump positions are sorted here, so FirstJumpPosition can take the front as the smallest
    // whatever order the file held.
    std::sort(rec.jump_positions.begin(), rec.jump_positions.end());
  }
  read.folders = ReadLines(in, lists_version, true);
  read.notes = ReadLines(in, lists_version, false);
  if (!in.Ok()) return ChosenTextsRead::kFailed;

  for (const TChosenFileRec& rec : read.files) {
    // The cast would turn a negative index into a huge size_t, so this one comparison covers both
    // ends. With 3 folders, index 2 passes and index 3 fails the read.
    if (static_cast<std::size_t>(rec.folder_index) >= read.folders.size())
      return ChosenTextsRead::kFailed;
  }
  content = std::move(read);
  return ChosenTextsRead::kLoaded;
}

}  // namespace tx
