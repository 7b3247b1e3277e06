/*
 * Packs one text's statistics into a fixed-size byte block and reads it back, each field at a
 * fixed offset. The block is followed in the stream by the file name. The writer places every
 * field in a zeroed buffer, so unused gaps are stored as zeros. The reader walks the same offsets
 * in order, skipping the gaps. It commits to the caller's record only after the final position and
 * the check value both match. A truncated or wrong block leaves the record untouched and the
 * reader failed.
 */
#include "lists/one_text_stats_rec.h"

#include <array>
#include <bit>
#include <chrono>
#include <utility>

#include "base/record_writer.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// Julian day number of 1970-01-01 00:00 UTC.
constexpr double kJulianDayOfUnixEpoch = 2440587.5;

}  // namespace

void EncodeOneTextStatsRec(const TOne_text_stats_rec& rec,
                           std::span<std::uint8_t, kOneTextStatsStoredSize> out) {
  // Offsets 4 to 11, 96 to 99, 320 to 323 and everything from 340 on get no field and stay zero
  // from the caller's buffer.
  RecordWriter<kOneTextStatsStoredSize> w(out);
  w.Put<0, std::int32_t>(rec.tokens_used);
  w.Put<12, std::int32_t>(rec.units[0].count);
  w.Put<16, float>(rec.units[0].mean);
  w.Put<20, float>(rec.units[0].sd);
  w.Put<24, std::int32_t>(rec.units[1].count);
  w.Put<28, float>(rec.units[1].mean);
  w.Put<32, float>(rec.units[1].sd);
  w.Put<36, std::int32_t>(rec.units[2].count);
  w.Put<40, float>(rec.units[2].mean);
  w.Put<44, float>(rec.units[2].sd);
  w.Put<48, std::int32_t>(rec.units[3].count);
  w.Put<52, float>(rec.units[3].mean);
  w.Put<56, float>(rec.units[3].sd);
  w.Put<60, std::int32_t>(rec.tokens);
  w.Put<64, std::int32_t>(rec.stoplist_tokens_removed);
  w.Put<68, std::int32_t>(rec.stoplist_types_removed);
  w.Put<72, std::int32_t>(rec.numbers_removed);
  w.Put<76, std::int32_t>(rec.types);
  w.Put<80, std::int32_t>(rec.standardised_ttr_basis);
  w.Put<84, std::int32_t>(rec.sum_of_running_words_used_in_list);
  w.Put<88, double>(rec.text_date);
  w.Put<100, std::int32_t>(rec.textsize);
  w.Put<104, std::int32_t>(rec.ttr_segments);
  w.Put<108, float>(rec.ttr_segment_mean);
  w.Put<112, float>(rec.ttr_segment_sd);
  // 51 counts from offset 116 to 319 (placed by hand: a loop cannot give
  // each element its offset as a template argument).
  static_assert(116 + 4 * kStatsWordLengths == 320);
  for (std::size_t i = 0; i < kStatsWordLengths; ++i) {
    // Each count is stored least significant byte first; for example, 300 (0x12C) becomes the
    // bytes 0x2C, 0x01, 0, 0.
    const auto bits = std::bit_cast<std::uint32_t>(rec.word_lengths[i]);
    for (std::size_t b = 0; b < 4; ++b)
      out[116 + 4 * i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
  }
  w.Put<324, std::int32_t>(rec.folder_index);
  w.Put<328, float>(rec.centrality_scores[0]);
  w.Put<332, float>(rec.centrality_scores[1]);
  w.Put<336, std::int32_t>(kStatsCheckValue);
}

void WriteOneTextStatsBlock(ByteWriter& out, const TOne_text_stats_rec& rec) {
  // Value-initialised, so bytes that no field covers are written as zeros.
  std::array<std::uint8_t, kOneTextStatsStoredSize> block{};
  EncodeOneTextStatsRec(rec, block);
  out.WriteBytes(std::span<const std::uint8_t>(block));
}

bool ReadOneTextStatsBlock(ByteReader& in, TOne_text_stats_rec& rec) {
  // Checking the whole block size up front means the field reads below cannot run past the end of
  // the data.
  if (!in.Ok() || in.Remaining() < kOneTextStatsStoredSize) {
    in.Fail();
    return false;
  }
  const std::size_t start = in.Position();
  TOne_text_stats_rec r;
  // The file name is not part of the block, so it is carried over from the caller's record.
  r.filename = rec.filename;
  r.tokens_used = in.ReadI32();
  in.Skip(8);
  for (std::size_t k = 0; k < kStatsUnitKinds; ++k) {
    // Offsets 12, 24, 36, 48: the triplets follow each other without gaps.
    r.units[k].count = in.ReadI32();
    r.units[k].mean = in.ReadF32();
    r.units[k].sd = in.ReadF32();
  }
  r.tokens = in.ReadI32();
  r.stoplist_tokens_removed = in.ReadI32();
  r.stoplist_types_removed = in.ReadI32();
  r.numbers_removed = in.ReadI32();
  r.types = in.ReadI32();
  r.standardised_ttr_basis = in.ReadI32();
  r.sum_of_running_words_used_in_list = in.ReadI32();
  r.text_date = in.ReadF64();
  in.Skip(4);
  r.textsize = in.ReadI32();
  r.ttr_segments = in.ReadI32();
  r.ttr_segment_mean = in.ReadF32();
  r.ttr_segment_sd = in.ReadF32();
  for (std::int32_t& count : r.word_lengths) count = in.ReadI32();
  in.Skip(4);
  r.folder_index = in.ReadI32();
  r.centrality_scores[0] = in.ReadF32();
  r.centrality_scores[1] = in.ReadF32();
  r.check = in.ReadI32();
  // Reading stops at offset 340 and the 20-byte skip ends the walk at 360. The position check
  // passes only if this equals the block size.
  in.Skip(20);
  if (!in.Ok() || in.Position() != start + kOneTextStatsStoredSize || r.check != kStatsCheckValue) {
    in.Fail();
    return false;
  }
  rec = std::move(r);
  return true;
}

void WriteOneTextStats(ByteWriter& out, const TOne_text_stats_rec& rec) {
  WriteOneTextStatsBlock(out, rec);
  WriteAString(out, rec.filename);
}

bool ReadOneTextStats(ByteReader& in, TOne_text_stats_rec& rec) {
  TOne_text_stats_rec r;
  if (!ReadOneTextStatsBlock(in, r)) return false;
  // The name follows directly after the fixed block; a failed name read leaves rec unchanged.
  r.filename = ReadAString(in);
  if (!in.Ok()) return false;
  rec = std::move(r);
  return true;
}

double CurrentJulianDate() {
  using namespace std::chrono;
  const double seconds = duration<double>(system_clock::now().time_since_epoch()).count();
  // Days since the Unix epoch added to its Julian day number. For example, 43200 seconds (half a
  // day) gives 2440588.0.
  return kJulianDayOfUnixEpoch + seconds / 86400.0;
}

}  // namespace tx
