/*
 * Reads and extends the computed columns of the list a tool holds: the word list for tool 0, the
 * key words for tool 2, both reached through the state's holders. Formula n shows in grid column
 * FirstFormulaColumn() + n. Formulas count only while the original and translated string lists are
 * the same length; when they differ, ComputedColumnCount gives 0 and no formula n is found. Host
 * indexes are list rows, except word-list indexes by frequency, which go through the list's
 * frequency ranking.
 */
#include "api/computed_columns_job.h"

#include <vector>

#include "api/api_state.h"
#include "base/log.h"
#include "base/utf16.h"
#include "keywords/keyword_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "lists/base_data_class.h"
#include "lists/formula_translation.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/word_list.h"

namespace tx {

namespace {

constexpr std::int32_t kToolWordListList = 0;
constexpr std::int32_t kToolKeyWordsList = 2;

// The list row the host's index names, or -1.
std::int32_t RowOfHostIndex(std::int32_t tool, TTXBaseDataClass& list, std::int32_t index,
                            bool by_frequency) {
  // Checked against the list before any ranking, so an index past the end never reaches
  // RowOfFrequencyRank.
  if (index < 0 || index >= list.Count()) return -1;
  // The downcast holds because a tool 0 list comes from the word list holder in
  // ComputedColumnsListOf.
  if (tool == kToolWordListList && by_frequency)
    return static_cast<TTXWordList&>(list).RowOfFrequencyRank(index);
  return index;
}

// Besides the range of n, the two string lists must agree in length, the same rule
// ComputedColumnCount applies.
bool HasFormula(const TTXBaseDataClass& list, std::int32_t n) {
  return n >= 0 && static_cast<std::size_t>(n) < list.FormulaStrings.Translated_Strings.size() &&
         list.FormulaStrings.Original_Strings.size() ==
             list.FormulaStrings.Translated_Strings.size();
}

}  // namespace

TTXBaseDataClass* ComputedColumnsListOf(std::int32_t tool) {
  switch (tool) {
    case kToolWordListList: {
      T_WholeWordlistHolder* holder = Api().WordlistHolder();
      return holder != nullptr ? &holder->WordList() : nullptr;
    }
    case kToolKeyWordsList: {
      T_WholeKeywordsHolder* holder = Api().KeywordsHolder();
      return holder != nullptr ? &holder->KWList() : nullptr;
    }
    default:
      return nullptr;
  }
}

std::int32_t AddComputedColumnJob(std::int32_t tool, std::u16string_view caption,
                                  std::u16string_view formula) {
  // Cleared first so that a call that succeeds leaves no earlier message behind.
  ClearLastErrorMessage();
  TTXBaseDataClass* list = ComputedColumnsListOf(tool);
  if (list == nullptr) {
    LogExportFailure("TX7AddComputedColumn", "no list is held by tool " + std::to_string(tool));
    return -1;
  }
  // Taken before adding: with two formulas held, the new one is formula 2.
  const auto n = static_cast<std::int32_t>(list->FormulaStrings.Translated_Strings.size());
  if (!list->AddComputedColumn(caption, formula)) {
    // The reason a formula was refused is the parse handler's last error.
    LogExportFailure("TX7AddComputedColumn", ToUtf8(list->ParseFormulaHandler().LastError()));
    return -1;
  }
  return n;
}

std::int32_t ComputedColumnCount(std::int32_t tool) {
  TTXBaseDataClass* list = ComputedColumnsListOf(tool);
  if (list == nullptr || list->FormulaStrings.Original_Strings.size() !=
                             list->FormulaStrings.Translated_Strings.size())
    return 0;
  return static_cast<std::int32_t>(list->FormulaStrings.Translated_Strings.size());
}

std::optional<std::u16string> ComputedColumnText(std::int32_t tool, std::int32_t n,
                                                 std::int32_t what) {
  TTXBaseDataClass* list = ComputedColumnsListOf(tool);
  if (list == nullptr || !HasFormula(*list, n)) return std::nullopt;
  const auto i = static_cast<std::size_t>(n);
  switch (what) {
    case 0: {
      const TGridHeaderList& headings = list->GridHeadings();
      // The caption is looked up through CurrentColumnNumber of column FirstFormulaColumn() + n.
      return headings.Caption(headings.CurrentColumnNumber(list->FirstFormulaColumn() + n));
    }
    case 1:
      return list->FormulaStrings.Original_Strings[i];
    case 2:
      // The translated form is written back out through FormulaAsTyped, not returned as stored.
      return FormulaAsTyped(list->FormulaStrings.Translated_Strings[i]);
    default:
      return std::nullopt;
  }
}

std::optional<double> ComputedColumnValue(std::int32_t tool, std::int32_t n, std::int32_t index,
                                          bool by_frequency) {
  TTXBaseDataClass* list = ComputedColumnsListOf(tool);
  if (list == nullptr || !HasFormula(*list, n)) return std::nullopt;
  const std::int32_t row = RowOfHostIndex(tool, *list, index, by_frequency);
  if (row < 0) return std::nullopt;
  const std::int32_t column = list->FirstFormulaColumn() + n;
  // Through the list's own cells, as its grid shows them.
  const float value = list->NumericalData(column, row);
  // kNoValue marks an empty cell and becomes no value; any other float is widened to double.
  if (value == kNoValue) return std::nullopt;
  return value;
}

std::u16string FormulaProblems(std::int32_t tool, bool take) {
  TTXBaseDataClass* list = ComputedColumnsListOf(tool);
  if (list == nullptr) return {};
  TParseFormulaHandler& handler = list->ParseFormulaHandler();
  // Taking clears the handler's messages; otherwise they are copied and stay for the next call.
  const std::vector<std::u16string> errors = take ? handler.TakeErrors() : handler.Errors();
  std::u16string text;
  for (const std::u16string& e : errors) {
    // One line per message: its own line break becomes a space.
    for (char16_t c : e) text += c == u'\n' ? u' ' : c;
    text += u'\n';
  }
  return text;
}

}  // namespace tx
