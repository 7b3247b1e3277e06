#include "texts/sentence_ends.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <vector>

#include "texts/character_classes.h"
#include "texts/unit_search.h"

namespace tx {
namespace {

constexpr std::size_t kNpos = static_cast<std::size_t>(-1);
// Characters after a terminator looked at before the remembering walk.
constexpr std::size_t kQuickLook = 4;

enum class Terminator : std::uint8_t { kNone, kFullStop, kQuestionOrExclamation };

// The characters that end sentences.
constexpr char16_t kFullStops[] = {0x002E, 0x0589, 0x06D4, 0x1362, 0x1803,
                                   0x1809, 0x3002, 0xFE52, 0xFF0E, 0xFF61};
constexpr char16_t kQuestionOrExclamationMarks[] = {0x003F, 0x0021, 0x061F, 0x1367, 0x203C,
                                                    0x203D, 0x2047, 0x2048, 0x2049, 0x2E2E,
                                                    0xFE56, 0xFE57, 0xFF01, 0xFF1F};

// The characters the sentence-end scan must look at outside a tag: "<" and
// the terminators, one bit per UTF-16 unit (8 KiB). Every other character
// outside a tag changes nothing and is passed over.
constexpr std::array<std::uint64_t, 0x10000 / 64> kStopsSentenceScan = [] {
  std::array<std::uint64_t, 0x10000 / 64> stops{};
  auto add = [&](char16_t c) { stops[c / 64] |= std::uint64_t{1} << (c % 64); };
  add(u'<');
  for (char16_t c : kFullStops) add(c);
  for (char16_t c : kQuestionOrExclamationMarks) add(c);
  return stops;
}();

constexpr bool StopsSentenceScan(char16_t c) {
  return (kStopsSentenceScan[c / 64] >> (c % 64) & 1) != 0;
}

constexpr Terminator TerminatorOf(char16_t c) {
  if (c == u'<' || !StopsSentenceScan(c)) return Terminator::kNone;
  for (char16_t full_stop : kFullStops)
    if (c == full_stop) return Terminator::kFullStop;
  return Terminator::kQuestionOrExclamation;
}

// Tags met while walking a chunk: "<" opens one and ">" closes it; a tag
// still open after limit characters is abandoned.
struct TagTracker {
  std::int32_t limit;
  bool in_tag = false;
  std::int32_t count = 0;
  // True when the character is outside a tag and to be looked at.
  bool Examine(char16_t c) {
    if (in_tag) {
      if (c == u'>') {
        in_tag = false;
        return false;
      }
      if (++count < limit) return false;
      in_tag = false;  // abandoned: this character is looked at as any other
    }
    if (c == u'<') {
      in_tag = true;
      count = 0;
      return false;
    }
    return true;
  }
};

// The first position from i on (below n) that the sentence-end scan must
// look at outside a tag (StopsSentenceScan), or n. Where SSE2 is there,
// sixteen units of plain ASCII are tested at a time; a block with other
// units is looked up unit by unit.
#if defined(__SSE2__)
static_assert(
    [] {
      for (char16_t c = 0; c < 0x80; ++c)
        if (StopsSentenceScan(c) != (c == u'<' || c == u'.' || c == u'?' || c == u'!'))
          return false;
      return true;
    }(),
    "the vector test below names the ASCII stops one by one");
#endif
// The first of the sixteen units at p that the scan must look at, or 16.
// Apart, so that the vector loop below keeps only its own counter.
[[gnu::noinline]] std::size_t FirstStopAmong16(const char16_t* p) {
  for (std::size_t k = 0; k < 16; ++k)
    if (StopsSentenceScan(p[k])) return k;
  return 16;
}

std::size_t SkipToSentenceScanStop(const char16_t* p, std::size_t i, std::size_t n) {
#if defined(__SSE2__)
  const __m128i not_ascii = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  const __m128i open = _mm_set1_epi8('<');
  const __m128i stop = _mm_set1_epi8('.');
  const __m128i question = _mm_set1_epi8('?');
  const __m128i exclamation = _mm_set1_epi8('!');
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 8));
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), not_ascii);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, zero)) != 0xFFFF) {
      const std::size_t k = FirstStopAmong16(p + i);
      if (k < 16) return i + k;
      continue;
    }
    // All ASCII: narrowed to bytes without loss.
    const __m128i bytes = _mm_packus_epi16(a, b);
    const __m128i hit = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, stop)),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, question), _mm_cmpeq_epi8(bytes, exclamation)));
    const int mask = _mm_movemask_epi8(hit);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  while (i < n && !StopsSentenceScan(p[i])) ++i;
  return i;
}

