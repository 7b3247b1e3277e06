// tx7 wordlist: makes the word list of the texts named on the command line,
// through the library's C interface only, as any host would.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "progress_line.h"
#include "result_output.h"
#include "tx7api.h"
#include "word_table.h"

namespace tx {
namespace {

// Limits of the word-list settings (the record keeps the frequency minimum
// and the lengths in bytes; a word is cut at the maximum length).
constexpr std::int64_t kMaxByteSetting = 255;
constexpr std::int64_t kMaxInt32 = 2147483647;
constexpr std::int64_t kMinMaxWordLength = 2;
constexpr std::int64_t kDefaultTop = 20;
constexpr std::size_t kMaxWordSymbols = 10;

struct WordlistOptions {
  std::vector<std::string> inputs;
  std::vector<std::string> texts_files;
  std::string mask = "*";
  bool recursive = false;
  std::vector<std::string> settings_lines;  // "key = value" of [WORDLIST]
  // How words are counted (set through the text settings for every run).
  std::string word_symbols = kDefaultWordSymbols;
  bool compose = true;                  // decomposed characters are composed (NFC)
  bool decode_entities = true;          // "&amp;", "&#233;", "&eacute;" decoded in every text
  std::vector<std::string> tags_lines;  // "key = value" of [TAGS]
  std::optional<std::string> tagged;    // "slash" or "underscore"
  bool with_tags = false;
  std::optional<std::int64_t> min_freq, max_freq, min_length, max_length;
  // A minimum frequency applied to the rows once the list is made (above
  // what the settings hold, or with a lemma list): see ReadOptions.
  std::optional<std::int64_t> rows_min_freq;
  bool lemma_list = false;
  std::optional<std::string> per_text_folder;
  std::optional<TOutputTarget> output;
  std::int64_t top = kDefaultTop;
  bool totals = false;
  bool skip_unreadable = false;  // texts not read do not change the exit status
  TRowFormat format = TRowFormat::kTable;
};

// A list of texts larger than this is refused rather than read.
constexpr std::size_t kMaxTextsListBytes = std::size_t{256} << 20;

// The text without the spaces and control characters around it.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Absolute(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(name, ec);
  return ec ? name : absolute.lexically_normal().string();
}

// ComputeWordList, with a progress line while it reads the texts.
tx_bool ComputeShowingProgress(tx_flag16 per_text, const std::string& folder) {
  TProgressLine progress;
  return ComputeWordList(per_text, 0, Wide(folder).c_str());
}

// Reads the options; returns an exit code when the command line is wrong.
std::optional<int> ReadOptions(const std::vector<std::string>& args, WordlistOptions& o) {
  TArgReader reader("wordlist", args);
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    const auto number = [&](std::int64_t low, std::int64_t high,
                            std::optional<std::int64_t>& into) -> bool {
      into = reader.WholeNumber(low, high);
      return into.has_value();
    };
    const bool is_flag = arg == "--case-sensitive" || arg == "--no-numbers" ||
                         arg == "--recursive" || arg == "-r" || arg == "--totals" ||
                         arg == "--no-compose" || arg == "--keep-entities" ||
                         arg == "--with-tags" || arg == "--skip-unreadable";
    if (is_flag && !reader.NoInlineValue()) return kExitUsage;
    if (arg == "--case-sensitive") {
      o.settings_lines.push_back("case sensitive wordlisting = true");
    } else if (arg == "--no-numbers") {
      o.settings_lines.push_back("numbers included in word lists = false");
    } else if (arg == "--no-compose") {
      o.compose = false;
    } else if (arg == "--keep-entities") {
      o.decode_entities = false;
    } else if (arg == "--word-symbols") {
      const std::optional<std::string> symbols = reader.Value();
      if (!symbols) return kExitUsage;
      const std::u16string wide = Wide(*symbols);
      if (wide.size() > kMaxWordSymbols ||
          std::any_of(wide.begin(), wide.end(), [](char16_t c) { return c <= u' '; }))
        return reader.Usage("--word-symbols takes at most " + std::to_string(kMaxWordSymbols) +
                            " characters, none of them a space or a control character");
      o.word_symbols = *symbols;
    } else if (arg == "--recursive" || arg == "-r") {
      o.recursive = true;
    } else if (arg == "--totals") {
      o.totals = true;
    } else if (arg == "--with-tags") {
      o.with_tags = true;
    } else if (arg == "--tagged") {
      o.tagged = reader.Value();
      if (!o.tagged) return kExitUsage;
      if (*o.tagged != "slash" && *o.tagged != "underscore")
        return reader.Usage("--tagged takes slash (word/TAG) or underscore (word_TAG)");
    } else if (arg == "--skip-unreadable") {
      o.skip_unreadable = true;
    } else if (arg == "--min-freq") {
      if (!number(1, kMaxInt32, o.min_freq)) return kExitUsage;
    } else if (arg == "--max-freq") {
      if (!number(1, kMaxInt32, o.max_freq)) return kExitUsage;
    } else if (arg == "--min-length") {
      if (!number(1, kMaxByteSetting, o.min_length)) return kExitUsage;
    } else if (arg == "--max-length") {
      if (!number(kMinMaxWordLength, kMaxByteSetting, o.max_length)) return kExitUsage;
    } else if (arg == "--top") {
      std::optional<std::int64_t> top;
      if (!number(0, kMaxInt32, top)) return kExitUsage;
      o.top = *top;
    } else if (arg == "--mask") {
      const std::optional<std::string> mask = reader.Value();
      if (!mask) return kExitUsage;
      if (mask->empty() || mask->find('/') != std::string::npos)
        return reader.Usage("--mask takes a file-name pattern such as \"*.txt\"");
      o.mask = *mask;
    } else if (arg == "--texts-file") {
      const std::optional<std::string> list = reader.Value();
      if (!list) return kExitUsage;
      o.texts_files.push_back(*list);
    } else if (arg == "--stop-list" || arg == "--lemma-list") {
      const std::optional<std::string> file = reader.Value();
      if (!file) return kExitUsage;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(*file, ec)) return Fail("no such file: " + *file);
      if (arg == "--lemma-list") o.lemma_list = true;
      // Absolute, so that it does not depend on the settings' user folder.
      o.settings_lines.push_back(
          std::string(arg == "--stop-list" ? "stop list file" : "lemma match list file") + " = " +
          Absolute(*file));
    } else if (arg == "--per-text") {
      o.per_text_folder = reader.NonEmptyValue("a folder");
      if (!o.per_text_folder) return kExitUsage;
    } else if (arg == "-o" || arg == "--output") {
      const std::optional<std::string> name = reader.NonEmptyValue("a file name");
      if (!name) return kExitUsage;
      o.output = OutputTargetOf(reader, *name, ".lst");
      if (!o.output) return kExitUsage;
    } else if (arg == "--format") {
      const std::optional<TRowFormat> format = reader.Format();
      if (!format) return kExitUsage;
      o.format = *format;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else {
      o.inputs.push_back(arg);
    }
  }
  if (o.inputs.empty() && o.texts_files.empty())
    return reader.Usage("name the texts: files, folders or --texts-file FILE");
  if (o.min_freq && o.max_freq && *o.min_freq > *o.max_freq)
    return reader.Usage("--min-freq is above --max-freq");
  if (o.min_length && o.max_length && *o.min_length > *o.max_length)
    return reader.Usage("--min-length is above --max-length");
  if (o.per_text_folder && o.output)
    return reader.Usage(
        "--per-text saves one list per text; -o saves one list of all texts: give one of them");
  if (o.with_tags && !o.tagged)
    return reader.Usage("--with-tags needs --tagged slash or --tagged underscore");
  if (o.tagged) {
    // The tags are read as the entries' tags; without --with-tags the words
    // are listed without them.
    o.tags_lines.push_back("tagged text form = " + *o.tagged);
    o.tags_lines.push_back(std::string("tag treament = ") +
                           (o.with_tags ? "words and tags" : "words only"));
  }
  // The settings' minimum is a byte and is applied to each word before
  // lemma forms are joined to their heads (a form below it would be lost
  // from its head's total). A minimum above 255, or any minimum with a lemma
  // list, is applied instead to the rows as printed, once the list is made
  // with every word: a head by the lemma's total.
  if (o.min_freq && *o.min_freq > kMaxByteSetting && o.per_text_folder)
    return reader.Usage("--min-freq above " + std::to_string(kMaxByteSetting) +
                        " cannot be used with --per-text");
  if (o.min_freq && !o.per_text_folder &&
      (*o.min_freq > kMaxByteSetting || (o.lemma_list && *o.min_freq > 1))) {
    o.rows_min_freq = o.min_freq;
    o.min_freq = 1;
  }
  if (o.min_freq)
    o.settings_lines.push_back("min. word frequency = " + std::to_string(*o.min_freq));
  if (o.max_freq)
    o.settings_lines.push_back("max. word frequency = " + std::to_string(*o.max_freq));
  if (o.min_length)
    o.settings_lines.push_back("min. word length = " + std::to_string(*o.min_length));
  if (o.max_length)
    o.settings_lines.push_back("max. word length = " + std::to_string(*o.max_length));
  return std::nullopt;
}

