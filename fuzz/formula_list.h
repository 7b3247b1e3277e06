#ifndef TX_FUZZ_FORMULA_LIST_H_
#define TX_FUZZ_FORMULA_LIST_H_

// The small list the formula fuzz targets compute over: four rows of a
// word list's columns (column c of row r holds (r + 1) * c; a few cells are
// zero or empty), with the standard headings and computed columns from 9.
#include <cstdint>
#include <memory>

#include "lists/base_data_class.h"

namespace tx::fuzz {

class TFormulaList : public TTXBaseDataClass {
 public:
  TFormulaList() : TTXBaseDataClass(nullptr, 1, 1033, 1252, true, 0, 0) {
    GridHeadings().LoadStandardSet(0);
    for (int row = 0; row < 4; ++row) Add(NewEntry());
  }
  float NumericalData(std::int32_t column, std::int32_t row) override {
    if (column >= FirstFormulaColumn())
      return GetParsedValue(column - FirstFormulaColumn(), row, column);
    if (column == 4 && row == 1) return 0.0f;
    if (column == 6 && row == 2) return kNoValue;
    return static_cast<float>((row + 1) * column);
  }

  // Every cell of the computed columns, twice (the second time from what
  // the first learnt), and one column beyond them.
  void ComputeEveryCell() {
    const auto formulas = static_cast<std::int32_t>(FormulaStrings.Translated_Strings.size());
    for (int pass = 0; pass < 2; ++pass)
      for (std::int32_t row = 0; row < Count(); ++row)
        for (std::int32_t n = 0; n <= formulas; ++n)
          (void)NumericalData(FirstFormulaColumn() + n, row);
    (void)ParseFormulaHandler().TakeErrors();
  }
};

}  // namespace tx::fuzz

#endif  // TX_FUZZ_FORMULA_LIST_H_
