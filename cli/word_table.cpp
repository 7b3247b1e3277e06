#include "word_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tx {
namespace {

constexpr std::array<std::string_view, 5> kColumns = {"rank", "word", "frequency", "texts", "dispersion"};

std::string Number(std::int64_t value) { return std::to_string(value); }

std::string Decimal(double value, int places) {
  if (!std::isfinite(value)) value = 0;  // never printed as nan or inf
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", places, value);
  return buffer;
}

std::string Padded(const std::string& text, std::size_t width, bool right) {
  const std::size_t length = DisplayLength(text);
  if (length >= width) return text;
  const std::string pad(width - length, ' ');
  return right ? pad + text : text + pad;
}

std::string Table(const std::vector<TWordRow>& rows) {
  std::vector<std::array<std::string, 5>> cells;
  cells.reserve(rows.size() + 1);
  cells.push_back({std::string(kColumns[0]), std::string(kColumns[1]), std::string(kColumns[2]),
                   std::string(kColumns[3]), std::string(kColumns[4])});
  for (const TWordRow& row : rows)
    cells.push_back({Number(row.rank), row.word, Number(row.frequency), Number(row.texts), Decimal(row.dispersion, 2)});
  std::array<std::size_t, 5> widths{};
  for (const auto& line : cells)
    for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = std::max(widths[c], DisplayLength(line[c]));
  std::string out;
  for (const auto& line : cells) {
    std::string text;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      if (c > 0) text += "  ";
      text += Padded(line[c], widths[c], /*right=*/c != 1);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();  // the word column may end a line
    out += text + '\n';
  }
  return out;
}

std::string Separated(const std::vector<TWordRow>& rows, char separator, std::string (*field)(std::string_view),
                      std::string_view line_end) {
  std::string out;
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    if (c > 0) out += separator;
    out += kColumns[c];
  }
  out += line_end;
  for (const TWordRow& row : rows) {
    out += Number(row.rank);
    out += separator;
    out += field(row.word);
    out += separator;
    out += Number(row.frequency);
    out += separator;
    out += Number(row.texts);
    out += separator;
    out += Decimal(row.dispersion, 4);
    out += line_end;
  }
  return out;
}

std::string Json(const std::vector<TWordRow>& rows) {
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TWordRow& row = rows[i];
    out += i == 0 ? "\n  " : ",\n  ";
    out += "{\"rank\": " + Number(row.rank) + ", \"word\": " + JsonString(row.word) +
           ", \"frequency\": " + Number(row.frequency) + ", \"texts\": " + Number(row.texts) +
           ", \"dispersion\": " + Decimal(row.dispersion, 4) + "}";
  }
  out += rows.empty() ? "]\n" : "\n]\n";
  return out;
}

}  // namespace

std::optional<TRowFormat> ParseRowFormat(std::string_view name) {
  if (name == "table") return TRowFormat::kTable;
  if (name == "tsv") return TRowFormat::kTsv;
  if (name == "csv") return TRowFormat::kCsv;
  if (name == "json") return TRowFormat::kJson;
  return std::nullopt;
}

std::string FormatWordRows(const std::vector<TWordRow>& rows, TRowFormat format) {
  switch (format) {
    case TRowFormat::kTable:
      return Table(rows);
    case TRowFormat::kTsv:
      return Separated(rows, '\t', TsvField, "\n");
    case TRowFormat::kCsv:
      return Separated(rows, ',', CsvField, "\r\n");  // RFC 4180 ends records with CRLF
    case TRowFormat::kJson:
      return Json(rows);
  }
  return {};
}

std::string CsvField(std::string_view text) {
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
