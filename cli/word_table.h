#ifndef TX_CLI_WORD_TABLE_H_
#define TX_CLI_WORD_TABLE_H_

// The rows the tx7 host prints (the top of a word list, a saved word list,
// key words) in four formats: an aligned table for people, and TSV, CSV
// (RFC 4180) and JSON for R, Python and spreadsheets. Text is UTF-8.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

struct TWordRow {
  std::int64_t rank = 0;  // 1 = the most frequent
  std::string word;       // UTF-8
  std::int64_t frequency = 0;
  std::int64_t texts = 0;
  double dispersion = 0;
  std::string forms;  // a lemma head's joined forms: "IS:10109 WAS:9815" (FormsCell)
};

// A key word and its figures (percentages per hundred tokens of each list;
// -1 when that total is unknown).
struct TKeyWordRow {
  std::int64_t rank = 0;  // 1 = the first row of the list
  std::string word;       // UTF-8
  std::int64_t frequency = 0;
  double percent = 0;
  std::int64_t ref_frequency = 0;
  double ref_percent = 0;
  double keyness = 0;
  double p = 0;
  double log_ratio = 0;
  double bic = 0;
};

// A column of a printed table: its name (the header, the TSV/CSV header and
// the JSON key) and whether its cells are numbers (right-aligned, never
// quoted) or text.
struct TColumn {
  std::string_view name;
  bool numeric = false;
};

enum class TRowFormat : std::uint8_t { kTable = 0, kTsv = 1, kCsv = 2, kJson = 3 };

// Numeric columns printed after a table's own (computed columns): their
// names, and one row of cells (already formatted) per printed row.
struct TExtraColumns {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> cells;
};

// "table", "tsv", "csv" or "json" (lower case); nothing for anything else.
std::optional<TRowFormat> ParseRowFormat(std::string_view name);

// The rows in the format, with a header row (table, TSV, CSV) naming the
// columns rank, word, frequency, texts, dispersion, forms. JSON is an array
// of objects with those keys. Dispersion has 2 decimals in the table and 4
// elsewhere. The frequency of a lemma head is the lemma's total; forms
// lists its joined forms (empty for other words).
// `extra` columns, when given, follow the others.
std::string FormatWordRows(const std::vector<TWordRow>& rows, TRowFormat format,
                           const TExtraColumns* extra = nullptr);

// The key-word rows in the format, with the columns rank, word, frequency,
// percent, reference_frequency, reference_percent, keyness, p, log_ratio,
// bic. Keyness, log ratio and BIC have 2 decimals in the table and 4
// elsewhere; percentages 4 and 6; p is in scientific notation (2 and 6
// decimals), since strong key words have p values far below 0.0001.
std::string FormatKeyWordRows(const std::vector<TKeyWordRow>& rows, TRowFormat format,
                              const TExtraColumns* extra = nullptr);

// The forms cell of a lemma head from the library's lines of joined forms
// ("FORM<TAB>FREQUENCY<TAB>TEXTS", each ending in a line feed): "FORM:FREQUENCY"
// items separated by spaces, in the lines' order. Empty for no lines.
std::string FormsCell(std::string_view lines);

// Cells (one vector per row, one string per column, already formatted) in
// the format, with a header row (table, TSV, CSV); JSON is an array of
// objects keyed by the column names.
std::string FormatRows(std::span<const TColumn> columns,
                       const std::vector<std::vector<std::string>>& rows, TRowFormat format);

// One CSV field: quoted (with inner quotes doubled) when it holds a comma,
// a quote, a line break or leading/trailing spaces; as it is otherwise.
std::string CsvField(std::string_view text);
// One TSV field: TAB, CR and LF, which would break the row, become spaces.
std::string TsvField(std::string_view text);
// A JSON string literal, quotes included: '"', '\' and control characters
// escaped, other UTF-8 kept as it is.
std::string JsonString(std::string_view text);
// The number of characters (code points) of UTF-8 text, for alignment.
std::size_t DisplayLength(std::string_view utf8);

}  // namespace tx

#endif  // TX_CLI_WORD_TABLE_H_
