#include "texts/word_characters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "texts/character_classes.h"

namespace tx {
namespace {

constexpr std::uint16_t kNotWordBits = kC1Punct | kC1Space | kC1Blank | kC1Cntrl;
constexpr std::uint16_t kSeparatorBits = kC1Blank | kC1Space | kC1Cntrl | kC1Punct;
constexpr std::uint16_t kLowerLetter = kC1Alpha | kC1Lower;
constexpr std::uint16_t kWordBits = kC1Alpha | kC1Digit;
constexpr std::uint16_t kJoinedSeparatorClass = kC1Digit | kC1Defined;
constexpr std::u16string_view kOtherNumberSeparators = u"'\u2019\u00A0\u202F\u2009";

inline bool Having(std::uint16_t cls, std::uint16_t bits) {
  return cls < kClassMarkup && (cls & bits) != 0;
}
inline bool IsWordClass(std::uint16_t cls) { return Having(cls, kWordBits); }
inline bool IsDigitClass(std::uint16_t cls) { return Having(cls, kC1Digit); }
inline bool Contains(std::u16string_view set, char16_t c) {
  return set.find(c) != std::u16string_view::npos;
}

void CheckSizes(std::size_t characters, std::size_t classes) {
  if (classes < characters)
    throw std::invalid_argument("class array of " + std::to_string(classes) + " for " +
                                std::to_string(characters) + " characters");
}

// The rules of one walk: separators inside numbers, allowed symbols (both
// "allowables"), mid-word punctuation, or any of them together.
struct Rules {
  std::u16string number_separators;  // joined between two digits; empty: none
  std::u16string allowed;
  bool may_start = false;
  bool may_end = false;
  std::uint16_t unwanted = 0;  // mid-word punctuation (0: none is blanked)
  std::uint16_t surrounded = 0;

  bool Allowables() const { return !number_separators.empty() || !allowed.empty(); }
  bool Blanking() const { return unwanted != 0 && surrounded != 0; }
};

Rules AllowableRules(std::uint8_t number_option, std::u16string_view allowed, bool may_start,
                     bool may_end) {
  Rules rules;
  if (number_option <= kNumberSeparatorsAll) rules.number_separators = u".,";
  if (number_option == kNumberSeparatorsAll) rules.number_separators += kOtherNumberSeparators;
  rules.allowed = allowed;
  rules.may_start = may_start;
  rules.may_end = may_end;
  return rules;
}

// The class the allowables give a character c of class cls, from the
// classes its neighbours had before the walk (0 where there is none). A
// symbol changed just before a character is thus not a word character for
// it, so a run of symbols is not joined up by its own members; a separator
// joined just before it cannot matter (that needs a digit here).
inline std::uint16_t AllowedClass(const Rules& rules, char16_t c, std::uint16_t cls,
                                  std::uint16_t prev, std::uint16_t next) {
  if (IsWordClass(cls) || cls >= kClassMarkup) return cls;
  if (Contains(rules.number_separators, c) && IsDigitClass(prev) && IsDigitClass(next))
    return kJoinedSeparatorClass;
  if (!Contains(rules.allowed, c)) return cls;
  const bool prev_word = IsWordClass(prev);
  const bool next_word = IsWordClass(next);
  if ((prev_word && next_word) || (rules.may_start && next_word && !prev_word) ||
      (rules.may_end && prev_word && !next_word))
    return static_cast<std::uint16_t>((cls & ~kNotWordBits) | kC1Alpha | kC1Defined);
  return cls;
}

// Whether mid-word punctuation blanks character p (0 < p < count - 1), by
// the classes after the allowables.
inline bool BlanksAt(const Rules& rules, const std::uint16_t* classes, std::size_t p) {
  return Having(classes[p], rules.unwanted) && Having(classes[p - 1], rules.surrounded) &&
         Having(classes[p + 1], rules.surrounded);
}

#if defined(__SSE2__)
// The members of a set looked for sixteen characters at a time: as bytes
// when every member is from 1 to 0xFE (characters narrowed with unsigned
// saturation of signed units, which keeps 0 to 0xFF and turns 0x100 to
// 0x7FFF into 0xFF and 0x8000 up into 0: neither matches such a member),
// else eight units at a time.
constexpr std::size_t kMaxVectorSet = 16;

class VectorSet {
 public:
  explicit VectorSet(std::u16string_view set) : fCount(std::min(set.size(), kMaxVectorSet)) {
    for (std::size_t k = 0; k < fCount; ++k) {
      fWide[k] = _mm_set1_epi16(static_cast<short>(set[k]));
      fNarrow[k] = _mm_set1_epi8(static_cast<char>(set[k]));
      fBytes = fBytes && set[k] != 0 && set[k] < 0xFF;
    }
  }
  // Byte lanes (all ones) of the sixteen characters a, b (narrowed:
  // _mm_packus_epi16(a, b)) that are members.
  __m128i Hits(__m128i a, __m128i b, __m128i narrowed) const {
    __m128i hit = _mm_setzero_si128();
    if (fBytes) {
      // The usual sets are small: their compares without a loop.
      const auto is = [&](std::size_t k) { return _mm_cmpeq_epi8(narrowed, fNarrow[k]); };
      switch (fCount) {
        case 0:
          return hit;
        case 1:
          return is(0);
        case 2:
          return _mm_or_si128(is(0), is(1));
        case 3:
          return _mm_or_si128(_mm_or_si128(is(0), is(1)), is(2));
        default:
          for (std::size_t k = 0; k < fCount; ++k) hit = _mm_or_si128(hit, is(k));
          return hit;
      }
    }
    __m128i hit_b = _mm_setzero_si128();
    for (std::size_t k = 0; k < fCount; ++k) {
      hit = _mm_or_si128(hit, _mm_cmpeq_epi16(a, fWide[k]));
      hit_b = _mm_or_si128(hit_b, _mm_cmpeq_epi16(b, fWide[k]));
    }
    return _mm_packs_epi16(hit, hit_b);
  }

