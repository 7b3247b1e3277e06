#ifndef TX_LISTS_SORT_SETTINGS_H_
#define TX_LISTS_SORT_SETTINGS_H_

// TSortSettings: how a list is sorted on up to three levels. Stored whole in
// every list stream of a result file, 104 bytes, little-endian:
//
//   offset size  field                          meaning
//   0      12    true_column_sort_nums          3 x int32: sort key (sort-kind code) of levels 0..2
//   12     4     Version_Num                    int32: 0 in old files (list defaults apply);
//   written >= 1 16     1     sparebytes                     reserved 17     1
//   knows_whether_alph_ascending   Boolean: the list knows its alphabetical state 18     1
//   main_sort_is_alphabetical      Boolean: level 0 sorts alphabetically 19     1
//   sort_is_alph_ascending         Boolean: the whole list is alphabetical ascending 20     4     -
//   padding, zero 24     24    mainsorts                      3 comparators: references, written as
//   zeros 48     24    FurtherDetails                 3 x 8 bytes: wanted, case_sensitive,
//                                               alloW_case_sensitive_choice, spare2 (Booleans),
//                                               spare (int32)
//   72     24    privatesorts                   3 comparators: references, written as zeros
//   96     3     ascending_orders               3 Booleans: the level ascends
//   99     1     SortLevelsAvailable            highest level in use, 0..2
//   100    3     SortIsPrivate                  3 Booleans: the level uses the private comparator
//   103    1     -                              padding, zero
//
// The comparators are meaningless in a file: the reader leaves the ones in
// memory as they are, and the list class re-establishes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

class TTXBaseListObject;

inline constexpr std::size_t kSortSettingsSize = 104;
inline constexpr int kSortLevels = 3;

// A comparator of one sort level: compares an entry with the pivot values
// that the list's SetBase stored (negative: the entry comes first in
// ascending order; 0 equal; positive: after). `id` names the comparator so
// that two lists can tell whether they sort alike; the list class chooses
// the ids (normally its sort-kind codes).
struct TTXBaseListSortCompare {
  std::function<std::int32_t(const TTXBaseListObject&)> fn;
  std::int32_t id = 0;

  explicit operator bool() const { return static_cast<bool>(fn); }
  bool IsNoSort() const;
};
// The id of the no-sort comparator (always -1), which stops the levels after it.
inline constexpr std::int32_t kNoSortComparatorId = -0x7FFF;
TTXBaseListSortCompare NoSortComparator();
// Whether two comparators are the same one (both unassigned, or the same id).
bool SameComparator(const TTXBaseListSortCompare& a, const TTXBaseListSortCompare& b);

struct TSortFurtherDetailsRec {
  bool wanted = false;
  bool case_sensitive = false;
  bool alloW_case_sensitive_choice = false;
  bool spare2 = false;
  std::int32_t spare = 0;
};

struct TSortSettings {
  std::array<std::int32_t, kSortLevels> true_column_sort_nums{};
  std::int32_t Version_Num = 0;
  std::uint8_t sparebytes = 0;
  bool knows_whether_alph_ascending = false;
  bool main_sort_is_alphabetical = false;
  bool sort_is_alph_ascending = false;
  std::array<TTXBaseListSortCompare, kSortLevels> mainsorts{};
  std::array<TSortFurtherDetailsRec, kSortLevels> FurtherDetails{};
  std::array<TTXBaseListSortCompare, kSortLevels> privatesorts{};
  std::array<bool, kSortLevels> ascending_orders{};
  std::uint8_t SortLevelsAvailable = 0;
  std::array<bool, kSortLevels> SortIsPrivate{};
};

// Writes exactly 104 bytes (comparator slots and padding zero).
void EncodeSortSettings(const TSortSettings& settings,
                        std::span<std::uint8_t, kSortSettingsSize> out);
void WriteSortSettings(ByteWriter& out, const TSortSettings& settings);
// Reads 104 bytes into the stored fields of `settings`, leaving its
// comparators alone. False (reader failed, `settings` unchanged) when fewer
// bytes are left or SortLevelsAvailable is above 2.
bool ReadSortSettings(ByteReader& in, TSortSettings& settings);

}  // namespace tx

#endif  // TX_LISTS_SORT_SETTINGS_H_
