#ifndef TX_LISTS_ONE_TEXT_STATS_REC_H_
#define TX_LISTS_ONE_TEXT_STATS_REC_H_

// TOne_text_stats_rec: the statistics of one text (or of a whole word-list
// job), as the word-list builder collects them and as statistics lists store
// them. Stored as a 360-byte block, little-endian, followed (for a text) by
// its file name:
//
//   offset size  field                     meaning
//   0      4     tokens_used               int32: words counted into the list (numbers,
//                                          short words and continuous stop words out)
//   4      8     -                         reserved, zero
//   12     12    units[0] (sentences)      int32 count, single mean length in words,
//                                          single standard deviation
//   24     12    units[1] (paragraphs)     the same
//   36     12    units[2] (headings)       the same
//   48     12    units[3] (sections)       the same
//   60     4     tokens                    int32: running words of the text
//   64     4     stoplist_tokens_removed   int32
//   68     4     stoplist_types_removed    int32
//   72     4     numbers_removed           int32: tokens replaced as numbers
//   76     4     types                     int32: distinct words
//   80     4     standardised_ttr_basis    int32: tokens per type/token segment
//   84     4     sum_of_running_words_...  int32: sum of running words used in the list
//   88     8     text_date                 double: Julian day number of the text's date
//   96     4     -                         reserved, zero
//   100    4     textsize                  int32: bytes
//   104    4     ttr_segments              int32: complete type/token segments
//   108    4     ttr_segment_mean          single: mean types per segment
//   112    4     ttr_segment_sd            single: standard deviation of types per segment
//   116    204   word_lengths              51 x int32: [L] = words of L letters (1..50)
//   320    4     -                         reserved, zero
//   324    4     folder_index              int32: the text's folder in the folder list
//   328    8     centrality_scores         2 x single
//   336    4     check                     int32: always written as 6789
//   340    20    -                         reserved, zero
//   360    ...   filename                  AString (stream_forms.h): name without folder
//
// In memory the record also holds its file name (the 4-byte text reference
// at offset 360 of the original 364-byte layout); the stored block never
// carries it. Reserved bytes are written as zero and ignored when read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

inline constexpr std::size_t kOneTextStatsStoredSize = 360;
// The check value at offset 336 of every stored block.
inline constexpr std::int32_t kStatsCheckValue = 6789;
// Word-length counts: elements 0..50, lengths 1..50 used.
inline constexpr std::size_t kStatsWordLengths = 51;
inline constexpr std::int32_t kStatsMaxWordLength = 50;
// The unit triplets, in stored order.
inline constexpr std::size_t kStatsUnitKinds = 4;

// The units whose lengths a text's statistics describe, in stored order.
enum class TTextUnit : std::uint8_t { kSentence = 0, kParagraph = 1, kHeading = 2, kSection = 3 };

// Count, mean length in words and standard deviation of one kind of unit.
// (While the word-list builder collects, TTextStatsAccumulator keeps the
// running spreads; records only ever hold finished standard deviations.)
struct TUnitStats {
  std::int32_t count = 0;
  float mean = 0;
  float sd = 0;

  friend bool operator==(const TUnitStats&, const TUnitStats&) = default;
};

struct TOne_text_stats_rec {
  std::int32_t tokens_used = 0;
  std::array<TUnitStats, kStatsUnitKinds> units{};
  std::int32_t tokens = 0;
  std::int32_t stoplist_tokens_removed = 0;
  std::int32_t stoplist_types_removed = 0;
  std::int32_t numbers_removed = 0;
  std::int32_t types = 0;
  std::int32_t standardised_ttr_basis = 0;
  std::int32_t sum_of_running_words_used_in_list = 0;
  double text_date = 0;
  std::int32_t textsize = 0;
  std::int32_t ttr_segments = 0;
  float ttr_segment_mean = 0;
  float ttr_segment_sd = 0;
  std::array<std::int32_t, kStatsWordLengths> word_lengths{};
  std::int32_t folder_index = 0;
  std::array<float, 2> centrality_scores{};
  std::int32_t check = 0;
  std::u16string filename;

  TUnitStats& Unit(TTextUnit unit) { return units[static_cast<std::size_t>(unit)]; }
  const TUnitStats& Unit(TTextUnit unit) const { return units[static_cast<std::size_t>(unit)]; }

  friend bool operator==(const TOne_text_stats_rec&, const TOne_text_stats_rec&) = default;
};

// The 360-byte block of the record (check value 6789, reserved bytes zero;
// the file name is not part of it).
void EncodeOneTextStatsRec(const TOne_text_stats_rec& rec,
                           std::span<std::uint8_t, kOneTextStatsStoredSize> out);
void WriteOneTextStatsBlock(ByteWriter& out, const TOne_text_stats_rec& rec);
// Reads a 360-byte block into every field but the file name. False (reader
// failed, `rec` unchanged) when fewer bytes are left or the check value is
// not 6789 (the reader is out of step with the stream).
bool ReadOneTextStatsBlock(ByteReader& in, TOne_text_stats_rec& rec);

// The block followed by the file name (WriteAString), as a statistics entry
// is stored; and its reader (false, `rec` unchanged, on any failure).
void WriteOneTextStats(ByteWriter& out, const TOne_text_stats_rec& rec);
bool ReadOneTextStats(ByteReader& in, TOne_text_stats_rec& rec);

// The current time as a Julian day number (days since noon UTC of
// 1 January 4713 BC, with the time of day as the fraction).
double CurrentJulianDate();

}  // namespace tx

#endif  // TX_LISTS_ONE_TEXT_STATS_REC_H_
