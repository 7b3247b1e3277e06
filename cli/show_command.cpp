// tx7 show: prints a saved word list or saved key words, loaded into the
// library through its C interface (TX7LoadWordList, TX7LoadKeyWords) and
// read back with the same exports that read computed results.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "computed_columns.h"
#include "tx7api.h"
#include "word_table.h"

namespace tx {

namespace {

constexpr std::int32_t kWordListTool = 0;
constexpr std::int32_t kKeyWordsTool = 2;

// The rows of the word list held, by frequency, with its computed columns.
std::string WordListRows(std::optional<std::int64_t> top, TRowFormat format) {
  const std::int32_t count = GetWordlistCount();
  const std::int64_t wanted = top ? std::min<std::int64_t>(*top, count) : count;
  std::vector<TWordRow> rows;
  std::vector<std::int32_t> ranks;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t rank = 0; rank < wanted; ++rank) {
    rows.push_back(WordRowOf(rank));
    ranks.push_back(rank);
  }
  const TExtraColumns computed = ComputedColumnCells(kWordListTool, ranks, true, format);
  return FormatWordRows(rows, format, &computed);
}

// The rows of the key words held, in their saved order, with their computed
// columns.
std::string KeyWordRows(std::optional<std::int64_t> top, TRowFormat format) {
  const std::int32_t count = GetKeyWordlistCount();
  const std::int64_t wanted = top ? std::min<std::int64_t>(*top, count) : count;
  std::vector<TKeyWordRow> rows;
  std::vector<std::int32_t> indexes;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t i = 0; i < wanted; ++i) {
    rows.push_back(KeyWordRowOf(i));
    indexes.push_back(i);
  }
  const TExtraColumns computed = ComputedColumnCells(kKeyWordsTool, indexes, false, format);
  return FormatKeyWordRows(rows, format, &computed);
}

// Adds the computed columns, prints the rows and saves the copy asked for;
// the exit status.
int ShowHeld(std::int32_t tool, const std::vector<TComputedColumnSpec>& columns,
             const std::optional<std::string>& save_as, std::optional<std::int64_t> top,
             TRowFormat format) {
  if (!AddComputedColumns(tool, columns)) return kExitFailure;
  std::fputs((tool == kWordListTool ? WordListRows(top, format) : KeyWordRows(top, format)).c_str(),
             stdout);
  ReportFormulaProblems(tool);
  if (!save_as) return kExitOk;
  const std::u16string name = Wide(*save_as);
  const bool saved = tool == kWordListTool ? SaveWordList(name.c_str(), 0) != 0
                                           : SaveKeyWordList(name.c_str(), 0) != 0;
  return saved ? kExitOk : FailWithReason("show: cannot save " + *save_as, "not written");
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  std::optional<std::int64_t> top;
  TRowFormat format = TRowFormat::kTable;
  std::vector<TComputedColumnSpec> columns;
  std::optional<std::string> save_as;
  TArgReader reader("show", args);
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    if (arg == "--format") {
      const std::optional<TRowFormat> parsed = reader.Format();
      if (!parsed) return kExitUsage;
      format = *parsed;
    } else if (arg == "--top") {
      top = reader.RowCount();
      if (!top) return kExitUsage;
    } else if (arg == "--column") {
      const std::optional<std::string> value = reader.NonEmptyValue("NAME=FORMULA");
      if (!value) return kExitUsage;
      const std::optional<TComputedColumnSpec> spec = ParseComputedColumnSpec(*value);
      if (!spec) return reader.Usage("--column needs NAME=FORMULA (" + *value + " given)");
      columns.push_back(*spec);
    } else if (arg == "--save-columns") {
      save_as = reader.NonEmptyValue("a file name");
      if (!save_as) return kExitUsage;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else if (file) {
      return reader.Usage("name one file (" + *file + " and " + arg + " given)");
    } else {
      file = arg;
    }
  }
  if (!file) return reader.Usage("name a saved word list (.lst) or saved key words (.kws)");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) return Fail("no such file: " + *file);

  const std::u16string name = Wide(*file);
  if (TX7LoadWordList(name.c_str()) != 0) {
    const int status = ShowHeld(kWordListTool, columns, save_as, top, format);
    FreeUpWordlist();
    return status;
  }
  const std::string as_word_list = LastLibraryError();
  if (TX7LoadKeyWords(name.c_str()) != 0) {
    const int status = ShowHeld(kKeyWordsTool, columns, save_as, top, format);
    FreeUpKeywords();
    return status;
  }
  // Either reason may be the one: a damaged file of one kind is no file of
  // the other.
  const std::string as_key_words = LastLibraryError();
  if (as_word_list.find("is damaged") != std::string::npos) return Fail(as_word_list);
  if (as_key_words.find("is damaged") != std::string::npos) return Fail(as_key_words);
  return Fail(*file + " is not a word list or key words saved by this engine");
}

}  // namespace tx