// A plain-text list of texts: one file name per line (absolute, or relative
// to the list's folder), optionally followed by a TAB and a date, which is
// not used here. Blank lines and lines starting with "//" are skipped. A
// named file that cannot be a text (missing, a folder...) is handed to the
// library all the same, which lists it among the texts not read.
int AddTextsFile(const std::string& list_name) {
  const std::optional<std::string> text = ReadTextAsUtf8(list_name, kMaxTextsListBytes);
  if (!text) return Fail("cannot read the list of texts " + list_name);
  if (text->find('\0') != std::string::npos)
    return Fail(list_name + " is not a plain-text list of texts (one file name per line)");
  const std::filesystem::path folder = std::filesystem::path(Absolute(list_name)).parent_path();
  // Lines end with LF, CR LF or CR alone; the empty "line" inside a CR LF is
  // skipped as blank lines are.
  std::string_view rest(*text);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    std::string_view line = Trimmed(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (const std::size_t tab = line.find('\t'); tab != std::string_view::npos)
      line = Trimmed(line.substr(0, tab));
    if (line.empty() || line.starts_with("//")) continue;
    std::filesystem::path file(line);
    if (file.is_relative()) file = folder / file;
    AddAFileToProcess(Wide(file.lexically_normal().string()).c_str());
  }
  return kExitOk;
}

