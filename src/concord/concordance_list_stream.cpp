// TConcordanceList: the list's part of a result file, little-endian:
//
//   -      the list stream of every list (lists/list_stream.cpp): formulas,
//          headings, stored list info (version written as at least 24),
//          trailer, sort settings, width flag, then each entry's stream
//          form (concordance_entry.h) with its private block
//   192    fSpare_colours, kept as read
//
// After a read: lines without a valid percentage get one from their word
// number and the words of their file; fFattest_hit is the widest hit read
// (as far as it lies inside its line);
// the comparators are those of the stored sort codes.
#include <algorithm>

#include "concord/concordance_list.h"

namespace tx {

bool TConcordanceList::SaveToStream(ByteWriter& out) {
  TStoredListInfo& info = StoredListInfo.fdata;
  info.version_number = std::max(info.version_number, kConcordanceListSavedVersion);
  if (!TTXBaseLemmaMatchCapableList::SaveToStream(out)) return false;
  out.WriteBytes(std::span<const std::uint8_t>(fSpare_colours));
  return true;
}

bool TConcordanceList::ReadFromStream(ByteReader& in) {
  fReadProblem.clear();
  Dud_CNC_Filenames_found = false;
  fHasTagFileData = false;
  fFattest_hit = 0;
  last_KwixEntry = -1;
  fOriginalFileNumbers.clear();
  if (!TTXBaseLemmaMatchCapableList::ReadFromStream(in)) return false;
  if (in.Remaining() < fSpare_colours.size()) {
    in.Fail();
    return false;
  }
  for (std::uint8_t& b : fSpare_colours) b = in.ReadU8();
  if (!in.Ok()) return false;
  ReinstallComparators();

  const std::int32_t n = Count();
  const TConcordanceSources& sources = Sources();
  const bool percent_valid = n == 0 || EntryData(0).has_percent;
  for (std::int32_t row = 0; row < n; ++row) {
    TKwixEntryRec& d = EntryData(row);
    // A stored hit length is not trusted beyond the line that holds it.
    const std::int32_t midpoint = ConcEntry(row).SafeMidpoint();
    if (midpoint >= 0)
      fFattest_hit = std::max<std::int32_t>(
          fFattest_hit, static_cast<std::int32_t>(std::min<std::int64_t>(
                            std::max(d.hit_characters, 0),
                            static_cast<std::int64_t>(d.conc_line.size()) - midpoint)));
    if (percent_valid) continue;
    const std::int32_t words = sources.WordsInFile(d.filename_num_original);
    d.percent_of_file = words > 0 ? static_cast<float>(static_cast<double>(d.word_num) * 100.0 /
                                                       static_cast<double>(words))
                                  : 0.01f;
    d.has_percent = true;
  }
  RebuildFilenameFilenumbersFromConcLines();
  ListModified = 0;
  return true;
}

void TConcordanceList::RebuildFilenameFilenumbersFromConcLines() {
  if (!fOriginalFileNumbers.empty() || Count() == 0) return;
  const std::int32_t files = Sources().FileCount();
  fOriginalFileNumbers.reserve(static_cast<std::size_t>(Count()));
  for (std::int32_t row = 0; row < Count(); ++row) {
    const std::int32_t num = EntryData(row).filename_num_original;
    fOriginalFileNumbers.push_back(num >= 1 && num <= files ? num - 1 : -1);
  }
}

}  // namespace tx
