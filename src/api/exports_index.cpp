// The word-list index exports: build or extend an index of the chosen
// texts, load an index's word list, and ask an open index where a word or
// phrase occurs (index_job.h does the work).
#include <cstring>

#include "api/index_job.h"
#include "api/run_guard.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

// Both host records are filled by memcpy from byte arrays the index job builds, so each pair of
// sizes must match exactly.
static_assert(sizeof(TX7IndexOccurrenceRec) == tx::kIndexOccurrenceSize);
static_assert(sizeof(TX7IndexFiguresRec) == tx::kIndexFiguresSize);

extern "C" {

// false builds a new index, while TX7AddToWordListIndex passes true to extend one. Only these two
// build a TRunInProgress; the loading, opening, closing and finding exports below use
// GuardedOutsideRun without one.
tx_bool ComputeWordListIndex(const tx_char16* indexFile) {
  return tx::GuardedOutsideRun("ComputeWordListIndex", tx::kNo, [&] {
    const tx::TRunInProgress run;
    return tx::YesNo(tx::ComputeWordListIndexJob(tx::FromHost(indexFile), false));
  });
}

tx_bool TX7AddToWordListIndex(const tx_char16* indexFile) {
  return tx::GuardedOutsideRun("TX7AddToWordListIndex", tx::kNo, [&] {
    const tx::TRunInProgress run;
    return tx::YesNo(tx::ComputeWordListIndexJob(tx::FromHost(indexFile), true));
  });
}

tx_bool TX7LoadIndexWordList(const tx_char16* indexFile) {
  return tx::GuardedOutsideRun("TX7LoadIndexWordList", tx::kNo, [&] {
    return tx::YesNo(tx::LoadIndexWordListJob(tx::FromHost(indexFile)));
  });
}

tx_bool TX7OpenIndex(const tx_char16* indexFile) {
  return tx::GuardedOutsideRun("TX7OpenIndex", tx::kNo, [&] {
    return tx::YesNo(tx::OpenIndexJob(tx::FromHost(indexFile)));
  });
}

void TX7CloseIndex(void) {
  tx::GuardedVoidOutsideRun("TX7CloseIndex", [] { tx::CloseIndexJob(); });
}

// The result is whatever FindInIndexJob gives for the converted word or phrase, and -1 is the
// fallback passed to the guard.
int32_t TX7FindInIndex(const tx_char16* wordOrPhrase) {
  return tx::GuardedOutsideRun("TX7FindInIndex", int32_t{-1},
                               [&] { return tx::FindInIndexJob(tx::FromHost(wordOrPhrase)); });
}

tx_bool TX7GetIndexOccurrence(TX7IndexOccurrenceRec* out, int32_t index) {
  return tx::Guarded("TX7GetIndexOccurrence", tx::kNo, [&] {
    if (out == nullptr) return tx::kNo;
    // No memset comes first, because the copy overwrites the whole record. Success is then read
    // from the copied word field, so a record with word 0 or less gives kNo even though its bytes
    // reach the host.
    const tx::TIndexOccurrenceBytes bytes = tx::IndexOccurrence(index);
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
    return tx::YesNo(out->word > 0);
  });
}

int32_t TX7GetIndexSentence(int32_t index, int32_t wordsEachSide, tx_char16* buffer,
                            int32_t capacity) {
  return tx::Guarded("TX7GetIndexSentence", int32_t{-1}, [&] {
    // IndexSentence gives text directly rather than an optional, so -1 comes here only as the
    // guard's fallback.
    return tx::CopyTextForHost(tx::IndexSentence(index, wordsEachSide), buffer, capacity);
  });
}

int32_t TX7GetIndexTextName(int32_t text, tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7GetIndexTextName", int32_t{-1}, [&] {
    return tx::CopyTextForHost(tx::IndexTextName(text), buffer, capacity);
  });
}

tx_bool TX7GetIndexFigures(TX7IndexFiguresRec* out) {
  return tx::Guarded("TX7GetIndexFigures", tx::kNo, [&] {
    if (out == nullptr) return tx::kNo;
    const tx::TIndexFiguresBytes bytes = tx::IndexFigures();
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
    // kYes needs texts or tokens to be positive. A record with texts 0 and tokens 0 is still
    // copied out but gives kNo.
    return tx::YesNo(out->texts > 0 || out->tokens > 0);
  });
}

}  // extern "C"
