/*
 * Checks typed formulas, by translating captions to column numbers and parsing them, and evaluates
 * stored formulas cell by cell against a list. Each formula index gets a lazily created
 * FormulaState that holds its parsed tree and its fault and reentrancy flags; the state is rebuilt
 * when the stored translated text changes. Cells are read through ListCells, which also keeps
 * per-column running sums in the handler, tied to one list, its row count and its rows version.
 * Errors become messages: each one is kept as the last error and, unless a quiet check is running,
 * queued for TakeErrors.
 */
#include "lists/formula_parser.h"

#include <map>
#include <utility>

#include "base/utf16.h"
#include "lists/base_data_class.h"
#include "lists/formula_translation.h"
#include "lists/grid_header_list.h"

namespace tx {

// What the handler knows of one formula: the internal form it was checked
// for (a formula replaced in the list is checked afresh), its tree, and
// whether it failed.
struct TParseFormulaHandler::FormulaState {
  std::u16string translated;
  std::unique_ptr<TNode> root;
  bool faulty = false;
  // Set while this formula computes, so that a nested request for it can be recognised as
  // self-reference.
  bool evaluating = false;
  // A maths error is reported once per state and does not mark the formula faulty, because other
  // rows may still compute.
  bool maths_reported = false;
};

// The cells of a list as the value nodes read them.
class TParseFormulaHandler::ListCells : public TFormulaCells {
 public:
  ListCells(TParseFormulaHandler& handler, TTXBaseDataClass& list)
      : fHandler(handler), fList(list) {}

  long double Cell(std::int32_t column, std::int32_t row) override {
    Check(column, row);
    const float value = fList.NumericalData(column, row);
    // An empty cell makes the whole evaluation give no value; it does not count as 0.
    if (value == kNoValue) throw TFormulaNoValue{};
    return value;
  }

  long double Cumulative(std::int32_t column, std::int32_t row) override {
    Check(column, row);
    TParseFormulaHandler& h = fHandler;
    // The sums are dropped when the list object, its row count or its rows version differs from
    // the one they were taken for.
    if (h.fSumsList != &fList || h.fSumsCount != fList.Count() ||
        h.fSumsVersion != fList.RowsVersion()) {
      h.fSums.clear();
      h.fSumsList = &fList;
      h.fSumsCount = fList.Count();
      h.fSumsVersion = fList.RowsVersion();
    }
    // A map node stays where it is while other columns are added, so the
    // reference survives the formulas that NumericalData may evaluate.
    ColumnSums& cache = h.fSums[column];
    // Rows are summed in order from row 0, so a cached sum equals the sum
    // taken afresh.
    while (static_cast<std::int32_t>(cache.sums.size()) <= row && !cache.empty_seen) {
      // Only the missing rows are added. For example, asking for row 3 with rows 0 and 1 cached
      // sums rows 2 and 3 and appends two totals.
      const std::int32_t r = static_cast<std::int32_t>(cache.sums.size());
      const float value = fList.NumericalData(column, r);
      if (value == kNoValue) {
        cache.empty_seen = true;
        break;
      }
      const long double before = cache.sums.empty() ? 0.0L : cache.sums.back();
      cache.sums.push_back(before + value);
    }
    // If an empty cell was found at row 2, only two sums exist; rows 0 and 1 keep their totals,
    // and row 2 or any later row gives no value.
    if (static_cast<std::int32_t>(cache.sums.size()) <= row) throw TFormulaNoValue{};
    return cache.sums[static_cast<std::size_t>(row)];
  }

 private:
  void Check(std::int32_t column, std::int32_t row) const {
    if (!fList.HasColumn(column))
      throw TFormulaError(TFormulaErrorCode::kNoSuchColumn, u"#" + ToU16(column));
    // A row outside the list gives an empty cell rather than an error.
    if (row < 0 || row >= fList.Count()) throw TFormulaNoValue{};
  }

