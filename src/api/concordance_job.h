#ifndef TX_API_CONCORDANCE_JOB_H_
#define TX_API_CONCORDANCE_JOB_H_

// The concordance work behind the exports: making the concordance of the
// chosen texts of tool 1 and reading its lines for the host.

#include <cstdint>
#include <optional>
#include <string>

#include "api/concordance_line.h"

namespace tx {

// ComputeConcordance: selects tool 1; false at once (nothing touched) when
// it has no chosen texts. Otherwise frees the concordance held, makes a new
// holder and runs the search over the texts with the search-word lists of
// the state and the concordance settings; concordance_count and
// collocate_count = the lines and collocates made. The texts not read are
// recorded for TX7GetTextsNotRead. On failure nothing is held and both
// counts are 0.
bool ComputeConcordanceJob();
// FreeUpConc: frees the concordance held; concordance_count becomes 0.
void FreeConcordanceJob();

// Line `index` of the concordance held, in its sorted order: the host's
// record (all zero when there is no such line), a piece of its text, the
// full name of its text (nothing when there is no such line).
TKwixLineRecordBytes ConcordanceLineBytes(std::int32_t index);
std::optional<std::u16string> ConcordanceText(std::int32_t index, TConcLinePart part,
                                              std::int32_t width);
std::optional<std::u16string> ConcordanceFileName(std::int32_t index);

}  // namespace tx

#endif  // TX_API_CONCORDANCE_JOB_H_
