// Fuzz target: the reader of a word-list index's token file (X.tokens) from
// arbitrary bytes: the header, its count against the size, the settings
// block; then the chain of every token (at most 4096) is followed as a
// word's occurrences are. Must never crash, hang or allocate without
// bound: a faulty chain may only throw "Index Seek problem".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <stdexcept>

#include "index/index_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  tx::TIndexHeader header;
  tx::TIndexSettingsBlock block;
  std::span<const std::uint8_t> tokens;
  std::string why;
  if (!tx::ReadTokensFileFrame(bytes, header, block, tokens, why)) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (tokens.size() != static_cast<std::size_t>(header.entries) * tx::kTokenRecordSize)
    std::abort();
  const std::int32_t count = std::min<std::int32_t>(header.entries, 4096);
  for (std::int32_t i = 0; i < count; ++i) {
    const tx::TTokensFileRec rec = tx::TokenAt(tokens, i);
    try {
      const std::vector<std::int32_t> chain =
          tx::TokenChain(tokens, rec.Type(), i, header.entries - i);
      for (std::size_t k = 1; k < chain.size(); ++k)
        if (chain[k] <= chain[k - 1]) std::abort();
    } catch (const std::runtime_error& e) {
      if (std::strcmp(e.what(), "Index Seek problem") != 0) std::abort();
    }
  }
  return 0;
}
