#ifndef TX_TEXTS_TOKEN_MASKS_H_
#define TX_TEXTS_TOKEN_MASKS_H_

// What a token is, read from the character classes of a prepared chunk 64
// characters at a time as bit masks (bit k for character k of a block).
// The word list counts tokens and the search engines find them by these
// same masks, so both agree on every word:
//
//   a token is a maximal run of word characters (letters and digits, not
//   markup) and markup below the text markers (kept tags' characters and
//   blanked markup), starting at its first character that is not blanked
//   markup (a run of blanked markup alone is no token); the first
//   character of a text marker (class above kClassMarker) is an event of
//   its own, and marker characters end tokens.

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "texts/character_classes.h"

namespace tx {

inline constexpr std::uint16_t kTokenWordBits = kC1Alpha | kC1Digit;

// The classes of (up to) 64 characters as bit masks; `digit` only when the
// caller asks for it.
struct BasicMasks {
  std::uint64_t word = 0;    // a letter or digit (not markup)
  std::uint64_t markup = 0;  // markup of any kind: class kClassMarkup or more
  std::uint64_t digit = 0;   // a digit (not markup)
};

// `count` (at most 64) classes one by one; the rest count as spaces.
template <bool kDigits>
inline BasicMasks BasicMasksOf(const std::uint16_t* cls, std::size_t count) {
  BasicMasks m;
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint16_t c = cls[k];
    const std::uint64_t bit = std::uint64_t{1} << k;
    if (c >= kClassMarkup) {
      m.markup |= bit;
    } else {
      if ((c & kTokenWordBits) != 0) m.word |= bit;
      if (kDigits && (c & kC1Digit) != 0) m.digit |= bit;
    }
  }
  return m;
}

#if defined(__SSE2__)
// Sixteen 16-bit lanes that are all ones or all zeros, as sixteen bits.
inline std::uint64_t GatherLanes(__m128i first, __m128i second) {
  return static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(first, second)));
}
#endif

// 64 classes at once. REQUIRES: 64 classes readable at `cls`.
template <bool kDigits>
inline BasicMasks BasicMasksOf64(const std::uint16_t* cls) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i word_bits = _mm_set1_epi16(static_cast<short>(kTokenWordBits));
  const __m128i digit_bit = _mm_set1_epi16(static_cast<short>(kC1Digit));
  std::uint64_t not_word = 0;
  std::uint64_t low = 0;
  std::uint64_t not_digit = 0;
  for (int k = 0; k < 64; k += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cls + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cls + k + 8));
    // Lanes without a word bit; lanes below kClassMarkup (0x0800), that is
    // with nothing left after a shift by eleven.
    not_word |= GatherLanes(_mm_cmpeq_epi16(_mm_and_si128(a, word_bits), zero),
                            _mm_cmpeq_epi16(_mm_and_si128(b, word_bits), zero))
                << k;
    low |= GatherLanes(_mm_cmpeq_epi16(_mm_srli_epi16(a, 11), zero),
                       _mm_cmpeq_epi16(_mm_srli_epi16(b, 11), zero))
           << k;
    if (kDigits)
      not_digit |= GatherLanes(_mm_cmpeq_epi16(_mm_and_si128(a, digit_bit), zero),
                               _mm_cmpeq_epi16(_mm_and_si128(b, digit_bit), zero))
                   << k;
  }
  BasicMasks m;
  m.word = ~not_word & low;
  m.markup = ~low;
  m.digit = kDigits ? ~not_digit & low : 0;
  return m;
#else
  return BasicMasksOf<kDigits>(cls, 64);
#endif
}

// The markup of a block split by kind, from its markup mask.
struct MarkupMasks {
  std::uint64_t kept = 0;     // kept tags' characters and blanked markup (in tokens)
  std::uint64_t blanked = 0;  // blanked markup alone (never starts a token)
  std::uint64_t markers = 0;  // first characters of text markers
};

inline MarkupMasks MarkupMasksOf(const std::uint16_t* cls, std::uint64_t markup) {
  MarkupMasks m;
  for (std::uint64_t rest = markup; rest != 0; rest &= rest - 1) {
    const auto k = static_cast<unsigned>(__builtin_ctzll(rest));
    const std::uint16_t c = cls[k];
    const std::uint64_t bit = std::uint64_t{1} << k;
    if (c < kClassMarker) {
      m.kept |= bit;
      if (c == kClassMarkup) m.blanked |= bit;
    } else if (c != kClassMarker) {
      m.markers |= bit;
    }
  }
  return m;
}

// The bits of [start, limit) (start < limit <= 64, start < 64).
inline std::uint64_t BitRange(unsigned start, unsigned limit) {
  const std::uint64_t below_limit =
      limit >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << limit) - 1;
  return below_limit & (~std::uint64_t{0} << start);
}

}  // namespace tx

#endif  // TX_TEXTS_TOKEN_MASKS_H_
