// Computing, reading, saving and freeing the results of the tools whose
// engines are not built yet (the word list's exports are in
// exports_wordlist.cpp, the key words' in exports_keywords.cpp, the
// concordance's in exports_concordance.cpp): until a tool is built its
// computation fails cleanly (false, nothing kept) and its readers return zero-filled records,
// exactly as they do when no result is held.
#include <cstring>

#include "api/api_state.h"
#include "api/run_guard.h"
#include "base/guarded.h"
#include "base/log.h"
#include "base/utf16.h"
#include "suite/corekit1/process_control.h"
#include "tx7api.h"

namespace tx {
namespace {

bool HasChosenTexts() {
  const TTXFileDetails* list = Api().CurrentChosenTexts();
  return list != nullptr && list->GetFileCount() > 0;
}

std::int16_t NotAvailable(const char* export_name) {
  LogExportFailure(export_name, "this tool is not available in this build");
  return kNo;
}

template <typename Rec>
void ZeroFill(Rec* out) {
  if (out != nullptr) std::memset(static_cast<void*>(out), 0, sizeof(Rec));
}

}  // namespace
}  // namespace tx

extern "C" {

int32_t ComputeConcordanceHits(const tx_char16* notesFile, int32_t maxHits, int32_t linesWanted,
                               tx_flag16 perSearchWord) {
  return tx::GuardedOutsideRun("ComputeConcordanceHits", int32_t{0}, [&] {
    (void)notesFile, (void)maxHits, (void)linesWanted, (void)perSearchWord;
    if (tx::HasChosenTexts()) tx::NotAvailable("ComputeConcordanceHits");
    return int32_t{0};
  });
}

void ComputeAndSaveCollocatesForWholeWordList(int32_t* result, const tx_char16* saveFolder,
                                              const tx_char16* wordListFile) {
  tx::GuardedVoidOutsideRun("ComputeAndSaveCollocatesForWholeWordList", [&] {
    (void)saveFolder, (void)wordListFile;
    if (result == nullptr) return;
    result[0] = 0;
    result[1] = 0;
  });
}

void GetCollocateDetails(TAPICollocateEntryRec* out, int32_t index) {
  tx::GuardedVoid("GetCollocateDetails", [&] {
    (void)index;
    tx::ZeroFill(out);
  });
}

tx_bool SaveConcordance(const tx_char16* name, tx_flag16 asText) {
  (void)name, (void)asText;
  return tx::kNo;
}

tx_bool ComputeAndSaveIndexMovingWindow(const tx_char16* indexFile) {
  return tx::GuardedOutsideRun("ComputeAndSaveIndexMovingWindow", tx::kNo, [&] {
    (void)indexFile;
    tx::SetApiName(tx::Api().rec.wordlist_index_moving_window_filename, u"");
    return tx::NotAvailable("ComputeAndSaveIndexMovingWindow");
  });
}

}  // extern "C"