 private:
  std::size_t fCount;
  bool fBytes = true;
  __m128i fWide[kMaxVectorSet];
  __m128i fNarrow[kMaxVectorSet];
};

// Lanes whose class is not markup (all ones), the others zero: a class is
// markup exactly when one of its top five bits is set.
inline __m128i NotMarkup(__m128i cls) {
  static_assert(kClassMarkup == 0x0800, "markup is 0x0800 and up");
  return _mm_cmpeq_epi16(_mm_and_si128(cls, _mm_set1_epi16(static_cast<short>(0xF800))),
                         _mm_setzero_si128());
}
// Lanes of `not_markup` (NotMarkup(cls)) whose class has one of the bits.
inline __m128i Having(__m128i cls, __m128i bits, __m128i not_markup) {
  return _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(cls, bits), _mm_setzero_si128()),
                          not_markup);
}

// Unaligned vector loads and stores of eight units (__m128i may alias them).
inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
inline __m128i Splat(std::uint16_t value) { return _mm_set1_epi16(static_cast<short>(value)); }
#endif

// The walk over a chunk: at each character the allowables, then the
// mid-word punctuation of the character before it, whose classes and its
// neighbours' are then final. It can stop at any position and go on.
// Char and Class are const where the walk does not write them.
template <typename Char, typename Class>
class Walker {
 public:
  Walker(std::span<Char> text, std::span<Class> classes, Rules rules)
      : fText(text),
        fClasses(classes),
        fRules(std::move(rules))
#if defined(__SSE2__)
        ,
        fVector(fRules.number_separators.size() + fRules.allowed.size() <= kMaxVectorSet),
        fSeparators(fRules.number_separators),
        fAllowed(fRules.allowed)
#endif
  {
    CheckSizes(text.size(), classes.size());
  }

