#ifndef TX_API_COMPUTED_COLUMNS_JOB_H_
#define TX_API_COMPUTED_COLUMNS_JOB_H_

// The computed columns of the lists the tools hold (tool 0 the word list,
// 2 the key words), behind the TX7...ComputedColumn exports. A tool whose
// list can take computed columns gets a case in ComputedColumnsListOf and,
// when its host index is not the list's row, in RowOfHostIndex.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

class TTXBaseDataClass;

// The list held by the tool, or null (no such tool, or nothing held).
TTXBaseDataClass* ComputedColumnsListOf(std::int32_t tool);

// Adds a computed column to the tool's list: the number of its formula
// (0-based), or -1 when nothing is held or the formula will not work (the
// message becomes the last error).
std::int32_t AddComputedColumnJob(std::int32_t tool, std::u16string_view caption,
                                  std::u16string_view formula);

// The number of formulas of the tool's list (0 when nothing is held).
std::int32_t ComputedColumnCount(std::int32_t tool);

// Texts of formula n: what 0 the caption of its column (empty when the list
// shows no heading for it), 1 the formula as typed (column names replaced by
// numbers), 2 the stored internal form written with the function names.
// Nothing for a formula, tool or what that does not exist.
std::optional<std::u16string> ComputedColumnText(std::int32_t tool, std::int32_t n,
                                                 std::int32_t what);

// The value of formula n at the host's index (for the word list the index
// GetWordListDetails takes, with by_frequency); nothing for an empty cell or
// an index, formula or tool that does not exist.
std::optional<double> ComputedColumnValue(std::int32_t tool, std::int32_t n, std::int32_t index,
                                          bool by_frequency);

// The messages of formulas that did not work since they were last taken,
// one line each; `take` clears them.
std::u16string FormulaProblems(std::int32_t tool, bool take);

}  // namespace tx

#endif  // TX_API_COMPUTED_COLUMNS_JOB_H_
