#ifndef TX_LISTS_GRID_HEADER_LIST_H_
#define TX_LISTS_GRID_HEADER_LIST_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "corekit2/grid_head.h"
#include "corekit2/header_info.h"

namespace tx {

// One column heading of a list: the 196-byte record with its hint and caption.
using TGridHeaderHolder = TGridHeading;

// The column headings of one result list, one per column in display order.
// A list's headings start as the standard set of its list type, or as the
// user's customised set for that list type when one was saved, and travel
// with the list in its result file.
//
// Stream form (little-endian), also the whole content of a customised
// headings file:
//   int32   heading count (ignored when read)
//   uint8   list type (0..42)
//   int32   minus the headings version (written as at least 6)
//   int32   heading count n
//   n x     196-byte heading record (byte 35 = the headings version), then the
//           hint and the caption, each an AString (int32 length in UTF-16
//           units, then the units)
// An older form has a non-negative count in place of the minus version: that
// is version 0. Headings of versions 0 to 3 (older record layouts) and sets
// with fewer headings than the list type's standard number are replaced by
// the standard set.
class TGridHeaderList {
 public:
  // The headings version written by this code.
  static constexpr std::int32_t kHeadingsVersion = 6;

  // An empty list for the list type; headings version 1.
  explicit TGridHeaderList(std::int32_t list_type);

  std::int32_t Count() const { return static_cast<std::int32_t>(fHeadings.size()); }
  std::int32_t TXVersion() const { return fTXVersion; }
  std::int32_t ListType() const { return flist_type; }
  // Whether the headings came from the customised headings file.
  bool CustomListRead() const { return custom_list_read; }

  // Removes every heading.
  void Clear();
  // Removes the heading at index; ignores an index outside the list.
  void Delete(std::int32_t index);
  // Appends a heading; returns its index.
  std::int32_t AddOne(const TGridHeaderHolder& heading);
  // Copies the headings, the list type and the version of another list;
  // copying a list onto itself does nothing.
  void CopyFrom(const TGridHeaderList& other);

  // Takes the user's customised set for the list type when its file exists
  // and reads correctly, otherwise the standard set from the heading tables.
  // False only for a list type outside 0..42 (the list is then empty).
  bool LoadStandardSet(std::int32_t list_type);
  // Reads the customised headings file of the list type. On success the
  // headings are replaced and CustomListRead is true. A file that cannot be
  // read, is corrupt, holds another list type's headings or fewer headings
  // than the standard number shows the message "<file name> is faulty.",
  // clears the list and gives false.
  bool ReadCustomised(std::int32_t list_type);
  // Writes the headings as the customised headings file of the list type
  // (written whole to a temporary name, then renamed). On failure shows the
  // same message and gives false.
  bool SaveAsCustomised(std::int32_t list_type);
  // The customised headings file of a list type: "<list type name>
  // customised.dat" in the engine's read-write user folder; empty when no
  // such folder is set.
  static std::u16string CustomisedFileName(std::int32_t list_type);

  // Reads the stream form. False, with the list unchanged, for a corrupt or
  // truncated stream, a list type outside 0..42 or a version newer than 6.
  bool ReadFromStream(ByteReader& in);
  // Writes the stream form; raises the version to at least 6 and stamps it
  // into every heading. A list holding fewer headings than the standard
  // number writes the standard set (LoadStandardSet) instead, which is what
  // reading would give; the list itself is unchanged. False when the list
  // type is outside 0..42.
  bool SaveToStream(ByteWriter& out);

  // The index of the first heading whose original column number is
  // `original`, or -1.
  std::int32_t CurrentColumnNumber(std::int32_t original) const;
  // The original column number of the heading at index, or -1.
  std::int32_t OriginalColumnNumber(std::int32_t index) const;
  std::int32_t VisibleColumnCount() const;
  // The highest index of a visible heading, or -1.
  std::int32_t LastVisibleColumn() const;
  // Every heading's sort mark becomes 0 except the one at index: 2 when
  // ascending, 1 when descending.
  void SetMainSortColumn(std::int32_t index, bool ascending);
  // The basis and rounding of date headings, on every heading.
  void SetDateHeadingsBasis(std::uint8_t basis, bool rounded);
  // Original column number = index, for every heading.
  void ForceSequentialOriginalColumns();
  // The stored column totals of the heading at index as "name = value" pairs
  // joined by "; " (values rounded to 7 significant digits, shown with 2
  // decimals); the non-numerical text for a text column; empty for an index
  // outside the list.
  std::u16string ColumnTotalData(std::int32_t index) const;
  // The visible headings from index 1 on: caption, numeric flag, whether the
  // column shows the concordance line (alignment 6), original column number.
  TVisibleHeaderInfoList CurrentHeadersList() const;

  // One heading. Readers give a default (empty, zero) value for an index
  // outside the list; writers ignore such an index.
  const TGridHeaderHolder* At(std::int32_t index) const;
  TGridHeaderHolder Heading(std::int32_t index) const;
  void SetHeading(std::int32_t index, const TGridHeaderHolder& heading);
  std::u16string Caption(std::int32_t index) const;
  void SetCaption(std::int32_t index, const std::u16string& caption);
  std::int16_t Width(std::int32_t index) const;
  void SetWidth(std::int32_t index, std::int16_t width);
  bool Visible(std::int32_t index) const;
  void SetVisible(std::int32_t index, bool visible);
  // The alignment code; 2 (right) for a column outside the list.
  std::uint8_t Alignment(std::int32_t index) const;
  bool CanEdit(std::int32_t index) const;
  bool IsNumeric(std::int32_t index) const;
  bool IsPercentage(std::int32_t index) const;
  bool IsAddedColumn(std::int32_t index) const;
  void SetColumnTotals(std::int32_t index, const std::array<float, kColumnTotalsCount>& totals);

 private:
  TGridHeaderHolder* Mutable(std::int32_t index);
  // Reads the stream form into this list. With `standard_fallback`, a set of
  // an old version or short of the standard number becomes the standard set
  // (which may come from the customised file); without it, such a set fails.
  bool ReadStream(ByteReader& in, bool standard_fallback);
  void WriteStream(ByteWriter& out, std::int32_t list_type);
  void BuildStandardSet(std::int32_t list_type);

  std::vector<TGridHeaderHolder> fHeadings;
  std::int32_t fTXVersion = 1;
  std::int32_t flist_type = 0;
  bool custom_list_read = false;
};

}  // namespace tx

#endif  // TX_LISTS_GRID_HEADER_LIST_H_
