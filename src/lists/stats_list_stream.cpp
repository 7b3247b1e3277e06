// TTXStatsList: its stored forms.
//
// Result-file payload (SaveToStream), after the list stream of every list
// (formulas, headings, list header with version >= 22, trailer, sort
// settings, width flag, then per entry its record: the 360-byte block of
// one_text_stats_rec.h and the file name as an AString):
//
//   size   content
//   360    the overall record's block (check value 6789)
//   4      int32 n, the number of folders
//   n x    each folder as an AString (int32 length in UTF-16 units, then
//          the units), the program's folder at its start written as
//          kAppFolderPlaceholder; every folder is written, empty ones too,
//          so that the count always matches the names that follow
//   ...    the overall record's name as an AString
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "base/file_util.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "lists/stats_list.h"
#include "settings/settings_store.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

constexpr std::u16string_view kBlockRule = u"***************";

// A number with thousands separators and the given decimals (the "%0.n"
// and "%3.2n" forms of the text export).
std::u16string FormatGrouped(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text(buffer,
                   n > 0 ? static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)) : 0);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot);
  for (std::size_t i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, ",");
  std::string result = whole + fraction;
  // "-0.00" is zero.
  if (negative && result.find_first_not_of("0.,") != std::string::npos) result.insert(0, "-");
  return std::u16string(result.begin(), result.end());
}

// A record stored with no type/token basis takes the basis of the current
// word-list settings. Records are written with it applied too, so that a
// list read back saves to the same bytes whatever the settings are then.
void ApplyBasisFallback(TOne_text_stats_rec& rec) {
  if (rec.standardised_ttr_basis <= 0)
    rec.standardised_ttr_basis = Settings().GetWordlistSettings().type_token_basis;
}

TOne_text_stats_rec WithBasisFallback(TOne_text_stats_rec rec) {
  ApplyBasisFallback(rec);
  return rec;
}

}  // namespace

std::u16string ConvertedAppFolderInFilename(std::u16string_view name, TAppFolderDirection direction,
                                            std::u16string_view app_folder) {
  // Only an absolute program folder is worth replacing (ProgramFolder gives
  // "./" when it cannot tell).
  if (app_folder.empty() || app_folder.front() != kPathDelimiter) return std::u16string(name);
  const std::u16string_view from =
      direction == TAppFolderDirection::kWriting ? app_folder : kAppFolderPlaceholder;
  const std::u16string_view to =
      direction == TAppFolderDirection::kWriting ? kAppFolderPlaceholder : app_folder;
  if (!name.starts_with(from)) return std::u16string(name);
  return std::u16string(to) + std::u16string(name.substr(from.size()));
}

// ---- Entries ----------------------------------------------------------------------------------

bool TStatsEntry::SaveToStream(ByteWriter& out, bool /*unicode*/) const {
  if (fdata.standardised_ttr_basis > 0)
    WriteOneTextStats(out, fdata);
  else
    WriteOneTextStats(out, WithBasisFallback(fdata));
  return true;
}

bool TStatsEntry::ReadFromStream(ByteReader& in, bool /*unicode*/) {
  // Earlier list versions stored other record layouts, which this reader
  // does not know.
  const std::int32_t version = Parent() != nullptr ? Parent()->StoredListInfo.fdata.version_number
                                                   : kMinSavedStatsListVersion;
  if (version < kMinSavedStatsListVersion) {
    in.Fail();
    return false;
  }
  TOne_text_stats_rec rec;
  if (!ReadOneTextStats(in, rec)) return false;
  ApplyBasisFallback(rec);
  fdata = std::move(rec);
  return true;
}

// ---- Result-file payload ------------------------------------------------------

bool TTXStatsList::SaveToStream(ByteWriter& out) {
  StoredListInfo.fdata.version_number =
      std::max(StoredListInfo.fdata.version_number, kMinSavedStatsListVersion);
  if (!TTXBaseLemmaMatchCapableList::SaveToStream(out)) return false;
  SaveOwnParts(out);
  return true;
}

void TTXStatsList::SaveOwnParts(ByteWriter& out) const {
  WriteOneTextStatsBlock(out, WithBasisFallback(Overall_stats));
  out.WriteI32(static_cast<std::int32_t>(folderlist.size()));
  const std::u16string app_folder = ProgramFolder();
  for (const std::u16string& folder : folderlist)
    WriteAString(out,
                 ConvertedAppFolderInFilename(folder, TAppFolderDirection::kWriting, app_folder));
  WriteAString(out, Overall_stats.filename);
}

