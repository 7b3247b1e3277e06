// tx7 index: builds a word-list index of texts and answers from it (its
// word list, where a word or phrase occurs, its figures), through the
// library's C interface only.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "host_text.h"
#include "progress_line.h"
#include "tx7api.h"
#include "word_table.h"

namespace tx {
namespace {

// The upper bound for counts given on the command line, the largest 32-bit signed value.
constexpr std::int64_t kMaxInt32 = 2147483647;
// Rows printed by index wordlist when --top is not given.
constexpr std::int64_t kDefaultTop = 20;
// Words of context on each side of an occurrence, passed to TX7GetIndexSentence.
constexpr std::int32_t kSentenceWordsEachSide = 25;

// The library's text for a buffer-filling export: asks the length, then
// fills.
template <typename Fn>
std::string LibraryText(Fn&& fill) {
  // The first call, with no buffer, asks for the length. The second call fills a buffer with room
  // for a terminator, which the resize then drops, e.g. a length of 5 gives a buffer of 6 units
  // and a string of 5.
  const std::int32_t length = fill(nullptr, 0);
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  fill(reinterpret_cast<tx_char16*>(text.data()), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

// Returns kExitOk, or the failure code after the message on stderr.
int OpenIndexNamed(const std::string& name) {
  if (TX7OpenIndex(Wide(name).c_str()) == 0)
    return FailWithReason("index: cannot read the index " + name, "are its four files there?");
  return kExitOk;
}

// Steps in order: read the options, apply the settings lines and word counting, select the texts,
// build the index (or add to it with --add), then reopen the saved index to report its figures.
int Build(const std::vector<std::string>& args) {
  TArgReader reader("index build", args);
  std::vector<std::string> inputs;
  std::optional<std::string> output;
  std::string mask = "*";
  bool recursive = false;
  bool add = false;
  std::vector<std::string> settings_lines;
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    // These options take no value, so a value written inline after one of them is a usage error.
    const bool is_flag = arg == "-r" || arg == "--recursive" || arg == "--add" ||
                         arg == "--case-sensitive" || arg == "--no-numbers";
    if (is_flag && !reader.NoInlineValue()) return kExitUsage;
    if (arg == "-o" || arg == "--output") {
      output = reader.NonEmptyValue("an index name");
      if (!output) return kExitUsage;
    } else if (arg == "--mask") {
      const std::optional<std::string> value = reader.Value();
      if (!value || value->empty()) return reader.Usage("--mask takes a file-name pattern");
      mask = *value;
    } else if (arg == "-r" || arg == "--recursive") {
      recursive = true;
    } else if (arg == "--add") {
      add = true;
    } else if (arg == "--case-sensitive") {
      settings_lines.push_back("case sensitive wordlisting = true");
    } else if (arg == "--no-numbers") {
      settings_lines.push_back("numbers included in word lists = false");
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else {
      inputs.push_back(arg);
    }
  }
  if (inputs.empty()) return reader.Usage("name the texts: files or folders");
  if (!output) return reader.Usage("name the index: -o NAME");
  if (const int code = ApplySettingsLines("index build", "WORDLIST", settings_lines);
      code != kExitOk)
    return code;
  if (const int code = ApplyWordCounting("index build", kDefaultWordSymbols, true, true);
      code != kExitOk)
    return code;
  // Tool 0 is the word list, whose index is built here.
  SetCurrentTool(0);
  FreeFilesToProcess();
  for (const std::string& input : inputs)
    if (!AddSelection(input, mask, recursive)) return Fail("no such file or folder: " + input);
  // Nothing to index stops before any building, with the mask named, since it may be what filtered
  // out every file.
  if (GetFilesToProcessCount() == 0)
    return Fail("index build: no texts found (folders are searched with --mask, now \"" + mask +
                "\")");
  tx_bool built = 0;
  {
    TProgressLine progress;
    built = add ? TX7AddToWordListIndex(Wide(*output).c_str())
                : ComputeWordListIndex(Wide(*output).c_str());
  }
  // Counted before FreeFilesToProcess, while the list of files is still held. The count decides
  // the exit code when the build succeeded.
  const std::int32_t not_read = ReportTextsNotRead();
  FreeFilesToProcess();
  if (built == 0)
    return FailWithReason("index build: the index " + *output + " could not be made",
                          "TX7_LOG_FILE=FILE logs why");
  // Reopened under the name the library reports it saved, not the name given with -o, so the
  // figures come from the index actually written.
  if (OpenIndexNamed(Narrow(GetSavedWordlistIndexFilename())) != kExitOk) return kExitFailure;
  TX7IndexFiguresRec figures{};
  TX7GetIndexFigures(&figures);
  TX7CloseIndex();
  std::fprintf(stderr, "tx7: index %s: %d texts, %d tokens, %d types\n",
               Narrow(GetSavedWordlistIndexFilename()).c_str(), figures.texts, figures.tokens,
               figures.types);
  // A built index with some texts unread still exits with kExitTextsNotRead.
  return not_read > 0 ? kExitTextsNotRead : kExitOk;
}

// Loads the index's word list into the library, optionally saves it with -o, then prints the top
// rows. The word list is freed on every path after a successful load.
int Wordlist(const std::vector<std::string>& args) {
  TArgReader reader("index wordlist", args);
  std::optional<std::string> name, output;
  std::int64_t top = kDefaultTop;
  bool totals = false;
  TRowFormat format = TRowFormat::kTable;
  std::vector<std::string> settings_lines;
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    if (arg == "--totals") {
      if (!reader.NoInlineValue()) return kExitUsage;
      totals = true;
    } else if (arg == "--top") {
      // 0 is allowed here; --top 0 is passed on unchanged to PrintWordListHeld.
      const std::optional<std::int64_t> n = reader.WholeNumber(0, kMaxInt32);
      if (!n) return kExitUsage;
      top = *n;
    } else if (arg == "--min-freq" || arg == "--max-freq") {
      // The minimum frequency accepts at most 255; the maximum frequency accepts any 32-bit count.
      const std::optional<std::int64_t> n =
          reader.WholeNumber(1, arg == "--min-freq" ? 255 : kMaxInt32);
      if (!n) return kExitUsage;
      settings_lines.push_back(
          std::string(arg == "--min-freq" ? "min. word frequency" : "max. word frequency") + " = " +
          std::to_string(*n));
    } else if (arg == "--format") {
      const std::optional<TRowFormat> f = reader.Format();
      if (!f) return kExitUsage;
      format = *f;
    } else if (arg == "-o" || arg == "--output") {
      output = reader.NonEmptyValue("a file name");
      if (!output) return kExitUsage;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else if (!name) {
      name = arg;
    } else {
      return reader.Usage("give one index");
    }
  }
  if (!name) return reader.Usage("name the index");
  if (const int code = ApplySettingsLines("index wordlist", "WORDLIST", settings_lines);
      code != kExitOk)
    return code;
  if (TX7LoadIndexWordList(Wide(*name).c_str()) == 0)
    return FailWithReason("index wordlist: cannot read the index " + *name,
                          "are its four files there?");
  int code = kExitOk;
  if (output) {
    if (SaveWordList(Wide(*output).c_str(), 0) == 0)
      code =
          FailWithReason("index wordlist: could not save " + *output, "TX7_LOG_FILE=FILE logs why");
    else
      std::fprintf(stderr, "tx7: saved %s\n", Narrow(GetSavedWordlistFilename()).c_str());
  }
  // Rows are printed only when the save, if one was asked for, succeeded.
  if (code == kExitOk) code = PrintWordListHeld(top, totals, format);
  FreeUpWordlist();
  return code;
}

// Opens the index, finds one word or phrase, and prints each occurrence with its text, word,
// sentence and byte numbers and a sentence of context, or only the count with --count. Each path
// after a successful open closes the index.
int Find(const std::vector<std::string>& args) {
  TArgReader reader("index find", args);
  std::vector<std::string> rest;
  TRowFormat format = TRowFormat::kTable;
  std::optional<std::int64_t> top;
  bool count_only = false;
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    if (arg == "--format") {
      const std::optional<TRowFormat> f = reader.Format();
      if (!f) return kExitUsage;
      format = *f;
    } else if (arg == "--top") {
      top = reader.WholeNumber(0, kMaxInt32);
      if (!top) return kExitUsage;
    } else if (arg == "--count") {
      if (!reader.NoInlineValue()) return kExitUsage;
      count_only = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else {
      rest.push_back(arg);
    }
  }
  if (rest.size() != 2) return reader.Usage("give the index and one word or \"A PHRASE\"");
  if (const int code = OpenIndexNamed(rest[0]); code != kExitOk) return code;
  const std::int32_t found = TX7FindInIndex(Wide(rest[1]).c_str());
  // A negative result marks a faulty index. Zero is a normal answer and prints just the header or
  // nothing.
  if (found < 0) {
    TX7CloseIndex();
    return FailWithReason("index find: the index " + rest[0] + " is faulty", "rebuild it");
  }
  if (count_only) {
    std::printf("%d\n", found);
    TX7CloseIndex();
    return kExitOk;
  }
  static constexpr TColumn kColumns[] = {
      {"text", false}, {"word", true}, {"sentence", true}, {"byte", true}, {"context", false}};
  // Only as many occurrences as found are read, e.g. --top 10 with 3 found reads 3.
  const std::int64_t shown = top ? std::min<std::int64_t>(*top, found) : found;
  std::vector<std::vector<std::string>> rows;
  rows.reserve(static_cast<std::size_t>(shown));
  // -1 matches no text number, so the first occurrence always fetches its text name. After that
  // the name is fetched only when the text changes.
  std::int32_t last_text = -1;
  std::string text_name;
  for (std::int32_t i = 0; i < shown; ++i) {
    TX7IndexOccurrenceRec o{};
    // Reading stops at the first occurrence the library cannot give, printing the rows read so
    // far.
    if (TX7GetIndexOccurrence(&o, i) == 0) break;
    if (o.text != last_text) {
      text_name = LibraryText(
          [&](tx_char16* b, std::int32_t c) { return TX7GetIndexTextName(o.text, b, c); });
      last_text = o.text;
    }
    rows.push_back({text_name, std::to_string(o.word), std::to_string(o.sentence),
                    std::to_string(o.byte_position), LibraryText([&](tx_char16* b, std::int32_t c) {
                      return TX7GetIndexSentence(i, kSentenceWordsEachSide, b, c);
                    })});
  }
  std::fputs(FormatRows(kColumns, rows, format).c_str(), stdout);
  // The count goes to stderr, and only for the table, so TSV, CSV and JSON output on stdout holds
  // just the rows.
  if (format == TRowFormat::kTable) std::fprintf(stderr, "tx7: %d occurrences\n", found);
  TX7CloseIndex();
  return kExitOk;
}

// Only JSON changes the output here; every other --format value prints the plain "name: value"
// lines.
int Info(const std::vector<std::string>& args) {
  TArgReader reader("index info", args);
  std::vector<std::string> rest;
  bool json = false;
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    if (arg == "--format") {
      const std::optional<TRowFormat> f = reader.Format();
      if (!f) return kExitUsage;
      json = *f == TRowFormat::kJson;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else {
      rest.push_back(arg);
    }
  }
  if (rest.size() != 1) return reader.Usage("name the index");
  if (const int code = OpenIndexNamed(rest[0]); code != kExitOk) return code;
  TX7IndexFiguresRec f{};
  TX7GetIndexFigures(&f);
  const auto yes_no = [](std::int32_t v) { return v != 0 ? "yes" : "no"; };
  if (json) {
    // The JSON object is left open at "text_names": [ so the loop below can add the names. The
    // array and object are closed after the loop.
    std::printf(
        "{\"texts\": %d, \"tokens\": %d, \"types\": %d, \"sentences\": %d, "
        "\"format_version\": %d, \"settings\": {\"case_sensitive\": %s, "
        "\"min_word_length\": %d, \"max_word_length\": %d, \"numbers_included\": %s}, "
        "\"text_names\": [",
        f.texts, f.tokens, f.types, f.sentences, f.format_version,
        f.case_sensitive ? "true" : "false", f.min_word_length, f.max_word_length,
        f.numbers_included ? "true" : "false");
  } else {
    std::printf(
        "texts: %d\ntokens: %d\ntypes: %d\nsentences: %d\nformat version: %d\n"
        "case-sensitive: %s\nword lengths: %d to %d\nnumbers included: %s\n",
        f.texts, f.tokens, f.types, f.sentences, f.format_version, yes_no(f.case_sensitive),
        f.min_word_length, f.max_word_length, yes_no(f.numbers_included));
  }
  // Text numbers are 0-based in the library and printed from 1.
  for (std::int32_t t = 0; t < f.texts; ++t) {
    const std::string name =
        LibraryText([&](tx_char16* b, std::int32_t c) { return TX7GetIndexTextName(t, b, c); });
    if (json)
      std::printf("%s%s", t == 0 ? "" : ", ", JsonString(name).c_str());
    else
      std::printf("text %d: %s\n", t + 1, name.c_str());
  }
  if (json) std::printf("]}\n");
  TX7CloseIndex();
  return kExitOk;
}

}  // namespace

// The first argument picks the subcommand, and the rest go to it. Library errors are switched on
// before any subcommand runs.
int RunIndex(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("index: give build, wordlist, find or info (tx7 help index)");
  const std::string what = args.front();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  ShowLibraryErrors();
  if (what == "build") return Build(rest);
  if (what == "wordlist") return Wordlist(rest);
  if (what == "find") return Find(rest);
  if (what == "info") return Info(rest);
  return UsageError("index: unknown " + what + " (build, wordlist, find or info)");
}

}  // namespace tx
