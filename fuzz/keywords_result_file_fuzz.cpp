// Reads arbitrary bytes as a key-words result file (.kws): the settings
// block, colours, notes, text settings and the key-word, cluster, plot and
// link lists. Nothing may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::T_WholeKeywordsHolder holder(tx::Settings().GetTextSettings(), 1);
  holder.ReadWholeFromBytes(std::span<const std::uint8_t>(data, size), tx::kToolKeyWords);
  return 0;
}
