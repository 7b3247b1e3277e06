/*
 * Turns word-list and key-word rows into printable text in one of four layouts: an aligned table,
 * TSV, CSV or a single JSON object. FormatWordRows and FormatKeyWordRows first render each row
 * struct into string cells that follow a fixed column list. FormatWithExtra then appends any
 * computed columns, and FormatRows picks the layout. A column's numeric flag decides two things:
 * whether it is right-aligned in the table, and whether its cells are written raw or escaped in
 * TSV, CSV and JSON. Numeric cells must therefore already be valid numbers. The JSON head's totals
 * and settings are key-value members, which JsonMembersOfLines can build from "key = value" lines.
 */
#include "word_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>

namespace tx {
namespace {

// The order of these columns is the order of the cells FormatWordRows builds; changing one
// requires changing the other. Numeric columns are right-aligned and never quoted.
constexpr std::array<TColumn, 7> kWordColumns = {{{"rank", true},
                                                  {"word", false},
                                                  {"frequency", true},
                                                  {"per_million", true},
                                                  {"texts", true},
                                                  {"dispersion", true},
                                                  {"forms", false}}};
// Paired the same way with the ten cells FormatKeyWordRows builds, in this order.
constexpr std::array<TColumn, 10> kKeyWordColumns = {{{"rank", true},
                                                      {"word", false},
                                                      {"frequency", true},
                                                      {"percent", true},
                                                      {"reference_frequency", true},
                                                      {"reference_percent", true},
                                                      {"keyness", true},
                                                      {"p", true},
                                                      {"log_ratio", true},
                                                      {"bic", true}}};

std::string Number(std::int64_t value) { return std::to_string(value); }

// A number with `places` decimals ("%.*f"), or in scientific notation with
// `places` decimals ("%.*e") when `scientific`; never "nan" or "inf".
std::string Decimal(double value, int places, bool scientific = false) {
  // Numeric cells go unquoted into JSON, where nan and inf are not numbers, so any non-finite
  // value prints as zero. Example: Decimal(1.234e-5, 2, true) gives "1.23e-05".
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, scientific ? "%.*e" : "%.*f", places, value);
  return buffer;
}

// Width is measured in code points, not bytes. Example: "CAFÉ" is five bytes but four long, so
// padded to 6 it gets two spaces, put before it when `right`.
std::string Padded(const std::string& text, std::size_t width, bool right) {
  const std::size_t length = DisplayLength(text);
  if (length >= width) return text;
  const std::string pad(width - length, ' ');
  return right ? pad + text : text + pad;
}

std::string Table(std::span<const TColumn> columns,
                  const std::vector<std::vector<std::string>>& rows) {
  // Each column is as wide as its longest cell or its header. Every row must hold at least one
  // cell per column.
  std::vector<std::size_t> widths(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) widths[c] = DisplayLength(columns[c].name);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < columns.size(); ++c)
      widths[c] = std::max(widths[c], DisplayLength(row[c]));
  std::string out;
  // Builds one output line from a function that gives column c's text, so the header and the rows
  // share the same padding and two-space gaps.
  const auto line = [&](const auto& cell_of) {
    std::string text;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) text += "  ";
      text += Padded(std::string(cell_of(c)), widths[c], /*right=*/columns[c].numeric);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();  // a text column may end a line
    out += text + '\n';
  };
  line([&](std::size_t c) { return columns[c].name; });
  for (const auto& row : rows) line([&](std::size_t c) { return std::string_view(row[c]); });
  return out;
}

// The header names are written bare. Text cells pass through `field` for escaping, while numeric
// cells go out raw. line_end lets CSV end its records differently from TSV.
std::string Separated(std::span<const TColumn> columns,
                      const std::vector<std::vector<std::string>>& rows, char separator,
                      std::string (*field)(std::string_view), std::string_view line_end) {
  std::string out;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c > 0) out += separator;
    out += columns[c].name;
  }
  out += line_end;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0) out += separator;
      out += columns[c].numeric ? row[c] : field(row[c]);
    }
    out += line_end;
  }
  return out;
}

