/*
 * Measures a concordance hit's saved line. CutSavedLine copies a window of text and character
 * classes around the hit. TKwixLineWords scans that window into words and drops any word that
 * overlaps the hit. It then fills one position record per word, out to the horizon on each side,
 * with the word's start relative to the hit, its counted length and the strongest boundary in the
 * gap to its right. At, Reaches, FirstChar, LimitChar, Window and IndexOfCharacter only read the
 * vectors and arrays the constructor filled.
 */
#include "concord/kwix_line_words.h"

#include <algorithm>
#include <limits>

#include "texts/character_classes.h"
#include "texts/token_masks.h"

namespace tx {

namespace {

// A letter or digit (never markup), as tokens are read (token_masks.h).
bool IsWordCharacter(std::uint16_t cls) {
  // Classes at or above kClassMarkup are markup, kept tags or markers, so the range test keeps
  // their bits from ever counting as word bits.
  return cls < kClassMarkup && (cls & kTokenWordBits) != 0;
}
// A kept tag's character: part of a word it touches, no word alone.
bool IsKeptTag(std::uint16_t cls) { return cls > kClassMarkup && cls < kClassMarker; }

// Saturates rather than wraps: a start 40000 characters from the hit is stored as 32767.
std::int16_t ClampToInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// Returns 0 when the range is empty (limit <= first), so two words with no gap between them have
// boundary 0; a negative first is read from 0.
std::uint8_t StrongestIn(std::span<const std::uint16_t> classes, std::int32_t first,
                         std::int32_t limit) {
  std::uint8_t level = 0;
  for (std::int32_t k = std::max(first, 0); k < limit; ++k)
    level = std::max(level, BoundaryLevelOfClass(classes[static_cast<std::size_t>(k)]));
  return level;
}

}  // namespace

// Marker classes are matched on their low 11 bits, and only the four listed codes give a level;
// any other marker, markup, kept tag or non-punctuation character gives 0.
std::uint8_t BoundaryLevelOfClass(std::uint16_t cls) {
  if (cls >= kClassMarker) {
    switch (cls & 0x7FF) {
      case 15:
        return static_cast<std::uint8_t>(Tcollocates_stop_at_type::kSentence);
      case 17:
        return static_cast<std::uint8_t>(Tcollocates_stop_at_type::kParagraph);
      case 19:
        return static_cast<std::uint8_t>(Tcollocates_stop_at_type::kHeading);
      case 21:
        return static_cast<std::uint8_t>(Tcollocates_stop_at_type::kSection);
      default:
        return 0;
    }
  }
  // Punctuation counts only outside markup: the class must be below kClassMarkup as well as carry
  // kC1Punct.
  if (cls < kClassMarkup && (cls & kC1Punct) != 0)
    return static_cast<std::uint8_t>(Tcollocates_stop_at_type::kPunctuation);
  return 0;
}

TKwixSavedLine CutSavedLine(std::span<const char16_t> text, std::span<const std::uint16_t> classes,
                            std::size_t hit_offset, std::int32_t chars_to_save,
                            bool chunk_ends_text) {
  // Example: chars_to_save 10 gives n 10 and half 5. A hit at 20 starts the line at 15, ends it
  // before 25 and sets midpoint 5. A hit at 3 starts it at 0 with midpoint 3.
  const auto n = static_cast<std::size_t>(std::max(chars_to_save, 1));
  const std::size_t half = n / 2;
  TKwixSavedLine line;
  line.start = hit_offset > half ? hit_offset - half : 0;
  // The end is cut at the chunk's end, so a line near it can be shorter than n. Classes are cut
  // with the same bounds, which is why classes must be at least as long as text.
  const std::size_t limit = std::min(text.size(), line.start + n);
  line.text.assign(text.begin() + static_cast<std::ptrdiff_t>(line.start),
                   text.begin() + static_cast<std::ptrdiff_t>(limit));
  line.classes.assign(classes.begin() + static_cast<std::ptrdiff_t>(line.start),
                      classes.begin() + static_cast<std::ptrdiff_t>(limit));
  line.midpoint = static_cast<std::int32_t>(hit_offset - line.start);
  // Needs both that this chunk is the text's last and that the cut reached the chunk's end.
  line.ends_text = chunk_ends_text && limit == text.size();
  return line;
}

TKwixLineWords::TKwixLineWords(std::span<const char16_t> line,
                               std::span<const std::uint16_t> classes, std::int32_t midpoint,
                               std::int32_t hit_length, bool line_ends_text) {
  // Works on the shorter of the two spans. The hit is clamped into the line and a negative
  // hit_length counts as 0; e.g. midpoint 8 with length 3 in a 10-character line gives [8,10).
  const auto n = static_cast<std::int32_t>(std::min(line.size(), classes.size()));
  fHitFirst = std::clamp(midpoint, 0, n);
  fHitLimit = std::clamp(midpoint + std::max(hit_length, 0), fHitFirst, n);

  // Every word of the line; a word that overlaps the hit belongs to it.
  for (std::int32_t k = 0; k < n;) {
    const std::uint16_t c = classes[static_cast<std::size_t>(k)];
    // Blanked markup alone is skipped here, so a run can only begin at a letter, digit or kept tag
    // character.
    if (!IsWordCharacter(c) && !IsKeptTag(c)) {
      ++k;
      continue;
    }
    TWord w{-1, -1, 0};
    std::int32_t j = k;
    // The run goes on through kept tags and blanked markup but counts only word characters. For
    // example, c, a, two markup characters and t give first at the c, length 3 and limit just
    // after the t.
    for (; j < n; ++j) {
      const std::uint16_t d = classes[static_cast<std::size_t>(j)];
      if (IsWordCharacter(d)) {
        if (w.first < 0) w.first = j;
        w.limit = j + 1;
        ++w.length;
      } else if (!IsKeptTag(d) && d != kClassMarkup) {
        break;
      }
    }
    k = j;
    // A run of kept tag characters with no letter or digit stays no word.
    if (w.first < 0) continue;  // markup alone
    // A word overlapping [fHitFirst, fHitLimit) in any character is neither left nor right and is
    // not stored, since it is part of the hit.
    if (w.limit <= fHitFirst) {
      fWords.push_back(w);
      ++fLeftCount;
    } else if (w.first >= fHitLimit) {
      fWords.push_back(w);
    }
  }
  fFirstRight = fLeftCount;  // words come in text order

  auto put = [&](int index, std::int32_t first, std::int32_t length, std::uint8_t barrier) {
    TSortInfoRec& p = fPositions[static_cast<std::size_t>(index)];
    // Starts are stored relative to the hit's first character, so left words get negative starts.
    p.start_position = ClampToInt16(static_cast<std::int64_t>(first) - fHitFirst);
    p.coll_length = ClampToInt16(length);
    p.barrier = static_cast<Tcollocates_stop_at_type>(barrier);
    fReached[static_cast<std::size_t>(index)] = true;
  };
  const std::uint8_t end_of_text = static_cast<std::uint8_t>(Tcollocates_stop_at_type::kEndOfText);
  // The hit and the words to its right: each one's boundary is the gap to
  // the next word (or to the line's end).
  const std::size_t rights = fWords.size() - fFirstRight;
  // k 0 is the hit itself and k runs up to the horizon inclusive, so with 3 right words the hit
  // and all 3 are written. Only the final right word has last set. That word alone measures its
  // gap to the line's end and can take the end-of-text level.
  for (std::size_t k = 0; k <= std::min<std::size_t>(rights, kMaxHorizon); ++k) {
    const bool hit = k == 0;
    const std::int32_t first = hit ? fHitFirst : fWords[fFirstRight + k - 1].first;
    const std::int32_t limit = hit ? fHitLimit : fWords[fFirstRight + k - 1].limit;
    const std::int32_t length = hit ? fHitLimit - fHitFirst : fWords[fFirstRight + k - 1].length;
    const bool last = k == rights;
    const std::int32_t next = last ? n : fWords[fFirstRight + k].first;
    // E.g. the hit ends at 13 and the next word starts at 15; a comma and space in between give
    // position 50 the punctuation level 1.
    std::uint8_t barrier = StrongestIn(classes, limit, next);
    if (last && line_ends_text) barrier = end_of_text;
    put(kHitPositionIndex + static_cast<int>(k), first, length, barrier);
  }
  // The words to its left: the gap to the word (or hit) on their right.
  for (std::size_t k = 1; k <= std::min<std::size_t>(fLeftCount, kMaxHorizon); ++k) {
    const TWord& w = fWords[fLeftCount - k];
    const std::int32_t next = k == 1 ? fHitFirst : fWords[fLeftCount - k + 1].first;
    put(kHitPositionIndex - static_cast<int>(k), w.first, w.length,
        StrongestIn(classes, w.limit, next));
  }
}

TSortInfoRec TKwixLineWords::At(int index) const {
  // Indexes outside the array, and positions never written, both give a zero-filled record, i.e.
  // length 0.
  if (index < 0 || index >= kCollocatePositions) return {};
  return fPositions[static_cast<std::size_t>(index)];
}

bool TKwixLineWords::Reaches(int index) const {
  return index >= 0 && index < kCollocatePositions && fReached[static_cast<std::size_t>(index)];
}

std::int32_t TKwixLineWords::FirstChar(int index) const {
  // An unreached position has start 0, so this would give the hit's first character.
  return fHitFirst + At(index).start_position;
}

std::int32_t TKwixLineWords::LimitChar(int index) const {
  if (index == kHitPositionIndex) return fHitLimit;
  // Position 50 - k is fWords[fLeftCount - k] and 50 + k is fWords[fFirstRight + k - 1], the same
  // mapping the constructor used when writing positions.
  if (index < kHitPositionIndex)
    return fWords[fLeftCount - static_cast<std::size_t>(kHitPositionIndex - index)].limit;
  return fWords[fFirstRight + static_cast<std::size_t>(index - kHitPositionIndex) - 1].limit;
}

std::pair<std::int32_t, std::int32_t> TKwixLineWords::Window(int left, int right,
                                                             std::uint8_t stop_at) const {
  left = std::clamp(left, 0, kHitPositionIndex);
  right = std::clamp(right, kHitPositionIndex, kCollocatePositions - 1);
  // Both edges start at the hit and grow one word at a time. Each stops at the requested bound, at
  // the first unreached position or at a strong boundary.
  int l = kHitPositionIndex;
  // Moving left, the boundary tested is word l - 1's, i.e. the gap between it and word l, so the
  // window begins after a strong gap. With stop_at 2 and At(48).barrier 2, l stops at 49.
  while (l > left && Reaches(l - 1) &&
         !(stop_at > 0 && static_cast<std::uint8_t>(At(l - 1).barrier) >= stop_at))
    --l;
  int r = kHitPositionIndex;
  // Moving right, the tested boundary is word r's own, so word r stays in and the window ends
  // before the gap. With stop_at 2, At(51).barrier 2 and right 55, r stops at 51.
  while (r < right && Reaches(r + 1) &&
         !(stop_at > 0 && static_cast<std::uint8_t>(At(r).barrier) >= stop_at))
    ++r;
  return {FirstChar(l), LimitChar(r)};
}

int TKwixLineWords::IndexOfCharacter(std::int32_t at) const {
  if (at < fHitFirst) {
    // Words left of the hit that end after `at`: the one holding it and
    // those between it and the hit.
    int count = 0;
    // Example: left words [0,3) and [4,7) with the hit from 8. At 5 counts 1 and gives 49, at 1
    // counts 2 and gives 48, and at 3 in the gap counts 1, so a gap belongs to the word after it.
    for (std::size_t k = 0; k < fLeftCount; ++k)
      if (fWords[k].limit > at) ++count;
    // The max with 1 keeps a character after every left word but before the hit from mapping to
    // 50.
    return kHitPositionIndex - std::max(count, 1);
  }
  if (at < fHitLimit) return kHitPositionIndex;
  int count = 0;
  // Example: right words [12,15) and [16,20). At 16 gives 52 and at 13 gives 51; a gap character
  // at 11 counts 0 but still gives 51.
  for (std::size_t k = fFirstRight; k < fWords.size(); ++k)
    if (fWords[k].first <= at) ++count;
  return kHitPositionIndex + std::max(count, 1);
}

}  // namespace tx
