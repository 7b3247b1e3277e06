#ifndef TX_FUZZ_FORMULA_LIST_H_
#define TX_FUZZ_FORMULA_LIST_H_

// The small word list the formula fuzz targets compute over: four rows, one
// without texts (a division by them fails), with the standard headings.
#include <cstdint>
#include <memory>
#include <vector>

#include "wordlist/word_list.h"

namespace tx::fuzz {

inline std::unique_ptr<TTXWordList> MakeFormulaList() {
  auto list = std::make_unique<TTXWordList>(nullptr, 1033, 1252, true, 0);
  list->GridHeadings().LoadStandardSet(0);
  std::vector<TWordlist_entry_rec> rows = {{2, 10, 0.5f, u"the", u"", u""},
                                           {0, 12, 0.25f, u"zebra", u"", u""},
                                           {3, 7, 0.0f, u"and", u"", u""},
                                           {1, 4, 0.75f, u"cat", u"", u""}};
  list->AddCollectedEntries(std::move(rows));
  return list;
}

// Every cell of the list's computed columns, twice (the second time from
// what the first learnt), and one column beyond them.
inline void ComputeEveryCell(TTXWordList& list) {
  const std::int32_t first = list.FirstComputedColumn();
  const auto formulas = static_cast<std::int32_t>(list.FormulaStrings.Translated_Strings.size());
  for (int pass = 0; pass < 2; ++pass)
    for (std::int32_t row = 0; row < list.Count(); ++row)
      for (std::int32_t n = 0; n <= formulas; ++n) (void)list.NumericalData(first + n, row);
  (void)list.ParseFormulaHandler().TakeErrors();
}

}  // namespace tx::fuzz

#endif  // TX_FUZZ_FORMULA_LIST_H_
