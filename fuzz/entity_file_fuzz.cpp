// Fuzz target: arbitrary bytes read as the html entity file, then the same
// bytes taken as a UTF-16 chunk whose entities are replaced with the list
// read. Must never crash, hang or allocate gigabytes, and replacing never
// lengthens the chunk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "texts/html_entities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::TEntityRecList list;
  (void)list.LoadFromBytes(std::span(data, size));
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (list.Find(list.At(i).human) == nullptr) std::abort();

  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::size_t length = tx::ReplaceHtmlEntities(std::span(text.data(), text.size()), list);
  if (length > text.size()) std::abort();
  const tx::TEntityRecList builtin;
  (void)tx::ReplaceHtmlEntities(std::span(text.data(), length), builtin);
  return 0;
}