  // Takes the characters before `limit`: their allowables, and the
  // punctuation of those before limit - 1. REQUIRES: the classes up to
  // `limit` (the last one's right neighbour) are as the earlier steps
  // leave them.
  void WalkTo(std::size_t limit) {
    limit = std::min(limit, fText.size());
    const bool allowables = fRules.Allowables();
    const bool blanking = fRules.Blanking();
    if constexpr (!std::is_const_v<Char> && !std::is_const_v<Class>) {
      if (allowables && blanking) return Run<true, true>(limit);
    }
    if constexpr (!std::is_const_v<Class>) {
      if (allowables && !blanking) return Run<true, false>(limit);
    }
    if constexpr (!std::is_const_v<Char>) {
      if (blanking && !allowables) return Run<false, true>(limit);
    }
    fNext = std::max(fNext, limit);
  }

 private:
  template <bool kAllowables, bool kBlanking>
  void Run(std::size_t limit) {
    const std::size_t n = fText.size();
    Char* const chars = fText.data();
    Class* const cls = fClasses.data();
    const Rules& rules = fRules;
    std::uint16_t prev_before =
        fPrevBefore;  // the class the previous character had before the walk
    auto step = [&](std::size_t i) {
      const std::uint16_t before = cls[i];
      if constexpr (kAllowables) {
        cls[i] = AllowedClass(rules, chars[i], before, prev_before, i + 1 < n ? cls[i + 1] : 0);
        prev_before = before;
      }
      if constexpr (kBlanking) {
        if (i >= 2 && BlanksAt(rules, cls, i - 1)) chars[i - 1] = u' ';
      }
    };
    std::size_t i = fNext;
    if (i == 0 && i < limit) step(i++);
#if defined(__SSE2__)
    if (fVector && i > 0 && i + 17 <= n && i + 16 <= limit) {
      const __m128i word_bits = Splat(kWordBits);
      const __m128i digit_bit = Splat(kC1Digit);
      const __m128i zero = _mm_setzero_si128();
      const __m128i ones = _mm_cmpeq_epi16(zero, zero);
      const __m128i first_byte = _mm_srli_si128(ones, 15);
      const __m128i last_byte = _mm_slli_si128(ones, 15);
      const __m128i unwanted = Splat(rules.unwanted);
      const __m128i surrounded = Splat(rules.surrounded);
      const __m128i may_start = rules.may_start ? ones : zero;
      const __m128i may_end = rules.may_end ? ones : zero;
      // The blanking flags of the two characters before i (their classes
      // are final), in the lanes of a block before i: the first character
      // of the chunk is never blanked.
      const auto flag = [](bool set) { return static_cast<short>(set ? -1 : 0); };
      __m128i unwanted_before =
          _mm_set_epi16(flag(i >= 2 && Having(cls[i - 1], rules.unwanted)), 0, 0, 0, 0, 0, 0, 0);
      __m128i surrounded_before =
          _mm_set_epi16(flag(Having(cls[i - 1], rules.surrounded)),
                        flag(i >= 2 && Having(cls[i - 2], rules.surrounded)), 0, 0, 0, 0, 0, 0);

      // The allowables of eight characters whose classes before the walk
      // are `before`, with their neighbours' `prev` and `next`, and the
      // lanes that hold a separator or a symbol: their new classes (stored
      // at `at` when any changed).
      auto allowables = [&](auto* at, __m128i separator, __m128i symbol, __m128i before,
                            __m128i prev, __m128i next) {
        const __m128i not_markup = NotMarkup(before);
        const __m128i prev_not_markup = NotMarkup(prev);
        const __m128i next_not_markup = NotMarkup(next);
        const __m128i plain = _mm_andnot_si128(Having(before, word_bits, not_markup), not_markup);
        const __m128i joined_separator =
            _mm_and_si128(_mm_and_si128(separator, plain),
                          _mm_and_si128(Having(prev, digit_bit, prev_not_markup),
                                        Having(next, digit_bit, next_not_markup)));
        const __m128i prev_word = Having(prev, word_bits, prev_not_markup);
        const __m128i next_word = Having(next, word_bits, next_not_markup);
        const __m128i joins = _mm_or_si128(
            _mm_and_si128(prev_word, next_word),
            _mm_or_si128(_mm_and_si128(may_start, _mm_andnot_si128(prev_word, next_word)),
                         _mm_and_si128(may_end, _mm_andnot_si128(next_word, prev_word))));
        const __m128i joined_symbol =
            _mm_andnot_si128(joined_separator, _mm_and_si128(_mm_and_si128(symbol, plain), joins));
        const __m128i changed = _mm_or_si128(joined_separator, joined_symbol);
        if (_mm_movemask_epi8(changed) == 0) return before;
        const __m128i symbol_class =
            _mm_or_si128(_mm_and_si128(before, Splat(static_cast<std::uint16_t>(~kNotWordBits))),
                         Splat(kC1Alpha | kC1Defined));
        const __m128i after =
            _mm_or_si128(_mm_andnot_si128(changed, before),
                         _mm_or_si128(_mm_and_si128(joined_separator, Splat(kJoinedSeparatorClass)),
                                      _mm_and_si128(joined_symbol, symbol_class)));
        Store(at, after);
        return after;
      };
      // The mid-word punctuation of the eight characters before those
      // whose classes (after the allowables) are `after`: their own flags
      // are one lane up, their left neighbours' two, their right
      // neighbours' in place.
      auto blanking = [&](auto* at, __m128i after) {
        const __m128i after_not_markup = NotMarkup(after);
        const __m128i is_unwanted = Having(after, unwanted, after_not_markup);
        const __m128i is_surrounded = Having(after, surrounded, after_not_markup);
        const __m128i mid =
            _mm_or_si128(_mm_slli_si128(is_unwanted, 2), _mm_srli_si128(unwanted_before, 14));
        const __m128i left =
            _mm_or_si128(_mm_slli_si128(is_surrounded, 4), _mm_srli_si128(surrounded_before, 12));
        const __m128i blank = _mm_and_si128(mid, _mm_and_si128(left, is_surrounded));
        if (_mm_movemask_epi8(blank) != 0) {
          const __m128i old = Load(at - 1);
          Store(at - 1,
                _mm_or_si128(_mm_andnot_si128(blank, old), _mm_and_si128(blank, Splat(u' '))));
        }
        unwanted_before = is_unwanted;
        surrounded_before = is_surrounded;
      };

      // Sixteen characters at a time while their right neighbours lie in
      // the chunk and before the limit.
      for (; i + 17 <= n && i + 16 <= limit; i += 16) {
        const __m128i before_a = Load(cls + i);
        const __m128i before_b = Load(cls + i + 8);
        __m128i after_a = before_a;
        __m128i after_b = before_b;
        if constexpr (kAllowables) {
          const __m128i a = Load(chars + i);
          const __m128i b = Load(chars + i + 8);
          const __m128i narrowed = _mm_packus_epi16(a, b);
          // Most blocks change nothing: a separator needs a digit on both
          // sides (the block's edges are taken to have one), a symbol a
          // word character on one side at least (not looked at here). A
          // class with the digit bit is a digit unless it is markup.
          const __m128i digit_class = Splat(static_cast<std::uint16_t>(0xF800 | kC1Digit));
          const __m128i digit =
              _mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(before_a, digit_class), digit_bit),
                              _mm_cmpeq_epi16(_mm_and_si128(before_b, digit_class), digit_bit));
          const __m128i between_digits =
              _mm_and_si128(_mm_or_si128(_mm_slli_si128(digit, 1), first_byte),
                            _mm_or_si128(_mm_srli_si128(digit, 1), last_byte));
          const __m128i separator = fSeparators.Hits(a, b, narrowed);
          const __m128i symbol = fAllowed.Hits(a, b, narrowed);
          if (_mm_movemask_epi8(_mm_or_si128(_mm_and_si128(separator, between_digits), symbol)) !=
              0) {
            const __m128i prev_a = _mm_insert_epi16(_mm_slli_si128(before_a, 2), prev_before, 0);
            const __m128i next_a =
                _mm_or_si128(_mm_srli_si128(before_a, 2), _mm_slli_si128(before_b, 14));
            const __m128i prev_b =
                _mm_or_si128(_mm_slli_si128(before_b, 2), _mm_srli_si128(before_a, 14));
            const __m128i next_b = _mm_insert_epi16(_mm_srli_si128(before_b, 2),
                                                    static_cast<std::uint16_t>(cls[i + 16]), 7);
            after_a = allowables(cls + i, _mm_unpacklo_epi8(separator, separator),
                                 _mm_unpacklo_epi8(symbol, symbol), before_a, prev_a, next_a);
            after_b = allowables(cls + i + 8, _mm_unpackhi_epi8(separator, separator),
                                 _mm_unpackhi_epi8(symbol, symbol), before_b, prev_b, next_b);
          }
          prev_before = static_cast<std::uint16_t>(_mm_extract_epi16(before_b, 7));
        }
        if constexpr (kBlanking) {
          blanking(chars + i, after_a);
          blanking(chars + i + 8, after_b);
        }
      }
    }
