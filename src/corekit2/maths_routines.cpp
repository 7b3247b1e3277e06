#include "corekit2/maths_routines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <type_traits>

#include "corekit2/corekit2_yield.h"

namespace tx {
namespace {

// Values that are rounded to single are computed in long double (a 64-bit
// significand on x86-64), from exact integer numerators where the formula
// allows, so that the one rounding to single is the rounding of the exact
// value, ties to even included; only a value within about 2^-60 of a
// rounding boundary could round the other way. Where long double is no wider
// than double that margin is about 2^-50, and a result is still within one
// bit of the exact rounding.
using Wide = long double;
__extension__ typedef __int128 Int128;

[[noreturn]] void Fail(const char* routine, const char* what) {
  throw MathsError(std::string(routine) + ": " + what);
}

// Half an ulp above the largest single: values of this size or more round to
// infinity, which the formulas treat as an overflow.
constexpr Wide kSingleOverflow = 0x1.fffffep127L + 0x1p103L;

// The value rounded to single; a NaN, an infinity or an overflow is an
// arithmetic failure of `routine`.
float ToSingle(Wide value, const char* routine) {
  if (std::isnan(value)) Fail(routine, "invalid operation");
  if (std::fabs(value) >= kSingleOverflow) Fail(routine, "result out of single range");
  return static_cast<float>(value);
}

// The value rounded to single without a check: an overflow gives an infinity
// of its sign and a NaN stays a NaN.
float ToSingleUnchecked(Wide value) {
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) >= kSingleOverflow)
    return value > 0 ? std::numeric_limits<float>::infinity()
                     : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

double DoubleFloored(std::int64_t count) {
  return count > 0 ? static_cast<double>(count) : kDoubleFloor;
}

std::int32_t Int32OrFail(std::int64_t value, const char* routine) {
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max())
    Fail(routine, "result out of the 32-bit range");
  return static_cast<std::int32_t>(value);
}

// (1 + u) ln(1 + u) - u for u >= -1. It is never negative, and E * Phi(u)
// with u = (k - E) / E is the summand k ln(k / E) - (k - E) of a
// log-likelihood: summing these instead of k ln(k / E) drops terms that add
// up to zero and would otherwise cancel each other. The series is used near
// 0, where the closed form cancels.
double Phi(double u) {
  if (u <= -1) return 1;  // an empty cell: 0 ln 0 - (0 - E) = E
  if (std::fabs(u) < 0.125) {
    // sum over n >= 2 of (-1)^n u^n / (n (n - 1))
    double power = u * u;
    double sum = 0;
    for (int n = 2; n < 40; ++n) {
      const double term = power / static_cast<double>(n * (n - 1));
      sum += term;
      if (std::fabs(term) <= 1e-18 * std::fabs(sum)) break;
      power *= -u;
    }
    return sum;
  }
  return (1 + u) * std::log1p(u) - u;
}

// The log-likelihood ratio G2 = 2 sum k ln(k S / (r c)) of a 2 x 2 table of
// non-negative counts (row-major k[0..3], S their sum, r and c the row and
// column sums), with 0 ln 0 = 0. Summed as 2 sum E Phi((k - E) / E): every
// term is non-negative, so the result keeps its precision even when it is
// small beside the counts. k S - r c is exact in 128 bits. 0 when S = 0.
double G2OfCounts(const std::int64_t (&k)[4]) {
  const std::int64_t s = k[0] + k[1] + k[2] + k[3];
  if (s == 0) return 0;
  const std::int64_t rows[2] = {k[0] + k[1], k[2] + k[3]};
  const std::int64_t cols[2] = {k[0] + k[2], k[1] + k[3]};
  double sum = 0;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const Int128 rc = static_cast<Int128>(rows[i]) * cols[j];
      if (rc == 0) continue;  // then the cell is 0 too and adds nothing
      const Int128 excess = static_cast<Int128>(k[2 * i + j]) * s - rc;
      const double expected = static_cast<double>(rc) / static_cast<double>(s);
      const double u = static_cast<double>(excess) / static_cast<double>(rc);
      sum += expected * Phi(u);
    }
  }
  return 2 * sum;
}

