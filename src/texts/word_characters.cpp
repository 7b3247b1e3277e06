#include "texts/word_characters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <string>

#include "texts/character_classes.h"

namespace tx {
namespace {

constexpr std::uint16_t kNotWordBits = kC1Punct | kC1Space | kC1Blank | kC1Cntrl;
constexpr std::uint16_t kSeparatorBits = kC1Blank | kC1Space | kC1Cntrl | kC1Punct;
constexpr std::uint16_t kLowerLetter = kC1Alpha | kC1Lower;
constexpr std::u16string_view kOtherNumberSeparators = u"'\u2019\u00A0\u202F\u2009";
constexpr std::size_t kMaxQuickSet = 8;  // characters the quick test compares with

inline bool IsWordClass(std::uint16_t cls) {
  return cls < kClassMarkup && (cls & (kC1Alpha | kC1Digit)) != 0;
}
inline bool IsDigitClass(std::uint16_t cls) { return cls < kClassMarkup && (cls & kC1Digit) != 0; }

// The rules of one pass: separators inside numbers, allowed symbols, or both.
struct Rules {
  bool numbers = false;
  bool all_separators = false;
  std::u16string_view allowed;
  bool may_start = false;
  bool may_end = false;
};

bool IsNumberSeparator(const Rules& rules, char16_t c) {
  return rules.numbers &&
         (c == u'.' || c == u',' ||
          (rules.all_separators && kOtherNumberSeparators.find(c) != std::u16string_view::npos));
}

// Finds the characters of a small set in a text. Eight characters are
// compared at a time where SSE2 is there (every x86-64 processor has it).
class CandidateScanner {
 public:
  explicit CandidateScanner(std::u16string_view set) : fCount(std::min(set.size(), kMaxQuickSet)) {
    std::copy_n(set.begin(), fCount, fSet.begin());
#if defined(__SSE2__)
    for (std::size_t k = 0; k < fCount; ++k) fWanted[k] = _mm_set1_epi16(static_cast<short>(fSet[k]));
#endif
  }

  // The first position from i on whose character is in the set, or n.
  // Count is the set's size, known when compiling, so that the compares of
  // a block are unrolled.
  template <std::size_t Count>
  std::size_t Next(const char16_t* p, std::size_t i, std::size_t n) const {
    static_assert(Count >= 1 && Count <= kMaxQuickSet);
#if defined(__SSE2__)
    while (i + 8 <= n) {
      // An unaligned vector load of eight code units (__m128i may alias them).
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      __m128i hit = _mm_cmpeq_epi16(v, fWanted[0]);
#pragma GCC unroll 8
      for (std::size_t k = 1; k < Count; ++k)
        hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, fWanted[k]));
      const int mask = _mm_movemask_epi8(hit);
      if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
      i += 8;
    }
#endif
    for (; i < n; ++i)
      for (std::size_t k = 0; k < Count; ++k)
        if (p[i] == fSet[k]) return i;
    return n;
  }

 private:
  std::size_t fCount;
  std::array<char16_t, kMaxQuickSet> fSet{};
#if defined(__SSE2__)
  __m128i fWanted[kMaxQuickSet];
#endif
};

// Only the characters of the set are looked at; the text between them is
// skipped quickly. Quick: the set's size when the scanner can take it (1 to
// kMaxQuickSet), else 0 (each character is looked up in the set).
template <std::size_t Quick>
void PassOver(std::span<const char16_t> text, std::span<std::uint16_t> classes, const Rules& rules,
              std::u16string_view set) {
  const CandidateScanner scanner(set);
  const std::size_t n = text.size();
  const char16_t* p = text.data();
  std::size_t changed = n;  // the last symbol made a word character
  for (std::size_t i = 0; i < n; ++i) {
    if constexpr (Quick > 0) {
      i = scanner.Next<Quick>(p, i, n);
      if (i >= n) break;
    } else if (set.find(p[i]) == std::u16string_view::npos) {
      continue;
    }
    const char16_t c = p[i];
    const std::uint16_t cls = classes[i];
    if (IsWordClass(cls) || cls >= kClassMarkup) continue;
    // Separators inside numbers first: digit on both sides.
    if (i > 0 && i + 1 < n && IsNumberSeparator(rules, c) && IsDigitClass(classes[i - 1]) &&
        IsDigitClass(classes[i + 1])) {
      classes[i] = kC1Digit | kC1Defined;
      continue;
    }
    if (rules.allowed.find(c) == std::u16string_view::npos) continue;
    // The previous character counts by the class it had before this pass:
    // a symbol changed just before is not a word character for this one.
    const bool prev_word = i > 0 && changed != i - 1 && IsWordClass(classes[i - 1]);
    const bool next_word = i + 1 < n && IsWordClass(classes[i + 1]);
    if ((prev_word && next_word) || (rules.may_start && next_word && !prev_word) ||
        (rules.may_end && prev_word && !next_word)) {
      classes[i] = static_cast<std::uint16_t>((cls & ~kNotWordBits) | kC1Alpha | kC1Defined);
      changed = i;
    }
  }
}

void Pass(std::span<const char16_t> text, std::span<std::uint16_t> classes, const Rules& rules) {
  std::u16string set(rules.allowed);
  if (rules.numbers) set += u".,";
  if (rules.numbers && rules.all_separators) set += kOtherNumberSeparators;
  static_assert(kMaxQuickSet == 8, "one case per quick set size");
  switch (set.size()) {
    case 0: return;
    case 1: return PassOver<1>(text, classes, rules, set);
    case 2: return PassOver<2>(text, classes, rules, set);
    case 3: return PassOver<3>(text, classes, rules, set);
    case 4: return PassOver<4>(text, classes, rules, set);
    case 5: return PassOver<5>(text, classes, rules, set);
    case 6: return PassOver<6>(text, classes, rules, set);
    case 7: return PassOver<7>(text, classes, rules, set);
    case 8: return PassOver<8>(text, classes, rules, set);
    default: return PassOver<0>(text, classes, rules, set);
  }
}

}  // namespace

void HandleMiddleChars(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                       std::u16string_view allowed, bool may_start, bool may_end) {
  Rules rules;
  rules.allowed = allowed;
  rules.may_start = may_start;
  rules.may_end = may_end;
  Pass(text, classes, rules);
}

void HandleMiddleCharsInNumbers(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                                std::uint8_t option) {
  Rules rules;
  rules.numbers = option <= kNumberSeparatorsAll;
  rules.all_separators = option == kNumberSeparatorsAll;
  Pass(text, classes, rules);
}

void HandleAllowableCharacters(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                               std::uint8_t number_option, std::u16string_view allowed,
                               bool may_start, bool may_end) {
  Rules rules;
  rules.numbers = number_option <= kNumberSeparatorsAll;
  rules.all_separators = number_option == kNumberSeparatorsAll;
  rules.allowed = allowed;
  rules.may_start = may_start;
  rules.may_end = may_end;
  Pass(text, classes, rules);
}

void CutLowerCaseWords(std::span<std::uint16_t> classes) {
  bool after_separator = true;  // the start of the chunk counts as one
  bool in_run = false;
  for (std::uint16_t& cls : classes) {
    const bool lower_letter = cls < kClassMarkup && (cls & kLowerLetter) == kLowerLetter;
    const bool separator = cls == 0 || cls >= kClassMarkup || (cls & kSeparatorBits) != 0;
    in_run = lower_letter && (in_run || after_separator);
    after_separator = separator;
    if (in_run) cls = kC1Space;
  }
}

}  // namespace tx