// The classes of the chunk as the walk reads them: asked for, as far as a
// read needs, when they are not all ready.
class ClassReader {
 public:
  ClassReader(std::uint16_t* classes, std::size_t count, TClassesReadyTo ready_to)
      : fClasses(classes), fReadyTo(std::move(ready_to)), fReady(fReadyTo ? 0 : count) {}
  std::uint16_t At(std::size_t p) {
    if (p >= fReady) fReady = fReadyTo(p + 1);
    return fClasses[p];
  }
  // REQUIRES: position p was read (At).
  void Set(std::size_t p, std::uint16_t cls) { fClasses[p] = cls; }

 private:
  std::uint16_t* fClasses;
  TClassesReadyTo fReadyTo;
  std::size_t fReady;
};

// Whether a terminator followed by position j ends a sentence: from j on,
// skipping tags (from "<" to the next ">", any length), markup and
// characters that are not alphabetic, the first alphabetic character is not
// lower case, or the end of the chunk or a character of class 0 comes first.
// Equivalently, right to left: ends(n) is true; a "<" takes the answer of
// the position after the next ">" (true when none follows); a character of
// class 0 answers true; an alphabetic character (not markup) answers whether
// it is not lower case; every other character passes on the answer of the
// next position.
//
// The answer is only wanted after terminators, so it is found lazily, by
// walking forward from j. The scan asks about increasing positions; each
// walk is remembered as the stretches it went over (every position of a
// stretch has the walk's answer: a stretch runs over characters that pass
// the answer on and ends where the answer is decided or at a "<" whose tag
// is jumped). A question inside a remembered stretch is answered at once,
// and a walk stops as soon as it reaches one, so no position is walked
// twice and even a chunk made of terminators costs linear time. The ">"
// after a "<" comes from an index of ">" positions that grows forward only
// as far as the questions need.
class SentenceEndResolver {
 public:
  SentenceEndResolver(const TTextChunk& chunk, ClassReader& classes)
      : fChars(chunk.chars.data()), fClasses(classes), fCount(chunk.chars.size()) {}

  // REQUIRES: j <= the chunk's length. Classes at positions from j on must
  // not have changed since an earlier question looked at them (the scan
  // changes only classes of terminators behind its questions).
  bool EndsAfter(std::size_t j) {
    while (fHead < fStretches.size() && fStretches[fHead].last < j) ++fHead;
    if (fHead == fStretches.size()) {
      fStretches.clear();
      fHead = 0;
    } else if (fStretches[fHead].start <= j) {
      return fStretches[fHead].ends;
    }
    // Most terminators are followed by a space or two and a letter: so
    // short a look is taken at once, without remembering it.
    for (std::size_t p = j; p < j + kQuickLook; ++p) {
      if (p == fCount) return true;
      if (fChars[p] == u'<') break;
      const std::uint16_t cls = fClasses.At(p);
      if (cls == 0 || (!IsMarkupClass(cls) && (cls & kC1Alpha) != 0))
        return cls == 0 || (cls & kC1Lower) == 0;
    }
    const bool ends = Walk(j);
    Remember(ends);
    return ends;
  }

 private:
  // Positions start to last that all have the answer `ends`.
  struct Stretch {
    std::size_t start;
    std::size_t last;  // inclusive
    bool ends;
  };

  // Walks from j, collecting the stretches gone over in fWalked, up to the
  // position that decides or a remembered stretch; returns the answer.
  bool Walk(std::size_t j) {
    fWalked.clear();
    std::size_t k = fHead;  // the first remembered stretch that may lie ahead
    std::size_t start = j;
    std::size_t p = j;
    for (;;) {
      while (k < fStretches.size() && fStretches[k].last < p) ++k;
      const std::size_t stop = k < fStretches.size() ? fStretches[k].start : kNpos;
      while (p < stop) {
        if (p == fCount) {
          fWalked.push_back({start, p, true});
          return true;
        }
        const std::uint16_t cls = fClasses.At(p);
        if (fChars[p] == u'<') break;
        if (cls == 0 || (!IsMarkupClass(cls) && (cls & kC1Alpha) != 0)) {
          fWalked.push_back({start, p, true});
          return cls == 0 || (cls & kC1Lower) == 0;
        }
        ++p;
      }
      if (p >= stop) {  // inside a remembered stretch: its answer
        if (p > start) fWalked.push_back({start, p - 1, true});
        return fStretches[k].ends;
      }
      fWalked.push_back({start, p, true});  // up to the "<"
      const std::size_t close = NextClose(p);
      if (close == kNpos) return true;
      start = p = close + 1;
    }
  }

