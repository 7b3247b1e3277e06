// Fuzz target: the reader of a word-list index's type file (X.types) from
// arbitrary bytes, with words in UTF-16 and single-byte. The first four
// bytes give the number of tokens the index is said to hold (the types'
// frequencies must add up to it), the rest is the file. Must never crash,
// hang or allocate without bound; types read must fit the index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/byte_reader.h"
#include "index/index_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  tx::ByteReader head(bytes);
  const std::int64_t tokens = head.ReadLE<std::uint32_t>() & 0x7FFFFFFF;
  if (!head.Ok()) return 0;
  bytes = bytes.subspan(4);
  for (const bool unicode : {true, false}) {
    tx::TIndexSettingsBlock block;
    block.unicode = unicode;
    std::vector<tx::TIndexTypeRec> types;
    std::vector<std::u16string> notes;
    std::string why;
    if (!tx::ReadTypesFile(bytes, block, tokens, types, notes, why)) {
      if (why.empty() || !types.empty()) std::abort();
      continue;
    }
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
      const tx::TIndexTypeRec& t = types[i];
      if (t.word_type_num != i || t.freq < 1 || t.last_token_place >= tokens) std::abort();
      sum += t.freq;
    }
    if (sum != tokens) std::abort();
  }
  return 0;
}
