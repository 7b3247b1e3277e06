#ifndef TX_LISTS_FORMULA_PARSER_H_
#define TX_LISTS_FORMULA_PARSER_H_

// The computed-column formulas of a list and their evaluation. Every list
// owns one TParseFormulaHandler; the formulas themselves are the list's
// TFormulaStrings, which travel in its result file (list_stream.cpp).
//
// Columns after a list's standard columns are computed columns: the first
// one (column OfficialStandardNOfHeaders[list type]) shows formula 0, the
// next formula 1, and so on. A formula is evaluated strictly from left to
// right (formula_tree.h): 2+3*4 gives 20.
//
// A formula that will not work (malformed, naming a column the list does
// not have, referring to its own column) is reported once, with a message
// naming the formula and the problem, and its cells are empty from then on;
// the other formulas keep working. A row where the formula divides by zero
// or leaves the numbers (ln 0, sqrt of a negative value) is reported once
// as "maths error" and that cell is empty, as is a cell whose formula reads
// an empty cell or a row outside the list.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lists/formula_tree.h"

namespace tx {

class TTXBaseDataClass;
class TGridHeaderList;

// The computed-column formulas of a list, as typed (column names replaced,
// spaces removed) and in the internal form; formula n is the n-th string of
// each. They travel with the list in its result file.
struct TFormulaStrings {
  std::vector<std::u16string> Original_Strings;
  std::vector<std::u16string> Translated_Strings;
};

// The most bytes (UTF-8) either form of a formula may have: the result
// file stores each as a short string.
inline constexpr std::size_t kMaxFormulaBytes = 255;

class TParseFormulaHandler {
 public:
  TParseFormulaHandler();
  ~TParseFormulaHandler();
  TParseFormulaHandler(const TParseFormulaHandler&) = delete;
  TParseFormulaHandler& operator=(const TParseFormulaHandler&) = delete;

  // Translates a typed formula (column captions looked up in the headings)
  // and appends both forms to `strings`. The formula is checked whole first:
  // false, with nothing added and the message in LastError(), when it will
  // not work or either form is longer than kMaxFormulaBytes.
  bool Translate_A_String(const TGridHeaderList& headings, std::u16string_view typed,
                          TFormulaStrings& strings);

  // The value of formula `formula` of the list at the row, where it is shown
  // in `column`; kNoValue for an empty cell (see above). Never throws for a
  // faulty formula: the message goes to LastError() and TakeErrors().
  float GetComputedValue(std::int32_t formula, TTXBaseDataClass& list, std::int32_t column,
                         std::int32_t row);

  // Removes every formula whose original text equals one of the captions.
  static void MatchTo(const std::vector<std::u16string>& selected_captions,
                      TFormulaStrings& strings);

  // The message of a formula that will not work: "The formula <original>
  // will not work.", a line break, " - <problem> - " when there is a
  // problem text, and the text of the code.
  static std::u16string ReportError(std::u16string_view original, TFormulaErrorCode code,
                                    std::u16string_view problem);

  // Evaluates the formula on row 0 of the list without reporting anything:
  // false when it will not work there (malformed, a column the list does not
  // have, its own column), with the message in LastError(). What the check
  // learnt is then forgotten, so later evaluations report as usual.
  bool CheckFormula(std::int32_t formula, TTXBaseDataClass& list, std::int32_t column);
  // Forgets what was learnt of every formula (the formulas were replaced).
  void Reset();

  // Whether formula n was found faulty (false for a formula not yet used).
  bool Faulty(std::int32_t formula) const;
  // The last message reported ("" when none).
  const std::u16string& LastError() const { return fLastError; }
  // The messages reported since they were last taken, oldest first.
  const std::vector<std::u16string>& Errors() const { return fErrors; }
  std::vector<std::u16string> TakeErrors();
  // Drops the cached running sums (the list's rows or values changed).
  void ForgetCumulativeSums();

 private:
  struct FormulaState;
  class ListCells;
  FormulaState& StateOf(std::int32_t formula, const TFormulaStrings& strings);
  void Report(std::u16string message);

  std::vector<std::unique_ptr<FormulaState>> fStates;
  // Running sums (cum) of the columns of one list: sums[r] is the sum of
  // rows 0..r; valid while the list, its row count and its rows version are
  // those recorded. One entry per column, so that a formula summing one
  // column while another formula sums a second one keeps both.
  struct ColumnSums {
    std::vector<long double> sums;
    bool empty_seen = false;  // an empty cell at row sums.size() ends the sums
  };
  const TTXBaseDataClass* fSumsList = nullptr;
  std::int32_t fSumsCount = -1;
  std::uint64_t fSumsVersion = 0;
  std::map<std::int32_t, ColumnSums> fSums;
  std::u16string fLastError;
  bool fQuiet = false;
  std::vector<std::u16string> fErrors;
};

}  // namespace tx

#endif  // TX_LISTS_FORMULA_PARSER_H_