// {"key": value, ...} on one line.
std::string JsonObject(const std::vector<TJsonMember>& members) {
  // The values must already be JSON text; only the keys are escaped here.
  std::string out = "{";
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonString(members[i].key) + ": " + members[i].value;
  }
  return out + "}";
}

std::string Json(std::span<const TColumn> columns,
                 const std::vector<std::vector<std::string>>& rows, const TResultHead& head) {
  // One row object per line, indented by four spaces. With no rows the array closes right after
  // "rows": [.
  std::string out = "{\n  \"kind\": " + JsonString(head.kind) +
                    ",\n  \"totals\": " + JsonObject(head.totals) +
                    ",\n  \"settings\": " + JsonObject(head.settings) + ",\n  \"rows\": [";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::vector<TJsonMember> cells;
    cells.reserve(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
      cells.push_back(
          {std::string(columns[c].name), columns[c].numeric ? rows[i][c] : JsonString(rows[i][c])});
    out += (i == 0 ? "\n    " : ",\n    ") + JsonObject(cells);
  }
  out += rows.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

// The first line of `lines` (without its line feed), taken off them.
std::string_view TakeLine(std::string_view& lines) {
  // Examples: "a\nb" returns "a" and leaves "b". "a" with no line feed returns "a" and leaves
  // nothing, because the min keeps end + 1 within the size.
  const std::size_t end = std::min(lines.find('\n'), lines.size());
  const std::string_view line = lines.substr(0, end);
  lines.remove_prefix(std::min(end + 1, lines.size()));
  return line;
}

// Whether text is a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t first = i;
  const std::size_t whole = digits();
  // Examples: "0", "-3.5" and "2e+10" pass; "007" fails on its leading zero, and "-", ".5" and
  // "1." fail for want of digits.
  if (whole == 0 || (whole > 1 && text[first] == '0')) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over, as in "12abc", makes it not a number.
  return i == text.size();
}

// The table's own columns and cells followed by the extra ones.
std::string FormatWithExtra(std::span<const TColumn> own,
                            std::vector<std::vector<std::string>> cells, TRowFormat format,
                            const TResultHead& head, const TExtraColumns* extra) {
  // With no extra columns, the rows are formatted just as they are.
  if (extra == nullptr || extra->names.empty()) return FormatRows(own, cells, format, head);
  std::vector<TColumn> columns(own.begin(), own.end());
  // Computed columns are always numeric: right-aligned in the table and written raw elsewhere.
  for (const std::string& name : extra->names) columns.push_back({name, true});
  // extra->cells[i] is joined onto row i, in the same order as the rows.
  for (std::size_t i = 0; i < cells.size() && i < extra->cells.size(); ++i)
    cells[i].insert(cells[i].end(), extra->cells[i].begin(), extra->cells[i].end());
  return FormatRows(columns, cells, format, head);
}

}  // namespace

std::string FormatRows(std::span<const TColumn> columns,
                       const std::vector<std::vector<std::string>>& rows, TRowFormat format,
                       const TResultHead& head) {
  switch (format) {
    case TRowFormat::kTable:
      return Table(columns, rows);
    case TRowFormat::kTsv:
      return Separated(columns, rows, '\t', TsvField, "\n");
    case TRowFormat::kCsv:
      return Separated(columns, rows, ',', CsvField, "\r\n");  // RFC 4180 ends records with CRLF
    case TRowFormat::kJson:
      return Json(columns, rows, head);
  }
  return {};
}

std::string FormatWordRows(const std::vector<TWordRow>& rows, TRowFormat format,
                           const TResultHead& head, const TExtraColumns* extra) {
  // The table shows two decimals; the machine formats show four.
  const int places = format == TRowFormat::kTable ? 2 : 4;
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const TWordRow& row : rows)
    cells.push_back({Number(row.rank), row.word, Number(row.frequency),
                     Decimal(row.per_million, places), Number(row.texts),
                     Decimal(row.dispersion, places), row.forms});
  return FormatWithExtra(kWordColumns, std::move(cells), format, head, extra);
}

