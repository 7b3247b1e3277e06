#ifndef TX_LISTS_TEXT_STATS_ACCUMULATOR_H_
#define TX_LISTS_TEXT_STATS_ACCUMULATOR_H_

// The spreads the word-list builder keeps while it reads texts: the lengths
// of sentences, paragraphs, headings and sections (in words) and the number
// of distinct types in each standardised type/token segment. Each sequence
// keeps a count, a mean and a running spread (the sum of squared deviations
// from the mean), updated one value at a time:
//
//   spread += (x - old mean)^2 * old n / new n
//   mean    = (old n * old mean + x) / new n
//
// and becomes a standard deviation sqrt(spread / (n - 1)) when n >= 2, else 0,
// whenever it is stored into a statistics record.
//
// Use: one accumulator per text and one for the whole job. Every unit length
// and every closed segment goes to both. When a text ends, StoreInto(the
// text's record); whenever the overall record is handed on, StoreInto(the
// overall record). Because the spreads stay here in double precision, a
// record only ever holds finished standard deviations, and storing twice
// gives the same figures. In batch mode Clear() the job's accumulator where
// the overall record is zeroed.

#include <array>
#include <cstdint>

#include "lists/one_text_stats_rec.h"

namespace tx {

// sqrt(spread / (n - 1)) when n >= 2 and the spread is positive; else 0.
double StandardDeviationFromSpread(double spread, std::int64_t n);

// Count, mean and running spread of one sequence of values.
class TRunningSpread {
 public:
  void Add(double x);
  std::int32_t Count() const { return fCount; }
  double Mean() const { return fMean; }
  double Spread() const { return fSpread; }
  double StandardDeviation() const { return StandardDeviationFromSpread(fSpread, fCount); }
  // Count, mean and standard deviation as a record stores them (the count
  // saturates at the int32 range).
  TUnitStats AsUnitStats() const;

 private:
  std::int32_t fCount = 0;
  double fMean = 0;
  double fSpread = 0;
};

class TTextStatsAccumulator {
 public:
  // A unit of `words` words has ended. A length of 0 (or less) is ignored:
  // two boundaries with no word between them make no unit.
  void RecordUnitLength(TTextUnit unit, std::int32_t words);
  // A type/token segment has closed with `types` distinct types.
  void CloseTypeTokenSegment(std::int32_t types);
  // Writes the four unit triplets (offsets 12..59) and the segment count,
  // mean and standard deviation (offsets 104..115) into the record; other
  // fields are left as they are.
  void StoreInto(TOne_text_stats_rec& rec) const;
  void Clear() { *this = TTextStatsAccumulator{}; }

  const TRunningSpread& Unit(TTextUnit unit) const {
    return fUnits[static_cast<std::size_t>(unit)];
  }
  const TRunningSpread& Segments() const { return fSegments; }

 private:
  std::array<TRunningSpread, kStatsUnitKinds> fUnits{};
  TRunningSpread fSegments;
};

}  // namespace tx

#endif  // TX_LISTS_TEXT_STATS_ACCUMULATOR_H_