// The same G2 for non-negative cells that are not all whole numbers below
// 2^53: k S - r c is formed with fused multiply-adds, which keeps it to
// about one rounding.
double G2OfNonNegativeCells(const double (&k)[4]) {
  const double s = k[0] + k[1] + k[2] + k[3];
  const double rows[2] = {k[0] + k[1], k[2] + k[3]};
  const double cols[2] = {k[0] + k[2], k[1] + k[3]};
  double sum = 0;
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const double rc = rows[i] * cols[j];
      if (rc == 0) continue;
      const double rc_error = std::fma(rows[i], cols[j], -rc);  // rows[i] cols[j] = rc + rc_error
      const double excess = std::fma(k[2 * i + j], s, -rc) - rc_error;
      sum += rc / s * Phi(excess / rc);
    }
  }
  return 2 * sum;
}

// ln(1 + y / x) for positive y and x, finite also when y / x overflows (x at
// the double floor).
double LnOnePlusRatio(double y, double x) {
  const double ratio = y / x;
  if (std::isfinite(ratio)) return std::log1p(ratio);
  return std::log(y) - std::log(x) + std::log1p(x / y);
}

// One side of a log ratio: freq / total rounded to single, the single floor
// when total <= 0 or when the quotient is exactly 0.
float RelativeFrequencySingle(std::int64_t freq, std::int64_t total, const char* routine) {
  float r = total > 0 ? ToSingle(static_cast<Wide>(freq) / static_cast<Wide>(total), routine)
                      : kSingleFloor;
  if (r == 0) r = kSingleFloor;
  return r;
}

// log2(r1 / r2) of two relative frequencies, each rounded to single first.
float LogRatio(std::int64_t f1, std::int64_t t1, std::int64_t f2, std::int64_t t2,
               const char* routine) {
  const float r1 = RelativeFrequencySingle(f1, t1, routine);
  const float r2 = RelativeFrequencySingle(f2, t2, routine);
  return ToSingle(std::log2(static_cast<Wide>(r1) / static_cast<Wide>(r2)), routine);
}

std::int32_t AbsSaturated(std::int32_t v) {
  if (v == std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::max();
  return v < 0 ? -v : v;
}

// The cells O11, O12, O21, O22 of MI3 and MI_Oakes171 and whether none of
// them is at the floor.
struct FlooredCells {
  double o11, o12, o21, o22;
  bool all_counts;
};

FlooredCells CellsOf(std::int32_t f1, std::int32_t f2, std::int32_t joint, std::int32_t total) {
  const std::int64_t k11 = joint;
  const std::int64_t k12 = static_cast<std::int64_t>(f1) - joint;
  const std::int64_t k21 = static_cast<std::int64_t>(f2) - joint;
  const std::int64_t k22 = static_cast<std::int64_t>(total) - f1 - f2 + joint;
  return {DoubleFloored(k11), DoubleFloored(k12), DoubleFloored(k21), DoubleFloored(k22),
          k11 > 0 && k12 > 0 && k21 > 0 && k22 > 0};
}

// log2(O11^power * (O11 + O12 + O21 + O22) / ((O11 + O12) (O11 + O21))).
// Without floors the cells are the counts and the ratio is
// joint^power * N / (f1 * f2), formed in long double; with a floor the
// logarithms of the factors are added, since the product would underflow.
float MutualInfoOfCells(const FlooredCells& c, int power, std::int32_t f1, std::int32_t f2,
                        std::int32_t total, const char* routine) {
  if (c.all_counts) {
    Wide numerator = static_cast<Wide>(total);
    for (int i = 0; i < power; ++i) numerator *= static_cast<Wide>(c.o11);
    const Wide denominator = static_cast<Wide>(f1) * static_cast<Wide>(f2);
    return ToSingle(std::log2(numerator / denominator), routine);
  }
  const Wide sum = static_cast<Wide>(c.o11) + c.o12 + c.o21 + c.o22;
  const Wide value = power * std::log2(static_cast<Wide>(c.o11)) + std::log2(sum) -
                     std::log2(static_cast<Wide>(c.o11) + c.o12) -
                     std::log2(static_cast<Wide>(c.o11) + c.o21);
  return ToSingle(value, routine);
}

// The cells of Log_likelihood_from_Java and Dunning; a negative cell makes
// x ln x undefined.
void JavaCells(std::int32_t f1, std::int32_t f2, std::int32_t joint, std::int32_t total,
               std::int64_t (&k)[4], const char* routine) {
  k[0] = joint;
  k[1] = static_cast<std::int64_t>(f1) - joint;
  k[2] = static_cast<std::int64_t>(f2) - joint;
  k[3] = static_cast<std::int64_t>(total) - f1 - f2 + joint;
  for (const std::int64_t cell : k)
    if (cell < 0) Fail(routine, "logarithm of a negative count");
}

// ln Gamma(x) by the loop of Log_Gamma, in long double; calls the yield
// routine once per step. The loop for x above 2^31 would take billions of
// steps: there the value is the standard lnGamma, which is what the loop
// sums to for integer x.
Wide LogGammaWide(Wide x) {
  if (x > 0x1p31L) return std::lgamma(x);
  Wide sum = 0;
  Wide y = x - 1;
  while (y > 0) {
    Corekit2Yield();
    sum += std::log(y);
    y -= 1;
  }
  if (y < 0) sum += 0.57236494L;  // ln sqrt(pi), as the formula takes it
  return sum;
}

template <typename T>
double DispersionOf(std::span<const T> values) {
  const std::size_t n = values.size();
  if (n <= 2) return 0;
  double sum = 0;
  for (const T v : values) {
    const double x = static_cast<double>(v);
    if (!std::isfinite(x)) Fail("DispersionValue", "value not finite");
    sum += x;
  }
  const double count = static_cast<double>(n);
  const double mean = sum / count;
  if (mean == 0) return 0;
  double spread = 0;
  for (const T v : values) {
    const double d = static_cast<double>(v) - mean;
    spread += d * d;
  }
  const double variance = spread / (count - 1);
  // (sd / |mean|) / sqrt(n), as one square root of a quotient where that
  // stays in range: fewer roundings, and equal values give exactly 1.
  const double scale = mean * mean * count;
  const double ratio = (std::isfinite(scale) && scale >= DBL_MIN)
                           ? std::sqrt(variance / scale)
                           : std::sqrt(variance) / std::fabs(mean) / std::sqrt(count);
  const double value = mean > 0 ? 1 - ratio : 1 + ratio;
  if (!std::isfinite(value)) Fail("DispersionValue", "value not finite");
  return std::max(value, 0.0);
}

template <typename T>
void SortValues(std::vector<T>& values, bool descending) {
  if (values.size() < 2) return;
  auto numbers_end = values.end();
  if constexpr (std::is_floating_point_v<T>) {
    // NaNs have no order: gather them at the end so that the sort sees
    // numbers only.
    numbers_end =
        std::stable_partition(values.begin(), values.end(), [](T v) { return !std::isnan(v); });
  }
  std::sort(values.begin(), numbers_end);
  if (descending) std::reverse(values.begin(), values.end());
}

}  // namespace

