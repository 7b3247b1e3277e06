// The texts the last word-list computation did not read: an extension, so
// that a host can tell a complete result from one that left texts out.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "api/api_state.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

extern "C" {

int32_t TX7GetTextsNotReadCount(int32_t* incomplete) {
  return tx::Guarded("TX7GetTextsNotReadCount", int32_t{0}, [&] {
    const std::vector<tx::TTextNotRead>& all = tx::Api().texts_not_read;
    if (incomplete != nullptr)
      *incomplete = static_cast<int32_t>(std::count_if(
          all.begin(), all.end(), [](const auto& t) { return tx::NotReadIsError(t.reason); }));
    return static_cast<int32_t>(std::min<std::size_t>(all.size(), INT32_MAX));
  });
}

int32_t TX7GetTextNotRead(int32_t index, int32_t* reason, tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7GetTextNotRead", int32_t{-1}, [&] {
    if (reason != nullptr) *reason = 0;
    const std::vector<tx::TTextNotRead>& all = tx::Api().texts_not_read;
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return int32_t{-1};
    const tx::TTextNotRead& text = all[static_cast<std::size_t>(index)];
    if (reason != nullptr) *reason = static_cast<int32_t>(text.reason);
    return tx::CopyTextForHost(text.name, buffer, capacity);
  });
}

}  // extern "C"
