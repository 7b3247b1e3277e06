#ifndef TX_COREKIT2_GRID_HEAD_H_
#define TX_COREKIT2_GRID_HEAD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "corekit2/corekit2_api.h"

namespace tx {

// The column heading record TGrid_head32: 196 bytes, little-endian, stored in
// result files and in the customised headings file. Bytes not listed are 0.
//
//   offset size  field               meaning
//   0      1     alignment           0 centre, 1 left, 2 right, 3 decimal, 4 a plot
//                                    drawn in the cell, 6 the concordance line
//   2      1     edit_mode           non-zero: the cells may be edited (3 = code edit)
//   4      4     lowest_shown        single; a numeric cell below it is drawn empty
//   8      1     decimals            decimal places of a numeric cell
//   20     1     allow_case_change   Boolean
//   21     1     added_column        Boolean: a computed, category or entropy column
//   22     1     numeric             Boolean: column totals are computed for it
//   23     1     visible             Boolean
//   24     2     original_column     int16: the column's true number
//   26     2     width               int16, screen pixels
//   28     1     output_case         code for the output case conversion
//   32     1     column_mark         kept unchanged (set on the concordance plot's file column)
//   34     1     percentage          Boolean
//   35     1     headings_version    stamped when the heading is written
//   36     4     help_context        int32
//   40     4     heading_number      int32 N: caption = text of N, hint = text of N + 32768
//   44     68    totals              17 singles: total, maximum, minimum, mean,
//                                    standard deviation, then 12 division percentages
//   112    1     date_basis          basis of date headings
//   113    1     date_rounded        date headings rounded
//   114    1     sort_mark           0 none, 1 descending, 2 ascending
//   120    1     added_column_type   0 computed, 1 category, 2 relative entropy, 3 none
//
// Booleans are read as true for any non-zero byte and written as 1.
inline constexpr std::size_t kGridHead32Size = 196;
inline constexpr std::size_t kColumnTotalsCount = 17;

struct TGrid_head32 {
  std::uint8_t alignment = 0;
  std::uint8_t edit_mode = 0;
  float lowest_shown = 0;
  std::uint8_t decimals = 0;
  bool allow_case_change = false;
  bool added_column = false;
  bool numeric = false;
  bool visible = false;
  std::int16_t original_column = 0;
  std::int16_t width = 0;
  std::uint8_t output_case = 0;
  std::uint8_t column_mark = 0;
  bool percentage = false;
  std::uint8_t headings_version = 0;
  std::int32_t help_context = 0;
  std::int32_t heading_number = 0;
  std::array<float, kColumnTotalsCount> totals{};
  std::uint8_t date_basis = 0;
  std::uint8_t date_rounded = 0;
  std::uint8_t sort_mark = 0;
  std::uint8_t added_column_type = 0;

  friend bool operator==(const TGrid_head32&, const TGrid_head32&) = default;
};

// One column heading of a list: the record with its hint and caption.
struct TGridHeading {
  TGrid_head32 head;
  std::u16string hint;
  std::u16string caption;

  friend bool operator==(const TGridHeading&, const TGridHeading&) = default;
};

// Writes the record into exactly 196 bytes, unused bytes zero.
TX_COREKIT2_API void EncodeGridHead32(const TGrid_head32& head,
                                      std::span<std::uint8_t, kGridHead32Size> out);
// Appends the 196 bytes of the record.
TX_COREKIT2_API void WriteGridHead32(ByteWriter& out, const TGrid_head32& head);
// Reads one record (196 bytes). False, with the reader failed and `head`
// unchanged, when fewer bytes are left.
TX_COREKIT2_API bool ReadGridHead32(ByteReader& in, TGrid_head32& head);

}  // namespace tx

#endif  // TX_COREKIT2_GRID_HEAD_H_
