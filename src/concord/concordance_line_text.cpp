#include "concord/concordance_list.h"

namespace tx {

std::u16string TConcordanceList::LineDisplayText(std::int32_t row, bool for_output) {
  return LineDisplayText(ConcEntry(row), for_output);
}

std::u16string TConcordanceList::LineDisplayText(const TConcordanceEntry& entry,
                                                 bool /*for_output*/) {
  return entry.Data().conc_line;
}

std::u16string TConcordanceList::ALineAsTextOnly(std::int32_t row) {
  return LineDisplayText(row, true);
}

std::int32_t TConcordanceList::MeanWordRank(const TKwixEntryRec& /*d*/) const { return 1; }

}  // namespace tx
