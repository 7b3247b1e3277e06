/*
 * Turns the result the library holds, a word list or key words, into what the commands print or
 * write. OutputTargetOf sorts an -o name by its extension into a saved result or a rows file.
 * HeldRowsText reads the held rows, adds the computed columns and formats them, with a JSON head
 * from WordListHead or KeyWordsHead. Text from the library goes through LibraryText, which first
 * asks for the length and then fills a buffer. Every function reads the library's current result,
 * so each must run after a compute or load and before the result is freed.
 */
#include "result_output.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <span>

#include "computed_columns.h"
#include "tx7api.h"

namespace tx {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The extension of the file name in `name` ("" when none), in lower case.
std::string ExtensionOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a folder, so "dir.v2/list" has no extension. The dot is
  // kept and the text is lowered, so "A.TSV" gives ".tsv".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return Lower(std::string_view(name).substr(dot));
}

// A character device or FIFO (links followed): written as named.
bool IsStreamFile(const std::string& name) {
  struct stat st {};
  // A name that stat cannot resolve is not a stream.
  return ::stat(name.c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
}

// The text the library gives through an export of (buffer, capacity)
// returning the length; nothing on failure.
template <typename Export>
std::optional<std::string> LibraryText(Export&& call) {
  const int32_t length = call(nullptr, 0);
  // A negative length means failure; a length of zero gives an empty string.
  if (length < 0) return std::nullopt;
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  call(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

std::vector<TJsonMember> ResultSettings(int32_t tool) {
  const std::optional<std::string> lines = LibraryText([tool](tx_char16* buffer, int32_t capacity) {
    return TX7DescribeResult(tool, buffer, capacity);
  });
  // Each line the library returns becomes one JSON member. When the text cannot be read, there are
  // no settings.
  return lines ? JsonMembersOfLines(*lines) : std::vector<TJsonMember>{};
}

std::int64_t Wanted(std::optional<std::int64_t> top, std::int32_t count) {
  // top is capped at the row count: top 50 of 20 rows gives 20, and no top gives all 20.
  return top ? std::min<std::int64_t>(*top, count) : count;
}

// 0, 1, ... count - 1: the rows printed, as the computed columns index them.
std::vector<std::int32_t> RowIndexes(std::size_t count) {
  std::vector<std::int32_t> indexes(count);
  for (std::size_t i = 0; i < count; ++i) indexes[i] = static_cast<std::int32_t>(i);
  return indexes;
}

}  // namespace

std::optional<TOutputTarget> OutputTargetOf(const TArgReader& reader, const std::string& name,
                                            std::string_view result_extension) {
  const std::string extension = ExtensionOf(name);
  // The extension is compared in lower case, so "out.KWS" matches ".kws".
  if (extension == result_extension) return TOutputTarget{name, true, TRowFormat::kTable};
  for (const auto& [ext, format] :
       {std::pair{".tsv", TRowFormat::kTsv}, std::pair{".csv", TRowFormat::kCsv},
        std::pair{".json", TRowFormat::kJson}})
    if (extension == ext) return TOutputTarget{name, false, format};
  const bool known = extension == ".lst" || extension == ".kws" || extension == ".cnc";
  // A name ending in another tool's result extension is never taken as a stream, so it always
  // reaches the usage error below, with a note naming that extension.
  if (!known && IsStreamFile(name)) return TOutputTarget{name, true, TRowFormat::kTable};
  // The error is reported here through reader.Usage. Its return value is dropped, and the caller
  // sees only nullopt.
  reader.Usage("-o takes a name ending in " + std::string(result_extension) +
               " (the result) or .tsv, .csv or .json (its rows), not '" + name + "'" +
               (known ? " (" + extension + " is another tool's result)" : ""));
  return std::nullopt;
}

int WriteRowsFile(std::string_view command, const std::string& name, const std::string& text) {
  const std::u16string wide = Wide(name);
  // The text's bytes are passed unchanged, and a zero return counts as failure.
  if (TX7SaveOutputFile(wide.c_str(), reinterpret_cast<const uint8_t*>(text.data()),
                        static_cast<int64_t>(text.size())) == 0)
    return FailWithReason(std::string(command) + ": could not write " + name,
                          "TX7_LOG_FILE=FILE logs why");
  std::fprintf(stderr, "tx7: wrote %s\n", name.c_str());
  return kExitOk;
}

std::vector<TWordRow> HeldWordRows(std::optional<std::int64_t> top) {
  TX7WordlistFiguresRec figures;
  TX7GetWordListFigures(&figures);
  // Only the first wanted ranks are read. Every row's per-million figure uses the same
  // running-word total of the list.
  const std::int64_t wanted = Wanted(top, GetWordlistCount());
  std::vector<TWordRow> rows;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t rank = 0; rank < wanted; ++rank) {
    rows.push_back(WordRowOf(rank));
    rows.back().per_million = PerMillion(rows.back().frequency, figures.running_words);
  }
  return rows;
}

std::vector<TKeyWordRow> HeldKeyWordRows(std::optional<std::int64_t> top) {
  const std::int64_t wanted = Wanted(top, GetKeyWordlistCount());
  std::vector<TKeyWordRow> rows;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t i = 0; i < wanted; ++i) rows.push_back(KeyWordRowOf(i));
  return rows;
}

