#ifndef TX_CLI_CLI_COMMON_H_
#define TX_CLI_CLI_COMMON_H_

// What the tx7 commands share: exit codes, messages and argument reading.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tx7api.h"

namespace tx {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the work could not be done
inline constexpr int kExitUsage = 2;    // the command line is wrong

// "tx7: <message>" on stderr; returns kExitFailure.
int Fail(const std::string& message);
// "tx7: <message>" and a pointer to "tx7 help" on stderr; returns kExitUsage.
int UsageError(const std::string& message);

std::u16string Wide(std::string_view utf8);
std::string Narrow(const tx_char16* text);

// A whole number in [low, high], written in decimal; nothing otherwise.
std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low, std::int64_t high);
// A finite decimal number in [low, high] ("0.05", "1e-7", "-2.5"); nothing
// otherwise.
std::optional<double> ParseReal(std::string_view text, double low, double high);

// Reads the command's arguments one by one. Options may be written
// "--name VALUE" or "--name=VALUE".
class TArgReader {
 public:
  explicit TArgReader(std::vector<std::string> args) : fArgs(std::move(args)) {}
  bool Done() const { return fNext >= fArgs.size(); }
  // The next argument; for "--name=VALUE" its "--name" part.
  std::string Next();
  // The value of the option just read: its "=VALUE" part, else the next
  // argument. False when there is none.
  bool Value(std::string& value);
  // Whether the option just read was written "--name=VALUE" (wrong for an
  // option that takes no value).
  bool HasInlineValue() const { return fPendingValue.has_value(); }

 private:
  std::vector<std::string> fArgs;
  std::size_t fNext = 0;
  std::optional<std::string> fPendingValue;
};

// Adds one command-line selection to the current tool's chosen texts: a
// file; a folder (its files matching `mask`, and those of its subfolders
// when `subfolders`); or a folder with a mask such as corpus/*.txt. False
// when it is none of these.
bool AddSelection(const std::string& argument, const std::string& mask, bool subfolders);

}  // namespace tx

#endif  // TX_CLI_CLI_COMMON_H_