TKeyword_entry_rec KWStatsCalculated(const TIntegerPair& freqs, const TIntegerPair& totals) {
  TKeyword_entry_rec rec;  // zeroed, an empty string list, empty texts
  const std::int32_t ft = freqs.first;
  const std::int32_t fr = freqs.second;
  const std::int32_t nt = totals.first;
  const std::int32_t nr = totals.second;
  rec.freq = AbsSaturated(ft);
  rec.rc_freq = AbsSaturated(fr);
  // Cannot fail: both frequencies are non-negative.
  rec.log_ratio = LogRatio(rec.freq, nt, rec.rc_freq, nr, "KWStatsCalculated");

  const std::int64_t all_tokens = static_cast<std::int64_t>(nt) + nr;
  if (all_tokens <= 0) {
    // The expected frequency divides by zero, or ln(Nt + Nr) is undefined
    // (that step comes after the keyness, which is then discarded).
    rec.keyness = 1.0f;
    rec.log_ratio = 1.0f;
    return rec;
  }
  rec.keyness = Log_Likelihood_Lancaster(rec.freq, rec.rc_freq, nt, nr);
  rec.bic_score = ToSingle(static_cast<Wide>(rec.keyness) - std::log(static_cast<Wide>(all_tokens)),
                           "KWStatsCalculated");
  // freq < Nt (ft + fr) / (Nt + Nr), compared exactly.
  const Int128 lhs = static_cast<Int128>(rec.freq) * all_tokens;
  const Int128 rhs = static_cast<Int128>(nt) * (static_cast<std::int64_t>(ft) + fr);
  if (lhs < rhs) {
    rec.keyness = -rec.keyness;
    rec.is_negative = true;
  }
  return rec;
}

double Norberto(float x_single) {
  const double x = std::fabs(static_cast<double>(x_single));
  if (std::isnan(x)) return 1.0;
  // The upper tail of chi-square with one degree of freedom is
  // P(|Z| > sqrt(x)) for a standard normal Z, which erfc gives to about an
  // ulp over the whole range (down to 1e-308 near x = 1410, then 0).
  return std::erfc(std::sqrt(x / 2));
}

