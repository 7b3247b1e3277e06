// Fuzz target: formulas as a result file stores them (internal form, UTF-8,
// up to four separated by line feeds), which may be anything a damaged or
// hostile file holds: computed on every row of a small list, reading
// each other's columns. Must never crash, hang or recurse without end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/utf16.h"
#include "formula_list.h"
#include "lists/formula_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto list = std::make_unique<tx::fuzz::TFormulaList>();
  for (int n = 0; n < 4 && !bytes.empty(); ++n) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    const std::u16string internal = tx::FromUtf8(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    list->FormulaStrings.Translated_Strings.push_back(internal);
    list->FormulaStrings.Original_Strings.push_back(tx::FormulaAsTyped(internal));
  }
  list->ComputeEveryCell();
  return 0;
}
