#ifndef TX_COREKIT2_MATHS_ROUTINES_H_
#define TX_COREKIT2_MATHS_ROUTINES_H_

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "corekit2/corekit2_api.h"
#include "corekit2/keyword_entry_rec.h"
#include "corekit2/maths_error.h"
#include "corekit2/maths_types.h"

namespace tx {

// The statistics of the engine: keyness, p values, the seven association
// measures, dispersion, relative entropy, merged per-text statistics and the
// packed triangular arrays. Free functions without state; none allocates
// memory except where it returns or sorts an array.
//
// Conventions:
// - Counts are signed 32-bit integers as the tools have them; every guard
//   against zero counts is here, so callers pass counts as they are.
// - A "single" result is the value of the formula rounded once to single
//   precision; where a formula rounds an intermediate value to single, that
//   rounding is done at that step and nowhere else.
// - Zero floors: some routines replace a zero or negative count by the
//   smallest positive subnormal number (2^-1074 for a double, 2^-149 for a
//   single) so that logarithms and divisions stay finite. Terms built on a
//   floor are computed in a form that keeps them finite (logarithms of the
//   factors rather than a product that would underflow), so the results are
//   those of the formula taken exactly.
// - Routines documented as "throws MathsError" raise it where the formula
//   divides by zero, takes the logarithm or square root of a value out of
//   range, or gives a result too large for a single. Nothing relies on
//   floating-point traps.

// Smallest positive subnormal double and single: the zero floors.
inline constexpr double kDoubleFloor = 4.9406564584124654e-324;
inline constexpr float kSingleFloor = 1.401298464324817e-45f;

// Key-word statistics of one word: freqs = (frequency in the text list,
// frequency in the reference list), totals = (tokens of the text list, tokens
// of the reference list). Fills freq and rc_freq (absolute values), keyness
// (the two-corpus log-likelihood, negated for a word below its expected
// frequency, with is_negative set), bic_score (the positive log-likelihood
// minus ln of all tokens) and log_ratio (log2 of the ratio of the relative
// frequencies, each side rounded to single; a zero side becomes the single
// floor, so a word absent from the reference list gets about 149 plus log2 of
// its relative frequency). An arithmetic failure (the totals add up to zero or
// less) gives keyness 1.0 and log ratio 1.0; nothing is thrown.
TX_COREKIT2_API TKeyword_entry_rec KWStatsCalculated(const TIntegerPair& freqs,
                                                     const TIntegerPair& totals);

// p value of a keyness: the upper-tail probability of chi-square with one
// degree of freedom at |x|, erfc(sqrt(|x| / 2)), true over the whole range
// (1 at 0, 0.05 at 3.84, 3.0e-84 at 378.6). A NaN gives 1.0 (no evidence),
// so that it never passes a p-value threshold below 1.
TX_COREKIT2_API double Norberto(float x);

// Two-corpus log-likelihood: a, b = frequencies in corpus 1 and 2; c, d = the
// sizes of corpus 1 and 2. Counts of 0 or less are replaced by the double
// floor, so a zero frequency contributes practically nothing.
TX_COREKIT2_API float Log_Likelihood_Lancaster(std::int32_t a, std::int32_t b, std::int32_t c,
                                               std::int32_t d);

// The association measure `stat` of a pair of items: joint = co-occurrence
// count, f1 = node frequency, f2 = collocate frequency, total = tokens, span =
// the collocation window (only its sum is used). Selectors outside 0..6 give
// 0. Throws MathsError where the measure does (see each measure).
TX_COREKIT2_API float RelationshipComputation(TMutualInfoStats stat, std::int32_t joint,
                                              std::int32_t f1, std::int32_t f2, std::int32_t total,
                                              const Tdouble_smallint_type& span);

// 2 * joint / (f1 + f2); 0 when f1 + f2 = 0.
TX_COREKIT2_API float Dice_Coefficient(std::int32_t joint, std::int32_t f1, std::int32_t f2);
// log2((joint / N) / ((f1 / N) * (f2 / N))). No zero guard: throws MathsError
// when joint, f1, f2 or N is 0 (or the ratio is negative).
TX_COREKIT2_API float SpecificMutualInformation(std::int32_t f1, std::int32_t f2,
                                                std::int32_t joint, std::int32_t total);
// log2(O11^3 * N' / ((O11 + O12) * (O11 + O21))) over the floored cells.
TX_COREKIT2_API float MI3(std::int32_t f1, std::int32_t f2, std::int32_t joint, std::int32_t total);
// (O11 - f1 * f2 / N) / sqrt(O11), the difference rounded to single first.
// Throws MathsError when N = 0, or when joint <= 0 with f1 * f2 > 0 (the
// floored O11 makes the result too large for a single).
TX_COREKIT2_API float T_Score(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                              std::int32_t total);
// Collocation z-score: p = f2 / (N - f1) (floored when 0), E = span * f1 * p,
// Z = (joint - E) / sqrt(E * (1 - p)), joint - E rounded to single. Throws
// MathsError when N = f1, when E * (1 - p) is negative or zero, or when the
// result is too large for a single.
TX_COREKIT2_API float Z_Score(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                              std::int32_t total, std::int32_t span);
// LogLikelihoodRatio of the cells (joint, f2 - joint, f1 * span - joint,
// N - f1 - f2 + joint), rounded to single. Throws MathsError when the cells
// add up to 0.
TX_COREKIT2_API float Log_Likelihood_SameCorpus_Everts(std::int32_t f1, std::int32_t f2,
                                                       std::int32_t joint, std::int32_t total,
                                                       std::int32_t span);
// Log-likelihood of the cells (joint, f1 - joint, f2 - joint,
// N - f1 - f2 + joint) by entropies; never below 0. Throws MathsError when a
// cell is negative (the logarithm of a negative count).
TX_COREKIT2_API float Log_likelihood_from_Java(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                                               std::int32_t total);

// 2 S (h(k) - h(rows) - h(columns)) for a 2 x 2 table with S the sum of the
// cells and h(v) the sum of p ln p over the entries with p = v_i / sum(v) > 0.
// Throws MathsError when S = 0 or the result is not finite.
TX_COREKIT2_API double LogLikelihoodRatio(const TMatrix2Vector2Doubles& cells);
// x ln x; 0 for x = 0. Throws MathsError for a negative or non-finite x.
TX_COREKIT2_API double XLnX(double x);
// ln Gamma(x) for integer and half-integer x, by summing logarithms (ln sqrt
// pi is taken as 0.57236494). Calls the yield routine inside its loop. A
// non-finite x gives 0.
TX_COREKIT2_API double Log_Gamma(double x);

// Dispersion of counts over equal divisions: max(1 - (sd / mean) / sqrt(n), 0)
// with the sample standard deviation; 0 for two values or fewer and for a
// mean of 0; 1 for equal values. Throws MathsError for non-finite values.
TX_COREKIT2_API double DispersionValue(std::span<const std::int32_t> values);
TX_COREKIT2_API double DispersionValue(std::span<const double> values);
// Normalised entropy of a distribution: 1 evenly spread, near 0 concentrated;
// 0 for no values, a zero sum or a single value. Throws MathsError for
// negative values that make a logarithm undefined.
TX_COREKIT2_API float RelativeEntropy(std::span<const std::int32_t> values);
// Statistics of two groups merged: counts added (saturated at the int32
// range), the mean weighted by the counts, the spread sqrt(sd_a^2 + sd_b^2).
TX_COREKIT2_API TText_stats_rec MergedTextStats(const TText_stats_rec& a, const TText_stats_rec& b);

// Packed triangular arrays of the relations between n items, each unordered
// pair once, laid out (0,1), (0,2) ... (0,n-1), (1,2) ...
// n (n + 1) / 2. Throws MathsError when that does not fit an int32.
TX_COREKIT2_API std::int32_t SingleArrayLengthForXInterRelationships(std::int32_t n);
// 0-based position of the pair (x, y), either order; -1 when x = y or either
// is outside 0..n-1.
TX_COREKIT2_API std::int32_t SingleArrayPosForXYValue(std::int32_t x, std::int32_t y,
                                                      std::int32_t n);
// The same for 1-based items and a 1-based position; -1 when x = y or either
// is outside 1..n.
TX_COREKIT2_API std::int32_t SingleArrayPosForXYValue1Based(std::int32_t x, std::int32_t y,
                                                            std::int32_t n);
// The pair at a 0-based position: xy.first = the larger item x, xy.second =
// the smaller item y. Positions past the last pair continue the walk as
// (y + 1, y) with y rising by one per position. Throws MathsError when the
// result does not fit an int32.
TX_COREKIT2_API void XYFromSingleArrayPosPos(std::int32_t pos, std::int32_t n, TIntegerPair& xy);

// -x when negative, else x.
TX_COREKIT2_API double FloatCorrectedIfBelowZero(bool negative, double x);
// Exchanges the two integers of the pair.
TX_COREKIT2_API void SwapAround(TIntegerPair& pair);
// In-place sorts, ascending unless descending. NaNs sort after every number
// when ascending and before every number when descending.
TX_COREKIT2_API void SortAnArrayOfIntegers(std::vector<std::int32_t>& values, bool descending);
TX_COREKIT2_API void SortAnArrayOfSingles(std::vector<float>& values, bool descending);
TX_COREKIT2_API void SortAnArrayOfExtendeds(std::vector<double>& values, bool descending);

// Exported for other programs of the suite; the engine does not call them.
// 2 (H(rows) + H(columns) - H(cells)) of the cells of Log_likelihood_from_Java,
// without the clamp at 0. Throws MathsError for a negative cell.
TX_COREKIT2_API float Log_Likelihood_SameCorpus_Dunning(std::int32_t f1, std::int32_t f2,
                                                        std::int32_t joint, std::int32_t total);
// log2(c / (a * b / d)). Throws MathsError when a division or the logarithm fails.
TX_COREKIT2_API float MI_Durrant(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
// log2(O11 * N' / ((O11 + O12) * (O11 + O21))) over the floored cells of MI3.
TX_COREKIT2_API float MI_Oakes171(std::int32_t f1, std::int32_t f2, std::int32_t joint,
                                  std::int32_t total);
// (r1 - r2) / r2 * 100 with ri = freqs_i / totals_i (the single floor when
// totals_i <= 0). Throws MathsError when r2 = 0.
TX_COREKIT2_API float PercentDiff(const TIntegerPair& freqs, const TIntegerPair& totals);
// n / min(a, b); 0 when the minimum is 0.
TX_COREKIT2_API float Overlap_Coefficient(std::int32_t n, std::int32_t a, std::int32_t b);
// The same with n = the length of the longest run of consecutive items that
// both arrays contain, a and b their lengths.
TX_COREKIT2_API float Overlap_Coefficient(std::span<const std::int32_t> a,
                                          std::span<const std::int32_t> b);
// Dice of two arrays: items of the first matched one-to-one with equal items of
// the second, over the two lengths.
TX_COREKIT2_API float Dice_Coefficient(std::span<const std::int32_t> a,
                                       std::span<const std::int32_t> b);

// Bit masks: bit_array32[i] = 1 << i, bit_array16[i] = 1 << i.
TX_COREKIT2_API extern const std::array<std::uint32_t, 32> bit_array32;
TX_COREKIT2_API extern const std::array<std::uint16_t, 16> bit_array16;
// Whether bit `bit` is set; false for a bit number outside the word.
TX_COREKIT2_API bool IsBitSet32(std::uint32_t value, std::int32_t bit);
TX_COREKIT2_API bool IsBitSet16(std::uint16_t value, std::int32_t bit);
// The value with bit `bit` set; unchanged for a bit number outside the word.
TX_COREKIT2_API std::uint32_t SetBit32(std::uint32_t value, std::int32_t bit);
TX_COREKIT2_API std::uint16_t SetBit16(std::uint16_t value, std::int32_t bit);

}  // namespace tx

#endif  // TX_COREKIT2_MATHS_ROUTINES_H_
