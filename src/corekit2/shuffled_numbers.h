#ifndef TX_COREKIT2_SHUFFLED_NUMBERS_H_
#define TX_COREKIT2_SHUFFLED_NUMBERS_H_

#include <cstdint>
#include <vector>

#include "corekit2/corekit2_api.h"

namespace tx {

// A random permutation of 0..n-1, made once at creation. The shuffle swaps
// each slot i with a slot j drawn uniformly from 0..n-2 (drawn again while
// j = i, when n >= 3), so the last slot moves only when it is the current i:
// n = 2 always gives (1, 0) and n = 1 gives (0). Calls the yield routine once
// per slot. A count below 0 counts as 0.
class TX_COREKIT2_API TShuffledNumbers {
 public:
  // Seeds the generator from the clock.
  explicit TShuffledNumbers(std::int32_t n);
  // The same with a given seed, for a repeatable permutation.
  TShuffledNumbers(std::int32_t n, std::uint64_t seed);

  std::int32_t Count() const { return static_cast<std::int32_t>(fNumbers.size()); }
  // The number at index i. Throws std::out_of_range outside 0..Count-1.
  std::int32_t GetANumber(std::int32_t index) const;

 private:
  void Shuffle(std::uint64_t seed);

  std::vector<std::int32_t> fNumbers;
};

}  // namespace tx

#endif  // TX_COREKIT2_SHUFFLED_NUMBERS_H_