float Log_Likelihood_Lancaster(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  if (a > 0 && b > 0 && c > 0 && d > 0) {
    // A - E1 = (AD - BC) / (C + D) = -(B - E2), exactly in 64 bits.
    const std::int64_t ad_bc = static_cast<std::int64_t>(a) * d - static_cast<std::int64_t>(b) * c;
    const double ab = static_cast<double>(static_cast<std::int64_t>(a) + b);
    const double cd = static_cast<double>(static_cast<std::int64_t>(c) + d);
    const double e1 = ab * c / cd;
    const double e2 = ab * d / cd;
    const double u1 = static_cast<double>(ad_bc) / (ab * c);
    const double u2 = -static_cast<double>(ad_bc) / (ab * d);
    return ToSingle(2.0L * (static_cast<Wide>(e1) * Phi(u1) + static_cast<Wide>(e2) * Phi(u2)),
                    "Log_Likelihood_Lancaster");
  }
  // Some count is at the floor. ln(A / E1) = ln(1 + D / C) - ln(1 + B / A)
  // and ln(B / E2) = ln(1 + C / D) - ln(1 + A / B) stay finite where A / E1
  // or B / E2 would underflow; E1 and E2 are never 0 with floored counts.
  const double fa = DoubleFloored(a);
  const double fb = DoubleFloored(b);
  const double fc = DoubleFloored(c);
  const double fd = DoubleFloored(d);
  const Wide ln_a_e1 = static_cast<Wide>(LnOnePlusRatio(fd, fc)) - LnOnePlusRatio(fb, fa);
  const Wide ln_b_e2 = static_cast<Wide>(LnOnePlusRatio(fc, fd)) - LnOnePlusRatio(fa, fb);
  return ToSingle(2.0L * (static_cast<Wide>(fa) * ln_a_e1 + static_cast<Wide>(fb) * ln_b_e2),
                  "Log_Likelihood_Lancaster");
}

float RelationshipComputation(TMutualInfoStats stat, std::int32_t joint, std::int32_t f1,
                              std::int32_t f2, std::int32_t total,
                              const Tdouble_smallint_type& span) {
  const std::int32_t width = static_cast<std::int32_t>(span.left) + span.right;
  switch (stat) {
    case TMutualInfoStats::kDice:
      return Dice_Coefficient(joint, f1, f2);
    case TMutualInfoStats::kMI:
      return SpecificMutualInformation(f1, f2, joint, total);
    case TMutualInfoStats::kMI3:
      return MI3(f1, f2, joint, total);
    case TMutualInfoStats::kZ:
      return Z_Score(f1, f2, joint, total, width);
    case TMutualInfoStats::kLogLikelihood:
      return Log_Likelihood_SameCorpus_Everts(f1, f2, joint, total, width);
    case TMutualInfoStats::kTScore:
      return T_Score(f1, f2, joint, total);
    case TMutualInfoStats::kLogRatio:
      return LogRatio(f1, total, f2, total, "RelationshipComputation");
  }
  return 0;
}

float Dice_Coefficient(std::int32_t joint, std::int32_t f1, std::int32_t f2) {
  const std::int64_t sum = static_cast<std::int64_t>(f1) + f2;
  if (sum == 0) return 0;
  return ToSingle(static_cast<Wide>(2 * static_cast<std::int64_t>(joint)) / static_cast<Wide>(sum),
                  "Dice_Coefficient");
}

float SpecificMutualInformation(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                                std::int32_t total) {
  constexpr const char* kName = "SpecificMutualInformation";
  if (total == 0 || f1 == 0 || f2 == 0) Fail(kName, "division by zero");
  // (joint / N) / ((f1 / N) (f2 / N)) = joint N / (f1 f2); both products are
  // exact in 64 bits.
  const Wide ratio = static_cast<Wide>(static_cast<std::int64_t>(joint) * total) /
                     static_cast<Wide>(static_cast<std::int64_t>(f1) * f2);
  if (!(ratio > 0)) Fail(kName, "logarithm of zero or a negative value");
  return ToSingle(std::log2(ratio), kName);
}

float MI3(std::int32_t f1, std::int32_t f2, std::int32_t joint, std::int32_t total) {
  return MutualInfoOfCells(CellsOf(f1, f2, joint, total), 3, f1, f2, total, "MI3");
}

