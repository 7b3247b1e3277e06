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
  // The frequency per million running words of the list (PerMillion).
  double per_million = 0;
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

// A member of a JSON object: its key and its value, already written as
// JSON (a number, true, null, "text").
struct TJsonMember {
  std::string key;
  std::string value;
};

// What a JSON document says besides its rows: the kind of result
// ("wordlist", "keywords"), its totals and the settings it was made with.
// The other formats print the rows only.
struct TResultHead {
  std::string kind;
  std::vector<TJsonMember> totals;
  std::vector<TJsonMember> settings;
};

// JSON members of "key = value" lines (as TX7DescribeResult gives them), in
// their order: true and false as JSON's, a value written as a JSON number
// as that number, anything else (file names always: keys ending in
// "_list") as a string. Lines without " = " are passed over.
std::vector<TJsonMember> JsonMembersOfLines(std::string_view lines);

// The frequency per million of `total` running words (0 when total is not
// positive).
double PerMillion(std::int64_t frequency, std::int64_t total);

// Numeric columns printed after a table's own (computed columns): their
// names, and one row of cells (already formatted) per printed row.
struct TExtraColumns {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> cells;
};

// "table", "tsv", "csv" or "json" (lower case); nothing for anything else.
std::optional<TRowFormat> ParseRowFormat(std::string_view name);

// The rows in the format, with a header row (table, TSV, CSV) naming the
// columns rank, word, frequency, per_million, texts, dispersion, forms.
// JSON is one object: {"kind": ..., "totals": {...}, "settings": {...},
// "rows": [...]}, each row an object with those keys (FormatRows).
// Dispersion and frequency per million have 2 decimals in the table and 4
// elsewhere. The frequency of a lemma head is the lemma's total; forms
// lists its joined forms (empty for other words).
// `extra` columns, when given, follow the others.
std::string FormatWordRows(const std::vector<TWordRow>& rows, TRowFormat format,
                           const TResultHead& head = {}, const TExtraColumns* extra = nullptr);

// The key-word rows in the format, with the columns rank, word, frequency,
// percent, reference_frequency, reference_percent, keyness, p, log_ratio,
// bic. Keyness, log ratio and BIC have 2 decimals in the table and 4
// elsewhere; percentages 4 and 6; p is in scientific notation (2 and 6
// decimals), since strong key words have p values far below 0.0001.
std::string FormatKeyWordRows(const std::vector<TKeyWordRow>& rows, TRowFormat format,
                              const TResultHead& head = {}, const TExtraColumns* extra = nullptr);

// The forms cell of a lemma head from the library's lines of joined forms
// ("FORM<TAB>FREQUENCY<TAB>TEXTS", each ending in a line feed): "FORM:FREQUENCY"
// items separated by spaces, in the lines' order. Empty for no lines.
std::string FormsCell(std::string_view lines);

// Cells (one vector per row, one string per column, already formatted) in
// the format, with a header row (table, TSV, CSV). JSON is one object:
//   {
//     "kind": "wordlist",
//     "totals": {"texts": 3, ...},
//     "settings": {"case_sensitive": false, ...},
//     "rows": [
//       {"rank": 1, "word": "THE", ...},
//       ...
//     ]
//   }
// with the head's kind, totals and settings, and the rows as objects keyed
// by the column names.
std::string FormatRows(std::span<const TColumn> columns,
                       const std::vector<std::vector<std::string>>& rows, TRowFormat format,
                       const TResultHead& head = {});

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
