#ifndef TX_CLI_CLI_COMMON_H_
#define TX_CLI_CLI_COMMON_H_

// What the tx7 commands share: exit codes, messages and argument reading.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host_text.h"
#include "tx7api.h"
#include "word_table.h"

namespace tx {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work could not be done
inline constexpr int kExitUsage = 2;    // the command line is wrong
// Done, but some texts were not read (named on stderr and in the result's
// notes); --skip-unreadable makes this kExitOk.
inline constexpr int kExitTextsNotRead = 3;

// "tx7: <message>" on stderr; returns kExitFailure.
int Fail(const std::string& message);
// The reason the library gave for the last failed export (TX7GetLastError),
// without the export's name; "" when it gave none.
std::string LastLibraryError();
// "tx7: <what>: <the library's reason>" on stderr, or "tx7: <what>
// (<fallback>)" when the library gave no reason; returns kExitFailure.
int FailWithReason(const std::string& what, const std::string& fallback);

// "tx7: <message>" and a pointer to "tx7 help" on stderr; returns kExitUsage.
int UsageError(const std::string& message);

// A whole number in [low, high], written in decimal; nothing otherwise.
std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low, std::int64_t high);
// A finite decimal number in [low, high] ("0.05", "1e-7", "-2.5"); nothing
// otherwise.
std::optional<double> ParseReal(std::string_view text, double low, double high);

// Reads one command's arguments one by one. Options may be written
// "--name VALUE" or "--name=VALUE". The readers of an option's value report
// a missing or wrong value as a usage error that names the command and the
// option ("keywords: --top needs a value") and then return nothing; the
// command returns kExitUsage.
class TArgReader {
 public:
  // `command` names the command in the messages ("keywords").
  TArgReader(std::string command, std::vector<std::string> args)
      : fCommand(std::move(command)), fArgs(std::move(args)) {}
  bool Done() const { return fNext >= fArgs.size(); }
  // The next argument; for "--name=VALUE" its "--name" part. It is the
  // option the readers below read the value of and name in messages.
  std::string Next();

  // The value of the option just read: its "=VALUE" part, else the next
  // argument.
  std::optional<std::string> Value();
  // A value that must not be empty; `what` names it in the message ("a
  // file name": "-o needs a file name").
  std::optional<std::string> NonEmptyValue(std::string_view what);
  // A whole number in [low, high].
  std::optional<std::int64_t> WholeNumber(std::int64_t low, std::int64_t high);
  // A finite decimal number in [low, high]; `range` describes the numbers
  // in the message ("from 0 to 100").
  std::optional<double> RealNumber(double low, double high, std::string_view range);
  // How many rows to show: a whole number from 0.
  std::optional<std::int64_t> RowCount();
  // A row format: table, tsv, csv or json.
  std::optional<TRowFormat> Format();
  // For an option that takes no value: false, after reporting, when it was
  // written "--name=VALUE".
  bool NoInlineValue();

  // "tx7: <command>: <message>" as a usage error; returns kExitUsage.
  int Usage(const std::string& message) const;
  // Reports the argument just read as an unknown option; returns kExitUsage.
  int UnknownOption() const;

 private:
  std::string fCommand;
  std::vector<std::string> fArgs;
  std::size_t fNext = 0;
  std::string fOption;  // the argument Next returned last
  std::optional<std::string> fPendingValue;
};

// Applies "key = value" lines to the library's settings, under [section],
// for this run (nothing when there are none). kExitOk, or kExitFailure
// after reporting when the library refuses them.
int ApplySettingsLines(std::string_view command, std::string_view section,
                       const std::vector<std::string>& lines);

// The symbols that count as word characters inside words unless the user
// says otherwise: the apostrophe and the right single quotation mark
// (U+2019), so that DON'T is one word.
inline constexpr const char* kDefaultWordSymbols = "'\xE2\x80\x99";

// How tx7 counts words, set through the text settings as a host sets them,
// so that every command reads the texts alike (the concordance finds the
// word list's words): the symbols counted inside words, whether decomposed
// characters are composed (NFC) and whether entities are decoded in every
// text. kExitOk, or kExitFailure after reporting.
int ApplyWordCounting(std::string_view command, const std::string& word_symbols, bool compose,
                      bool decode_entities);

// Adds one command-line selection to the current tool's chosen texts: a
// file; a folder (its files matching `mask`, and those of its subfolders
// when `subfolders`); or a folder with a mask such as corpus/*.txt. False
// when it is none of these.
bool AddSelection(const std::string& argument, const std::string& mask, bool subfolders);

// Entry `rank` (0 = the most frequent) of the word list held, read through
// GetWordListDetails and TX7GetWordListDispersion.
TWordRow WordRowOf(std::int32_t rank);
// Row index of the key words held, read through GetKeyWordDetails and
// TX7GetKeyWordFigures.
TKeyWordRow KeyWordRowOf(std::int32_t index);
// Shows the library's error messages on stderr ("tx7: <text>"); other
// message boxes keep their default answers silently.
void ShowLibraryErrors();

// Names on stderr every text the last computation did not read, with the
// reason ("tx7: not read: NAME (cannot be read)"; binary and empty files
// "tx7: skipped: ..."). Returns how many of them make the result
// incomplete (all but binary and empty files).
std::int32_t ReportTextsNotRead();

// The exit status of a command that made its result: the texts not read
// are named, and make it kExitTextsNotRead (saying that the result is of
// the other texts) unless the user said to skip them.
int DoneStatus(std::string_view command, bool skip_unreadable);

}  // namespace tx

#endif  // TX_CLI_CLI_COMMON_H_
