#ifndef TX_CONCORD_KWIX_ENTRY_REC_H_
#define TX_CONCORD_KWIX_ENTRY_REC_H_
// One concordance line's record: the hit, where it stands, the positions of
// the words around it, and the saved stretch of text. The search fills it;
// the concordance list holds it, sorts by it and stores it.
//
// In result files the first 224 bytes are written field by field,
// little-endian (kwix_entry_rec_codec.h):
//
//   offset size field
//   0      4    sentinel                 int32, 500 in every stored entry
//   4      4    byte_position            uint32, byte offset of the hit in its file
//   8      4    hit_characters           int32
//   12     4    word_num                 int32, from 1
//   16     4    filename_num_original    int32, from 1
//   20     4    sw_number                int32
//   24     4    concordance_line_mean_word_rank int32
//   28     1    spare_percent_of_file    byte (files of list version below 23)
//   29     1    has_percent              Boolean
//   30     1    ExtraKwixEntryDatNum     byte, 2: extras valid
//   31     1    tag_context_sort_Ptrpos  byte
//   32     2    midpoint                 int16, index in conc_line of the hit's first character
//   34     66   fixed_sort_positions     11 x TSortInfoRec (L5..L1, hit, R1..R5)
//   100    4    tag_context_distance_from_SW int32
//   104    2    sw_starts                int16
//   106    2    sw_finishes              int16
//   108    1    ColouringTag_at_centre_word Boolean
//   109    1    showing_empty_tag_by_SW  Boolean
//   110    1    sw_contains_a_tag        Boolean
//   111    1    spareB                   zero
//   112    4    merge_num                int32
//   116    4    conc_line_chars          int32
//   120    4    spare_pointer            zero
//   124    4    percent_of_file          single
//   128    8    byte_size_of_file        int64
//   136    16   spare                    zero
//   152    8    textfile_date            double (day number with fraction)
//   160    60   extras                   TSearchStatsRec
//   220    4    padding                  zero
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "search/search_records.h"

namespace tx {

inline constexpr std::int32_t kKwixEntrySentinel = 500;
inline constexpr std::size_t kKwixEntryRecStoredBytes = 224;
inline constexpr int kFixedSortPositions = 11;  // indexes 45..55
inline constexpr int kFirstFixedSortIndex = 45;

// A tag inside a saved line (16 bytes when stored).
struct TTagPositionRec {
  std::int16_t used_length = 0;
  std::int16_t tag_position = 0;              // offset in the line
  std::array<std::int32_t, 2> tag_colours{};  // foreground, background
  std::int16_t tag_number = 0;                // 1-based tag-file tag; 0 or less: not one
};

// The tags of a saved line with their 64-byte extra record (version,
// centre_sw_position, search_word_started_with_Tag, reserved).
struct TTagPositionsList {
  std::int32_t version = 1;
  std::int32_t centre_sw_position = 0;  // character index of the hit in the line
  bool search_word_started_with_Tag = false;
  std::vector<TTagPositionRec> tags;
};

struct TKwixEntryRec {
  // ---- Stored part (224 bytes) ----
  std::int32_t sentinel = kKwixEntrySentinel;
  std::uint32_t byte_position = 0;
  std::int32_t hit_characters = 0;
  std::int32_t word_num = 0;
  std::int32_t filename_num_original = 0;
  std::int32_t sw_number = 0;
  std::int32_t concordance_line_mean_word_rank = 0;
  std::uint8_t spare_percent_of_file = 0;
  bool has_percent = false;
  std::uint8_t ExtraKwixEntryDatNum = 0;
  std::uint8_t tag_context_sort_Ptrpos = 0;
  std::int16_t midpoint = 0;
  std::array<TSortInfoRec, kFixedSortPositions> fixed_sort_positions{};
  std::int32_t tag_context_distance_from_SW = 0;
  std::int16_t sw_starts = 0;
  std::int16_t sw_finishes = 0;
  bool ColouringTag_at_centre_word = false;
  bool showing_empty_tag_by_SW = false;
  bool sw_contains_a_tag = false;
  std::int32_t merge_num = 0;
  std::int32_t conc_line_chars = 0;
  float percent_of_file = 0;
  std::int64_t byte_size_of_file = 0;
  double textfile_date = 0;
  TSearchStatsRec extras;

  // ---- Held in memory, owned ----
  std::vector<TSortInfoRec> other_context_words;
  TTagPositionsList tag_positions_in_line;
  std::vector<TSortInfoRec> other_left_collocs;   // L6, L7, ... nearest first
  std::vector<TSortInfoRec> other_right_collocs;  // R6, R7, ... nearest first
  std::u16string tag_context;
  std::u16string conc_line;  // the saved line (held as UTF-16 whatever the text's encoding)
};

}  // namespace tx

#endif  // TX_CONCORD_KWIX_ENTRY_REC_H_