TResultHead WordListHead() {
  TX7WordlistFiguresRec figures;
  TX7GetWordListFigures(&figures);
  return {"wordlist",
          {{"texts", std::to_string(figures.texts)},
           {"running_words", std::to_string(figures.running_words)},
           {"tokens_used", std::to_string(figures.tokens_used)},
           {"types", std::to_string(figures.types)}},
          ResultSettings(0)};
}

TResultHead KeyWordsHead() {
  const std::int32_t count = GetKeyWordlistCount();
  std::int32_t negative = 0;
  // Counts back from the last row while rows are negative; the first positive row or failed read
  // stops the count. For example, 10 rows whose last 3 are negative give negative 3 and positive
  // 7.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    TX7KeyWordFiguresRec figures;
    if (TX7GetKeyWordFigures(&figures, i) == 0 || figures.negative == 0) break;
    ++negative;  // negative key words come last
  }
  TResultHead head{"keywords",
                   {{"key_words", std::to_string(count)},
                    {"positive", std::to_string(count - negative)},
                    {"negative", std::to_string(negative)}},
                   {}};
  // The two lists' token totals are figures of the result, not settings.
  for (TJsonMember& setting : ResultSettings(2)) {
    const bool total = setting.key == "study_tokens" || setting.key == "reference_tokens";
    (total ? head.totals : head.settings).push_back(std::move(setting));
  }
  return head;
}

void PrintTotals(const TResultHead& head, std::FILE* out) {
  for (const TJsonMember& total : head.totals) {
    std::string name = total.key;
    std::replace(name.begin(), name.end(), '_', ' ');
    std::fprintf(out, "%s: %s\n", name.c_str(), total.value.c_str());
  }
}

std::string HeldRowsText(bool key_words, std::optional<std::int64_t> top, TRowFormat format) {
  const bool json = format == TRowFormat::kJson;
  if (key_words) {
    const std::vector<TKeyWordRow> rows = HeldKeyWordRows(top);
    const TExtraColumns computed =
        ComputedColumnCells(kKeyWordsTool, RowIndexes(rows.size()), false, format);
    // Only JSON gets a real head; other formats get an empty one, so the head's library calls run
    // only for JSON.
    return FormatKeyWordRows(rows, format, json ? KeyWordsHead() : TResultHead{}, &computed);
  }
  const std::vector<TWordRow> rows = HeldWordRows(top);
  const TExtraColumns computed =
      ComputedColumnCells(kWordListTool, RowIndexes(rows.size()), true, format);
  return FormatWordRows(rows, format, json ? WordListHead() : TResultHead{}, &computed);
}

}  // namespace tx