  TParseFormulaHandler& fHandler;
  TTXBaseDataClass& fList;
};

TParseFormulaHandler::TParseFormulaHandler() = default;
TParseFormulaHandler::~TParseFormulaHandler() = default;

bool TParseFormulaHandler::Translate_A_String(const TGridHeaderList& headings,
                                              std::u16string_view typed, TFormulaStrings& strings) {
  // A caption resolves by exact match to the heading's original column number, not its display
  // index; an unknown caption gives -1.
  const auto column_of = [&](std::u16string_view caption) -> std::int32_t {
    for (std::int32_t i = 0; i < headings.Count(); ++i)
      if (headings.Caption(i) == caption) return headings.OriginalColumnNumber(i);
    return -1;
  };
  TTranslatedFormula formula;
  try {
    formula = TranslateFormula(typed, column_of);
    if (ToUtf8(formula.original).size() > kMaxFormulaBytes ||
        ToUtf8(formula.translated).size() > kMaxFormulaBytes)
      throw TFormulaError(TFormulaErrorCode::kTooLong, {});
    (void)IntoTree(formula.translated);
  } catch (const TFormulaError& e) {
    // When translation failed before formula.original was filled, the message quotes the text as
    // typed.
    const std::u16string shown =
        formula.original.empty() ? std::u16string(typed) : formula.original;
    fLastError = ReportError(shown, e.Code(), e.Problem());
    return false;
  }
  // The two string lists must stay parallel. If they are already out of step, nothing is added and
  // false is returned without setting an error message.
  if (strings.Original_Strings.size() != strings.Translated_Strings.size()) return false;
  strings.Original_Strings.push_back(std::move(formula.original));
  strings.Translated_Strings.push_back(std::move(formula.translated));
  return true;
}

TParseFormulaHandler::FormulaState& TParseFormulaHandler::StateOf(std::int32_t formula,
                                                                  const TFormulaStrings& strings) {
  const auto n = static_cast<std::size_t>(formula);
  // The state table grows to the number of formulas; each slot stays null until first used.
  if (fStates.size() < strings.Translated_Strings.size())
    fStates.resize(strings.Translated_Strings.size());
  std::unique_ptr<FormulaState>& state = fStates[n];
  const std::u16string& translated = strings.Translated_Strings[n];
  // A replaced text gets a fresh state, except while that formula is evaluating, because its tree
  // is still in use further up the stack.
  if (state == nullptr || (state->translated != translated && !state->evaluating)) {
    state = std::make_unique<FormulaState>();
    state->translated = translated;
  }
  return *state;
}

float TParseFormulaHandler::GetComputedValue(std::int32_t formula, TTXBaseDataClass& list,
                                             std::int32_t column, std::int32_t row) {
  const TFormulaStrings& strings = list.FormulaStrings;
  // An index with no formula gives 1.0, not no value.
  if (formula < 0 || static_cast<std::size_t>(formula) >= strings.Translated_Strings.size())
    return 1.0f;
  FormulaState& state = StateOf(formula, strings);
  // A faulty formula is neither parsed nor reported again; its cells show no value until Reset or
  // a changed text replaces the state.
  if (state.faulty) return kNoValue;
  // Asked again while it is being computed: the formula reads its own
  // column, directly or through other formulas. The evaluation that asked
  // catches this.
  if (state.evaluating) throw TFormulaError(TFormulaErrorCode::kRefersToItself, {});
  // Messages quote the typed form; when Original_Strings is shorter, the typed form is rebuilt
  // from the translated text.
  const std::u16string original =
      static_cast<std::size_t>(formula) < strings.Original_Strings.size()
          ? strings.Original_Strings[static_cast<std::size_t>(formula)]
          : FormulaAsTyped(state.translated);
  state.evaluating = true;
  float result = kNoValue;
  try {
    // Stored formulas are short strings; anything much longer was not read
    // from a file and is refused rather than parsed.
    if (state.translated.size() > 4 * kMaxFormulaBytes)
      throw TFormulaError(TFormulaErrorCode::kTooLong, {});
    // The tree is parsed once per state and reused for every row.
    if (state.root == nullptr) state.root = IntoTree(state.translated);
    ListCells cells(*this, list);
    const long double value = state.root->ValueOf(cells, row);
    // A value beyond the range of a cell is no number it can show.
    if (value > 3.4028234e38L || value < -3.4028234e38L)
      throw TFormulaError(TFormulaErrorCode::kMathsError, {});
    // Values beyond ±3.4028234e38, the largest float, are treated as a maths error instead of
    // becoming infinity.
    result = static_cast<float>(value);
  } catch (const TFormulaNoValue&) {
    result = kNoValue;
  } catch (const TFormulaError& e) {
    // Maths errors depend on the values of a row, so they leave the formula usable; any other
    // error marks it faulty for all rows.
    if (e.Code() == TFormulaErrorCode::kMathsError) {
      if (!state.maths_reported) Report(ReportError(original, e.Code(), e.Problem()));
      state.maths_reported = true;
    } else {
      state.faulty = true;
      Report(ReportError(original, e.Code(), e.Problem()));
    }
    result = kNoValue;
  }
  // This is cleared after both catch branches, so a later request evaluates the formula again
  // instead of being taken as self-reference.
  state.evaluating = false;
  (void)column;
  return result;
}

void TParseFormulaHandler::MatchTo(const std::vector<std::u16string>& selected_captions,
                                   TFormulaStrings& strings) {
  if (strings.Original_Strings.size() != strings.Translated_Strings.size()) return;
  TFormulaStrings kept;
  // Formulas whose typed text equals a selected caption are removed; the rest keep their order,
  // with both lists in step.
  for (std::size_t i = 0; i < strings.Original_Strings.size(); ++i) {
    bool selected = false;
    for (const std::u16string& caption : selected_captions)
      selected = selected || caption == strings.Original_Strings[i];
    if (selected) continue;
    kept.Original_Strings.push_back(strings.Original_Strings[i]);
    kept.Translated_Strings.push_back(strings.Translated_Strings[i]);
  }
  strings = std::move(kept);
}

std::u16string TParseFormulaHandler::ReportError(std::u16string_view original,
                                                 TFormulaErrorCode code,
                                                 std::u16string_view problem) {
  std::u16string message = u"The formula " + std::u16string(original) + u" will not work.\n";
  // The problem, when present, is placed between dashes before the general text for the error
  // code.
  if (!problem.empty()) message += u" - " + std::u16string(problem) + u" - ";
  return message + FormulaErrorText(code);
}

bool TParseFormulaHandler::Faulty(std::int32_t formula) const {
  if (formula < 0 || static_cast<std::size_t>(formula) >= fStates.size()) return false;
  const auto& state = fStates[static_cast<std::size_t>(formula)];
  return state != nullptr && state->faulty;
}

std::vector<std::u16string> TParseFormulaHandler::TakeErrors() {
  return std::exchange(fErrors, {});
}

void TParseFormulaHandler::ForgetCumulativeSums() {
  fSums.clear();
  fSumsList = nullptr;
}

bool TParseFormulaHandler::CheckFormula(std::int32_t formula, TTXBaseDataClass& list,
                                        std::int32_t column) {
  // In quiet mode the error still reaches fLastError but is not queued for TakeErrors.
  fQuiet = true;
  (void)GetComputedValue(formula, list, column, 0);
  fQuiet = false;
  const bool ok = !Faulty(formula);
  // The state is dropped afterwards, so real evaluation parses afresh with its fault and
  // maths-report flags cleared.
  if (static_cast<std::size_t>(formula) < fStates.size())
    fStates[static_cast<std::size_t>(formula)].reset();
  return ok;
}

void TParseFormulaHandler::Reset() {
  fStates.clear();
  // Drops every formula state along with the running sums.
  ForgetCumulativeSums();
}

void TParseFormulaHandler::Report(std::u16string message) {
  fLastError = message;
  if (fQuiet) return;
  // Queued messages accumulate until TakeErrors empties the queue.
  fErrors.push_back(std::move(message));
}

}  // namespace tx
