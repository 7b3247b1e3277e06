/*
 * Turns a concordance line's record into its fixed 224-byte little-endian form and back, along
 * with the small records that follow it in a stream: the 6-byte sort-info record and the
 * tag-position records. Each writer appends fields to a ByteWriter in exactly the order its
 * matching reader takes them from a ByteReader, so the two must change together or every later
 * field shifts. Reserved, padding and reference slots are written as zeros and skipped on reading.
 * The entry reader fills a fresh record and only replaces the caller's stored fields once every
 * read succeeded.
 */
#include "concord/kwix_entry_rec_codec.h"

#include <algorithm>
#include <array>

namespace tx {

namespace {

// The number, position and out_of arrays go out whole, in that order, as int32 values, making up
// the 60-byte extras block at offset 160 of the layout.
void WriteStatsRec(ByteWriter& out, const TSearchStatsRec& s) {
  for (std::int32_t v : s.number) out.WriteI32(v);
  for (std::int32_t v : s.position) out.WriteI32(v);
  for (std::int32_t v : s.out_of) out.WriteI32(v);
}

// Takes the arrays back in the same order as WriteStatsRec; a change to one of these two functions
// needs the same change in the other.
void ReadStatsRec(ByteReader& in, TSearchStatsRec& s) {
  for (std::int32_t& v : s.number) v = in.ReadI32();
  for (std::int32_t& v : s.position) v = in.ReadI32();
  for (std::int32_t& v : s.out_of) v = in.ReadI32();
}

}  // namespace

// The barrier enum is narrowed to one byte, so its values must stay below 256; the trailing zero
// byte pads the record to 6 bytes.
void WriteSortInfoRec(ByteWriter& out, const TSortInfoRec& rec) {
  out.WriteI16(rec.start_position);
  out.WriteI16(rec.coll_length);
  out.WriteU8(static_cast<std::uint8_t>(rec.barrier));
  out.WriteU8(0);
}

TSortInfoRec ReadSortInfoRec(ByteReader& in) {
  TSortInfoRec rec;
  rec.start_position = in.ReadI16();
  rec.coll_length = in.ReadI16();
  const std::uint8_t barrier = in.ReadU8();
  in.Skip(1);
  // A barrier byte above kEndOfText, e.g. 200, is clamped to kEndOfText instead of being cast to
  // an enum value that does not exist.
  rec.barrier = static_cast<Tcollocates_stop_at_type>(std::min<std::uint8_t>(
      barrier, static_cast<std::uint8_t>(Tcollocates_stop_at_type::kEndOfText)));
  return rec;
}

// No size check is made here; the sum of the field sizes below is what yields the 224 bytes and
// puts each field at its listed offset.
void WriteKwixEntryRec(ByteWriter& out, const TKwixEntryRec& rec) {
  out.WriteI32(rec.sentinel);
  // Unsigned 32-bit, so hit positions up to 2^32 - 1 bytes into a file can be held.
  out.WriteLE<std::uint32_t>(rec.byte_position);
  out.WriteI32(rec.hit_characters);
  out.WriteI32(rec.word_num);
  out.WriteI32(rec.filename_num_original);
  out.WriteI32(rec.sw_number);
  out.WriteI32(rec.concordance_line_mean_word_rank);
  out.WriteU8(rec.spare_percent_of_file);
  // Booleans are stored as one byte, 1 or 0; readers treat any non-zero byte as true.
  out.WriteU8(rec.has_percent ? 1 : 0);
  out.WriteU8(rec.ExtraKwixEntryDatNum);
  out.WriteU8(rec.tag_context_sort_Ptrpos);
  out.WriteI16(rec.midpoint);
  for (const TSortInfoRec& p : rec.fixed_sort_positions) WriteSortInfoRec(out, p);
  out.WriteI32(rec.tag_context_distance_from_SW);
  out.WriteI16(rec.sw_starts);
  out.WriteI16(rec.sw_finishes);
  out.WriteU8(rec.ColouringTag_at_centre_word ? 1 : 0);
  out.WriteU8(rec.showing_empty_tag_by_SW ? 1 : 0);
  out.WriteU8(rec.sw_contains_a_tag ? 1 : 0);
  out.WriteU8(0);  // spareB
  out.WriteI32(rec.merge_num);
  out.WriteI32(rec.conc_line_chars);
  out.WriteZeros(4);  // spare_pointer: a reference, meaningless in a file
  out.WriteF32(rec.percent_of_file);
  out.WriteI64(rec.byte_size_of_file);
  out.WriteZeros(16);  // spare
  out.WriteF64(rec.textfile_date);
  WriteStatsRec(out, rec.extras);
  out.WriteZeros(4);  // padding
}

// Writes through a scratch ByteWriter, then copies into the caller's fixed-size span, which the
// 224 bytes of WriteKwixEntryRec fill exactly.
void EncodeKwixEntryRec(const TKwixEntryRec& rec,
                        std::span<std::uint8_t, kKwixEntryRecStoredBytes> out) {
  ByteWriter w;
  WriteKwixEntryRec(w, rec);
  std::copy(w.Bytes().begin(), w.Bytes().end(), out.begin());
}

bool ReadKwixEntryRec(ByteReader& in, TKwixEntryRec& rec) {
  // All 224 bytes must be present before any is read, so with e.g. 100 bytes left the reader is
  // failed and false returned with rec untouched.
  if (!in.Ok() || in.Remaining() < kKwixEntryRecStoredBytes) {
    in.Fail();
    return false;
  }
  // Built in a fresh record so that rec changes only after the Ok() check below.
  TKwixEntryRec r;
  r.sentinel = in.ReadI32();
  r.byte_position = in.ReadLE<std::uint32_t>();
  r.hit_characters = in.ReadI32();
  r.word_num = in.ReadI32();
  r.filename_num_original = in.ReadI32();
  r.sw_number = in.ReadI32();
  r.concordance_line_mean_word_rank = in.ReadI32();
  r.spare_percent_of_file = in.ReadU8();
  r.has_percent = in.ReadU8() != 0;
  r.ExtraKwixEntryDatNum = in.ReadU8();
  r.tag_context_sort_Ptrpos = in.ReadU8();
  r.midpoint = in.ReadI16();
  for (TSortInfoRec& p : r.fixed_sort_positions) p = ReadSortInfoRec(in);
  r.tag_context_distance_from_SW = in.ReadI32();
  r.sw_starts = in.ReadI16();
  r.sw_finishes = in.ReadI16();
  r.ColouringTag_at_centre_word = in.ReadU8() != 0;
  r.showing_empty_tag_by_SW = in.ReadU8() != 0;
  r.sw_contains_a_tag = in.ReadU8() != 0;
  in.Skip(1);
  r.merge_num = in.ReadI32();
  r.conc_line_chars = in.ReadI32();
  in.Skip(4);
  r.percent_of_file = in.ReadF32();
  r.byte_size_of_file = in.ReadI64();
  in.Skip(16);
  r.textfile_date = in.ReadF64();
  ReadStatsRec(in, r.extras);
  in.Skip(4);
  // A reader that failed partway leaves rec as it was.
  if (!in.Ok()) return false;
  // Keep what the stored bytes do not hold.
  r.other_context_words = std::move(rec.other_context_words);
  r.tag_positions_in_line = std::move(rec.tag_positions_in_line);
  r.other_left_collocs = std::move(rec.other_left_collocs);
  r.other_right_collocs = std::move(rec.other_right_collocs);
  r.tag_context = std::move(rec.tag_context);
  r.conc_line = std::move(rec.conc_line);
  // Replaces every stored field at once; the sentinel is taken as read, without a check that it is
  // 500.
  rec = std::move(r);
  return true;
}

void WriteTagPositionsExtraRec(ByteWriter& out, const TTagPositionsList& list) {
  out.WriteI32(std::max<std::int32_t>(list.version, 1));
  out.WriteI32(list.centre_sw_position);
  out.WriteU8(list.search_word_started_with_Tag ? 1 : 0);
  // 4 + 4 + 1 = 9 bytes are written so far; the remaining 55 bytes of the 64-byte record are zero.
  out.WriteZeros(kTagPositionsExtraRecBytes - 9);
}

void ReadTagPositionsExtraRec(ByteReader& in, TTagPositionsList& list) {
  const std::int32_t version = in.ReadI32();
  const std::int32_t centre = in.ReadI32();
  const bool started = in.ReadU8() != 0;
  in.Skip(kTagPositionsExtraRecBytes - 9);
  // The list keeps its old values when the stream ran short.
  if (!in.Ok()) return;
  list.version = version;
  list.centre_sw_position = centre;
  list.search_word_started_with_Tag = started;
}

void WriteTagPositionRec(ByteWriter& out, const TTagPositionRec& rec) {
  out.WriteI16(rec.used_length);
  out.WriteI16(rec.tag_position);
  out.WriteI32(rec.tag_colours[0]);
  out.WriteI32(rec.tag_colours[1]);
  out.WriteI16(rec.tag_number);
  // Two zero bytes bring each tag to kTagPositionRecBytes (16).
  out.WriteZeros(2);
}

// The reader's state is not checked here; whether the values came from the stream is known only
// from the reader afterwards.
TTagPositionRec ReadTagPositionRec(ByteReader& in) {
  TTagPositionRec rec;
  rec.used_length = in.ReadI16();
  rec.tag_position = in.ReadI16();
  rec.tag_colours[0] = in.ReadI32();
  rec.tag_colours[1] = in.ReadI32();
  rec.tag_number = in.ReadI16();
  in.Skip(2);
  return rec;
}

}  // namespace tx
