// The exports that hand results on to scripts (output_job.h does the work):
// a result's settings as text, a word list cut to a minimum frequency, and
// a host's export file written as results are saved.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "api/output_job.h"
#include "api/run_guard.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

extern "C" {

int32_t TX7DescribeResult(int32_t tool, tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7DescribeResult", int32_t{-1}, [&] {
    const std::optional<std::u16string> text = tx::ResultDescription(tool);
    return text ? tx::CopyTextForHost(*text, buffer, capacity) : int32_t{-1};
  });
}

int32_t TX7DropWordListEntries(int32_t minFrequency) {
  return tx::GuardedOutsideRun("TX7DropWordListEntries", int32_t{-1},
                               [&] { return tx::DropWordListEntries(minFrequency).value_or(-1); });
}

tx_bool TX7SaveOutputFile(const tx_char16* name, const uint8_t* bytes, int64_t length) {
  return tx::GuardedOutsideRun("TX7SaveOutputFile", tx::kNo, [&] {
    if (length < 0 || (bytes == nullptr && length > 0)) return tx::kNo;
    const std::span<const std::uint8_t> data(bytes, static_cast<std::size_t>(length));
    return tx::YesNo(tx::SaveOutputFile(tx::FromHost(name), data));
  });
}

}  // extern "C"
