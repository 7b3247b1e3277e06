#include "texts/streamed_preprocessing.h"

#include <unicode/utf16.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "texts/default_tags.h"
#include "texts/sentence_ends.h"
#include "texts/word_characters.h"

namespace tx {

std::int32_t RunStreamedPreprocessing(const TTextChunk& chunk, const TStreamedSteps& steps,
                                      std::size_t block_units) {
  const std::size_t n = chunk.chars.size();
  const std::size_t block = std::max<std::size_t>(block_units, 1);

  // The classes are made a block at a time, ahead of the walks, and further
  // when the sentence-end walk looks further ahead.
  std::size_t ready = 0;
  const auto classes_ready_to = [&](std::size_t position) {
    if (position > ready) {
      std::size_t limit = std::min(n, std::max(position, ready + block));
      if (limit < n && U16_IS_LEAD(chunk.chars[limit - 1]) && U16_IS_TRAIL(chunk.chars[limit]))
        ++limit;
      steps.classify(ready, limit);
      ready = limit;
    }
    return ready;
  };

  std::optional<TSentenceEndWalk> sentences;
  if (steps.sentence_ends) sentences.emplace(chunk, steps.tag_clearing_max, classes_ready_to);
  std::vector<std::unique_ptr<TDefaultTagWalk>> tags;
  for (const auto& [on, off] : steps.default_tags)
    tags.push_back(std::make_unique<TDefaultTagWalk>(on, off, chunk, steps.tag_clearing_max,
                                                     steps.marking_default_tags));
  TWordCharacterWalk words(chunk.chars, chunk.classes, steps.number_option, steps.allowed,
                           steps.may_start, steps.may_end, steps.unwanted, steps.surrounded);

  // A default tag starting at a position reads and writes the characters up
  // to the tag limit from it: each tag walk keeps that far behind the walk
  // before it. The word characters read one character past their position.
  const auto lag = static_cast<std::size_t>(std::max<std::int32_t>(steps.tag_clearing_max, 1));
  for (std::size_t end = 0; end < n;) {
    end = std::min(n, end + block);
    classes_ready_to(std::min(n, end + block));
    if (sentences) sentences->WalkTo(end);
    std::size_t limit = end;
    for (const auto& walk : tags) {
      limit = limit > lag ? limit - lag : 0;
      walk->WalkTo(limit);
    }
    words.WalkTo(limit > 0 ? limit - 1 : 0);
  }
  // The rest of the chunk, one step after the other.
  classes_ready_to(n);
  if (sentences) sentences->WalkTo(n);
  for (const auto& walk : tags) walk->WalkTo(n);
  words.WalkTo(n);
  return sentences ? sentences->Count() : 0;
}

}  // namespace tx
