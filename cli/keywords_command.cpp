// tx7 keywords: the key words of a saved word list against a saved word list
// of a reference corpus, through the library's C interface only, as any
// host would.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "result_output.h"
#include "tx7api.h"
#include "word_table.h"

namespace tx {
namespace {

// Upper bounds for the whole-number options: --min-freq accepts 1 to kMaxInt16 and --max-keywords
// accepts 1 to kMaxInt32.
constexpr std::int64_t kMaxInt16 = 32767;
constexpr std::int64_t kMaxInt32 = 2147483647;
// Rows printed to stdout when --top is not given. --top 0 prints no rows unless the format is
// JSON.
constexpr std::int64_t kDefaultTop = 20;
constexpr std::int32_t kToolKeyWordsNumber = 2;

// Everything ReadOptions gathers. settings_lines is applied before the computation; save and
// output together decide where RunKeywords puts the result.
struct KeywordsOptions {
  std::string study;
  std::string reference;
  std::vector<std::string> settings_lines;  // "key = value" of [KEYWORDS]
  std::optional<TOutputTarget> output;
  bool save = true;
  std::int64_t top = kDefaultTop;
  TRowFormat format = TRowFormat::kTable;
};

// The default result name: the study list's name with ".kws", in the
// current folder.
std::string DefaultOutput(const std::string& study) {
  // For example, ../corpora/novels.lst gives novels.kws: the folder is dropped and only the last
  // extension is replaced, and a name without an extension gets .kws appended.
  return std::filesystem::path(study).filename().replace_extension(".kws").string();
}

std::string RealText(double value) {
  char buffer[64];
  // %.17g carries the parsed double into the settings line without rounding it to fewer digits.
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// Reads the options; returns an exit code when the command line is wrong.
std::optional<int> ReadOptions(const std::vector<std::string>& args, KeywordsOptions& o) {
  // Bare arguments in the order given: the first becomes the study list and the second the
  // reference list.
  std::vector<std::string> files;
  TArgReader reader("keywords", args);
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    // Options that set a key-words setting for the run.
    const auto whole = [&](std::int64_t low, std::int64_t high, const char* key) -> bool {
      const std::optional<std::int64_t> n = reader.WholeNumber(low, high);
      if (n) o.settings_lines.push_back(std::string(key) + " = " + std::to_string(*n));
      return n.has_value();
    };
    const auto real = [&](double low, double high, const char* range, const char* key) -> bool {
      const std::optional<double> x = reader.RealNumber(low, high, range);
      if (x) o.settings_lines.push_back(std::string(key) + " = " + RealText(*x));
      return x.has_value();
    };
    const bool is_flag = arg == "--negative" || arg == "--no-negative" || arg == "--no-save";
    // These three are switches, so NoInlineValue must accept the argument before the switch takes
    // effect.
    if (is_flag && !reader.NoInlineValue()) return kExitUsage;
    // --negative keeps negative key words by setting the exclusion to false; --no-negative sets it
    // to true.
    if (arg == "--negative" || arg == "--no-negative") {
      o.settings_lines.push_back(std::string("exclude negative KWs = ") +
                                 (arg == "--negative" ? "false" : "true"));
    } else if (arg == "--no-save") {
      o.save = false;
    } else if (arg == "--min-freq") {
      if (!whole(1, kMaxInt16, "min. keywords frequency")) return kExitUsage;
    } else if (arg == "--max-keywords") {
      if (!whole(1, kMaxInt32, "max. keywords")) return kExitUsage;
    } else if (arg == "--max-p") {
      if (!real(0, 1, "from 0 to 1 such as 0.000001 or 1e-6", "max. p value")) return kExitUsage;
    } else if (arg == "--min-log-ratio") {
      if (!real(-1000, 1000, "such as 1.5", "min. log ratio")) return kExitUsage;
    } else if (arg == "--min-bic") {
      if (!real(-1e9, 1e9, "such as 2.5", "min. BIC score")) return kExitUsage;
    } else if (arg == "--min-texts-percent") {
      if (!real(0, 100, "from 0 to 100", "min. keywords percent of texts")) return kExitUsage;
    } else if (arg == "--top") {
      // --top only limits how many rows are printed. It adds no settings line, so the saved result
      // keeps every key word.
      const std::optional<std::int64_t> top = reader.RowCount();
      if (!top) return kExitUsage;
      o.top = *top;
    } else if (arg == "-o" || arg == "--output") {
      const std::optional<std::string> name = reader.NonEmptyValue("a file name");
      if (!name) return kExitUsage;
      // A .kws name, or a device or FIFO, means the result file to save; .tsv, .csv or .json means
      // a rows file. Any other name gives nothing, and the run stops with a usage error.
      o.output = OutputTargetOf(reader, *name, ".kws");
      if (!o.output) return kExitUsage;
    } else if (arg == "--format") {
      const std::optional<TRowFormat> format = reader.Format();
      if (!format) return kExitUsage;
      o.format = *format;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else {
      files.push_back(arg);
    }
  }
  // Exactly two file names are needed; one or three is a usage error.
  if (files.size() != 2)
    return reader.Usage(
        "name two saved word lists: the study list, then the reference corpus list");
  // -o together with --no-save is refused, even when -o names a rows file rather than a .kws.
  if (o.output && !o.save)
    return reader.Usage("-o saves the key words; --no-save does not: give one of them");
  o.study = files[0];
  o.reference = files[1];
  return std::nullopt;
}

// The library's warnings about the two lists, each as one line
// "tx7: warning: ..." on stderr.
void PrintWarnings() {
  // The first call, with no buffer, only asks for the length in UTF-16 units. Zero or a negative
  // value means there is nothing to print.
  const int32_t length = TX7GetKeyWordWarnings(nullptr, 0);
  if (length <= 0) return;
  // The buffer has one extra unit for a terminating null the library may write. The string is then
  // cut back to length.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  TX7GetKeyWordWarnings(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  const std::string lines = Narrow(text);
  std::size_t start = 0;
  while (start < lines.size()) {
    // When the last line has no newline, find gives npos, which is clamped to size so that line
    // still prints. Empty lines are skipped.
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    if (end > start)
      std::fprintf(stderr, "tx7: warning: %s\n", lines.substr(start, end - start).c_str());
    start = end + 1;
  }
}

// "N key words (P positive, M negative)" on stderr.
void PrintSummary() {
  // The counts are read from KeyWordsHead's totals by key. A key that is missing prints as 0.
  const TResultHead head = KeyWordsHead();
  const auto total = [&](std::string_view key) {
    for (const TJsonMember& m : head.totals)
      if (m.key == key) return m.value;
    return std::string("0");
  };
  const std::string count = total("key_words");
  // The plural "s" is dropped only when the count text is exactly "1".
  std::fprintf(stderr, "tx7: %s key word%s (%s positive, %s negative)\n", count.c_str(),
               count == "1" ? "" : "s", total("positive").c_str(), total("negative").c_str());
}

}  // namespace

int RunKeywords(const std::vector<std::string>& args) {
  KeywordsOptions o;
  // A usage error ends the run before any file is checked.
  if (const std::optional<int> code = ReadOptions(args, o)) return *code;
  for (const std::string* file : {&o.study, &o.reference}) {
    std::error_code ec;
    // A folder, a missing path or a stat error all make is_regular_file false, and the run fails
    // naming that path.
    if (!std::filesystem::is_regular_file(*file, ec)) return Fail("no such file: " + *file);
  }

  // The options override the settings file for this run.
  if (const int code = ApplySettingsLines("keywords", "KEYWORDS", o.settings_lines);
      code != kExitOk)
    return code;

  SetCurrentTool(kToolKeyWordsNumber);
  // A zero return means no result. Otherwise the key words stay held in the library: the warnings,
  // summary, save and rows below all read them from there.
  if (ComputeKeyWords(0, 0, Wide(o.study).c_str(), Wide(o.reference).c_str()) == 0)
    return FailWithReason("keywords: no key words could be computed", "TX7_LOG_FILE=FILE logs why");
  // Warnings and the summary go to stderr, so stdout carries only the rows.
  PrintWarnings();
  PrintSummary();
  int code = kExitOk;
  // SaveKeyWordList is not called on this path, so no .kws is written.
  if (o.output && !o.output->result_file) {
    // -o OUT.tsv, .csv or .json: every row there, in place of the result file.
    code = WriteRowsFile("keywords", o.output->name,
                         HeldRowsText(true, std::nullopt, o.output->format));
  } else if (o.save) {
    // This is the -o name when it is a .kws, device or FIFO, and otherwise DefaultOutput in the
    // current folder.
    const std::string output = o.output ? o.output->name : DefaultOutput(o.study);
    if (SaveKeyWordList(Wide(output).c_str(), 0) == 0) {
      code = FailWithReason("keywords: could not save " + output, "TX7_LOG_FILE=FILE logs why");
    } else {
      // The name printed is the one the library reports after the save, read back from it.
      std::fprintf(stderr, "tx7: saved %s\n", Narrow(GetSavedKeyWordlistFilename()).c_str());
    }
  }
  // Rows go to stdout only when the write or save succeeded. JSON is printed even with --top 0,
  // because it also carries the head.
  if (code == kExitOk && (o.top > 0 || o.format == TRowFormat::kJson))
    std::fputs(HeldRowsText(true, o.top, o.format).c_str(), stdout);
  // This is reached both on success and after a failed save or write, so the held key words are
  // released in both cases.
  FreeUpKeywords();
  return code;
}

}  // namespace tx
