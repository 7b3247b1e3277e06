// The word-list exports: compute (or load a saved one), read, save and free
// the word list of the current tool's chosen texts (wordlist_job.h does the
// work).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "api/api_state.h"
#include "api/run_guard.h"
#include "api/wordlist_job.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

// GetWordListDetails copies the job's byte array over the host's record, so the two sizes must
// match exactly.
static_assert(sizeof(TAPIWordlistDetailsRec) == tx::kWordListDetailsSize);

extern "C" {

tx_bool ComputeWordList(tx_flag16 perText, tx_flag16 lemmaAndText, const tx_char16* folder) {
  return tx::GuardedOutsideRun("ComputeWordList", tx::kNo, [&] {
    // Both 16-bit flags count as set when non-zero, and the whole job runs inside the
    // TRunInProgress guard.
    const tx::TRunInProgress run;
    return tx::YesNo(tx::ComputeWordListJob(perText != 0, lemmaAndText != 0, tx::FromHost(folder)));
  });
}

void GetWordListDetails(TAPIWordlistDetailsRec* out, int32_t index, int32_t byFrequency) {
  tx::GuardedVoid("GetWordListDetails", [&] {
    if (out == nullptr) return;
    std::memset(static_cast<void*>(out), 0, sizeof *out);  // stays zero if reading fails
    // Only the low byte of byFrequency chooses the order, e.g. 0x1FF is true and 0x100 is false.
    // The index is passed on unchecked.
    const tx::TWordListDetailsBytes bytes = tx::WordListDetails(index, (byFrequency & 0xFF) != 0);
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
  });
}

tx_bool SaveWordList(const tx_char16* name, tx_flag16 asText) {
  return tx::GuardedOutsideRun("SaveWordList", tx::kNo, [&] {
    return tx::YesNo(tx::SaveWordListJob(tx::FromHost(name), asText != 0));
  });
}

tx_bool FreeUpWordlist(void) {
  return tx::GuardedOutsideRun("FreeUpWordlist", tx::kNo, [] {
    // FreeWordListJob reports nothing, so kYes is returned unless the guard falls back to kNo.
    tx::FreeWordListJob();
    return tx::kYes;
  });
}

int32_t TX7GetWordListForms(int32_t index, int32_t byFrequency, tx_char16* buffer,
                            int32_t capacity) {
  return tx::Guarded("TX7GetWordListForms", int32_t{-1}, [&] {
    // The forms arrive as plain text rather than an optional, so -1 reaches the host only as the
    // guard's fallback.
    const std::u16string text = tx::WordListForms(index, (byFrequency & 0xFF) != 0);
    return tx::CopyTextForHost(text, buffer, capacity);
  });
}

tx_bool TX7GetWordListFigures(TX7WordlistFiguresRec* out) {
  return tx::Guarded("TX7GetWordListFigures", tx::kNo, [&] {
    if (out == nullptr) return tx::kNo;
    // The record is zeroed and then overwritten by the figures' bytes for their own length.
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    const tx::TWordListFiguresBytes bytes = tx::WordListFigures();
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
    // The figures are copied whether or not a word list is held, and the answer is kYes only when
    // WordlistHolder is non-null.
    return tx::YesNo(tx::Api().WordlistHolder() != nullptr);
  });
}

tx_bool TX7LoadWordList(const tx_char16* name) {
  // Loading uses plain Guarded with no TRunInProgress, unlike ComputeWordList.
  return tx::Guarded("TX7LoadWordList", tx::kNo,
                     [&] { return tx::YesNo(tx::LoadWordListJob(tx::FromHost(name))); });
}

float TX7GetWordListDispersion(int32_t index, int32_t byFrequency) {
  // 0.0f is the guard's fallback, and byFrequency is read by its low byte as in the other readers.
  return tx::Guarded("TX7GetWordListDispersion", 0.0f,
                     [&] { return tx::WordListDispersion(index, (byFrequency & 0xFF) != 0); });
}

}  // extern "C"
