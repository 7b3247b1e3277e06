/*
 * Turns a heading number into its caption or hint by reading one column's row from its list type's
 * table.
 */
#include "corekit2/heading_texts.h"

#include "corekit2/heading_rows.h"

namespace tx {

std::u16string WideHStringFromN(std::int32_t n) {
  const bool hint = n >= kHintNumberOffset;
  const std::int32_t number = hint ? n - kHintNumberOffset : n;
  if (number < 100) return {};
  // Hundreds pick the list type, less one: 205 is list type 1, column 5.
  const std::int32_t list_type = number / 100 - 1;
  const std::int32_t column = number % 100;
  const auto rows = heading_rows::RowsOfListType(list_type);
  if (static_cast<std::size_t>(column) >= rows.size()) return {};
  const heading_rows::HeadingRow& row = rows[static_cast<std::size_t>(column)];
  return std::u16string(hint ? row.hint : row.caption);
}

}  // namespace tx