#endif
    for (; i < limit; ++i) step(i);
    fPrevBefore = prev_before;
    fNext = std::max(fNext, i);
  }

  std::span<Char> fText;
  std::span<Class> fClasses;
  Rules fRules;
  std::size_t fNext = 0;          // the first character not yet taken
  std::uint16_t fPrevBefore = 0;  // the class the character before it had before the walk
#if defined(__SSE2__)
  bool fVector;  // the sets are few enough to be compared side by side
  VectorSet fSeparators;
  VectorSet fAllowed;
#endif
};

template <typename Char, typename Class>
void Walk(std::span<Char> text, std::span<Class> classes, Rules rules) {
  Walker<Char, Class> walker(text, classes, std::move(rules));
  walker.WalkTo(text.size());
}

}  // namespace

void HandleMiddleChars(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                       std::u16string_view allowed, bool may_start, bool may_end) {
  Walk(text, classes, AllowableRules(kNumberSeparatorsAll + 1, allowed, may_start, may_end));
}

void HandleMiddleCharsInNumbers(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                                std::uint8_t option) {
  Walk(text, classes, AllowableRules(option, u"", false, false));
}

void HandleAllowableCharacters(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                               std::uint8_t number_option, std::u16string_view allowed,
                               bool may_start, bool may_end) {
  Walk(text, classes, AllowableRules(number_option, allowed, may_start, may_end));
}

