#ifndef TX_API_CONCORDANCE_LINE_H_
#define TX_API_CONCORDANCE_LINE_H_

// A concordance line as the host reads it: the fixed record that
// ConcordanceLine copies, and the pieces of the saved line's text (left
// context, hit, right context) that the extension exports give.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "concord/kwix_entry_rec.h"

namespace tx {

// The host's concordance line record: 20248 bytes.
//   offset size  meaning
//   0      4     hit_characters: length of the hit in characters
//   4      4     byte_position: byte offset of the hit in its file
//   8      4     word_num: word number of the hit in its text (from 1)
//   12     4     midpoint: index in the saved line of the hit's first
//                character (sign-extended from 16 bits)
//   16     4     left_tag_distance: zero
//   20     4     filename_num_original: number of the text in the
//                concordance's file-name list (from 1)
//   24     4     sw_number: index of the search word
//   28     4     tag_context_sortpos (zero-extended from a byte)
//   32     4     percent_of_file: the hit's place in its file as a
//                percentage, rounded to the nearest whole number
//   36     2     has_percent: -1 when the entry has a percentage, else 0
//   38     2     zero
//   40     144   12 sort positions of 12 bytes (start, length, barrier;
//                int32 each): 0..10 are L5..L1, the hit, R1..R5; 11 zero
//   184    60    the hit's number, position and out_of in word, sentence,
//                paragraph, heading and section (5 x int32 each)
//   244    20002 the line's text: always zero (TX7GetConcordanceText
//                gives it)
//   20246  2     zero
inline constexpr std::size_t kKwixLineRecordSize = 20248;
using TKwixLineRecordBytes = std::array<std::uint8_t, kKwixLineRecordSize>;

TKwixLineRecordBytes KwixLineRecord(const TKwixEntryRec& d);

// The pieces of a line (the values of TX7_CONC_*): the left context, the
// hit and the right context as a KWIC table shows them
// (TConcordanceList::LineParts), and the whole saved line.
enum class TConcLinePart : std::int32_t { kLeft = 0, kHit = 1, kRight = 2, kWhole = 3 };

// The whole saved line with every control character (line breaks, tabs)
// shown as a space, so that it stands on one line and its characters keep
// their places (the midpoint still points at the hit).
std::u16string ConcLineText(const TKwixEntryRec& d);

}  // namespace tx

#endif  // TX_API_CONCORDANCE_LINE_H_
