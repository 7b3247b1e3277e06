// tx7 show: prints a saved word list or saved key words, loaded into the
// library through its C interface (TX7LoadWordList, TX7LoadKeyWords) and
// read back with the same exports that read computed results; -o writes
// them again as a result file or as rows (TSV, CSV, JSON).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "computed_columns.h"
#include "result_output.h"
#include "tx7api.h"
#include "word_table.h"

namespace tx {

namespace {

// Prints (and with -o writes) the result held: the word list's, or the key
// words' when `key_words`.
int ShowHeld(bool key_words, const TArgReader& reader, std::optional<std::int64_t> top,
             TRowFormat format, bool totals, const std::optional<std::string>& output,
             const std::vector<TComputedColumnSpec>& columns,
             const std::optional<std::string>& save_as) {
  const std::int32_t tool = key_words ? kKeyWordsTool : kWordListTool;
  if (!AddComputedColumns(tool, columns)) return kExitFailure;
  int code = kExitOk;
  if (output) {
    const std::optional<TOutputTarget> target =
        OutputTargetOf(reader, *output, key_words ? ".kws" : ".lst");
    if (!target) return kExitUsage;
    if (!target->result_file) {
      code = WriteRowsFile("show", target->name,
                           HeldRowsText(key_words, std::nullopt, target->format));
    } else if ((key_words ? SaveKeyWordList : SaveWordList)(Wide(target->name).c_str(), 0) == 0) {
      code = FailWithReason("show: could not save " + target->name, "TX7_LOG_FILE=FILE logs why");
    } else {
      std::fprintf(
          stderr, "tx7: saved %s\n",
          Narrow(key_words ? GetSavedKeyWordlistFilename() : GetSavedWordlistFilename()).c_str());
    }
    if (code != kExitOk) return code;
  }
  const bool json = format == TRowFormat::kJson;
  if (totals && !json) {
    // As tx7 wordlist prints them: before a table, on stderr with TSV or CSV.
    std::FILE* out = format == TRowFormat::kTable ? stdout : stderr;
    PrintTotals(key_words ? KeyWordsHead() : WordListHead(), out);
    if (out == stdout && top.value_or(1) > 0) std::fputc('\n', out);
  }
  if (top.value_or(1) > 0 || json) std::fputs(HeldRowsText(key_words, top, format).c_str(), stdout);
  ReportFormulaProblems(tool);
  if (code != kExitOk || !save_as) return code;
  const std::u16string name = Wide(*save_as);
  const bool saved =
      key_words ? SaveKeyWordList(name.c_str(), 0) != 0 : SaveWordList(name.c_str(), 0) != 0;
  return saved ? kExitOk : FailWithReason("show: cannot save " + *save_as, "not written");
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  std::optional<std::int64_t> top;
  std::optional<std::string> output;
  bool totals = false;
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
    } else if (arg == "--totals") {
      if (!reader.NoInlineValue()) return kExitUsage;
      totals = true;
    } else if (arg == "-o" || arg == "--output") {
      output = reader.NonEmptyValue("a file name");
      if (!output) return kExitUsage;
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
    const int code = ShowHeld(false, reader, top, format, totals, output, columns, save_as);
    FreeUpWordlist();
    return code;
  }
  const std::string as_word_list = LastLibraryError();
  if (TX7LoadKeyWords(name.c_str()) != 0) {
    const int code = ShowHeld(true, reader, top, format, totals, output, columns, save_as);
    FreeUpKeywords();
    return code;
  }
  // Either reason may be the one: a damaged file of one kind is no file of
  // the other.
  const std::string as_key_words = LastLibraryError();
  if (as_word_list.find("is damaged") != std::string::npos) return Fail(as_word_list);
  if (as_key_words.find("is damaged") != std::string::npos) return Fail(as_key_words);
  return Fail(*file + " is not a word list or key words saved by this engine");
}

}  // namespace tx