// Whether out names one of the chosen texts (the same file, by device and
// inode): the library refuses such a save, and this says why.
bool NamesAChosenText(const std::string& out) {
  struct stat target {};
  if (::stat(out.c_str(), &target) != 0) return false;
  for (int32_t i = 0; i < GetFilesToProcessCount(); ++i) {
    struct stat st {};
    if (::stat(Narrow(GetAFileToProcess(i)).c_str(), &st) == 0 && st.st_dev == target.st_dev &&
        st.st_ino == target.st_ino)
      return true;
  }
  return false;
}

// The totals (--totals: on stdout before a table, on stderr with TSV or
// CSV; JSON holds them in its object) and the top rows.
int PrintTopAndTotals(const WordlistOptions& o) {
  return PrintWordListHeld(o.top, o.totals, o.format);
}

// Saves the list (-o OUT.lst, or a device or FIFO) or writes all its rows
// (-o OUT.tsv, .csv, .json).
int SaveOutput(const TOutputTarget& output) {
  if (NamesAChosenText(output.name))
    return Fail("wordlist: not saved: " + output.name + " is one of the texts read");
  if (!output.result_file)
    return WriteRowsFile("wordlist", output.name, HeldRowsText(false, std::nullopt, output.format));
  if (SaveWordList(Wide(output.name).c_str(), 0) == 0)
    return FailWithReason(
        "wordlist: could not save " + output.name,
        "a file with other hard links is not replaced; TX7_LOG_FILE=FILE logs why");
  std::fprintf(stderr, "tx7: saved %s\n", Narrow(GetSavedWordlistFilename()).c_str());
  return kExitOk;
}

}  // namespace

