/*
 * Tests TShuffledNumbers, which holds a shuffled arrangement of the numbers 0 to Count()-1 that is
 * read one slot at a time with GetANumber. The tests check fixed results for counts of two or
 * fewer, whatever the seed or with no seed. They check that three numbers only ever come out in
 * two orders, and that larger counts always give a permutation that depends only on the seed. They
 * also check that an index outside the slots throws, and that building the shuffle calls the yield
 * callback once per slot.
 */
#include "corekit2/shuffled_numbers.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

// Reads every slot in index order, so two shuffles can be compared as plain vectors.
std::vector<std::int32_t> Numbers(const TShuffledNumbers& shuffled) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < shuffled.Count(); ++i) numbers.push_back(shuffled.GetANumber(i));
  return numbers;
}

TEST(ShuffledNumbersTest, SmallCountsHaveFixedResults) {
  // Fifty seeds show that counts of one and two leave the draw no choice: two numbers always come
  // out swapped.
  for (std::uint64_t seed = 0; seed < 50; ++seed) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(Numbers(TShuffledNumbers(2, seed)), (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(Numbers(TShuffledNumbers(1, seed)), (std::vector<std::int32_t>{0}));
  }
  EXPECT_EQ(TShuffledNumbers(0).Count(), 0);
  // A negative count is treated like zero, not as an error.
  EXPECT_EQ(TShuffledNumbers(-5).Count(), 0);
  // Seeded from the clock: the same fixed results.
  EXPECT_EQ(Numbers(TShuffledNumbers(2)), (std::vector<std::int32_t>{1, 0}));
}

TEST(ShuffledNumbersTest, ThreeNumbersFollowTheDrawRange) {
  // Slot 0 swaps with 1, slot 1 with 0 (the only draws from 0..1 that differ
  // from i), then slot 2 with 0 or 1: only (2, 1, 0) and (0, 2, 1) can come.
  std::set<std::vector<std::int32_t>> seen;
  // Two hundred seeds are enough to meet both possible orders, and comparing the whole set also
  // proves that no third order ever appears.
  for (std::uint64_t seed = 0; seed < 200; ++seed) seen.insert(Numbers(TShuffledNumbers(3, seed)));
  EXPECT_EQ(seen, (std::set<std::vector<std::int32_t>>{{2, 1, 0}, {0, 2, 1}}));
}

TEST(ShuffledNumbersTest, AlwaysAPermutation) {
  for (const std::int32_t n : {3, 4, 7, 64, 1000}) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      SCOPED_TRACE(testing::Message() << "n " << n << " seed " << seed);
      std::vector<std::int32_t> numbers = Numbers(TShuffledNumbers(n, seed));
      std::sort(numbers.begin(), numbers.end());
      std::vector<std::int32_t> expected(static_cast<std::size_t>(n));
      std::iota(expected.begin(), expected.end(), 0);
      EXPECT_EQ(numbers, expected);
    }
  }
  // The same seed gives the same permutation; the shuffle does move numbers.
  EXPECT_EQ(Numbers(TShuffledNumbers(100, 42)), Numbers(TShuffledNumbers(100, 42)));
  const std::vector<std::int32_t> shuffled = Numbers(TShuffledNumbers(100, 42));
  // A sort check alone would pass for an unshuffled 0..99, so this rules out the identity
  // arrangement for seed 42.
  EXPECT_FALSE(std::is_sorted(shuffled.begin(), shuffled.end()));
}

TEST(ShuffledNumbersTest, IndexOutsideTheNumbersThrows) {
  const TShuffledNumbers shuffled(4, 1);
  // Both -1 and Count() itself are outside the range, so the valid indices are exactly 0 to 3.
  EXPECT_THROW((void)shuffled.GetANumber(-1), std::out_of_range);
  EXPECT_THROW((void)shuffled.GetANumber(4), std::out_of_range);
}

TEST(ShuffledNumbersTest, YieldsOncePerSlot) {
  int calls = 0;
  // The callback receives &calls as its context and counts each yield made while the constructor
  // shuffles.
  SetYieldCallback({[](void* context) { ++*static_cast<int*>(context); }, &calls});
  const TShuffledNumbers shuffled(25, 3);
  // Cleared before the local counter goes out of scope, so later code that yields no longer writes
  // through a dangling pointer.
  SetYieldCallback({});
  // Twenty-five slots give 25 yields: one per slot, none extra for setup.
  EXPECT_EQ(calls, 25);
}

}  // namespace
}  // namespace tx
