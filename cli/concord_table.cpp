/*
 * Formats concordance rows in one of two ways: an aligned table for reading, built here from each
 * row's file, word number and left, hit and right context, or TSV, CSV or JSON, handed to
 * FormatRows with a fixed list of seven columns. Only the non-table formats carry the result head;
 * the table drops it.
 */
#include "concord_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tx {
namespace {

// The order here must match the order of the cells built in FormatConcRows, or values land under
// the wrong names. The flag is true only for the three number columns.
constexpr std::array<TColumn, 7> kConcColumns = {{{"file", false},
                                                  {"word_number", true},
                                                  {"sentence", true},
                                                  {"byte_position", true},
                                                  {"left", false},
                                                  {"hit", false},
                                                  {"right", false}}};

// The part after the last '/', e.g. "texts/a/b.txt" gives "b.txt"; a name with no '/' comes back
// whole.
std::string BaseName(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Width is measured with DisplayLength, not in bytes. Text already as wide as `columns` or wider
// is returned unchanged and is never cut.
std::string Padded(const std::string& text, std::size_t columns, bool right_aligned) {
  const std::size_t length = DisplayLength(text);
  if (length >= columns) return text;
  const std::string pad(columns - length, ' ');
  return right_aligned ? pad + text : text + pad;
}

// A first pass finds each column's width. The minimums 1, 4 and 4 are the lengths of the headers
// "N", "file" and "word", e.g. 12 rows make N two wide.
std::string Table(const std::vector<TConcRow>& rows, int width, THitMark mark) {
  std::size_t n_width = 1;
  std::size_t file_width = 4;
  std::size_t word_width = 4;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    n_width = std::max(n_width, std::to_string(i + 1).size());
    file_width = std::max(file_width, DisplayLength(BaseName(rows[i].file)));
    word_width = std::max(word_width, std::to_string(rows[i].word_number).size());
  }
  // A negative width counts as 0, so the left context is then not padded at all.
  const auto context_columns = static_cast<std::size_t>(std::max(width, 0));
  std::string out = Padded("N", n_width, true) + "  " + Padded("file", file_width, false) + "  " +
                    Padded("word", word_width, true) + "  " +
                    Padded("concordance", context_columns, true) + "\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TConcRow& row = rows[i];
    // Bold uses the terminal escapes for bold on and reset; brackets work in any output.
    const std::string hit =
        mark == THitMark::kBold ? "\x1b[1m" + row.hit + "\x1b[0m" : "[" + row.hit + "]";
    // Left context padded to `width` puts every hit in the same column, unless a left context is
    // wider than `width`. Trailing spaces, e.g. from an empty right context, are then trimmed.
    std::string line = Padded(std::to_string(i + 1), n_width, true) + "  " +
                       Padded(BaseName(row.file), file_width, false) + "  " +
                       Padded(std::to_string(row.word_number), word_width, true) + "  " +
                       Padded(row.left, context_columns, true) + hit + row.right;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + '\n';
  }
  return out;
}

}  // namespace

std::string FormatConcRows(const std::vector<TConcRow>& rows, TRowFormat format, int width,
                           THitMark mark, const TResultHead& head) {
  if (format == TRowFormat::kTable) return Table(rows, width, mark);
  // Each row's cells are in kConcColumns' order; numbers become decimal text.
  std::vector<std::vector<std::string>> cells;
  cells.reserve(rows.size());
  for (const TConcRow& row : rows)
    cells.push_back({row.file, std::to_string(row.word_number), std::to_string(row.sentence),
                     std::to_string(row.byte_position), row.left, row.hit, row.right});
  return FormatRows(kConcColumns, cells, format, head);
}

}  // namespace tx
