// tx7: the command-line host of the engine. It drives libtx7api.so through
// its exported C interface, as any host program would; only `show`, which
// reads a saved word list and has no export to do it with, links the
// engine's word-list reader itself.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "progress_line.h"
#include "tx7api.h"

namespace {

using tx::Fail;
using tx::kExitFailure;
using tx::kExitOk;
using tx::kExitUsage;
using tx::Narrow;
using tx::UsageError;

// The usage text is also the command table. CommandHelps reads the block after "commands:": a line
// with a non-space in its third column starts a new command, and more deeply indented lines belong
// to that command, up to the first blank line. Each command name needs exactly two spaces before
// it, each option line needs four or more, and the block must contain no blank line. Otherwise
// `help COMMAND`, the unknown-command message and main's command check would all go wrong.
constexpr const char* kUsage =
    "usage: tx7 [--settings FILE] <command> [options]\n"
    "\n"
    "commands:\n"
    "  wordlist [options] INPUT...     make the word list of the texts; INPUT is a\n"
    "                                  file, a folder (its files matching --mask)\n"
    "                                  or a folder with a mask such as corpus/*.txt\n"
    "    --mask PATTERN                files of the folders given ('*' and '?';\n"
    "                                  default \"*\", every file)\n"
    "    -r, --recursive               also the files of their subfolders\n"
    "    --texts-file FILE             the texts a plain-text list names: one file\n"
    "                                  name per line, relative to the list's folder\n"
    "                                  or absolute (a TAB and a date may follow)\n"
    "    --case-sensitive              keep The and the apart (default: one entry,\n"
    "                                  in capitals)\n"
    "    --min-freq N, --max-freq N    keep words of frequency N or more, N or\n"
    "                                  less (a minimum above 255, or any with\n"
    "                                  --lemma-list, drops the rows below it once\n"
    "                                  counted, a head by the lemma's total;\n"
    "                                  totals stay those of the texts read)\n"
    "    --min-length N                leave out words shorter than N characters\n"
    "    --max-length N                cut longer words to N-1 characters and '+'\n"
    "                                  (N from 2)\n"
    "    --no-numbers                  count words with digits as one entry \"#\"\n"
    "    --word-symbols CHARS          symbols that count as letters inside words\n"
    "                                  (default the apostrophes ' and \u2019, so\n"
    "                                  DON'T is one word; \"\" splits at them)\n"
    "    --no-compose                  keep decomposed characters (e and U+0301)\n"
    "                                  as they are (default: composed, NFC)\n"
    "    --keep-entities               leave &amp; &#233; &eacute; as written\n"
    "                                  (default: decoded in every text)\n"
    "    --stop-list FILE              leave out the words of FILE (one per line)\n"
    "    --lemma-list FILE             join forms under their head words (lines\n"
    "                                  such as \"go -> goes, went, gone\"): a head\n"
    "                                  counts its forms, listed in the forms column\n"
    "    --tagged slash|underscore     the texts are tagged as word/TAG or word_TAG:\n"
    "                                  words are read with their tags, which are\n"
    "                                  not counted as words\n"
    "    --with-tags                   with --tagged: list each word and tag\n"
    "                                  apart (<NN>WORK, <VB>WORK)\n"
    "    -o, --output OUT.lst          save the word list (missing folders are made);\n"
    "                                  OUT.tsv, .csv or .json: write all its rows\n"
    "                                  in that format; a device or FIFO such as\n"
    "                                  /dev/null is written as named\n"
    "    --per-text FOLDER             save one word list per text into FOLDER\n"
    "                                  (TEXT.lst; nothing is printed)\n"
    "    --top N                       print the N most frequent words: rank, word,\n"
    "                                  frequency, per million running words, texts,\n"
    "                                  dispersion, forms\n"
    "                                  (default 20; 0 prints none)\n"
    "    --totals                      print the texts, running words, tokens used\n"
    "                                  and types (on stderr with --format tsv or\n"
    "                                  csv, so stdout keeps only the rows; JSON\n"
    "                                  always holds them)\n"
    "    --format table|tsv|csv|json   how the rows are printed (default table)\n"
    "    --skip-unreadable             exit 0 even when some texts could not be\n"
    "                                  read (they are named on stderr either way)\n"
    "    These options override the settings file for this run.\n"
    "  keywords [options] STUDY.lst REFERENCE.lst\n"
    "                                  the key words of a word list saved by\n"
    "                                  tx7 wordlist against the saved word list of\n"
    "                                  a reference corpus: positive key words first,\n"
    "                                  most key first, negative ones last\n"
    "    --min-freq N                  least frequency in the study list (default 3)\n"
    "    --max-p P                     largest p value kept (default 1e-07)\n"
    "    --min-log-ratio X             least log ratio of a positive key word\n"
    "                                  (default 1.5)\n"
    "    --min-bic X                   least BIC score of a positive key word\n"
    "                                  (default 2.5)\n"
    "    --min-texts-percent X         least share of the study texts a word must\n"
    "                                  occur in (default 5)\n"
    "    --max-keywords N              keep at most N key words (default 500)\n"
    "    --negative, --no-negative     keep (default) or leave out negative key\n"
    "                                  words\n"
    "    -o, --output OUT.kws          where to save the key words (default: the\n"
    "                                  study list's name with .kws, in the current\n"
    "                                  folder); --no-save saves nothing; OUT.tsv,\n"
    "                                  .csv or .json: all the rows in that format\n"
    "                                  instead\n"
    "    --top N                       print the first N key words: rank, word,\n"
    "                                  frequency, percent, reference frequency and\n"
    "                                  percent, keyness, p, log ratio, BIC (default\n"
    "                                  20; 0 prints none)\n"
    "    --format table|tsv|csv|json   how the rows are printed (default table)\n"
    "    These options override the settings file for this run.\n"
    "  concord [options] -s WORD INPUT...\n"
    "                                  the concordance of WORD in the texts: every\n"
    "                                  place it stands, with its context, sorted\n"
    "                                  (default: the hit, then R1, then R2); INPUT\n"
    "                                  as for wordlist (--mask, -r)\n"
    "    -s, --search WORD             a search word; several -s for several words.\n"
    "                                  '*' any letters, '?' one (*NESS, COLO?R),\n"
    "                                  '/' alternatives (HOUSE/HOME), spaces a\n"
    "                                  phrase (\"UNITED STATES\"); case is ignored\n"
    "    --search-file FILE            search words from FILE, one per line\n"
    "    --context WORD                keep only hits with WORD near them\n"
    "    --context-horizons L,R        how near: L words to the left and R to the\n"
    "                                  right of the hit (0-50 each; default 5,5)\n"
    "    --exclude WORD                drop hits with WORD within those horizons\n"
    "    --max-hits N                  at most N lines per search word\n"
    "    --sort KEYS                   up to three keys, e.g. 1R,2R,1L: nL or nR the\n"
    "                                  n-th word left or right of the hit (n 1-5),\n"
    "                                  hit, file, position (file,position: text\n"
    "                                  order)\n"
    "    --width N                     characters of context each side (default 40)\n"
    "    --case-sensitive              match the search words' case exactly\n"
    "    --stop-at sentence|paragraph  context words are sought only within the\n"
    "                                  hit's sentence or paragraph\n"
    "    --top N                       print the first N lines (default all)\n"
    "    --format table|tsv|csv|json   table: N, file, word number and the line,\n"
    "                                  the hit in [ ] (bold on a terminal); the\n"
    "                                  others: file, word_number, sentence,\n"
    "                                  byte_position, left, hit, right\n"
    "    -o, --output OUT.tsv          write the lines to a .tsv, .csv or .json file\n"
    "    --skip-unreadable             exit 0 even when some texts could not be read\n"
    "  show FILE [--format table|tsv|csv|json] [--top N]\n"
    "                                  print a saved word list (.lst): rank, word,\n"
    "                                  frequency, texts and dispersion of every\n"
    "                                  entry (or the N most frequent), by frequency;\n"
    "                                  or saved key words (.kws) as keywords prints\n"
    "                                  them, with the file's computed columns\n"
    "    --totals                      also print the totals, as wordlist does\n"
    "    -o, --output OUT              write the result again: OUT.lst or OUT.kws\n"
    "                                  as the file is, or all its rows as OUT.tsv,\n"
    "                                  .csv or .json\n"
    "    --column NAME=FORMULA         add a computed column NAME (several allowed):\n"
    "                                  numbers, + - * / and brackets, a column as\n"
    "                                  rel(\"Freq.\") by caption or rel(\"#2\") by\n"
    "                                  number, \"#2;0\" column 2 of row 0, and sqrt\n"
    "                                  exp ln sqr sin cos pi cum abs; read STRICTLY\n"
    "                                  LEFT TO RIGHT: 2+3*4 is 20, write 2+(3*4);\n"
    "                                  an empty cell where it divides by zero\n"
    "    --save-columns OUT            save a copy of the result with its computed\n"
    "                                  columns as OUT (.lst or .kws)\n"
    "  index build INPUT... -o NAME   index the texts: every token with its text,\n"
    "                                  word number and sentence, in NAME.types,\n"
    "                                  NAME.tokens, NAME.stats and NAME.markup\n"
    "    --mask PATTERN, -r            as for wordlist\n"
    "    --case-sensitive, --no-numbers  as for wordlist\n"
    "    --add                         add the texts to the index NAME (made with\n"
    "                                  the same settings)\n"
    "    index wordlist NAME [options] the word list of an index, as wordlist\n"
    "                                  prints and saves it (--top N, --totals,\n"
    "                                  --format, --min-freq N, --max-freq N,\n"
    "                                  -o OUT.lst)\n"
    "    index find NAME WORD|\"A PHRASE\"\n"
    "                                  every occurrence of a word or phrase: text,\n"
    "                                  word number and sentence number in it, byte\n"
    "                                  position and the sentence (--top N,\n"
    "                                  --count, --format table|tsv|csv|json)\n"
    "    index info NAME [--format json]\n"
    "                                  the index's texts, tokens, types and\n"
    "                                  settings\n"
    "  texts [--tool N] [-r] PATH...   list the texts a selection gives: each PATH\n"
    "                                  is a file, a folder (all its files) or a\n"
    "                                  folder with a mask such as corpus/*.txt;\n"
    "                                  -r also takes the files of subfolders\n"
    "  settings [--check FILE]         show where the settings file is looked for\n"
    "                                  and every setting in force, as the text of\n"
    "                                  a settings file; --check FILE lists, as\n"
    "                                  FILE:LINE: message, the unknown sections and\n"
    "                                  keys of FILE and the values the reader cannot\n"
    "                                  take as written (exit 1 when there are any)\n"
    "  help [COMMAND]                  show this text, or one command's usage\n"
    "                                  (also: tx7 COMMAND --help)\n"
    "\n"
    "options:\n"
    "  --settings FILE                 read the settings from FILE (it must exist)\n"
    "  --version                       print the version of tx7 and stop\n"
    "  --quiet                         no progress line (one is shown on stderr\n"
    "                                  while texts are read, when it is a terminal)\n"
    "\n"
    "Without --settings, settings are read from textorin7.ini in\n"
    "~/Documents/textorin7 (or in the folder that settings_folder.txt there\n"
    "names, or in $TX7_SETTINGS_FOLDER); $TX7_SETTINGS_FILE names a file.\n"
    "Output is UTF-8. --format json prints one object: {\"kind\": \"wordlist\" or\n"
    "\"keywords\", \"totals\": {...}, \"settings\": {...}, \"rows\": [{...}, ...]}\n"
    "(the README's \"Output for scripts\" lists the keys).\n"
    "Exit status: 0 done, 1 failed, 2 wrong command line, 3 done but some\n"
    "texts were not read (wordlist, concord; named on stderr).\n"
    "\n"
    "example:\n"
    "  tx7 wordlist -r --mask \"*.txt\" corpus -o corpus.lst --top 20 --totals\n"
    "  tx7 show corpus.lst --format csv > corpus.csv\n"
    "  tx7 concord -s \"UNITED STATES\" --sort 1R,2R corpus --format tsv > us.tsv\n";

// An empty callback handed to ReadSettingsAndSetupWindowMessaging in main; whenever the library
// calls it, control comes straight back.
void Yield(void*) {}

// The commands, as the usage text lists them: each begins at a line of two
// spaces and its name, and runs to the next such line.
struct CommandHelp {
  // The first word of the command's line, e.g. "index" for "  index build INPUT... -o NAME"; the
  // same name may not appear twice, since lookups stop at the first match.
  std::string name;
  // The command's own line and every deeper-indented line under it, each ending in a line feed,
  // printed after PrintCommandHelp's heading.
  std::string text;
};

// Scans kUsage afresh on every call and keeps no state between calls, so main, CommandNames and
// PrintCommandHelp each parse it again. Returns an empty list when the "commands:" heading is not
// found.
std::vector<CommandHelp> CommandHelps() {
  std::vector<CommandHelp> helps;
  const std::string_view usage = kUsage;
  // The match lands on the line feed just before "commands:".
  std::size_t at = usage.find("\ncommands:\n");
  if (at == std::string_view::npos) return helps;
  // The next line feed after that one ends the heading line, so one past it is the start of the
  // first command line.
  at = usage.find('\n', at + 1) + 1;
  while (at < usage.size()) {
    const std::size_t end = usage.find('\n', at);
    const std::string_view line = usage.substr(at, end - at);
    if (line.empty() || line.front() != ' ') break;  // the end of the command list
    // Example: "  wordlist [options] INPUT..." has 'w' at index 2, so name_end is 10 and the name
    // is "wordlist". "    --mask PATTERN" has a space there and is only appended to the current
    // entry.
    if (line.size() > 2 && line[2] != ' ') {
      const std::size_t name_end = line.find(' ', 2);
      helps.push_back({std::string(line.substr(2, name_end - 2)), ""});
    }
    // Lines ahead of the first command have no entry to go to and are dropped.
    if (!helps.empty()) helps.back().text.append(line).append("\n");
    // A last line without a line feed ends the loop here, instead of npos + 1 wrapping back to
    // zero.
    at = end == std::string_view::npos ? usage.size() : end + 1;
  }
  return helps;
}

std::string CommandNames() {
  std::string names;
  // Joins the names in usage order with ", ", e.g. "wordlist, keywords, concord, ..." for the
  // unknown-command message.
  for (const CommandHelp& help : CommandHelps()) names += (names.empty() ? "" : ", ") + help.name;
  return names;
}

// Prints one command's usage; false when there is no such command.
bool PrintCommandHelp(std::string_view command) {
  // The name must match exactly, case included, so "Wordlist" is not found.
  for (const CommandHelp& help : CommandHelps()) {
    if (help.name != command) continue;
    // The heading names only the global options; the command's own lines follow unchanged.
    std::printf("usage: tx7 [--settings FILE] [--quiet]\n%s", help.text.c_str());
    return true;
  }
  return false;
}

// Lists every command read from the usage text and returns the wrong-command-line status, whether
// the bad name came as the command or after "help".
int UnknownCommand(const std::string& command) {
  std::fprintf(stderr, "tx7: unknown command '%s'; the commands are %s (tx7 help COMMAND)\n",
               command.c_str(), CommandNames().c_str());
  return kExitUsage;
}

// "--help" counts wherever it stands among the command's arguments; "-h" counts only as the first,
// so a later "-h" is left to the command's own parsing.
bool AsksForHelp(const std::vector<std::string>& args) {
  return std::ranges::any_of(args, [](const std::string& a) { return a == "--help"; }) ||
         (!args.empty() && args.front() == "-h");
}

// Lists the texts a selection yields without reading them. The options are parsed first, then each
// selection is added to the library's file list, which is read back one name per line on stdout.
// The count goes to stderr, so stdout holds nothing but paths.
int RunTexts(const std::vector<std::string>& args) {
  int tool = 0;
  bool subfolders = false;
  std::vector<std::string> selections;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-r" || args[i] == "--subfolders") {
      subfolders = true;
    } else if (args[i] == "--tool") {
      // The option's value is the next argument, taken with ++i so that the loop does not treat it
      // as a selection.
      if (i + 1 >= args.size()) return UsageError("texts: --tool needs a number");
      const std::optional<std::int64_t> number = tx::ParseNumber(args[++i], 0, 255);
      // Both bounds are inclusive: 0 and 255 are accepted, 256 is a usage error.
      if (!number) return UsageError("texts: --tool takes a number from 0 to 255");
      tool = static_cast<int>(*number);
    } else if (args[i].size() > 1 && args[i].starts_with("-")) {
      return UsageError("texts: unknown option " + args[i]);
    } else {
      selections.push_back(args[i]);
    }
  }
  // Usage error when no file or folder was named.
  if (selections.empty()) return UsageError("texts: name at least one file or folder");
  // Set once for the whole run, before any selection is added.
  SetCurrentTool(tool);
  // Each selection is added with the mask "*" and the -r choice. The first one AddSelection
  // rejects ends the command with a failure that names it.
  for (const std::string& selection : selections)
    if (!tx::AddSelection(selection, "*", subfolders))
      return Fail("no such file or folder: " + selection);
  const int32_t count = GetFilesToProcessCount();
  // Each name is converted with Narrow before printing, so stdout stays UTF-8 as the usage text
  // says.
  for (int32_t i = 0; i < count; ++i) std::printf("%s\n", Narrow(GetAFileToProcess(i)).c_str());
  // Example: one text prints "1 text", three print "3 texts".
  std::fprintf(stderr, "%d text%s\n", count, count == 1 ? "" : "s");
  // The list is freed once printed; the count is already held in `count`.
  FreeFilesToProcess();
  // Finding no texts fails even when every path existed, e.g. an empty folder.
  return count > 0 ? kExitOk : kExitFailure;
}

