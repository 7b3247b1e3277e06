/*
 * Turns a concordance entry into the host's fixed-size byte record, and its line into displayable
 * text. Scalar fields go through RecordWriter at fixed offsets. The sort positions, 12 bytes each
 * from offset 40, and the three statistics arrays at 184, 204 and 224 are written by PutInt32 at
 * offsets computed at run time. Fields not written stay zero.
 */
#include "api/concordance_line.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "base/record_writer.h"

namespace tx {
namespace {

// Sort entry i starts at 40 + 12 * i; entry 2, for example, starts at byte 64.
constexpr std::size_t kSortPositionsOffset = 40;
constexpr std::size_t kSortInfoBytes = 12;
constexpr std::size_t kExtrasOffset = 184;

// Writes one int32 at a run-time offset inside the record (the sort
// positions and the statistics are arrays).
void PutInt32(TKwixLineRecordBytes& bytes, std::size_t offset, std::int32_t value) {
  // Little-endian byte order; the unsigned cast keeps a negative value's two's-complement bits.
  const auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

TKwixLineRecordBytes KwixLineRecord(const TKwixEntryRec& d) {
  TKwixLineRecordBytes bytes{};
  {
    RecordWriter<kKwixLineRecordSize> w{std::span<std::uint8_t, kKwixLineRecordSize>(bytes)};
    w.Put<0, std::int32_t>(d.hit_characters);
    // The byte offset is unsigned in the entry; the host's field is int32
    // and keeps the same bits.
    w.Put<4, std::uint32_t>(d.byte_position);
    w.Put<8, std::int32_t>(d.word_num);
    w.Put<12, std::int32_t>(d.midpoint);
    w.Put<20, std::int32_t>(d.filename_num_original);
    w.Put<24, std::int32_t>(d.sw_number);
    w.Put<28, std::int32_t>(d.tag_context_sort_Ptrpos);
    // NaN and infinities become 0, and the clamp keeps the rounded value within int32.
    const float percent = std::isfinite(d.percent_of_file) ? d.percent_of_file : 0.0f;
    w.Put<32, std::int32_t>(
        static_cast<std::int32_t>(std::lround(std::clamp(percent, -1.0e9f, 1.0e9f))));
    // The flag is written as int16 -1 for true and 0 for false.
    w.Put<36, std::int16_t>(d.has_percent ? std::int16_t{-1} : std::int16_t{0});
  }
  for (std::size_t i = 0; i < d.fixed_sort_positions.size(); ++i) {
    const TSortInfoRec& s = d.fixed_sort_positions[i];
    const std::size_t at = kSortPositionsOffset + i * kSortInfoBytes;
    PutInt32(bytes, at, s.start_position);
    PutInt32(bytes, at + 4, s.coll_length);
    // The barrier is stored as its 8-bit value widened to int32.
    PutInt32(bytes, at + 8, static_cast<std::uint8_t>(s.barrier));
  }
  for (std::size_t u = 0; u < kSearchUnits; ++u) {
    PutInt32(bytes, kExtrasOffset + 4 * u, d.extras.number[u]);
    PutInt32(bytes, kExtrasOffset + 20 + 4 * u, d.extras.position[u]);
    PutInt32(bytes, kExtrasOffset + 40 + 4 * u, d.extras.out_of[u]);
  }
  return bytes;
}

std::u16string ConcLineText(const TKwixEntryRec& d) {
  std::u16string out = d.conc_line;
  for (char16_t& c : out)
    if (c < u' ' || c == 0x7F) c = u' ';
  return out;
}

}  // namespace tx
