#include "cli_common.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tx {

int Fail(const std::string& message) {
  std::fprintf(stderr, "tx7: %s\n", message.c_str());
  return kExitFailure;
}

std::string LastLibraryError() {
  const int32_t length = TX7GetLastError(nullptr, 0);
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  TX7GetLastError(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  std::string message = Narrow(text);
  // "ExportName: reason": the export's name means nothing to the user.
  const std::size_t colon = message.find(": ");
  if (colon != std::string::npos && message.find(' ') > colon) message.erase(0, colon + 2);
  return message;
}

int FailWithReason(const std::string& what, const std::string& fallback) {
  const std::string reason = LastLibraryError();
  return Fail(reason.empty() ? what + " (" + fallback + ")" : what + ": " + reason);
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "tx7: %s\n(tx7 help shows the commands and their options)\n",
               message.c_str());
  return kExitUsage;
}

std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low,
                                        std::int64_t high) {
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
  fOption = fArgs[fNext++];
  if (fOption.starts_with("--")) {
    if (const std::size_t equals = fOption.find('='); equals != std::string::npos) {
      fPendingValue = fOption.substr(equals + 1);
      fOption.resize(equals);
    }
  }
  return fOption;
}

std::optional<std::string> TArgReader::Value() {
  if (fPendingValue) {
    std::optional<std::string> value = std::move(fPendingValue);
    fPendingValue.reset();
    return value;
  }
  if (Done()) {
    Usage(fOption + " needs a value");
    return std::nullopt;
  }
  return fArgs[fNext++];
}