// Reports what the settings file reader would pass over or change in FILE;
// exit 0 when nothing, 1 when something (or when FILE cannot be read).
int CheckSettingsFile(const std::string& file) {
  const std::u16string name = tx::Wide(file);
  // A first call with no buffer only measures the report. It is negative when the file cannot be
  // read, zero when there is nothing to report, otherwise the report's length in UTF-16 units.
  const int32_t length = TX7CheckSettings(name.c_str(), nullptr, 0);
  if (length < 0) return Fail("settings: cannot read " + file);
  if (length == 0) {
    std::printf("%s: no problems found\n", file.c_str());
    return kExitOk;
  }
  // One unit more than the length, for the terminating zero. For example, a 40-unit report gets a
  // 41-element buffer, filled with zeros.
  std::vector<tx_char16> report(static_cast<std::size_t>(length) + 1, 0);
  TX7CheckSettings(name.c_str(), report.data(), static_cast<int32_t>(report.size()));
  std::istringstream lines(Narrow(report.data()));
  for (std::string line; std::getline(lines, line);)
    std::printf("%s:%s\n", file.c_str(), line.substr(std::strlen("line ")).c_str());
  // Any reported line means exit 1, as the usage text states for --check.
  return kExitFailure;
}

// Prints the settings in force, as the library describes them, or checks a
// settings file (--check FILE).
int RunSettings(const std::vector<std::string>& args) {
  // Examples: ["--check=a.ini"] is the inline form and must stand alone; ["--check", "a.ini"] must
  // be exactly two arguments. A third argument in either form is a usage error.
  if (!args.empty() && (args.front() == "--check" || args.front().starts_with("--check="))) {
    const bool inline_value = args.front() != "--check";
    if (args.size() != (inline_value ? 1u : 2u))
      return UsageError("settings: --check takes one file name");
    return CheckSettingsFile(inline_value ? args[0].substr(std::strlen("--check=")) : args[1]);
  }
  // Without --check the command takes no arguments at all.
  if (!args.empty()) return UsageError("settings: unexpected argument " + args.front());
  // Sized the same two-call way as CheckSettingsFile: measure with no buffer, then fill a buffer
  // one unit longer so the text ends in a zero.
  const int32_t length = TX7DescribeSettings(nullptr, 0);
  if (length < 0) return Fail("settings: the library could not describe its settings");
  std::vector<tx_char16> buffer(static_cast<std::size_t>(length) + 1, 0);
  TX7DescribeSettings(buffer.data(), static_cast<int32_t>(buffer.size()));
  // Printed as the library wrote it, in the form of a settings file; fputs adds no line feed of
  // its own.
  std::fputs(Narrow(buffer.data()).c_str(), stdout);
  return kExitOk;
}

