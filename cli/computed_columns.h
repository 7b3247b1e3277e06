#ifndef TX_CLI_COMPUTED_COLUMNS_H_
#define TX_CLI_COMPUTED_COLUMNS_H_

// tx7 show --column "NAME=FORMULA" and --save-columns: computed columns
// added to the list the library holds (TX7AddComputedColumn), their cells
// read for the printed rows (TX7GetComputedValue), and the problems of
// formulas reported on stderr.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "word_table.h"

namespace tx {

struct TComputedColumnSpec {
  std::string name;
  std::string formula;
};

// "NAME=FORMULA" split at its first "="; nothing when there is no "=" or
// the name or formula is empty.
std::optional<TComputedColumnSpec> ParseComputedColumnSpec(std::string_view text);

// The tools whose lists carry computed columns, as the library numbers them.
inline constexpr std::int32_t kWordListTool = 0;
inline constexpr std::int32_t kKeyWordsTool = 2;

// Adds the columns to the list of tool (0 word list, 2 key words). False,
// after "tx7: show: --column NAME: <the library's reason>" on stderr, at the
// first formula the library refuses.
bool AddComputedColumns(std::int32_t tool, const std::vector<TComputedColumnSpec>& specs);

// Every computed column of the list (stored in the file and added), with
// its cells at the given indexes (GetWordListDetails' index and
// byFrequency for the word list, the row for key words): 7 significant
// digits; an empty cell is "" in text formats and null in JSON.
TExtraColumns ComputedColumnCells(std::int32_t tool, const std::vector<std::int32_t>& indexes,
                                  bool by_frequency, TRowFormat format);

// "tx7: warning: <problem>" on stderr for each problem the formulas met.
void ReportFormulaProblems(std::int32_t tool);

}  // namespace tx

#endif  // TX_CLI_COMPUTED_COLUMNS_H_
