/*
 * Encodes and decodes the 104-byte sort-settings block and defines how comparators are identified.
 * EncodeSortSettings writes each of the three levels through PutLevel and then the single-byte
 * flags. ReadSortSettings walks the block in stored order and skips the comparator slots. It works
 * on a copy of the caller's settings, so the function objects in memory survive and a failure
 * leaves everything unchanged.
 */
#include "lists/sort_settings.h"

#include <array>

#include "base/record_writer.h"

namespace tx {

// A comparator counts as no-sort only when it is assigned and carries the reserved id.
bool TTXBaseListSortCompare::IsNoSort() const { return fn && id == kNoSortComparatorId; }

TTXBaseListSortCompare NoSortComparator() {
  return TTXBaseListSortCompare{[](const TTXBaseListObject&) { return std::int32_t{-1}; },
                                kNoSortComparatorId};
}

bool SameComparator(const TTXBaseListSortCompare& a, const TTXBaseListSortCompare& b) {
  // Two unassigned comparators match; an assigned one does not match an unassigned one, whatever
  // their ids.
  if (!a && !b) return true;
  return a && b && a.id == b.id;
}

namespace {

template <std::size_t Level>
void PutLevel(RecordWriter<kSortSettingsSize>& w, const TSortSettings& s) {
  // Each level's further details take 8 bytes from offset 48, so level 2 starts at 48 + 16 = 64.
  constexpr std::size_t kDetails = 48 + 8 * Level;
  const TSortFurtherDetailsRec& d = s.FurtherDetails[Level];
  w.Put<4 * Level, std::int32_t>(s.true_column_sort_nums[Level]);
  w.Put<kDetails, std::uint8_t>(d.wanted ? 1 : 0);
  w.Put<kDetails + 1, std::uint8_t>(d.case_sensitive ? 1 : 0);
  w.Put<kDetails + 2, std::uint8_t>(d.alloW_case_sensitive_choice ? 1 : 0);
  w.Put<kDetails + 3, std::uint8_t>(d.spare2 ? 1 : 0);
  w.Put<kDetails + 4, std::int32_t>(d.spare);
  w.Put<96 + Level, std::uint8_t>(s.ascending_orders[Level] ? 1 : 0);
  w.Put<100 + Level, std::uint8_t>(s.SortIsPrivate[Level] ? 1 : 0);
}

}  // namespace

void EncodeSortSettings(const TSortSettings& settings,
                        std::span<std::uint8_t, kSortSettingsSize> out) {
  RecordWriter<kSortSettingsSize> w(out);
  PutLevel<0>(w, settings);
  PutLevel<1>(w, settings);
  PutLevel<2>(w, settings);
  w.Put<12, std::int32_t>(settings.Version_Num);
  w.Put<16, std::uint8_t>(settings.sparebytes);
  w.Put<17, std::uint8_t>(settings.knows_whether_alph_ascending ? 1 : 0);
  w.Put<18, std::uint8_t>(settings.main_sort_is_alphabetical ? 1 : 0);
  w.Put<19, std::uint8_t>(settings.sort_is_alph_ascending ? 1 : 0);
  w.Put<99, std::uint8_t>(settings.SortLevelsAvailable);
}

void WriteSortSettings(ByteWriter& out, const TSortSettings& settings) {
  std::array<std::uint8_t, kSortSettingsSize> bytes{};
  EncodeSortSettings(settings, bytes);
  out.WriteBytes(bytes);
}

bool ReadSortSettings(ByteReader& in, TSortSettings& settings) {
  if (in.Remaining() < kSortSettingsSize) {
    in.Fail();
    return false;
  }
  TSortSettings s = settings;  // keeps the comparators
  for (int level = 0; level < kSortLevels; ++level) s.true_column_sort_nums[level] = in.ReadI32();
  s.Version_Num = in.ReadI32();
  s.sparebytes = in.ReadU8();
  s.knows_whether_alph_ascending = in.ReadU8() != 0;
  s.main_sort_is_alphabetical = in.ReadU8() != 0;
  s.sort_is_alph_ascending = in.ReadU8() != 0;
  // The reader is at offset 20 here; 4 + 24 bytes bring it to 48, the first further-details
  // record.
  in.Skip(4 + 24);  // padding, main comparators
  for (TSortFurtherDetailsRec& d : s.FurtherDetails) {
    d.wanted = in.ReadU8() != 0;
    d.case_sensitive = in.ReadU8() != 0;
    d.alloW_case_sensitive_choice = in.ReadU8() != 0;
    d.spare2 = in.ReadU8() != 0;
    d.spare = in.ReadI32();
  }
  in.Skip(24);  // private comparators
  for (bool& b : s.ascending_orders) b = in.ReadU8() != 0;
  s.SortLevelsAvailable = in.ReadU8();
  for (bool& b : s.SortIsPrivate) b = in.ReadU8() != 0;
  in.Skip(1);
  // SortLevelsAvailable is the index of the highest level, so 3 or more is rejected along with a
  // failed reader, and the copy is dropped.
  if (!in.Ok() || s.SortLevelsAvailable >= kSortLevels) {
    in.Fail();
    return false;
  }
  settings = std::move(s);
  return true;
}

}  // namespace tx