float MI_Oakes171(std::int32_t f1, std::int32_t f2, std::int32_t joint, std::int32_t total) {
  return MutualInfoOfCells(CellsOf(f1, f2, joint, total), 1, f1, f2, total, "MI_Oakes171");
}

float T_Score(std::int32_t f1, std::int32_t f2, std::int32_t joint, std::int32_t total) {
  constexpr const char* kName = "T_Score";
  if (total == 0) Fail(kName, "division by zero");
  const std::int64_t f1f2 = static_cast<std::int64_t>(f1) * f2;
  // O11 - f1 f2 / N = (joint N - f1 f2) / N, the numerator exact in 64 bits.
  // A floored O11 (joint <= 0) adds 2^-1074, which cannot change the single.
  const std::int64_t numerator =
      joint > 0 ? static_cast<std::int64_t>(joint) * total - f1f2 : -f1f2;
  const float difference = ToSingle(static_cast<Wide>(numerator) / static_cast<Wide>(total), kName);
  // sqrt of the floor 2^-1074 is 2^-537.
  const Wide root = joint > 0 ? std::sqrt(static_cast<Wide>(joint)) : 0x1p-537L;
  return ToSingle(static_cast<Wide>(difference) / root, kName);
}

float Z_Score(std::int32_t f1, std::int32_t f2, std::int32_t joint, std::int32_t total,
              std::int32_t span) {
  constexpr const char* kName = "Z_Score";
  const std::int64_t rest = static_cast<std::int64_t>(total) - f1;
  if (rest == 0) Fail(kName, "division by zero");
  if (f2 == 0) {
    // p is 0 and takes the double floor: E = span f1 2^-1074.
    const Wide p = kDoubleFloor;
    const Wide expected = static_cast<Wide>(span) * static_cast<Wide>(f1) * p;
    const float difference = ToSingle(static_cast<Wide>(joint) - expected, kName);
    const Wide variance = expected * (1 - p);
    if (variance < 0) Fail(kName, "square root of a negative value");
    if (variance == 0) Fail(kName, "division by zero");
    return ToSingle(static_cast<Wide>(difference) / std::sqrt(variance), kName);
  }
  // With p = f2 / R (R = N - f1): joint - E = (joint R - span f1 f2) / R and
  // E (1 - p) = span f1 f2 (R - f2) / R^2, so Z = difference |R| / sqrt(Q)
  // with Q = span f1 f2 (R - f2). Both numerators are exact integers; when Q
  // is a perfect square the quotient is formed from exact operands, so an
  // exact tie between two singles is rounded to even as it should be.
  const Int128 span_f1_f2 = static_cast<Int128>(span) * f1 * f2;
  const Int128 numerator = static_cast<Int128>(joint) * rest - span_f1_f2;
  const float difference = ToSingle(static_cast<Wide>(numerator) / static_cast<Wide>(rest), kName);
  const Int128 q = span_f1_f2 * (rest - f2);
  if (q < 0) Fail(kName, "square root of a negative value");
  if (q == 0) Fail(kName, "division by zero");
  const Wide scaled = static_cast<Wide>(difference) * static_cast<Wide>(rest < 0 ? -rest : rest);
  Int128 root = static_cast<Int128>(std::sqrt(static_cast<Wide>(q)));
  while (root > 0 && root * root > q) --root;
  while ((root + 1) * (root + 1) <= q) ++root;
  const Wide denominator =
      root * root == q ? static_cast<Wide>(root) : std::sqrt(static_cast<Wide>(q));
  return ToSingle(scaled / denominator, kName);
}

float Log_Likelihood_SameCorpus_Everts(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                                       std::int32_t total, std::int32_t span) {
  const TMatrix2Vector2Doubles cells = {
      TVector2Doubles{static_cast<double>(joint),
                      static_cast<double>(static_cast<std::int64_t>(f2) - joint)},
      TVector2Doubles{static_cast<double>(static_cast<std::int64_t>(f1) * span - joint),
                      static_cast<double>(static_cast<std::int64_t>(total) - f1 - f2 + joint)}};
  return ToSingle(LogLikelihoodRatio(cells), "Log_Likelihood_SameCorpus_Everts");
}

