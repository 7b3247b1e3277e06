/*
 * Holds a permutation of 0..n-1, made once by writing the identity and shuffling it in place with
 * a seeded 64-bit Mersenne Twister; afterwards it is only read, with bounds checks. The
 * clock-seeded constructor hands its seed to the seeded one, so both build the permutation the
 * same way.
 */
#include "corekit2/shuffled_numbers.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "corekit2/corekit2_yield.h"

namespace tx {

TShuffledNumbers::TShuffledNumbers(std::int32_t n)
    : TShuffledNumbers(n, static_cast<std::uint64_t>(
                              std::chrono::steady_clock::now().time_since_epoch().count())) {}

TShuffledNumbers::TShuffledNumbers(std::int32_t n, std::uint64_t seed) {
  // A negative n gives an empty vector, and Shuffle then returns at once.
  fNumbers.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  for (std::size_t i = 0; i < fNumbers.size(); ++i) fNumbers[i] = static_cast<std::int32_t>(i);
  Shuffle(seed);
}

void TShuffledNumbers::Shuffle(std::uint64_t seed) {
  const std::int32_t n = Count();
  if (n == 0) return;
  std::mt19937_64 generator(seed);
  // Draws from 0..n-2; with n = 1 that range is empty and the draw is 0.
  std::uniform_int_distribution<std::int32_t> draw(0, n >= 2 ? n - 2 : 0);
  for (std::int32_t i = 0; i < n; ++i) {
    // Yields once per slot, before that slot's draw.
    Corekit2Yield();
    std::int32_t j = draw(generator);
    // The redraw loop is kept off for n = 2: the only value drawn there is 0, so at i = 0 it would
    // never end. Unguarded, i = 0 swaps 0 with itself and i = 1 swaps with 0, giving (1, 0).
    if (n >= 3) {
      while (j == i) j = draw(generator);
    }
    std::swap(fNumbers[static_cast<std::size_t>(i)], fNumbers[static_cast<std::size_t>(j)]);
  }
}

std::int32_t TShuffledNumbers::GetANumber(std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("TShuffledNumbers: index " + std::to_string(index) +
                            " (Count = " + std::to_string(Count()) + ")");
  return fNumbers[static_cast<std::size_t>(index)];
}

}  // namespace tx
