#ifndef TX_CLI_CONCORD_TABLE_H_
#define TX_CLI_CONCORD_TABLE_H_

// The lines tx7 concord prints: a KWIC table for people (the left context
// right-aligned, the hit marked, the right context), or TSV, CSV and JSON
// with one row per line. Text is UTF-8.

#include <cstdint>
#include <string>
#include <vector>

#include "word_table.h"

namespace tx {

struct TConcRow {
  std::string file;  // the text's full name
  std::int64_t word_number = 0;
  std::int64_t sentence = 0;
  std::int64_t byte_position = 0;
  std::string left;  // the context before the hit, at most the width asked for
  std::string hit;
  std::string right;
};

// How the hit stands out in the table: between brackets, or in bold (for a
// terminal).
enum class THitMark : std::uint8_t { kBrackets = 0, kBold = 1 };

// The table: one line per row, "N  FILE  WORD  LEFT HIT RIGHT", with N and
// WORD right-aligned, FILE the text's name without its folder, LEFT
// right-aligned in `width` characters so that every hit stands in the same
// column. The other formats have the columns file, word_number, sentence,
// byte_position, left, hit, right (TSV and CSV with a header row, JSON one
// object with `head` and the rows as an array of objects).
std::string FormatConcRows(const std::vector<TConcRow>& rows, TRowFormat format, int width,
                           THitMark mark, const TResultHead& head = {});

}  // namespace tx

#endif  // TX_CLI_CONCORD_TABLE_H_
