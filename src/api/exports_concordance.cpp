// The concordance exports: make the concordance of tool 1's chosen texts,
// read its lines and free it (concordance_job.h does the work).
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "api/concordance_job.h"
#include "api/run_guard.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

// ConcordanceLine copies the byte image built by KwixLineRecord straight over the host's record,
// so the two must be exactly the same size.
static_assert(sizeof(TAPIKwixEntryRec) == tx::kKwixLineRecordSize);

extern "C" {

// Both arguments only keep the host's signature. The TRunInProgress object lives from just before
// the job to the lambda's return, so it spans the whole computation.
tx_bool ComputeConcordance(int32_t ignored1, int32_t ignored2) {
  return tx::GuardedOutsideRun("ComputeConcordance", tx::kNo, [&] {
    (void)ignored1, (void)ignored2;
    const tx::TRunInProgress run;
    return tx::YesNo(tx::ComputeConcordanceJob());
  });
}

void ConcordanceLine(TAPIKwixEntryRec* out, int32_t index) {
  tx::GuardedVoid("ConcordanceLine", [&] {
    if (out == nullptr) return;
    std::memset(static_cast<void*>(out), 0, sizeof *out);  // stays zero if reading fails
    // The index is passed on unchecked, and the fixed array that comes back is copied whole, all
    // 20248 bytes, over the zeroed record.
    const tx::TKwixLineRecordBytes bytes = tx::ConcordanceLineBytes(index);
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
  });
}

tx_bool FreeUpConc(void) {
  return tx::GuardedOutsideRun("FreeUpConc", tx::kNo, [] {
    tx::FreeConcordanceJob();
    return tx::kYes;
  });
}

int32_t TX7GetConcordanceText(int32_t index, int32_t part, int32_t width, tx_char16* buffer,
                              int32_t capacity) {
  return tx::Guarded("TX7GetConcordanceText", int32_t{-1}, [&] {
    // part must lie in TX7_CONC_LEFT..TX7_CONC_LINE, the range cast to TConcLinePart below.
    // Anything else, e.g. -1, gives -1 before any lookup.
    if (part < TX7_CONC_LEFT || part > TX7_CONC_LINE) return int32_t{-1};
    const std::optional<std::u16string> text =
        tx::ConcordanceText(index, static_cast<tx::TConcLinePart>(part), width);
    return text ? tx::CopyTextForHost(*text, buffer, capacity) : int32_t{-1};
  });
}

int32_t TX7GetConcordanceFileName(int32_t index, tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7GetConcordanceFileName", int32_t{-1}, [&] {
    // An index with no file name gives an empty optional and so -1; otherwise the result is the
    // length of the copied name.
    const std::optional<std::u16string> name = tx::ConcordanceFileName(index);
    return name ? tx::CopyTextForHost(*name, buffer, capacity) : int32_t{-1};
  });
}

}  // extern "C"
