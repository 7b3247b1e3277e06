#ifndef TX_TEXTS_DEFAULT_TAGS_H_
#define TX_TEXTS_DEFAULT_TAGS_H_

// Default tags: the stretches of a chunk from a switch-on character to the
// next switch-off character ("<" to ">" by default), at most a limit of
// characters long, are blanked (spaces of class 0x0800) or marked (the text
// stays, the delimiters become 25 and 24, every class 0x0800). A second
// switch-on, or markup met first, cancels a tag (when marking, a sentence
// end does not). A "<" followed by white space, a digit or "=" opens no
// tag, as in XML: in plain text it is "less than" ("x < y and a > b").
//
// The walk over a chunk can stop at any position and go on later, so that
// it can follow other steps closely, block by block (see
// texts/streamed_preprocessing.h):
//
//   TDefaultTagWalk walk(u'<', u'>', chunk, 200, /*marking=*/false);
//   walk.WalkTo(chunk.chars.size());
//   std::int32_t tags = walk.Count();

#include <cstddef>
#include <cstdint>

#include "texts/text_tag_handler.h"

namespace tx {

// The delimiters of a marked default tag.
inline constexpr char16_t kMarkedTagOn = 25;
inline constexpr char16_t kMarkedTagOff = 24;

class TDefaultTagWalk {
 public:
  // REQUIRES: chunk outlives the walk, with at least as many classes as
  // characters.
  TDefaultTagWalk(char16_t switch_on, char16_t switch_off, const TTextChunk& chunk,
                  std::int32_t tag_clearing_limit, bool marking);

  // Handles the tags that start before `limit` (at most the chunk's
  // length). A tag reads and writes up to tag_clearing_limit characters
  // from its start: those characters and classes must be as the earlier
  // steps leave them.
  void WalkTo(std::size_t limit);
  // The tags blanked or marked so far.
  std::int32_t Count() const { return fCount; }

 private:
  char16_t fSwitchOn;
  char16_t fSwitchOff;
  TTextChunk fChunk;
  std::size_t fMaxLength;  // 0: no tag is looked for
  bool fMarking;
  std::size_t fPosition = 0;
  std::int32_t fCount = 0;
};

}  // namespace tx

#endif  // TX_TEXTS_DEFAULT_TAGS_H_
