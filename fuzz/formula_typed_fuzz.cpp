// Fuzz target: a formula as a user types it (UTF-8), added as a computed
// column of a small list and computed on every row. Must never crash,
// hang or loop; a formula accepted must, written back with the function
// names, translate to the same internal form, and both its forms must fit
// the result file's short strings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "base/utf16.h"
#include "formula_list.h"
#include "lists/formula_translation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u16string typed =
      tx::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  auto list = std::make_unique<tx::fuzz::TFormulaList>();
  if (!list->AddComputedColumn(u"x", typed)) {
    if (!list->FormulaStrings.Translated_Strings.empty()) std::abort();
    return 0;
  }
  const std::u16string& internal = list->FormulaStrings.Translated_Strings.back();
  if (tx::ToUtf8(internal).size() > tx::kMaxFormulaBytes ||
      tx::ToUtf8(list->FormulaStrings.Original_Strings.back()).size() > tx::kMaxFormulaBytes)
    std::abort();
  const auto column_of = [](std::u16string_view) { return -1; };
  if (tx::TranslateFormula(tx::FormulaAsTyped(internal), column_of).translated != internal)
    std::abort();
  list->ComputeEveryCell();
  return 0;
}
