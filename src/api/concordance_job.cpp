#include "api/concordance_job.h"

#include "api/api_state.h"
#include "base/log.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"

namespace tx {

bool ComputeConcordanceJob() {
  TApiState& api = Api();
  SetCurrentTool(kToolConcordance);
  api.rec.concordance_count = 0;
  api.rec.collocate_count = 0;
  const TTXFileDetails* texts = api.CurrentChosenTexts();
  if (texts == nullptr || texts->GetFileCount() == 0) return false;
  LogExportFailure("ComputeConcordance", "the concordance run is not built yet");
  return false;
}

void FreeConcordanceJob() { Api().rec.concordance_count = 0; }

TKwixLineRecordBytes ConcordanceLineBytes(std::int32_t) { return {}; }

std::optional<std::u16string> ConcordanceText(std::int32_t, TConcLinePart, std::int32_t) {
  return std::nullopt;
}

std::optional<std::u16string> ConcordanceFileName(std::int32_t) { return std::nullopt; }

}  // namespace tx