float Log_likelihood_from_Java(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                               std::int32_t total) {
  constexpr const char* kName = "Log_likelihood_from_Java";
  std::int64_t k[4];
  JavaCells(f1, f2, joint, total, k, kName);
  // 2 (row + col - mat) is the same G2 as LogLikelihoodRatio; it is never
  // negative, which the clamp at 0 only makes explicit.
  return ToSingle(std::max(G2OfCounts(k), 0.0), kName);
}

float Log_Likelihood_SameCorpus_Dunning(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                                        std::int32_t total) {
  constexpr const char* kName = "Log_Likelihood_SameCorpus_Dunning";
  std::int64_t k[4];
  JavaCells(f1, f2, joint, total, k, kName);
  return ToSingle(G2OfCounts(k), kName);
}

double LogLikelihoodRatio(const TMatrix2Vector2Doubles& cells) {
  constexpr const char* kName = "LogLikelihoodRatio";
  const double k[4] = {cells[0][0], cells[0][1], cells[1][0], cells[1][1]};
  bool counts = true;
  for (const double v : k)
    if (!(v >= 0 && v < 0x1p53 && v == std::floor(v))) counts = false;
  if (counts) {
    const std::int64_t ki[4] = {static_cast<std::int64_t>(k[0]), static_cast<std::int64_t>(k[1]),
                                static_cast<std::int64_t>(k[2]), static_cast<std::int64_t>(k[3])};
    if (ki[0] + ki[1] + ki[2] + ki[3] == 0) Fail(kName, "division by zero");
    return G2OfCounts(ki);
  }
  const double s = k[0] + k[1] + k[2] + k[3];
  if (s == 0) Fail(kName, "division by zero");
  if (k[0] >= 0 && k[1] >= 0 && k[2] >= 0 && k[3] >= 0 && std::isfinite(s)) {
    const double result = G2OfNonNegativeCells(k);
    if (!std::isfinite(result)) Fail(kName, "invalid operation");
    return result;
  }
  // Negative cells: the formula as it stands. S h(v) = sum of x ln(x / S)
  // over the entries of v with a positive share x / S, for the cells, the
  // rows and the columns alike (each adds up to S); a cell equal to a row or
  // column sum gives the same term on both sides, and such pairs are
  // cancelled before summing, as they cancel exactly in the formula.
  double plus[4];
  double minus[4];
  int n_plus = 0;
  int n_minus = 0;
  for (const double x : k)
    if (x / s > 0) plus[n_plus++] = x;
  for (const double x : {k[0] + k[1], k[2] + k[3], k[0] + k[2], k[1] + k[3]})
    if (x / s > 0) minus[n_minus++] = x;
  double sum = 0;
  for (int i = 0; i < n_plus; ++i) {
    bool cancelled = false;
    for (int j = 0; j < n_minus && !cancelled; ++j) {
      if (minus[j] == plus[i]) {
        minus[j] = minus[--n_minus];
        cancelled = true;
      }
    }
    if (!cancelled) sum += plus[i] * std::log(plus[i] / s);
  }
  for (int j = 0; j < n_minus; ++j) sum -= minus[j] * std::log(minus[j] / s);
  const double result = 2 * sum;
  if (!std::isfinite(result)) Fail(kName, "invalid operation");
  return result;
}

double XLnX(double x) {
  if (x == 0) return 0;
  if (!(x > 0) || !std::isfinite(x)) Fail("XLnX", "logarithm of a negative or non-finite value");
  return x * std::log(x);
}

double Log_Gamma(double x) {
  if (!std::isfinite(x)) return 0;  // an arithmetic failure gives 0
  return static_cast<double>(LogGammaWide(x));
}

double DispersionValue(std::span<const std::int32_t> values) { return DispersionOf(values); }
double DispersionValue(std::span<const double> values) { return DispersionOf(values); }

float RelativeEntropy(std::span<const std::int32_t> values) {
  constexpr const char* kName = "RelativeEntropy";
  if (values.empty()) return 0;
  std::int64_t sum = 0;
  for (const std::int32_t v : values) sum += v;
  if (sum == 0) return 0;
  Wide h = 0;
  for (const std::int32_t v : values) {
    if (v == 0) continue;
    const Wide p = static_cast<Wide>(v) / static_cast<Wide>(sum);
    if (!(p > 0)) Fail(kName, "logarithm of a negative share");
    h += p * std::log2(p);
  }
  h = std::fabs(h);
  const Wide m = std::log2(static_cast<Wide>(values.size()));
  if (h == 0 || m == 0) return 0;
  return ToSingle(h / m, kName);
}

