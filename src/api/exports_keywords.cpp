// The key-word exports: compute (or load saved ones), read, save and free
// the key words of one word-list result file against a reference corpus
// word-list result file (keywords_job.h does the work).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "api/keywords_job.h"
#include "api/run_guard.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

// Both host records are filled by memcpy from the byte arrays keywords_job builds, so their sizes
// must match exactly.
static_assert(sizeof(TAPIKeywordDetailsRec) == tx::kKeyWordDetailsSize);
static_assert(sizeof(TX7KeyWordFiguresRec) == tx::kKeyWordFiguresSize);

extern "C" {

tx_bool ComputeKeyWords(int32_t ignored1, int32_t ignored2, const tx_char16* textFile,
                        const tx_char16* referenceFile) {
  return tx::GuardedOutsideRun("ComputeKeyWords", tx::kNo, [&] {
    // The run guard is built before anything else, so the whole key-word job runs inside it; the
    // two ignored arguments only keep the host's signature.
    const tx::TRunInProgress run;
    (void)ignored1, (void)ignored2;
    return tx::YesNo(tx::ComputeKeyWordsJob(tx::FromHost(textFile), tx::FromHost(referenceFile)));
  });
}

void GetKeyWordDetails(TAPIKeywordDetailsRec* out, int32_t index) {
  tx::GuardedVoid("GetKeyWordDetails", [&] {
    if (out == nullptr) return;
    std::memset(static_cast<void*>(out), 0, sizeof *out);  // stays zero if reading fails
    // The index goes to KeyWordDetails unchecked, and the returned array is copied whole over the
    // zeroed record.
    const tx::TKeyWordDetailsBytes bytes = tx::KeyWordDetails(index);
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
  });
}

tx_bool SaveKeyWordList(const tx_char16* name, tx_flag16 asText) {
  return tx::GuardedOutsideRun("SaveKeyWordList", tx::kNo, [&] {
    // asText is a 16-bit flag, so any non-zero value asks for text, not only 1.
    return tx::YesNo(tx::SaveKeyWordListJob(tx::FromHost(name), asText != 0));
  });
}

tx_bool FreeUpKeywords(void) {
  return tx::GuardedOutsideRun("FreeUpKeywords", tx::kNo, [] {
    tx::FreeKeyWordsJob();
    return tx::kYes;
  });
}

// Loading uses plain Guarded, not GuardedOutsideRun, and builds no TRunInProgress, unlike
// ComputeKeyWords.
tx_bool TX7LoadKeyWords(const tx_char16* name) {
  return tx::Guarded("TX7LoadKeyWords", tx::kNo,
                     [&] { return tx::YesNo(tx::LoadKeyWordsJob(tx::FromHost(name))); });
}

int32_t TX7GetKeyWordWarnings(tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7GetKeyWordWarnings", int32_t{-1}, [&] {
    const std::u16string text = tx::KeyWordWarnings();
    return tx::CopyTextForHost(text, buffer, capacity);
  });
}

tx_bool TX7GetKeyWordFigures(TX7KeyWordFiguresRec* out, int32_t index) {
  return tx::Guarded("TX7GetKeyWordFigures", tx::kNo, [&] {
    if (out == nullptr) return tx::kNo;
    // The record is zeroed first, so an index with no figures leaves the host all zeros along with
    // kNo. When figures exist, the copy overwrites the record whole and kYes follows.
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    const std::optional<tx::TKeyWordFiguresBytes> bytes = tx::KeyWordFiguresRecord(index);
    if (!bytes) return tx::kNo;
    std::memcpy(static_cast<void*>(out), bytes->data(), bytes->size());
    return tx::kYes;
  });
}

}  // extern "C"
