#ifndef TX_SEARCH_SEARCH_RECORDS_H_
#define TX_SEARCH_SEARCH_RECORDS_H_
// The records the search engines hand to the tools that use them: where a
// hit stands in its text (word, sentence, paragraph, heading, section), the
// match itself, and the position of a word around a hit.
#include <array>
#include <cstdint>

namespace tx {

// The units a hit is counted in.
enum TSearchUnit : std::uint8_t {
  kUnitWord = 0,
  kUnitSentence = 1,
  kUnitParagraph = 2,
  kUnitHeading = 3,
  kUnitSection = 4,
};
inline constexpr int kSearchUnits = 5;

// Where a hit stands, unit by unit (60 bytes when stored: number[5],
// position[5], out_of[5], int32 each). number[u]: the ordinal of the unit
// in its text that holds the hit (from 1); position[u]: the hit's word
// position within that unit (from 1); out_of[u]: the unit's length in
// words, known only once the unit has ended (0 until then).
struct TSearchStatsRec {
  std::array<std::int32_t, kSearchUnits> number{};
  std::array<std::int32_t, kSearchUnits> position{};
  std::array<std::int32_t, kSearchUnits> out_of{};
};
inline constexpr std::size_t kSearchStatsRecBytes = 60;

// Boundary levels between two words, weakest first.
enum class Tcollocates_stop_at_type : std::uint8_t {
  kNoLimit = 0,
  kPunctuation = 1,
  kSentence = 2,
  kParagraph = 3,
  kHeading = 4,
  kSection = 5,
  kEndOfText = 6,
};

// The place of one word around a hit (6 bytes when stored: int16 start,
// int16 length, byte barrier, one byte zero). start_position: the word's
// first character relative to the hit's first character in the saved line
// (negative on the left); coll_length: its length in characters (0 where
// the line does not reach the word); barrier: the strongest boundary
// between this word and the next word to its right.
struct TSortInfoRec {
  std::int16_t start_position = 0;
  std::int16_t coll_length = 0;
  Tcollocates_stop_at_type barrier = Tcollocates_stop_at_type::kNoLimit;
};
inline constexpr std::size_t kSortInfoRecBytes = 6;

// Positions around a hit: index 50 is the hit, 50 - k the k-th word to its
// left (Lk), 50 + k the k-th to its right (Rk).
inline constexpr int kCollocatePositions = 102;
inline constexpr int kHitPositionIndex = 50;
inline constexpr int kMaxHorizon = 50;

// One match of a search word in a prepared chunk, as the engine reports it.
struct TSearchFound_Rec {
  std::int32_t offset = 0;         // first character of the match in the chunk
  std::int32_t length = 0;         // characters of the match (a phrase: first to last word)
  std::int32_t sw_index = 0;       // index of the search word in its list
  std::int64_t word_in_chunk = 0;  // running words of the chunk before the match (from 0)
  float percent_of_file = 0;       // the match's byte position as a percentage of the file
  TSearchStatsRec stats;           // the match's place in its text
};

}  // namespace tx

#endif  // TX_SEARCH_SEARCH_RECORDS_H_