TText_stats_rec MergedTextStats(const TText_stats_rec& a, const TText_stats_rec& b) {
  TText_stats_rec merged;
  const std::int64_t count = static_cast<std::int64_t>(a.count) + b.count;
  merged.count = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      count, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  // The mean divides whenever the merged count is above 0, also when a is
  // empty and b is not.
  if (count > 0)
    merged.mean = ToSingleUnchecked(
        (static_cast<Wide>(a.count) * a.mean + static_cast<Wide>(b.count) * b.mean) /
        static_cast<Wide>(count));
  const Wide v =
      static_cast<Wide>(a.std_dev) * a.std_dev + static_cast<Wide>(b.std_dev) * b.std_dev;
  if (v > 0) merged.std_dev = ToSingleUnchecked(std::sqrt(v));
  return merged;
}

std::int32_t SingleArrayLengthForXInterRelationships(std::int32_t n) {
  return Int32OrFail(static_cast<std::int64_t>(n) * (static_cast<std::int64_t>(n) + 1) / 2,
                     "SingleArrayLengthForXInterRelationships");
}

std::int32_t SingleArrayPosForXYValue(std::int32_t x, std::int32_t y, std::int32_t n) {
  // An item outside 0..n-1 has no slot; left unchecked it would alias the
  // slot of another pair.
  if (x == y || x < 0 || y < 0 || x >= n || y >= n) return -1;
  const std::int64_t s = std::min(x, y);
  const std::int64_t l = std::max(x, y);
  const std::int64_t pos = s * n + l - (s + 1) * (s + 2) / 2;
  if (pos >= static_cast<std::int64_t>(n) * (n - 1) / 2) return -1;
  return Int32OrFail(pos, "SingleArrayPosForXYValue");
}

std::int32_t SingleArrayPosForXYValue1Based(std::int32_t x, std::int32_t y, std::int32_t n) {
  if (x == y || x <= 0 || y <= 0 || x > n || y > n) return -1;
  const std::int64_t s = std::min(x, y);
  const std::int64_t l = std::max(x, y);
  const std::int64_t pos = (s - 1) * n + l - s * (s + 1) / 2;
  if (pos > static_cast<std::int64_t>(n) * (n - 1) / 2) return -1;
  return Int32OrFail(pos, "SingleArrayPosForXYValue1Based");
}

void XYFromSingleArrayPosPos(std::int32_t pos, std::int32_t n, TIntegerPair& xy) {
  // The walk of the layout ((1,0), (2,0) ... (n-1,0), (2,1) ...), taken in
  // closed form: row y starts at position y (2n - y - 1) / 2.
  std::int64_t x = 1;
  std::int64_t y = 0;
  const std::int64_t nn = n;
  const std::int64_t pairs = nn >= 2 ? nn * (nn - 1) / 2 : 0;
  if (pos <= 0) {
    // the starting pair
  } else if (pos < pairs) {
    const auto start = [nn](std::int64_t row) { return row * (2 * nn - row - 1) / 2; };
    const double b = 2.0 * static_cast<double>(nn) - 1;
    y = static_cast<std::int64_t>((b - std::sqrt(b * b - 8.0 * pos)) / 2);
    y = std::clamp<std::int64_t>(y, 0, nn - 2);
    while (y > 0 && start(y) > pos) --y;
    while (y + 1 <= nn - 2 && start(y + 1) <= pos) ++y;
    x = y + 1 + (pos - start(y));
  } else {
    // Past the last pair (n - 1, n - 2), or with fewer than two items, each
    // step gives (y + 1, y) with y one higher.
    y = nn >= 2 ? nn - 2 + (pos - (pairs - 1)) : pos;
    x = y + 1;
  }
  xy.first = Int32OrFail(x, "XYFromSingleArrayPosPos");
  xy.second = Int32OrFail(y, "XYFromSingleArrayPosPos");
}

double FloatCorrectedIfBelowZero(bool negative, double x) { return negative ? -x : x; }

void SwapAround(TIntegerPair& pair) { std::swap(pair.first, pair.second); }

void SortAnArrayOfIntegers(std::vector<std::int32_t>& values, bool descending) {
  SortValues(values, descending);
}
void SortAnArrayOfSingles(std::vector<float>& values, bool descending) {
  SortValues(values, descending);
}
void SortAnArrayOfExtendeds(std::vector<double>& values, bool descending) {
  SortValues(values, descending);
}