std::string FormatKeyWordRows(const std::vector<TKeyWordRow>& rows, TRowFormat format,
                              const TResultHead& head, const TExtraColumns* extra) {
  const bool table = format == TRowFormat::kTable;
  const int places = table ? 2 : 4;
  // Percents get 4 decimals in the table and 6 elsewhere. p is always scientific, with 2 or 6
  // decimals.
  const int percent_places = table ? 4 : 6;
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const TKeyWordRow& row : rows)
    cells.push_back({Number(row.rank), row.word, Number(row.frequency),
                     Decimal(row.percent, percent_places), Number(row.ref_frequency),
                     Decimal(row.ref_percent, percent_places), Decimal(row.keyness, places),
                     Decimal(row.p, table ? 2 : 6, /*scientific=*/true),
                     Decimal(row.log_ratio, places), Decimal(row.bic, places)});
  return FormatWithExtra(kKeyWordColumns, std::move(cells), format, head, extra);
}

// Builds one cell from "FORM\tFREQ[\t...]" lines. Example: "GOES\t12\t3\nWENT\t5" gives "GOES:12
// WENT:5"; fields after the second are ignored, and lines without a tab are skipped.
std::string FormsCell(std::string_view lines) {
  std::string cell;
  while (!lines.empty()) {
    const std::string_view line = TakeLine(lines);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    // Without a second tab, find gives npos and the length wraps to a huge value, so substr runs
    // to the end of the line.
    const std::string_view frequency = line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1);
    if (!cell.empty()) cell += ' ';
    cell.append(line.substr(0, tab)).append(":").append(frequency);
  }
  return cell;
}

// Each "key = value" line becomes a member. Examples: "min_freq = 3" gives 3, "case_sensitive =
// true" gives true, and "stop_list = 12" gives "12" quoted, because keys ending in _list are
// always text. Lines without " = " are skipped.
std::vector<TJsonMember> JsonMembersOfLines(std::string_view lines) {
  std::vector<TJsonMember> members;
  while (!lines.empty()) {
    const std::string_view line = TakeLine(lines);
    const std::size_t equals = line.find(" = ");
    if (equals == std::string_view::npos) continue;
    const std::string key(line.substr(0, equals));
    const std::string_view value = line.substr(equals + 3);
    const bool text = key.ends_with("_list");
    if (!text && (value == "true" || value == "false" || IsJsonNumber(value))) {
      members.push_back({key, std::string(value)});
    } else {
      members.push_back({key, JsonString(value)});
    }
  }
  return members;
}

double PerMillion(std::int64_t frequency, std::int64_t total) {
  // Example: 50 occurrences among 2,000,000 running words gives 25.0. A zero or negative total
  // gives 0 rather than a division.
  return total > 0 ? static_cast<double>(frequency) * 1e6 / static_cast<double>(total) : 0.0;
}

// An unknown name gives nullopt, and the caller decides how to report it.
std::optional<TRowFormat> ParseRowFormat(std::string_view name) {
  if (name == "table") return TRowFormat::kTable;
  if (name == "tsv") return TRowFormat::kTsv;
  if (name == "csv") return TRowFormat::kCsv;
  if (name == "json") return TRowFormat::kJson;
  return std::nullopt;
}

std::string CsvField(std::string_view text) {
  // A field is quoted when it holds a comma, a quote, CR or LF, or starts or ends with a space.
  // Inner quotes are doubled, so He said "hi" is written as "He said ""hi""".
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string TsvField(std::string_view text) {
  std::string out(text);
  // TSV fields are never quoted, so the three characters that would split a field or a record
  // become spaces, keeping one row per line.
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", byte);
          out += buffer;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::size_t DisplayLength(std::string_view utf8) {
  std::size_t length = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++length;  // count lead bytes only
  return length;
}

}  // namespace tx
