#include "cli_common.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/utf16.h"

namespace tx {

int Fail(const std::string& message) {
  std::fprintf(stderr, "tx7: %s\n", message.c_str());
  return kExitFailure;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "tx7: %s\n(tx7 help shows the commands and their options)\n", message.c_str());
  return kExitUsage;
}

std::u16string Wide(std::string_view utf8) { return FromUtf8(utf8); }

std::string Narrow(const tx_char16* text) { return text == nullptr ? std::string() : ToUtf8(text); }

std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> ParseReal(std::string_view text, double low, double high) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value < low || value > high) return std::nullopt;
  return value;
}

std::string TArgReader::Next() {
  fPendingValue.reset();
  std::string arg = fArgs[fNext++];
  if (arg.starts_with("--")) {
    if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
      fPendingValue = arg.substr(equals + 1);
      arg.resize(equals);
    }
  }
  return arg;
}

bool TArgReader::Value(std::string& value) {
  if (fPendingValue) {
    value = *fPendingValue;
    fPendingValue.reset();
    return true;
  }
  if (Done()) return false;
  value = fArgs[fNext++];
  return true;
}

bool AddSelection(const std::string& argument, const std::string& mask, bool subfolders) {
  std::error_code ec;
  const std::filesystem::path path(argument);
  if (std::filesystem::is_regular_file(path, ec)) {
    AddAFileToProcess(Wide(argument).c_str());
    return true;
  }
  std::string pattern = argument;
  if (std::filesystem::is_directory(path, ec)) {
    if (pattern.back() != '/') pattern += '/';
    pattern += mask;
  } else if (argument.find_first_of("*?") == std::string::npos) {
    return false;  // neither a file nor a folder nor a mask
  }
  AddAllFiles(Wide(pattern).c_str(), subfolders ? 1 : 0);
  return true;
}

}  // namespace tx
