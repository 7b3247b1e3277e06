/*
 * Keeps a count, a mean and a running sum of squared deviations for each unit kind and for
 * type/token segments. These become standard deviations only when StoreInto copies them, as
 * floats, into a record.
 */
#include "lists/text_stats_accumulator.h"

#include <cmath>
#include <limits>

namespace tx {

double StandardDeviationFromSpread(double spread, std::int64_t n) {
  // An n below 2, a zero, negative or NaN spread (the negated comparison catches NaN) and an
  // infinite spread all give 0.
  if (n < 2 || !(spread > 0) || !std::isfinite(spread)) return 0;
  return std::sqrt(spread / static_cast<double>(n - 1));
}

void TRunningSpread::Add(double x) {
  // Saturated: the figures stay as they are.
  if (fCount == std::numeric_limits<std::int32_t>::max()) return;
  const double old_n = fCount;
  const double new_n = old_n + 1;
  const double deviation = x - fMean;
  // Example: adding 2 and then 4 leaves the spread at 0, then 0 + 2*2*1/2 = 2 with mean 3, so the
  // deviation is sqrt(2/1), about 1.414.
  fSpread += deviation * deviation * old_n / new_n;
  fMean = (old_n * fMean + x) / new_n;
  ++fCount;
}

TUnitStats TRunningSpread::AsUnitStats() const {
  return TUnitStats{fCount, static_cast<float>(fMean), static_cast<float>(StandardDeviation())};
}

void TTextStatsAccumulator::RecordUnitLength(TTextUnit unit, std::int32_t words) {
  const auto k = static_cast<std::size_t>(unit);
  // A unit index outside the array is ignored, like a non-positive length.
  if (words <= 0 || k >= fUnits.size()) return;
  fUnits[k].Add(words);
}

void TTextStatsAccumulator::CloseTypeTokenSegment(std::int32_t types) { fSegments.Add(types); }

void TTextStatsAccumulator::StoreInto(TOne_text_stats_rec& rec) const {
  for (std::size_t k = 0; k < kStatsUnitKinds; ++k) rec.units[k] = fUnits[k].AsUnitStats();
  const TUnitStats segments = fSegments.AsUnitStats();
  rec.ttr_segments = segments.count;
  rec.ttr_segment_mean = segments.mean;
  rec.ttr_segment_sd = segments.sd;
}

}  // namespace tx
