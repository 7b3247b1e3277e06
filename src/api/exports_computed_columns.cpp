// Computed columns of the lists held (extension exports; computed_columns_job.h
// does the work).
#include <cstdint>

#include "api/computed_columns_job.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

extern "C" {

// A null formula gives -1 without the job being called, while the caption is handed to FromHost as
// given; otherwise the result is AddComputedColumnJob's own value.
int32_t TX7AddComputedColumn(int32_t tool, const tx_char16* caption, const tx_char16* formula) {
  return tx::Guarded("TX7AddComputedColumn", int32_t{-1}, [&] {
    if (formula == nullptr) return int32_t{-1};
    return tx::AddComputedColumnJob(tool, tx::FromHost(caption), tx::FromHost(formula));
  });
}

int32_t TX7GetComputedColumnCount(int32_t tool) {
  return tx::Guarded("TX7GetComputedColumnCount", int32_t{0},
                     [&] { return tx::ComputedColumnCount(tool); });
}

int32_t TX7GetComputedColumnText(int32_t tool, int32_t n, int32_t what, tx_char16* buffer,
                                 int32_t capacity) {
  return tx::Guarded("TX7GetComputedColumnText", int32_t{-1}, [&] {
    // ComputedColumnText gives an optional: an empty one becomes -1, so the host can tell a failed
    // lookup from a copied length.
    const auto text = tx::ComputedColumnText(tool, n, what);
    return text ? tx::CopyTextForHost(*text, buffer, capacity) : int32_t{-1};
  });
}

tx_bool TX7GetComputedValue(int32_t tool, int32_t n, int32_t index, int32_t byFrequency,
                            double* value) {
  return tx::Guarded("TX7GetComputedValue", tx::kNo, [&] {
    // *value is zeroed before the lookup, so a host that reads it after kNo finds 0 rather than
    // what it held before.
    if (value == nullptr) return tx::kNo;
    *value = 0;
    // Only the low byte of byFrequency counts: 0x100 is read as false and 0x101 as true.
    const auto cell = tx::ComputedColumnValue(tool, n, index, (byFrequency & 0xFF) != 0);
    if (!cell) return tx::kNo;
    *value = *cell;
    return tx::kYes;
  });
}

int32_t TX7GetFormulaProblems(int32_t tool, tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7GetFormulaProblems", int32_t{-1}, [&] {
    // The first call passes false and leaves the problems in place. They are taken only when the
    // buffer is non-null and capacity exceeds the copied length, e.g. length 40 with capacity 41.
    // A null or short buffer used to ask the size therefore leaves them for the next call.
    const std::u16string text = tx::FormulaProblems(tool, false);
    const int32_t length = tx::CopyTextForHost(text, buffer, capacity);
    // Taken once the host has them whole.
    if (buffer != nullptr && capacity > length) (void)tx::FormulaProblems(tool, true);
    return length;
  });
}

}  // extern "C"
