// Fuzz target: the reader of a word-list index's texts file (X.markup)
// from arbitrary bytes. The first four bytes give the number of tokens the
// index is said to hold, the rest is the file. Must never crash, hang or
// allocate without bound; texts read must cover the tokens, and every
// token must have a place in them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/byte_reader.h"
#include "index/index_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  tx::ByteReader head(bytes);
  const std::int64_t tokens = head.ReadLE<std::uint32_t>() & 0x7FFFFFFF;
  if (!head.Ok()) return 0;
  bytes = bytes.subspan(4);
  std::vector<tx::TIndexText> texts;
  std::string why;
  if (!tx::ReadIndexTexts(bytes, tokens, texts, why)) {
    if (why.empty() || !texts.empty()) std::abort();
    return 0;
  }
  const std::int64_t step = tokens / 1024 + 1;
  for (std::int64_t t = 0; t < tokens; t += step) {
    const tx::TTokenPlace place = tx::PlaceOfToken(texts, static_cast<std::int32_t>(t));
    if (place.text < 0 || static_cast<std::size_t>(place.text) >= texts.size() || place.word < 1 ||
        place.sentence < 1)
      std::abort();
  }
  return 0;
}