float MI_Durrant(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  constexpr const char* kName = "MI_Durrant";
  const std::int64_t ab = static_cast<std::int64_t>(a) * b;
  // c / (a b / d): a b / d must be defined and non-zero.
  if (d == 0 || ab == 0) Fail(kName, "division by zero");
  const Wide ratio = static_cast<Wide>(static_cast<std::int64_t>(c) * d) / static_cast<Wide>(ab);
  if (!(ratio > 0)) Fail(kName, "logarithm of zero or a negative value");
  return ToSingle(std::log2(ratio), kName);
}

float PercentDiff(const TIntegerPair& freqs, const TIntegerPair& totals) {
  constexpr const char* kName = "PercentDiff";
  const Wide r1 = totals.first > 0 ? static_cast<Wide>(freqs.first) / totals.first
                                   : static_cast<Wide>(kSingleFloor);
  const Wide r2 = totals.second > 0 ? static_cast<Wide>(freqs.second) / totals.second
                                    : static_cast<Wide>(kSingleFloor);
  if (r2 == 0) Fail(kName, "division by zero");
  return ToSingle((r1 - r2) / r2 * 100, kName);
}

float Overlap_Coefficient(std::int32_t n, std::int32_t a, std::int32_t b) {
  const std::int32_t smaller = std::min(a, b);
  if (smaller == 0) return 0;
  return ToSingle(static_cast<Wide>(n) / static_cast<Wide>(smaller), "Overlap_Coefficient");
}

float Overlap_Coefficient(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
  // Longest run of consecutive items found in both arrays (longest common
  // substring), by dynamic programming over one row.
  std::vector<std::int64_t> row(b.size() + 1, 0);
  std::int64_t longest = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = b.size(); j > 0; --j) {
      row[j] = a[i] == b[j - 1] ? row[j - 1] + 1 : 0;
      longest = std::max(longest, row[j]);
    }
  }
  const std::int64_t smaller = static_cast<std::int64_t>(std::min(a.size(), b.size()));
  if (smaller == 0) return 0;
  return ToSingle(static_cast<Wide>(longest) / static_cast<Wide>(smaller), "Overlap_Coefficient");
}

float Dice_Coefficient(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
  // Matching each item of a with the first unused equal item of b pairs up
  // min(count in a, count in b) items of every value.
  std::vector<std::int32_t> sa(a.begin(), a.end());
  std::vector<std::int32_t> sb(b.begin(), b.end());
  std::sort(sa.begin(), sa.end());
  std::sort(sb.begin(), sb.end());
  std::int64_t matches = 0;
  for (std::size_t i = 0, j = 0; i < sa.size() && j < sb.size();) {
    if (sa[i] < sb[j]) {
      ++i;
    } else if (sb[j] < sa[i]) {
      ++j;
    } else {
      ++matches, ++i, ++j;
    }
  }
  const std::int64_t sum =
      static_cast<std::int64_t>(a.size()) + static_cast<std::int64_t>(b.size());
  if (sum == 0) return 0;
  return ToSingle(static_cast<Wide>(2 * matches) / static_cast<Wide>(sum), "Dice_Coefficient");
}

namespace {
template <typename T, std::size_t N>
constexpr std::array<T, N> PowersOfTwo() {
  std::array<T, N> masks{};
  for (std::size_t i = 0; i < N; ++i) masks[i] = static_cast<T>(T{1} << i);
  return masks;
}
}  // namespace

const std::array<std::uint32_t, 32> bit_array32 = PowersOfTwo<std::uint32_t, 32>();
const std::array<std::uint16_t, 16> bit_array16 = PowersOfTwo<std::uint16_t, 16>();

bool IsBitSet32(std::uint32_t value, std::int32_t bit) {
  return bit >= 0 && bit < 32 && (value & bit_array32[static_cast<std::size_t>(bit)]) != 0;
}
bool IsBitSet16(std::uint16_t value, std::int32_t bit) {
  return bit >= 0 && bit < 16 && (value & bit_array16[static_cast<std::size_t>(bit)]) != 0;
}
std::uint32_t SetBit32(std::uint32_t value, std::int32_t bit) {
  if (bit < 0 || bit >= 32) return value;
  return value | bit_array32[static_cast<std::size_t>(bit)];
}
std::uint16_t SetBit16(std::uint16_t value, std::int32_t bit) {
  if (bit < 0 || bit >= 16) return value;
  return static_cast<std::uint16_t>(value | bit_array16[static_cast<std::size_t>(bit)]);
}

}  // namespace tx