bool TTXStatsList::ReadFromStream(ByteReader& in) {
  const bool ok = TTXBaseLemmaMatchCapableList::ReadFromStream(in) &&
                  StoredListInfo.fdata.version_number >= kMinSavedStatsListVersion &&
                  ReadOwnParts(in);
  if (!ok) {
    // Entries without their folders would be wrong: leave nothing half read.
    in.Fail();
    ClearButNotGridHeadings();
    folderlist.clear();
    SetOverallStats(TOne_text_stats_rec{});
    return false;
  }
  // The stream keeps the sort kinds but neither the comparators nor the
  // statistic sorted on: install the file-name comparators, keeping the
  // stored direction and alphabetical state only when the list was sorted
  // by name (rows keep their stored order).
  const TSortSettings stored = TXSortSettings;
  EnsureAlphabeticalAscendingSort();
  if (stored.true_column_sort_nums[0] == kStatsSortFileName) {
    TXSortSettings.ascending_orders[0] = stored.ascending_orders[0];
    TXSortSettings.sort_is_alph_ascending = stored.sort_is_alph_ascending;
  } else {
    TXSortSettings.sort_is_alph_ascending = false;
  }
  LastTXSortSettings = TXSortSettings;
  return true;
}

bool TTXStatsList::ReadOwnParts(ByteReader& in) {
  TOne_text_stats_rec overall;
  if (!ReadOneTextStatsBlock(in, overall)) return false;
  // Each folder takes at least its 4-byte length.
  const std::int32_t n = in.ReadCount(4);
  if (!in.Ok()) return false;
  const std::u16string app_folder = ProgramFolder();
  std::vector<std::u16string> folders;
  folders.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    const std::u16string folder = ReadAString(in);
    if (!in.Ok()) return false;
    folders.push_back(
        ConvertedAppFolderInFilename(folder, TAppFolderDirection::kReading, app_folder));
  }
  overall.filename = ReadAString(in);
  if (!in.Ok()) return false;
  for (std::int32_t row = 0; row < Count(); ++row) {
    const std::int32_t index = StatsEntry(row).fdata.folder_index;
    if (index < 0 || index >= n) {
      in.Fail();
      return false;
    }
  }
  folderlist = std::move(folders);
  ApplyBasisFallback(overall);
  SetOverallStats(overall);
  return true;
}

// ---- Text export ------------------------------------------------------------------------------

std::vector<std::u16string> TTXStatsList::TextExportLines(
    const std::vector<std::u16string>& headings) const {
  const auto label = [&headings](std::int32_t statistic) -> std::u16string_view {
    const auto i = static_cast<std::size_t>(statistic);
    return i < headings.size() ? std::u16string_view(headings[i]) : std::u16string_view();
  };
  std::vector<std::u16string> lines;
  const bool several = Count() > 1;
  const auto block = [&](const TOne_text_stats_rec& rec, std::int32_t text_number) {
    lines.emplace_back(kBlockRule);
    if (text_number > 0) lines.push_back(u"\t***** FILE " + ToU16(text_number));
    if (!label(0).empty())
      lines.push_back(u"\t" + std::u16string(label(0)) + u":\t" + FullFilename(rec));
    lines.emplace_back(kBlockRule);
    for (std::int32_t statistic = 1; statistic < kStatisticsCount; ++statistic) {
      if (label(statistic).empty()) continue;
      const auto s = static_cast<stats_sort_system>(statistic);
      lines.push_back(u"\t" + std::u16string(label(statistic)) + u":\t" +
                      FormatGrouped(StatisticValue(s, rec), IsIntegerStatistic(s) ? 0 : 2));
    }
  };
  if (Count() != 1) block(Overall_stats, 0);
  for (std::int32_t row = 0; row < Count(); ++row)
    block(StatsEntry(row).fdata, several ? row + 1 : 0);
  return lines;
}

bool TTXStatsList::SaveToTextFile(std::u16string_view file_name,
                                  const std::vector<std::u16string>& headings) {
  const std::vector<std::u16string> lines = TextExportLines(headings);
  if (lines.empty()) return false;
  std::u16string text;
  for (const std::u16string& line : lines) {
    text += line;
    text += u"\r\n";
  }
  return WriteUtf16TextFile(file_name, text);
}

}  // namespace tx
