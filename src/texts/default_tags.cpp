#include "texts/default_tags.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "texts/character_classes.h"
#include "texts/unit_search.h"

namespace tx {
namespace {

// Whether a "<" followed by a character of class cls (c itself) can open a
// tag. As in XML, a "<" followed by white space, a digit or "=" never does:
// it is the sign "less than" in plain text ("x < y", "1 <2", "a <= b"),
// and taking it for a tag would blank the words up to the next ">".
bool MayOpenAngleTag(char16_t c, std::uint16_t cls) {
  if (c == u'=') return false;
  return IsMarkupClass(cls) || (cls & (kC1Space | kC1Digit)) == 0;
}

}  // namespace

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
    if (fSwitchOn == u'<' && i + 1 < n && !MayOpenAngleTag(chars[i + 1], classes[i + 1])) {
      ++i;
      continue;
    }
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
