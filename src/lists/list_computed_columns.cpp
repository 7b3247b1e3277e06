// TTXBaseDataClass: computed columns. Every list keeps its formulas in
// FormulaStrings and evaluates them with its TParseFormulaHandler; a list's
// NumericalData hands every column from FirstFormulaColumn on to
// GetParsedValue.
#include <cstddef>

#include "corekit2/heading_tables.h"
#include "lists/base_data_class.h"

namespace tx {

std::int32_t TTXBaseDataClass::FirstFormulaColumn() const {
  const std::size_t type = ListType();
  return type < OfficialStandardNOfHeaders.size() ? OfficialStandardNOfHeaders[type] : 1;
}

bool TTXBaseDataClass::HasColumn(std::int32_t true_column) const {
  if (true_column < 0) return false;
  const auto formulas = static_cast<std::int64_t>(FormulaStrings.Translated_Strings.size());
  if (true_column < FirstFormulaColumn() + formulas) return true;
  return fGridHeadings.CurrentColumnNumber(true_column) >= 0;
}

float TTXBaseDataClass::GetParsedValue(std::int32_t formula, std::int32_t row,
                                       std::int32_t true_column) {
  return fParseFormulaHandler.GetComputedValue(formula, *this, true_column, row);
}

bool TTXBaseDataClass::NewParseStringAdded(std::u16string_view typed) {
  return fParseFormulaHandler.Translate_A_String(fGridHeadings, typed, FormulaStrings);
}

bool TTXBaseDataClass::AddComputedColumn(std::u16string_view caption, std::u16string_view typed) {
  const auto formula = static_cast<std::int32_t>(FormulaStrings.Translated_Strings.size());
  if (FormulaStrings.Original_Strings.size() != FormulaStrings.Translated_Strings.size())
    return false;
  if (!NewParseStringAdded(typed)) return false;
  const std::int32_t column = FirstFormulaColumn() + formula;
  if (!fParseFormulaHandler.CheckFormula(formula, *this, column)) {
    FormulaStrings.Original_Strings.pop_back();
    FormulaStrings.Translated_Strings.pop_back();
    return false;
  }
  // A list without its standard headings gets none for the column either:
  // its headings would be replaced by the standard set when saved.
  if (fGridHeadings.Count() >= FirstFormulaColumn()) {
    TGridHeaderHolder heading;
    heading.head.alignment = 2;  // right, as numbers are
    heading.head.added_column = true;
    heading.head.added_column_type = 0;
    heading.head.numeric = true;
    heading.head.visible = true;
    heading.head.decimals = 2;
    heading.head.original_column = static_cast<std::int16_t>(column);
    heading.head.width = 64;
    heading.caption = std::u16string(caption);
    heading.hint = FormulaStrings.Original_Strings.back();
    fGridHeadings.AddOne(heading);
  }
  return true;
}

}  // namespace tx
