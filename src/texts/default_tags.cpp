#include "texts/default_tags.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "texts/character_classes.h"
#include "texts/unit_search.h"

namespace tx {

TDefaultTagWalk::TDefaultTagWalk(char16_t switch_on, char16_t switch_off, const TTextChunk& chunk,
                                 std::int32_t tag_clearing_limit, bool marking)
    : fSwitchOn(switch_on),
      fSwitchOff(switch_off),
      fChunk(chunk),
      fMaxLength(switch_on == 0 || switch_off == 0 || tag_clearing_limit <= 0
                     ? 0
                     : static_cast<std::size_t>(tag_clearing_limit)),
      fMarking(marking) {
  if (chunk.classes.size() < chunk.chars.size())
    throw std::invalid_argument("chunk of " + std::to_string(chunk.chars.size()) +
                                " characters with " + std::to_string(chunk.classes.size()) +
                                " classes");
}

void TDefaultTagWalk::WalkTo(std::size_t limit) {
  if (fMaxLength == 0) return;
  char16_t* const chars = fChunk.chars.data();
  std::uint16_t* const classes = fChunk.classes.data();
  const std::size_t n = fChunk.chars.size();
  std::size_t i = fPosition;
  while (i < limit) {
    i = FindUnit(chars, i, limit, fSwitchOn);
    if (i >= limit) break;
    std::size_t close = n;
    for (std::size_t j = i + 1; j < n && j - i + 1 <= fMaxLength; ++j) {
      if (chars[j] == fSwitchOff) {
        close = j;
        break;
      }
      const std::uint16_t cls = classes[j];
      if (chars[j] == fSwitchOn) break;
      if (IsMarkupClass(cls) && !(fMarking && cls == kClassSentenceEnd)) break;
    }
    if (close == n) {
      ++i;
      continue;
    }
    if (fMarking) {
      chars[i] = kMarkedTagOn;
      chars[close] = kMarkedTagOff;
    } else {
      std::fill(chars + i, chars + close + 1, u' ');
    }
    std::fill(classes + i, classes + close + 1, kClassMarkup);
    ++fCount;
    i = close + 1;
  }
  fPosition = i;
}

}  // namespace tx