  // Adds the stretches of the last walk (all with its answer) to the
  // remembered ones, which stay sorted and disjoint: a walk never enters a
  // remembered stretch, so its stretches fill gaps between them.
  void Remember(bool ends) {
    if (fWalked.empty()) return;
    for (Stretch& s : fWalked) s.ends = ends;
    const std::size_t count = fWalked.size();
    if (fStretches.empty()) {
      fStretches.swap(fWalked);  // the walk's stretches are all there is
    } else if (fWalked.back().last < fStretches[fHead].start && fHead >= count) {
      // The usual way back: all before the first live stretch, in free slots.
      fHead -= count;
      std::copy(fWalked.begin(), fWalked.end(),
                fStretches.begin() + static_cast<std::ptrdiff_t>(fHead));
    } else {
      // Any other place (the scan's questions do not lead here): merged in.
      fStretches.erase(fStretches.begin(), fStretches.begin() + static_cast<std::ptrdiff_t>(fHead));
      fHead = 0;
      const std::size_t old_count = fStretches.size();
      fStretches.insert(fStretches.end(), fWalked.begin(), fWalked.end());
      std::inplace_merge(
          fStretches.begin(), fStretches.begin() + static_cast<std::ptrdiff_t>(old_count),
          fStretches.end(), [](const Stretch& a, const Stretch& b) { return a.start < b.start; });
    }
  }

  // The nearest ">" after position p, or npos. fCloses holds every ">" in
  // [fScanStart, fScanLimit); a question outside that range starts it anew.
  // Questions come almost in order (a walk goes back only into a tag an
  // earlier walk jumped), so each character is scanned at most about twice.
  std::size_t NextClose(std::size_t p) {
    const std::size_t from = p + 1;
    if (from < fScanStart || from > fScanLimit) {
      fCloses.clear();
      fScanStart = fScanLimit = from;
    }
    const auto known = std::lower_bound(fCloses.begin(), fCloses.end(), from);
    if (known != fCloses.end()) return *known;
    if (fScanLimit >= fCount) return kNpos;
    const std::size_t found = FindUnit(fChars, fScanLimit, fCount, u'>');
    if (found == fCount) {
      fScanLimit = fCount;
      return kNpos;
    }
    fCloses.push_back(found);
    fScanLimit = found + 1;
    return found;
  }

  const char16_t* fChars;
  ClassReader& fClasses;
  std::size_t fCount;
  std::vector<Stretch> fStretches;  // sorted, disjoint; live from fHead on
  std::size_t fHead = 0;
  std::vector<Stretch> fWalked;
  std::vector<std::size_t> fCloses;
  std::size_t fScanStart = 0;
  std::size_t fScanLimit = 0;
};

}  // namespace

class TSentenceEndWalk::State {
 public:
  State(const TTextChunk& chunk, std::int32_t tag_clearing_max, TClassesReadyTo ready_to)
      : fChars(chunk.chars.data()),
        fCount(chunk.chars.size()),
        fClasses(chunk.classes.data(), chunk.chars.size(), std::move(ready_to)),
        fResolver(chunk, fClasses),
        fTags{tag_clearing_max} {}

  void WalkTo(std::size_t limit) {
    const std::size_t n = fCount;
    std::size_t i = fPosition;
    while (i < limit) {
      // Outside a tag, a character that neither opens a tag nor ends a
      // sentence changes nothing: skip the run of them in one go.
      if (!fTags.in_tag) {
        i = SkipToSentenceScanStop(fChars, i, n);
        if (i >= limit) break;
      }
      const char16_t c = fChars[i];
      if (!fTags.Examine(c)) {
        ++i;
        continue;
      }
      const Terminator kind = TerminatorOf(c);
      if (kind == Terminator::kNone || IsMarkupClass(fClasses.At(i))) {
        ++i;
        continue;
      }
      if (kind == Terminator::kFullStop && i + 1 < n && (fClasses.At(i + 1) & kC1Digit) != 0) {
        ++i;  // 3.14
        continue;
      }
      if (!fResolver.EndsAfter(i + 1)) {
        ++i;
        continue;
      }
      fClasses.Set(i, kClassSentenceEnd);
      ++fEnds;
      // A run such as "..." or "?!" counts once: go on after the next letter.
      for (++i; i < n;) {
        const char16_t d = fChars[i];
        const bool examined = fTags.Examine(d);
        const std::uint16_t cls = fClasses.At(i);
        ++i;
        if (examined && !IsMarkupClass(cls) && (cls & kC1Alpha) != 0) break;
      }
    }
    fPosition = i;
  }

  std::size_t fPosition = 0;
  std::int32_t fEnds = 0;

 private:
  const char16_t* fChars;
  std::size_t fCount;
  ClassReader fClasses;
  SentenceEndResolver fResolver;
  TagTracker fTags;
};

TSentenceEndWalk::TSentenceEndWalk(const TTextChunk& chunk, std::int32_t tag_clearing_max,
                                   TClassesReadyTo classes_ready_to)
    : fState(std::make_unique<State>(chunk, tag_clearing_max, std::move(classes_ready_to))) {}

TSentenceEndWalk::~TSentenceEndWalk() = default;

void TSentenceEndWalk::WalkTo(std::size_t limit) { fState->WalkTo(limit); }
std::size_t TSentenceEndWalk::Position() const { return fState->fPosition; }
std::int32_t TSentenceEndWalk::Count() const { return fState->fEnds; }

}  // namespace tx
