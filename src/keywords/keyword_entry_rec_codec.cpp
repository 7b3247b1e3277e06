// The stored bytes of a key word's record (layout in keyword_entry_rec_codec.h).
#include "keywords/keyword_entry_rec_codec.h"

#include <array>

#include "base/record_writer.h"

namespace tx {

void EncodeKeywordEntryRec(const TKeyword_entry_rec& rec,
                           std::span<std::uint8_t, kKeywordEntryStoredSize> out) {
  // Offsets follow the header's table. Bytes 20 to 23 and 29 to 43 are not put here;
  // WriteKeywordEntryRec passes a zeroed array, so they are written as zero.
  RecordWriter<kKeywordEntryStoredSize> w(out);
  w.Put<0, std::int32_t>(rec.freq);
  w.Put<4, std::int32_t>(rec.rc_freq);
  w.Put<8, float>(rec.keyness);
  w.Put<12, std::int32_t>(rec.n_texts);
  w.Put<16, float>(rec.bic_score);
  w.Put<24, float>(rec.log_ratio);
  w.Put<28, std::uint8_t>(rec.is_negative ? 1 : 0);
}

void WriteKeywordEntryRec(ByteWriter& out, const TKeyword_entry_rec& rec) {
  std::array<std::uint8_t, kKeywordEntryStoredSize> bytes{};
  EncodeKeywordEntryRec(rec, bytes);
  out.WriteBytes(std::span<const std::uint8_t>(bytes));
}

bool ReadKeywordEntryRec(ByteReader& in, std::size_t stored_size, TKeyword_entry_rec& rec) {
  // Any size other than the three known forms fails the reader instead of guessing a layout.
  if (stored_size != kKeywordEntryV10StoredSize && stored_size != kKeywordEntryStoredSize &&
      stored_size != kKeywordEntryV22StoredSize) {
    in.Fail();
    return false;
  }
  if (in.Remaining() < stored_size) {
    in.Fail();
    return false;
  }
  TKeyword_entry_rec read;
  read.freq = in.ReadI32();
  read.rc_freq = in.ReadI32();
  read.keyness = in.ReadF32();
  // The 12-byte form stops after keyness, so n_texts, bic_score, log_ratio and is_negative keep
  // their zero defaults.
  if (stored_size > kKeywordEntryV10StoredSize) {
    read.n_texts = in.ReadI32();
    read.bic_score = in.ReadF32();
    in.Skip(4);
    read.log_ratio = in.ReadF32();
    read.is_negative = in.ReadU8() != 0;
    // By this point 29 bytes have been read. The rest skipped is 15 for the 44-byte form and 19
    // for the 48-byte form, whose reference slot lies in that tail.
    in.Skip(stored_size - 29);
  }
  if (!in.Ok()) return false;
  // Fields are copied one at a time, so the texts already in rec stay untouched.
  rec.freq = read.freq;
  rec.rc_freq = read.rc_freq;
  rec.keyness = read.keyness;
  rec.n_texts = read.n_texts;
  rec.bic_score = read.bic_score;
  rec.log_ratio = read.log_ratio;
  rec.is_negative = read.is_negative;
  return true;
}

}  // namespace tx