void BlankMidWordPunctuation(std::span<char16_t> text, std::span<const std::uint16_t> classes,
                             std::uint16_t unwanted, std::uint16_t surrounded) {
  Rules rules;
  rules.unwanted = unwanted;
  rules.surrounded = surrounded;
  Walk(text, classes, std::move(rules));
}

namespace {

// The rules of the allowed characters and of mid-word punctuation together.
Rules WordCharacterRules(std::uint8_t number_option, std::u16string_view allowed, bool may_start,
                         bool may_end, std::uint16_t unwanted, std::uint16_t surrounded) {
  Rules rules = AllowableRules(number_option, allowed, may_start, may_end);
  rules.unwanted = unwanted;
  rules.surrounded = surrounded;
  return rules;
}

}  // namespace

class TWordCharacterWalk::Impl : public Walker<char16_t, std::uint16_t> {
 public:
  using Walker::Walker;
};

TWordCharacterWalk::TWordCharacterWalk(std::span<char16_t> text, std::span<std::uint16_t> classes,
                                       std::uint8_t number_option, std::u16string_view allowed,
                                       bool may_start, bool may_end, std::uint16_t unwanted,
                                       std::uint16_t surrounded) {
  fImpl = std::make_unique<Impl>(
      text, classes,
      WordCharacterRules(number_option, allowed, may_start, may_end, unwanted, surrounded));
}

TWordCharacterWalk::~TWordCharacterWalk() = default;

void TWordCharacterWalk::WalkTo(std::size_t limit) { fImpl->WalkTo(limit); }

void HandleAllowablesAndMidWordPunctuation(std::span<char16_t> text,
                                           std::span<std::uint16_t> classes,
                                           std::uint8_t number_option, std::u16string_view allowed,
                                           bool may_start, bool may_end, std::uint16_t unwanted,
                                           std::uint16_t surrounded) {
  Walk(text, classes,
       WordCharacterRules(number_option, allowed, may_start, may_end, unwanted, surrounded));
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
