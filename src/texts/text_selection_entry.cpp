/*
 * Finds a selection entry's search string, pattern and follow string inside a chunk, and
 * classifies the text-selecting-within entries by their number.
 */
#include "texts/text_selection_entry.h"

#include "texts/character_classes.h"

namespace tx {

bool PatternFitsAt(std::u16string_view text, std::size_t pos, std::u16string_view pattern) {
  for (const char16_t p : pattern) {
    if (pos >= text.size()) return false;
    // Digits are taken greedily, with no backtracking. Pattern 27 then 30 fits "123a", but 27
    // twice never fits "12", because the first 27 takes both digits.
    if (p == kPatternDigits) {
      if ((CharacterClassOf(text[pos]) & kC1Digit) == 0) return false;
      while (pos < text.size() && (CharacterClassOf(text[pos]) & kC1Digit) != 0) ++pos;
    } else if (p == kPatternLetter) {
      if ((CharacterClassOf(text[pos]) & kC1Alpha) == 0) return false;
      ++pos;
    } else {
      ++pos;
    }
  }
  return true;
}

std::size_t FindTextSelectionEntry(std::u16string_view text, std::size_t from,
                                   const TSelectTextFile_RecW& entry) {
  constexpr std::size_t kNpos = std::u16string_view::npos;
  if (entry.search.empty()) return kNpos;
  // The follow string occurs at or after a place when its last occurrence does.
  const std::size_t last_follow = entry.follow.empty() ? kNpos : text.rfind(entry.follow);
  if (!entry.follow.empty() && last_follow == kNpos) return kNpos;
  for (std::size_t at = text.find(entry.search, from); at != kNpos;
       at = text.find(entry.search, at + 1)) {
    if (!entry.follow.empty() && last_follow < at) return kNpos;  // nor any later occurrence
    if (!entry.check_pattern || PatternFitsAt(text, at + entry.search.size(), entry.pattern))
      return at;
  }
  return kNpos;
}

int TextSelectWithinKind(int entry) {
  if (entry < 1 || entry > kTextSelectionEntries) return 0;
  // Odd entries start a pair and even entries end it; entries above 12 add 2 for cut. Entry 13
  // gives 2 and entry 14 gives 3.
  const int end = (entry % 2 == 0) ? 1 : 0;
  return (entry <= 12 ? 0 : 2) + end;
}

}  // namespace tx
