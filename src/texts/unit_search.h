#ifndef TX_TEXTS_UNIT_SEARCH_H_
#define TX_TEXTS_UNIT_SEARCH_H_

// Finding one UTF-16 code unit in a chunk, many units at a time.

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>

namespace tx {

// The first position from `from` on (below n) that holds unit c, or n.
// Where SSE2 is there (every x86-64 processor has it) thirty-two units are
// passed over with one test, and a block with the unit is looked at eight
// at a time.
inline std::size_t FindUnit(const char16_t* p, std::size_t from, std::size_t n, char16_t c) {
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(c));
  // An unaligned vector load of eight code units (__m128i may alias them).
  const auto hits = [&](std::size_t at) {
    return _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)), wanted);
  };
  while (i + 32 <= n &&
         _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(hits(i), hits(i + 8)),
                                        _mm_or_si128(hits(i + 16), hits(i + 24)))) == 0)
    i += 32;
  for (; i + 8 <= n; i += 8) {
    const int mask = _mm_movemask_epi8(hits(i));
    if (mask != 0)
      return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
  }
#endif
  for (; i < n; ++i)
    if (p[i] == c) return i;
  return n;
}

}  // namespace tx

#endif  // TX_TEXTS_UNIT_SEARCH_H_
