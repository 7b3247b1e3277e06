#ifndef TX_TEXTS_STREAMED_PREPROCESSING_H_
#define TX_TEXTS_STREAMED_PREPROCESSING_H_

// The pre-processing steps that look only a bounded way back, run together
// over a chunk block by block: classification, automatic sentence ends, the
// default tags and the word characters (separators inside numbers, allowed
// symbols, mid-word punctuation). Each step walks the chunk once, as it
// would alone, but the walks follow one another closely, so that a block's
// characters and classes are still in the processor's cache when the later
// steps reach it; one step after the other over a whole chunk (megabytes)
// would fetch them from memory again for each step.
//
// The result is that of the steps one after the other: a step reads and
// writes a chunk from its position on (the sentence-end walk as far ahead
// as it must, a default tag up to the tag limit, the word characters one
// character), so each walk keeps far enough behind the one before it to
// meet only characters and classes that the earlier steps have finished
// with, and far enough ahead of the next one that it never meets what the
// later steps have changed. The classes are made as the walks need them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "texts/text_tag_handler.h"

namespace tx {

// Characters of a block (a block's text and classes take 64 KiB).
inline constexpr std::size_t kStreamedBlockUnits = 16384;

struct TStreamedSteps {
  // Classifies the characters [start, limit) of the chunk (never splitting
  // a surrogate pair).
  std::function<void(std::size_t start, std::size_t limit)> classify;
  // Automatic sentence ends (TSentenceEndWalk).
  bool sentence_ends = false;
  // The tag limit of the sentence ends and of the default tags.
  std::int32_t tag_clearing_max = 200;
  // The pairs of default tags, handled in this order: switch on, switch off.
  std::vector<std::pair<char16_t, char16_t>> default_tags;
  bool marking_default_tags = false;  // mark rather than blank them
  // The word characters (TWordCharacterWalk).
  std::uint8_t number_option = 0;
  std::u16string allowed;
  bool may_start = false;
  bool may_end = false;
  std::uint16_t unwanted = 0;  // 0: no mid-word punctuation is blanked
  std::uint16_t surrounded = 0;
};

// Runs the steps over the chunk, whose classes are made by steps.classify;
// returns the number of sentence ends marked. block_units: see above (a
// test may take small blocks).
std::int32_t RunStreamedPreprocessing(const TTextChunk& chunk, const TStreamedSteps& steps,
                                      std::size_t block_units = kStreamedBlockUnits);

}  // namespace tx

#endif  // TX_TEXTS_STREAMED_PREPROCESSING_H_