int PrintWordListHeld(std::int64_t top, bool totals, TRowFormat format) {
  const bool json = format == TRowFormat::kJson;
  if (totals && !json) {
    TX7WordlistFiguresRec figures;
    if (TX7GetWordListFigures(&figures) == 0)
      return Fail("wordlist: no word list to give totals of");
    // Machine formats keep stdout to the rows; the totals go to stderr.
    std::FILE* out = format == TRowFormat::kTable ? stdout : stderr;
    PrintTotals(WordListHead(), out);
    if (out == stdout && top > 0) std::fputc('\n', out);
  }
  // JSON always gives its object: the totals and settings, with the rows.
  if (top == 0 && !json) return kExitOk;
  std::fputs(HeldRowsText(false, top, format).c_str(), stdout);
  return kExitOk;
}

int RunWordlist(const std::vector<std::string>& args) {
  WordlistOptions o;
  if (const std::optional<int> code = ReadOptions(args, o)) return *code;

  // The options override the settings file for this run; so does the way
  // tx7 counts words, through the text settings a host sets the same way.
  if (const int code = ApplySettingsLines("wordlist", "WORDLIST", o.settings_lines);
      code != kExitOk)
    return code;
  if (const int code = ApplyWordCounting("wordlist", o.word_symbols, o.compose, o.decode_entities);
      code != kExitOk)
    return code;
  if (const int code = ApplySettingsLines("wordlist", "TAGS", o.tags_lines); code != kExitOk)
    return code;

  ShowLibraryErrors();  // a stop or lemma list that cannot be read, say
  SetCurrentTool(0);
  FreeFilesToProcess();
  for (const std::string& input : o.inputs)
    if (!AddSelection(input, o.mask, o.recursive)) return Fail("no such file or folder: " + input);
  for (const std::string& list : o.texts_files)
    if (const int code = AddTextsFile(list); code != kExitOk) return code;
  const int32_t texts = GetFilesToProcessCount();
  if (texts == 0) {
    // Nothing to compute: the names given that could not be chosen are
    // still named.
    if (ComputeWordList(0, 0, Wide("").c_str()) == 0) ReportTextsNotRead();
    return Fail("wordlist: no texts found (folders are searched with --mask, now \"" + o.mask +
                "\")");
  }

  if (o.per_text_folder) {
    if (ComputeShowingProgress(1, *o.per_text_folder) == 0) {
      ReportTextsNotRead();
      return FailWithReason("wordlist: the word lists could not be made in " + *o.per_text_folder,
                            "can the folder be made and written? TX7_LOG_FILE=FILE logs why");
    }
    std::fprintf(stderr, "tx7: %d word list%s saved in %s (last: %s)\n", GetWordlistCount(),
                 GetWordlistCount() == 1 ? "" : "s", o.per_text_folder->c_str(),
                 Narrow(GetSavedWordlistFilename()).c_str());
    const int status = DoneStatus("wordlist", o.skip_unreadable);
    FreeUpWordlist();
    FreeFilesToProcess();
    return status;
  }

  if (ComputeShowingProgress(0, "") == 0) {
    ReportTextsNotRead();
    return FailWithReason("wordlist: the word list could not be made",
                          "TX7_LOG_FILE=FILE logs why");
  }
  // Rows below a minimum applied to the rows (ReadOptions) leave the list before it
  // is printed or saved; its totals stay those of the texts read.
  if (o.rows_min_freq && TX7DropWordListEntries(static_cast<int32_t>(*o.rows_min_freq)) < 0)
    return FailWithReason("wordlist: the rows below --min-freq could not be dropped",
                          "TX7_LOG_FILE=FILE logs why");
  int code = kExitOk;
  if (o.output) code = SaveOutput(*o.output);
  if (code == kExitOk) code = PrintTopAndTotals(o);
  if (code == kExitOk) code = DoneStatus("wordlist", o.skip_unreadable);
  FreeUpWordlist();
  FreeFilesToProcess();
  return code;
}

}  // namespace tx
