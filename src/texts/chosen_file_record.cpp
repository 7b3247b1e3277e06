/*
 * Builds a chosen text's full name and its first start position, and moves the 64-byte chosen-file
 * record and the 40-byte totals record between memory and bytes. The record writer stores the
 * folder index as a negative number. The reader decodes that number and fails the reader on
 * records without that encoding, on a lower form or on a negative size. Only after these checks
 * does it set folder_index, although the fields read before it already hold their values. The name
 * and the jump positions are left to the caller, which writes them after the record.
 */
#include "texts/chosen_file_record.h"

#include <algorithm>
#include <limits>

#include "base/file_util.h"

namespace tx {

std::u16string TChosenFileDetailsFullRec::FullName() const {
  // An empty folder gives just the file name, so no delimiter is put in front of it.
  if (folder_name.empty()) return file.filename;
  return IncludeTrailingDelimiter(folder_name) + file.filename;
}

std::int32_t FirstJumpPosition(const TChosenFileRec& rec) {
  if (rec.jump_positions.empty()) return 0;
  // The front entry is taken as the smallest position, and a position of 0 or below is raised to
  // 1, which leaves 0 to mean that the text has no positions.
  return std::max<std::int32_t>(1, rec.jump_positions.front());
}

void WriteChosenFileRecord(ByteWriter& out, const TChosenFileRec& rec) {
  // Widened first: -(|i| + 1) of the lowest int32 does not fit, and is
  // clamped (the folder index of a listed text is never negative anyway).
  const std::int64_t index = rec.folder_index;
  // Index 3 and index -3 both store -4, and index 0 stores -1, so every stored value is negative.
  const std::int64_t stored = -((index < 0 ? -index : index) + 1);
  out.WriteI32(static_cast<std::int32_t>(
      std::max<std::int64_t>(stored, std::numeric_limits<std::int32_t>::min())));
  out.WriteI32(rec.zip_entry);
  out.WriteF64(rec.date_time);
  out.WriteI64(rec.size);
  out.WriteI32(rec.words);
  out.WriteZeros(4);
  out.WriteU8(rec.wanted);
  out.WriteU8(rec.contents_kind);
  out.WriteZeros(2);
  // The form is raised to at least kChosenFileRecordForm because the reader rejects lower forms.
  out.WriteI32(std::max(rec.form_number, kChosenFileRecordForm));
  out.WriteF64(rec.julian_date);
  out.WriteI32(rec.conc_lines);
  out.WriteZeros(8);
  out.WriteI32(0);  // the jump-position list is written after the record
}

void ReadChosenFileRecord(ByteReader& in, TChosenFileRec& rec) {
  const std::int32_t stored_index = in.ReadI32();
  rec.zip_entry = in.ReadI32();
  rec.date_time = in.ReadF64();
  rec.size = in.ReadI64();
  rec.words = in.ReadI32();
  in.Skip(4);
  rec.wanted = in.ReadU8();
  rec.contents_kind = in.ReadU8();
  in.Skip(2);
  rec.form_number = in.ReadI32();
  rec.julian_date = in.ReadF64();
  rec.conc_lines = in.ReadI32();
  in.Skip(8);
  in.Skip(4);
  // Once the reader has failed, the checks are skipped and folder_index keeps its earlier value.
  if (!in.Ok()) return;
  if (stored_index >= 0 || rec.form_number < kChosenFileRecordForm || rec.size < 0) {
    in.Fail();
    return;
  }
  // This reverses the writer, so a stored -4 gives 3 and a stored -1 gives 0. Widening first keeps
  // the negation of the lowest int32 from overflowing.
  rec.folder_index = static_cast<std::int32_t>(-static_cast<std::int64_t>(stored_index) - 1);
}

void WriteExtraStats(ByteWriter& out, const TExtraStats& stats) {
  out.WriteI64(stats.total_bytes);
  out.WriteI32(stats.zip_archives);
  // The version is raised to at least kChosenListsVersion, which makes the reader decode the line
  // lists that follow as UTF-16, the way WriteLines writes them.
  out.WriteI32(std::max(stats.version, kChosenListsVersion));
  out.WriteZeros(24);
}

TExtraStats ReadExtraStats(ByteReader& in) {
  TExtraStats stats;
  stats.total_bytes = in.ReadI64();
  stats.zip_archives = in.ReadI32();
  stats.version = in.ReadI32();
  in.Skip(24);
  return stats;
}

}  // namespace tx