// Takes "--settings FILE" (or "--settings=FILE") out of the arguments,
// wherever it stands. Returns false with a message when FILE is missing.
bool TakeSettingsOption(std::vector<std::string>& args, std::optional<std::string>& file,
                        std::string& error) {
  // i advances only past arguments that are kept, because after an erase the next argument has
  // moved into slot i. Given more than once, the last occurrence wins. Example: ["wordlist",
  // "--settings", "a.ini", "x"] becomes ["wordlist", "x"] with file "a.ini".
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == "--settings") {
      if (i + 1 >= args.size()) {
        error = "--settings needs a file name";
        return false;
      }
      // The value and its option are both removed, so the command never sees either.
      file = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (args[i].starts_with("--settings=")) {
      // "--settings=" with nothing after it gives an empty name, which main then rejects because
      // it is not a regular file.
      file = args[i].substr(std::strlen("--settings="));
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is left out; every other argument becomes a std::string.
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> settings_file;
  std::string error;
  // The global options come out before the command is picked, wherever they stand. So "tx7
  // wordlist --settings a.ini x" and "tx7 --settings a.ini wordlist x" hand the command the same
  // arguments.
  if (!TakeSettingsOption(args, settings_file, error)) return UsageError(error);
  // Only the first "--quiet" is taken out; a second one stays and reaches the command.
  if (const auto quiet = std::ranges::find(args, std::string("--quiet")); quiet != args.end()) {
    tx::SetQuiet(true);
    args.erase(quiet);
  }
  // No command at all: the full usage text goes to stderr, with the wrong-command-line status.
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  // Copied before it is erased from the arguments.
  const std::string command = args.front();
  args.erase(args.begin());
  // Checked before the command table, which lists neither form.
  if (command == "--version" || command == "version") {
    std::printf("tx7 %s\n", TX7_VERSION);
    return kExitOk;
  }
  // "help" alone prints the whole usage on stdout. "help X" prints only X's part, and an X that is
  // not a command gets the unknown-command message.
  if (command == "help" || command == "--help" || command == "-h") {
    if (args.empty()) {
      std::fputs(kUsage, stdout);
      return kExitOk;
    }
    return PrintCommandHelp(args.front()) ? kExitOk : UnknownCommand(args.front());
  }
  const std::vector<CommandHelp> helps = CommandHelps();
  // Only names taken from the usage text get past this check, so each later branch, and the final
  // fall-through, sees one of those names.
  if (std::ranges::none_of(helps, [&](const CommandHelp& h) { return h.name == command; }))
    return UnknownCommand(command);
  // This comes before the settings set-up, so "tx7 keywords --help" prints its usage even when the
  // named settings file is missing.
  if (AsksForHelp(args)) return PrintCommandHelp(command) ? kExitOk : kExitFailure;
  // show reads a file by itself: no settings, no library set-up.
  if (command == "show") return tx::RunShow(args);
  if (settings_file) {
    // The library reads the file that TX7_SETTINGS_FILE names. A file the
    // user names and that is not there is a mistake, not a wish for the
    // defaults.
    std::error_code ec;
    // The error_code form keeps a missing or unreadable path from throwing; any such failure reads
    // as "not found".
    if (!std::filesystem::is_regular_file(*settings_file, ec))
      return Fail("settings file not found: " + *settings_file);
    // When absolute() fails, the name is passed on as typed. The final 1 overwrites a
    // TX7_SETTINGS_FILE already in the environment, so --settings takes precedence over it.
    const std::filesystem::path absolute = std::filesystem::absolute(*settings_file, ec);
    ::setenv("TX7_SETTINGS_FILE", (ec ? *settings_file : absolute.string()).c_str(), 1);
  }
  // Must follow the setenv above, because this call reads the settings. Every command below it
  // relies on what it sets up.
  ReadSettingsAndSetupWindowMessaging(0, Yield, nullptr);
  if (command == "texts") return RunTexts(args);
  if (command == "settings") return RunSettings(args);
  if (command == "keywords") return tx::RunKeywords(args);
  if (command == "index") return tx::RunIndex(args);
  if (command == "concord") return tx::RunConcord(args);
  // Of the names that pass the command check, only wordlist is left by the time this line is
  // reached.
  return tx::RunWordlist(args);
}
