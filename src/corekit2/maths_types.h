#ifndef TX_COREKIT2_MATHS_TYPES_H_
#define TX_COREKIT2_MATHS_TYPES_H_

#include <array>
#include <cstdint>

namespace tx {

// The small value types that the statistics routines take and return.

// Two 32-bit integers handed over together: (frequency in the text list,
// frequency in the reference list), (tokens of the text list, tokens of the
// reference list), or a pair of item numbers.
struct TIntegerPair {
  std::int32_t first = 0;
  std::int32_t second = 0;
};

// A collocation span: words to the left and to the right of a node. The
// routines use only the sum.
struct Tdouble_smallint_type {
  std::int16_t left = 0;
  std::int16_t right = 0;
};

// A 2 x 2 table of four doubles a, b, c, d.
struct T2by2XTabs_rec {
  double a = 0;
  double b = 0;
  double c = 0;
  double d = 0;
};

// A 2 x 2 table in row order: [0][0] row 0 col 0, [0][1] row 0 col 1,
// [1][0] row 1 col 0, [1][1] row 1 col 1.
using TVector2Doubles = std::array<double, 2>;
using TMatrix2Vector2Doubles = std::array<TVector2Doubles, 2>;

// One per-text statistic with its spread.
struct TText_stats_rec {
  std::int32_t count = 0;  // number of items measured
  float mean = 0;
  float std_dev = 0;
};

// The association measures, in the fixed order shared with the API's
// relationship statistics (values convert by ordinal). Any other value given
// to RelationshipComputation yields 0.
enum class TMutualInfoStats : std::int32_t {
  kDice = 0,
  kMI = 1,
  kMI3 = 2,
  kZ = 3,
  kLogLikelihood = 4,
  kTScore = 5,
  kLogRatio = 6,
};
inline constexpr int kMutualInfoStatsCount = 7;

}  // namespace tx

#endif  // TX_COREKIT2_MATHS_TYPES_H_
