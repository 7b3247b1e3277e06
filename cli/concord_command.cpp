// tx7 concord: the concordance of search words in the texts named on the
// command line, through the library's C interface only, as any host would.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "concord_table.h"
#include "progress_line.h"
#include "result_output.h"
#include "tx7api.h"

namespace tx {
namespace {

constexpr std::int64_t kMaxInt32 = 2147483647;
constexpr std::int64_t kDefaultWidth = 40;
constexpr std::int64_t kMaxWidth = 4000;
constexpr std::int64_t kMaxHorizon = 50;
// The characters saved around a hit by default, and the room kept for the
// hit itself when the width asks for more.
constexpr std::int64_t kDefaultCharactersSaved = 1000;
constexpr std::int64_t kLineMargin = 200;
constexpr int kSortLevels = 3;
constexpr int kMaxPosition = 5;  // L5..R5

// The search-word kinds of the library.
constexpr int32_t kSearchWords = 0;
constexpr int32_t kExclusionWords = 2;
constexpr int32_t kContextWords = 3;

struct ConcordOptions {
  std::vector<std::string> inputs;
  std::string mask = "*";
  bool recursive = false;
  std::vector<std::string> search_words;
  std::vector<std::string> search_files;
  std::vector<std::string> context_words;
  std::vector<std::string> exclusion_words;
  std::vector<std::string> settings_lines;  // "key = value" of [CONCORDANCE]
  std::optional<std::int64_t> max_hits;
  std::int64_t width = kDefaultWidth;
  std::optional<std::int64_t> top;  // lines printed; all when not given
  std::optional<std::string> output;
  bool skip_unreadable = false;
  TRowFormat format = TRowFormat::kTable;
};

// A JSON array of texts.
std::string JsonArray(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) out += (i == 0 ? "" : ", ") + JsonString(texts[i]);
  return out + "]";
}

// What a JSON document says besides the lines: the lines made, the texts
// searched, and what was sought with which settings.
TResultHead ConcordanceHead(const ConcordOptions& o, std::int64_t lines) {
  TResultHead head;
  head.kind = "concordance";
  head.totals = {{"lines", std::to_string(lines)},
                 {"texts_searched", std::to_string(GetFilesToProcessCount())}};
  head.settings = {{"search_words", JsonArray(o.search_words)},
                   {"search_files", JsonArray(o.search_files)},
                   {"context_words", JsonArray(o.context_words)},
                   {"exclusion_words", JsonArray(o.exclusion_words)}};
  std::string settings;
  for (const std::string& line : o.settings_lines) settings += line + "\n";
  for (TJsonMember& member : JsonMembersOfLines(settings))
    head.settings.push_back(std::move(member));
  return head;
}

// "1R" gives "R1", "3L" "L3", "hit" the search word, "file" the file name,
// "position" the word number (with file: the order of the texts):
// the settings' names of the sort kinds. Nothing for anything else.
std::optional<std::string> SortName(const std::string& key) {
  if (key == "hit") return "Search word";
  if (key == "file") return "File";
  if (key == "position") return "Word number";
  if (key.size() == 2 && key[0] >= '1' && key[0] <= '0' + kMaxPosition &&
      (key[1] == 'L' || key[1] == 'R' || key[1] == 'l' || key[1] == 'r'))
    return std::string(1, static_cast<char>(key[1] & ~0x20)) + key[0];
  return std::nullopt;
}

// "L,R" with both from 0 to 50.
std::optional<std::string> Horizons(const std::string& value) {
  const std::size_t comma = value.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto left = ParseNumber(value.substr(0, comma), 0, kMaxHorizon);
  const auto right = ParseNumber(value.substr(comma + 1), 0, kMaxHorizon);
  if (!left || !right) return std::nullopt;
  return std::to_string(*left) + "," + std::to_string(*right);
}

// The format an output file's extension asks for.
std::optional<TRowFormat> FormatOfFile(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return ParseRowFormat(name.substr(dot + 1));
}

std::optional<int> ReadOptions(const std::vector<std::string>& args, ConcordOptions& o) {
  TArgReader reader("concord", args);
  std::vector<std::string> sort;
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    const bool is_flag = arg == "--case-sensitive" || arg == "--recursive" || arg == "-r" ||
                         arg == "--skip-unreadable";
    if (is_flag && !reader.NoInlineValue()) return kExitUsage;
    if (arg == "-s" || arg == "--search" || arg == "--context" || arg == "--exclude") {
      const std::optional<std::string> word = reader.NonEmptyValue("a word");
      if (!word) return kExitUsage;
      (arg == "--context"   ? o.context_words
       : arg == "--exclude" ? o.exclusion_words
                            : o.search_words)
          .push_back(*word);
    } else if (arg == "--search-file") {
      const std::optional<std::string> file = reader.NonEmptyValue("a file name");
      if (!file) return kExitUsage;
      o.search_files.push_back(*file);
    } else if (arg == "--context-horizons") {
      const std::optional<std::string> value = reader.Value();
      if (!value) return kExitUsage;
      const std::optional<std::string> horizons = Horizons(*value);
      if (!horizons)
        return reader.Usage(
            "--context-horizons takes L,R: words to the left and to the right, "
            "each from 0 to 50, not '" +
            *value + "'");
      o.settings_lines.push_back("context horizons = " + *horizons);
    } else if (arg == "--max-hits") {
      o.max_hits = reader.WholeNumber(1, kMaxInt32);
      if (!o.max_hits) return kExitUsage;
    } else if (arg == "--sort") {
      const std::optional<std::string> value = reader.Value();
      if (!value) return kExitUsage;
      sort.clear();
      std::size_t start = 0;
      while (start <= value->size()) {
        const std::size_t comma = std::min(value->find(',', start), value->size());
        const std::optional<std::string> name = SortName(value->substr(start, comma - start));
        if (!name || sort.size() == kSortLevels)
          return reader.Usage(
              "--sort takes one to three keys separated by commas: 1L..5L, "
              "1R..5R (the words left and right of the hit), hit, file or "
              "position; "
              "not '" +
              *value + "'");
        sort.push_back(*name);
        start = comma + 1;
      }
    } else if (arg == "--width") {
      const std::optional<std::int64_t> width = reader.WholeNumber(1, kMaxWidth);
      if (!width) return kExitUsage;
      o.width = *width;
    } else if (arg == "--case-sensitive") {
      o.settings_lines.push_back("case sensitive search words = true");
    } else if (arg == "--stop-at") {
      const std::optional<std::string> level = reader.Value();
      if (!level) return kExitUsage;
      if (*level != "sentence" && *level != "paragraph" && *level != "heading" &&
          *level != "section")
        return reader.Usage("--stop-at takes sentence, paragraph, heading or section");
      o.settings_lines.push_back("context stops at = " + *level);
    } else if (arg == "--recursive" || arg == "-r") {
      o.recursive = true;
    } else if (arg == "--mask") {
      const std::optional<std::string> mask = reader.Value();
      if (!mask) return kExitUsage;
      if (mask->empty() || mask->find('/') != std::string::npos)
        return reader.Usage("--mask takes a file-name pattern such as \"*.txt\"");
      o.mask = *mask;
    } else if (arg == "--top") {
      o.top = reader.RowCount();
      if (!o.top) return kExitUsage;
    } else if (arg == "--format") {
      const std::optional<TRowFormat> format = reader.Format();
      if (!format) return kExitUsage;
      o.format = *format;
    } else if (arg == "-o" || arg == "--output") {
      o.output = reader.NonEmptyValue("a file name");
      if (!o.output) return kExitUsage;
      const std::optional<TRowFormat> format = FormatOfFile(*o.output);
      if (!format || *format == TRowFormat::kTable)
        return reader.Usage("-o writes the lines as .tsv, .csv or .json, not " + *o.output);
    } else if (arg == "--skip-unreadable") {
      o.skip_unreadable = true;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else {
      o.inputs.push_back(arg);
    }
  }
  if (o.search_words.empty() && o.search_files.empty())
    return reader.Usage("give a search word (-s WORD) or a file of them (--search-file FILE)");
  if (o.inputs.empty()) return reader.Usage("name the texts: files or folders");
  if (!sort.empty()) {
    // Levels not named repeat the last one named, which the sort then
    // passes over, so no level of the settings file's sort stays behind.
    while (sort.size() < kSortLevels) sort.push_back(sort.back());
    std::string names;
    for (const std::string& name : sort) names += (names.empty() ? "" : ",") + name;
    o.settings_lines.push_back("concordance sort = " + names);
  }
  o.settings_lines.push_back("max. concordance entries wanted = " +
                             std::to_string(o.max_hits.value_or(kMaxInt32)));
  // The saved line must reach the width asked for on both sides of a hit
  // (the settings' own amount is kept when it does).
  if (2 * o.width + kLineMargin > kDefaultCharactersSaved)
    o.settings_lines.push_back("characters to save = " + std::to_string(2 * o.width + kLineMargin));
  return std::nullopt;
}

// A piece of line `index` as the library gives it (TX7GetConcordanceText).
std::string LineText(std::int32_t index, int32_t part, std::int32_t width) {
  const int32_t length = TX7GetConcordanceText(index, part, width, nullptr, 0);
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  TX7GetConcordanceText(index, part, width, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

std::string LineFile(std::int32_t index) {
  const int32_t length = TX7GetConcordanceFileName(index, nullptr, 0);
  if (length <= 0) return {};
  std::u16string name(static_cast<std::size_t>(length) + 1, u'\0');
  TX7GetConcordanceFileName(index, name.data(), length + 1);
  name.resize(static_cast<std::size_t>(length));
  return Narrow(name);
}

std::vector<TConcRow> Rows(std::int64_t count, std::int32_t width) {
  const auto record = std::make_unique<TAPIKwixEntryRec>();
  std::vector<TConcRow> rows;
  rows.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    ConcordanceLine(record.get(), i);
    TConcRow row;
    row.file = LineFile(i);
    row.word_number = record->word_num;
    row.sentence = record->extras.number[1];
    row.byte_position = static_cast<std::uint32_t>(record->byte_position);
    row.left = LineText(i, TX7_CONC_LEFT, width);
    row.hit = LineText(i, TX7_CONC_HIT, width);
    row.right = LineText(i, TX7_CONC_RIGHT, width);
    rows.push_back(std::move(row));
  }
  return rows;
}

// Fills the search-word lists of the library: search words, context words
// and exclusion words, each list emptied first.
int SetSearchWords(const ConcordOptions& o) {
  for (const int32_t kind : {kSearchWords, kExclusionWords, kContextWords}) {
    SetupSearchWords(kind);
    ClearSearchWords(kind);
  }
  for (const std::string& word : o.search_words) AddASearchWord(Wide(word).c_str(), kSearchWords);
  for (const std::string& file : o.search_files)
    if (LoadSearchWordsFromFile(Wide(file).c_str(), static_cast<int32_t>(o.max_hits.value_or(0))) ==
        0)
      return Fail("concord: no search words read from " + file);
  for (const std::string& word : o.context_words) AddASearchWord(Wide(word).c_str(), kContextWords);
  for (const std::string& word : o.exclusion_words)
    AddASearchWord(Wide(word).c_str(), kExclusionWords);
  return kExitOk;
}

}  // namespace

int RunConcord(const std::vector<std::string>& args) {
  ConcordOptions o;
  if (const std::optional<int> code = ReadOptions(args, o)) return *code;
  if (const int code = ApplySettingsLines("concord", "CONCORDANCE", o.settings_lines);
      code != kExitOk)
    return code;
  // Words are read as tx7 wordlist reads them by default, so that a word's
  // lines are its occurrences in the word list.
  if (const int code = ApplyWordCounting("concord", kDefaultWordSymbols, true, true);
      code != kExitOk)
    return code;
  ShowLibraryErrors();
  SetCurrentTool(1);
  FreeFilesToProcess();
  for (const std::string& input : o.inputs)
    if (!AddSelection(input, o.mask, o.recursive)) return Fail("no such file or folder: " + input);
  if (const int code = SetSearchWords(o); code != kExitOk) return code;
  if (GetFilesToProcessCount() == 0) {
    if (ComputeConcordance(0, 0) == 0) ReportTextsNotRead();
    return Fail("concord: no texts found (folders are searched with --mask, now \"" + o.mask +
                "\")");
  }
  tx_bool made = 0;
  {
    TProgressLine progress;
    made = ComputeConcordance(0, 0);
  }
  if (made == 0) {
    ReportTextsNotRead();
    return FailWithReason("concord: the concordance could not be made",
                          "TX7_LOG_FILE=FILE logs why");
  }
  const std::int64_t count = GetConcordanceCount();
  std::fprintf(stderr, "tx7: concord: %lld line%s (%d text%s searched)\n",
               static_cast<long long>(count), count == 1 ? "" : "s", GetFilesToProcessCount(),
               GetFilesToProcessCount() == 1 ? "" : "s");
  const std::vector<TConcRow> rows =
      Rows(std::min(count, o.top.value_or(count)), static_cast<std::int32_t>(o.width));
  int code = kExitOk;
  if (o.output) {
    // Written as every result is: whole or not at all, never over a text
    // read, a device or FIFO as named.
    code = WriteRowsFile("concord", *o.output,
                         FormatConcRows(rows, *FormatOfFile(*o.output), static_cast<int>(o.width),
                                        THitMark::kBrackets, ConcordanceHead(o, count)));
  } else {
    const THitMark mark = ::isatty(STDOUT_FILENO) != 0 ? THitMark::kBold : THitMark::kBrackets;
    std::fputs(
        FormatConcRows(rows, o.format, static_cast<int>(o.width), mark, ConcordanceHead(o, count))
            .c_str(),
        stdout);
  }
  if (code == kExitOk) code = DoneStatus("concord", o.skip_unreadable);
  FreeUpConc();
  FreeFilesToProcess();
  return code;
}

}  // namespace tx