std::optional<std::string> TArgReader::NonEmptyValue(std::string_view what) {
  std::optional<std::string> value = Value();
  if (value && value->empty()) {
    Usage(fOption + " needs " + std::string(what));
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> TArgReader::WholeNumber(std::int64_t low, std::int64_t high) {
  const std::optional<std::string> value = Value();
  if (!value) return std::nullopt;
  const std::optional<std::int64_t> n = ParseNumber(*value, low, high);
  if (!n)
    Usage(fOption + " takes a whole number from " + std::to_string(low) + " to " +
          std::to_string(high) + ", not '" + *value + "'");
  return n;
}

std::optional<double> TArgReader::RealNumber(double low, double high, std::string_view range) {
  const std::optional<std::string> value = Value();
  if (!value) return std::nullopt;
  const std::optional<double> x = ParseReal(*value, low, high);
  if (!x) Usage(fOption + " takes a number " + std::string(range) + ", not '" + *value + "'");
  return x;
}

std::optional<std::int64_t> TArgReader::RowCount() {
  const std::optional<std::string> value = Value();
  if (!value) return std::nullopt;
  const std::optional<std::int64_t> n = ParseNumber(*value, 0, 2147483647);
  if (!n) Usage(fOption + " takes a whole number from 0, not '" + *value + "'");
  return n;
}

std::optional<TRowFormat> TArgReader::Format() {
  const std::optional<std::string> value = Value();
  if (!value) return std::nullopt;
  const std::optional<TRowFormat> format = ParseRowFormat(*value);
  if (!format) Usage(fOption + " is table, tsv, csv or json, not '" + *value + "'");
  return format;
}

bool TArgReader::NoInlineValue() {
  if (!fPendingValue) return true;
  Usage(fOption + " takes no value");
  return false;
}

int TArgReader::Usage(const std::string& message) const {
  return UsageError(fCommand + ": " + message);
}

int TArgReader::UnknownOption() const { return Usage("unknown option " + fOption); }

int ApplySettingsLines(std::string_view command, std::string_view section,
                       const std::vector<std::string>& lines) {
  if (lines.empty()) return kExitOk;
  std::string text = "[" + std::string(section) + "]\n";
  for (const std::string& line : lines) text += line + '\n';
  if (TX7ApplySettings(Wide(text).c_str()) < 0)
    return Fail(std::string(command) + ": the library refused the settings:\n" + text);
  return kExitOk;
}

int ApplyWordCounting(std::string_view command, const std::string& word_symbols, bool compose,
                      bool decode_entities) {
  const auto yes_no = [](bool yes) { return std::string(yes ? "true" : "false"); };
  for (const auto& [section, line] :
       {std::pair<const char*, std::string>{"TEXT CHARACTERISTICS",
                                            "symbols treated as characters = " + word_symbols},
        {"ADVANCED", "force precomposed characters = " + yes_no(compose)},
        {"TAGS", "decode entities in all texts = " + yes_no(decode_entities)}})
    if (const int code = ApplySettingsLines(command, section, {line}); code != kExitOk) return code;
  return kExitOk;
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

// The forms cell of the entry at a frequency rank: its lemma forms with
// their frequencies, empty for a word without.
static std::string FormsOfRank(std::int32_t rank) {
  const int32_t length = TX7GetWordListForms(rank, 1, nullptr, 0);
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  TX7GetWordListForms(rank, 1, text.data(), length + 1);
  return FormsCell(Narrow(text.c_str()));
}

TWordRow WordRowOf(std::int32_t rank) {
  TAPIWordlistDetailsRec details;
  GetWordListDetails(&details, rank, 1);
  TWordRow row;
  row.rank = rank + 1;
  row.word = Narrow(details.word);
  row.frequency = details.f;
  row.texts = details.n_files;
  row.dispersion = TX7GetWordListDispersion(rank, 1);
  row.forms = FormsOfRank(rank);
  return row;
}

TKeyWordRow KeyWordRowOf(std::int32_t index) {
  TAPIKeywordDetailsRec details;
  GetKeyWordDetails(&details, index);
  TX7KeyWordFiguresRec figures;
  TX7GetKeyWordFigures(&figures, index);
  TKeyWordRow row;
  row.rank = index + 1;
  row.word = Narrow(details.word);
  row.frequency = figures.f;
  row.percent = figures.percent;
  row.ref_frequency = figures.ref_f;
  row.ref_percent = figures.ref_percent;
  row.keyness = figures.keyness;
  row.p = figures.p;
  row.log_ratio = figures.log_ratio;
  row.bic = figures.bic;
  return row;
}

namespace {

const char* NotReadReason(int32_t reason) {
  switch (reason) {
    case TX7_NOT_READ_UNREADABLE:
      return "cannot be read";
    case TX7_NOT_READ_MISSING:
      return "does not exist";
    case TX7_NOT_READ_NOT_A_FILE:
      return "not a regular file";
    case TX7_NOT_READ_BAD_NAME:
      return "name not valid UTF-8";
    case TX7_NOT_READ_CHANGED:
      return "changed or failed while it was read";
    case TX7_NOT_READ_BINARY:
      return "not text (binary)";
    case TX7_NOT_READ_EMPTY:
      return "empty";
    case TX7_NOT_READ_ZIP_TOO_LARGE:
      return "zip entry too large";
    default:
      return "not read";
  }
}

}  // namespace

void ShowLibraryErrors() {
  constexpr int32_t kErrorBox = 2;
  TX7SetDialogProc(
      [](void*, int32_t kind, const tx_char16* text, const tx_char16*, int32_t answer) {
        if (kind == kErrorBox) std::fprintf(stderr, "tx7: %s\n", Narrow(text).c_str());
        return answer;
      },
      nullptr);
}

std::int32_t ReportTextsNotRead() {
  std::int32_t incomplete = 0;
  const std::int32_t count = TX7GetTextsNotReadCount(&incomplete);
  for (std::int32_t i = 0; i < count; ++i) {
    int32_t reason = 0;
    const int32_t length = TX7GetTextNotRead(i, &reason, nullptr, 0);
    if (length < 0) continue;
    std::u16string name(static_cast<std::size_t>(length) + 1, u'\0');
    TX7GetTextNotRead(i, &reason, name.data(), length + 1);
    name.resize(static_cast<std::size_t>(length));
    const bool skipped = reason == TX7_NOT_READ_BINARY || reason == TX7_NOT_READ_EMPTY;
    std::fprintf(stderr, "tx7: %s: %s (%s)\n", skipped ? "skipped" : "not read",
                 Narrow(name.c_str()).c_str(), NotReadReason(reason));
  }
  return incomplete;
}

int DoneStatus(std::string_view command, bool skip_unreadable) {
  const std::int32_t incomplete = ReportTextsNotRead();
  if (incomplete == 0 || skip_unreadable) return kExitOk;
  std::fprintf(stderr,
               "tx7: %.*s: %d text%s not read; the results are of the other texts "
               "(--skip-unreadable makes this exit status 0)\n",
               static_cast<int>(command.size()), command.data(), incomplete,
               incomplete == 1 ? " was" : "s were");
  return kExitTextsNotRead;
}

}  // namespace tx
