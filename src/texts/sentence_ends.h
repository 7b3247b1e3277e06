#ifndef TX_TEXTS_SENTENCE_ENDS_H_
#define TX_TEXTS_SENTENCE_ENDS_H_

// Sentence ends found by their punctuation: a terminator ("." and the other
// full stops, "?", "!" and their kin) that is not inside a tag, not a
// decimal point and not followed by a lower-case word gets the class
// 0x880F (kClassSentenceEnd); a run such as "..." or "?!" counts once.
//
// The walk over a chunk can stop at any position and go on later, so that
// other steps can follow it closely, block by block (see
// texts/streamed_preprocessing.h):
//
//   TSentenceEndWalk walk(chunk, tag_clearing_max);
//   walk.WalkTo(chunk.chars.size());
//   std::int32_t ends = walk.Count();

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "texts/text_tag_handler.h"

namespace tx {

// Makes the classes of a chunk's characters before `position` ready and
// returns how many from the chunk's start are (at least `position`).
using TClassesReadyTo = std::function<std::size_t(std::size_t position)>;

class TSentenceEndWalk {
 public:
  // A tag ("<" to ">") still open after tag_clearing_max characters is
  // abandoned. Without classes_ready_to the chunk's classes are all ready;
  // with it, a class is asked for before the walk first reads it.
  // REQUIRES: chunk outlives the walk; it reads the characters and classes
  // from its position on, which must not change before it reaches them.
  TSentenceEndWalk(const TTextChunk& chunk, std::int32_t tag_clearing_max,
                   TClassesReadyTo classes_ready_to = {});
  ~TSentenceEndWalk();
  TSentenceEndWalk(const TSentenceEndWalk&) = delete;
  TSentenceEndWalk& operator=(const TSentenceEndWalk&) = delete;

  // Marks the sentence ends among the characters before `limit` (at most
  // the chunk's length). The walk may stop beyond limit (after a sentence
  // end it goes on to the next letter); it never writes a class before its
  // position again.
  void WalkTo(std::size_t limit);
  // Where the walk stands: every character before it has been looked at.
  std::size_t Position() const;
  // The sentence ends marked so far.
  std::int32_t Count() const;

 private:
  class State;
  std::unique_ptr<State> fState;
};

}  // namespace tx

#endif  // TX_TEXTS_SENTENCE_ENDS_H_
