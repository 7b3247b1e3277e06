#ifndef TX_CONCORD_KWIX_LINE_WORDS_H_
#define TX_CONCORD_KWIX_LINE_WORDS_H_

// The saved line of a concordance hit and the words around the hit in it.
//
// A saved line is a stretch of a prepared chunk: up to N characters (the
// characters to save) starting N / 2 characters before the hit's first
// character, or at the chunk's start when that is nearer, with the class of
// each character. Around the hit the words of the line are measured into
// 102 positions: index 50 is the hit, 50 - k the k-th word to its left and
// 50 + k the k-th to its right (see search/search_records.h).
//
// Words are found as the word list finds them: a word is a run of letters
// and digits, through kept tags' characters and blanked markup (which
// neither split a word nor count in its length); a run of markup alone is
// no word. Between two words the boundary is the strongest found among the
// characters between them: punctuation 1, and the text markers that end a
// sentence 2, a paragraph 3, a heading 4 and a section 5; the end of the
// text after the last word is 6.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "search/search_records.h"

namespace tx {

// The boundary level a character of a gap between words stands for.
std::uint8_t BoundaryLevelOfClass(std::uint16_t cls);

// A hit's saved line.
struct TKwixSavedLine {
  std::size_t start = 0;  // its first character's index in the chunk
  std::u16string text;
  std::vector<std::uint16_t> classes;  // one per character of text
  std::int32_t midpoint = 0;           // index in text of the hit's first character
  bool ends_text = false;              // the line runs to the end of the text
};

// Cuts the saved line of the hit at chunk index `hit_offset` out of a
// prepared chunk. `chars_to_save` below 1 counts as 1; `chunk_ends_text`
// says whether the chunk is the text's last. REQUIRES: hit_offset <
// text.size() and classes.size() >= text.size().
TKwixSavedLine CutSavedLine(std::span<const char16_t> text, std::span<const std::uint16_t> classes,
                            std::size_t hit_offset, std::int32_t chars_to_save,
                            bool chunk_ends_text);

// The words of a saved line around its hit.
class TKwixLineWords {
 public:
  // `hit_length`: the hit's characters from the midpoint (a phrase's
  // first to last word).
  TKwixLineWords(std::span<const char16_t> line, std::span<const std::uint16_t> classes,
                 std::int32_t midpoint, std::int32_t hit_length, bool line_ends_text);

  // The position at `index` (0..101): start relative to the hit, length
  // and boundary to its right; length 0 where the line does not reach.
  TSortInfoRec At(int index) const;
  bool Reaches(int index) const;
  // The characters [first, limit) of the line that the word at `index`
  // spans (the hit at 50). REQUIRES: Reaches(index).
  std::int32_t FirstChar(int index) const;
  std::int32_t LimitChar(int index) const;
  // The context window from the word at `left` (at most 50) to the word at
  // `right` (at least 50), clipped to the words the line reaches and, when
  // `stop_at` is above 0, stopped short of a boundary at or above it:
  // leftwards it begins after the first word whose boundary to its right
  // reaches the level, rightwards it ends with the first word whose
  // boundary reaches it. Returns characters [first, limit) of the line.
  std::pair<std::int32_t, std::int32_t> Window(int left, int right, std::uint8_t stop_at) const;
  // The position index of a match starting at line character `at`: 50
  // minus (left of the hit) or plus (right) the number of word starts
  // between it and the hit; 50 inside the hit. May lie outside 0..101.
  int IndexOfCharacter(std::int32_t at) const;

 private:
  struct TWord {
    std::int32_t first = 0;
    std::int32_t limit = 0;   // after its last counted character
    std::int32_t length = 0;  // characters counted (markup left out)
  };

  std::vector<TWord> fWords;    // every word of the line, in order
  std::size_t fFirstRight = 0;  // the first word after the hit
  std::size_t fLeftCount = 0;   // words before the hit
  std::int32_t fHitFirst = 0;
  std::int32_t fHitLimit = 0;
  std::array<TSortInfoRec, kCollocatePositions> fPositions{};
  std::array<bool, kCollocatePositions> fReached{};
};

}  // namespace tx

#endif  // TX_CONCORD_KWIX_LINE_WORDS_H_
