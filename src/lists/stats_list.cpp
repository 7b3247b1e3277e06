// TTXStatsList: entries, statistics, sorting, folders and merging. The
// stored forms are in stats_list_stream.cpp.
//
// The statistics of a record (DataFromSort):
//
//   value  statistic                          value shown
//   0      stats_filename                     folder + name (text)
//   1      stats_textsize                     textsize
//   2      stats_tokens                       tokens
//   3      stats_tokens_used                  tokens_used
//   4      stats_sum_of_running_words_...     sum_of_running_words_used_in_list
//   5      stats_types                        types
//   6      stats_type_token_ratio             types * 100 / tokens used; 0 without tokens used
//   7      stats_standardised_ttr             mean types per segment * 100 / basis
//                                             (0 when basis <= 0)
//   8      stats_standardised_ttr_sd          sd of types per segment * 100 / basis
//                                             (0 when basis <= 0)
//   9      stats_standardised_ttr_basis       standardised_ttr_basis
//   10     stats_word_length_mean             MeanAndSDWordLength
//   11     stats_word_length_sd               MeanAndSDWordLength
//   12-23  sentences, paragraphs, headings,   count, mean, sd of each unit
//          sections
//   24     stats_numbers_removed              numbers_removed
//   25     stats_stoplist_tokens_removed      stoplist_tokens_removed
//   26     stats_stoplist_types_removed       stoplist_types_removed
//   27-76  stats_01_letter..stats_50_letter   word_lengths[1..50]
#include "lists/stats_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "base/file_util.h"
#include "base/utf16.h"
#include "lists/text_stats_accumulator.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {

namespace {

// The OEM code page of the list's single-byte texts.
constexpr std::int32_t kOemCodePage = 437;

// Clamps a 64-bit value into int32, so sums that overflow stick at the limit instead of wrapping:
// 2147483647 + 1 stays 2147483647.
std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Widens before adding, so a negative value subtracts and a total near either limit clamps there.
void AddSaturated(std::int32_t& total, std::int32_t value) {
  total = Saturated(std::int64_t{total} + value);
}

// Relies on the 50 word-length statistics being consecutive enum values, 01 letter first.
bool IsWordLengthStatistic(stats_sort_system statistic) {
  return statistic >= stats_sort_system::stats_01_letter &&
         statistic <= stats_sort_system::stats_50_letter;
}

// The statistics of two groups as one: counts added, means weighted by the
// counts, and the spreads pooled (each group's spread sd^2 (n - 1) plus the
// spread between the two means), so that the result is the standard
// deviation of all the values together.
TUnitStats Pooled(const TUnitStats& a, const TUnitStats& b) {
  // Negative counts are treated as empty groups.
  const std::int64_t na = std::max(a.count, 0);
  const std::int64_t nb = std::max(b.count, 0);
  const std::int64_t n = na + nb;
  // Two empty groups give a zero record rather than a division by zero.
  if (n == 0) return TUnitStats{};
  const double mean = (static_cast<double>(na) * a.mean + static_cast<double>(nb) * b.mean) /
                      static_cast<double>(n);
  // A group of one value has no spread of its own, so its sd is ignored; otherwise the spread is
  // sd squared times n - 1, the sum of squared deviations.
  const double spread_a =
      na > 1 ? static_cast<double>(a.sd) * a.sd * static_cast<double>(na - 1) : 0.0;
  const double spread_b =
      nb > 1 ? static_cast<double>(b.sd) * b.sd * static_cast<double>(nb - 1) : 0.0;
  // Worked example: values 2 and 4 (n 2, mean 3, sd about 1.414) with 6 (n 1, mean 6) give mean 4
  // and spread 2 + 0 + 9 * 2 * 1 / 3 = 8, which is the sum of squared deviations of 2, 4 and 6
  // from 4.
  const double between = static_cast<double>(a.mean) - b.mean;
  const double spread = spread_a + spread_b +
                        between * between * static_cast<double>(na) * static_cast<double>(nb) /
                            static_cast<double>(n);
  return TUnitStats{Saturated(n), static_cast<float>(mean),
                    static_cast<float>(StandardDeviationFromSpread(spread, n))};
}

}  // namespace

// ---- Entries ----------------------------------------------------------------------------------

std::u16string TStatsEntry::GetAWordAsString(std::int32_t row, std::int32_t true_column) const {
  // Column 1 is the file name: folder + name when the entry belongs to a statistics list,
  // otherwise the bare stored name.
  if (true_column == 1) {
    const auto* list = dynamic_cast<const TTXStatsList*>(Parent());
    return list ? list->FullFilename(fdata) : fdata.filename;
  }
  return TTXBaseListObject::GetAWordAsString(row, true_column);
}

TTXStatsList::TTXStatsList(TTXBaseHolder* holder, std::uint32_t lcid)
    : TTXBaseLemmaMatchCapableList(holder, 0, lcid, kOemCodePage, false, kStatsListType,
                                   kStatsGridKind, [](TTXBaseDataClass& list) {
                                     return std::make_unique<TStatsEntry>(
                                         &list, list.OperatingInUnicode());
                                   }) {
  // The overall record has no folder: index -1 makes FolderOf return empty, so FullFilename shows
  // just TXOverall.
  Overall_stats.filename = TXOverall;
  Overall_stats.folder_index = -1;
  // The base constructor cannot reach this class's comparators.
  EnsureAlphabeticalAscendingSort();
  // Copied after the sort is set up, so the remembered settings match the starting alphabetical
  // order.
  LastTXSortSettings = TXSortSettings;
}

std::int32_t TTXStatsList::AddTextStats(TOne_text_stats_rec rec) {
  // The name is moved out first because the record keeps only the part after the folder; the
  // folder goes into the shared folder list once and the record keeps its index.
  const std::u16string full_name = std::move(rec.filename);
  rec.folder_index = AddFolder(ExtractFilePath(full_name));
  rec.filename = ExtractFileName(full_name);
  // A zero date is taken as unset and replaced by the current Julian day.
  if (rec.text_date == 0) rec.text_date = CurrentJulianDate();
  return Add(std::make_unique<TStatsEntry>(this, OperatingInUnicode(), std::move(rec)));
}

TStatsEntry& TTXStatsList::StatsEntry(std::int32_t row) const {
  auto* entry = dynamic_cast<TStatsEntry*>(&Entry(row));
  // A row holding another kind of entry throws TListAssertion instead of yielding a bad reference.
  if (entry == nullptr)
    throw TListAssertion("row " + std::to_string(row) +
                         " of a statistics list is not a statistics entry");
  return *entry;
}

TOne_text_stats_rec TTXStatsList::StatsData(std::int32_t row) const {
  // Returns a copy; changes to it do not reach the list.
  return StatsEntry(row).fdata;
}

void TTXStatsList::SetOverallStats(const TOne_text_stats_rec& rec) {
  Overall_stats = rec;
  // Whatever folder the caller set is dropped, and an empty name becomes TXOverall, as in the
  // constructor.
  Overall_stats.folder_index = -1;
  if (Overall_stats.filename.empty()) Overall_stats.filename = TXOverall;
}

// ---- Statistics -------------------------------------------------------------------------------

TMeanAndSD TTXStatsList::MeanAndSDWordLength(const TOne_text_stats_rec& rec) {
  // Counts are int32 and lengths at most 50, so 64-bit sums cannot overflow.
  std::int64_t n = 0;
  std::int64_t letters = 0;
  // Element 0 of word_lengths is not read here; only lengths 1..50 count.
  for (std::int32_t length = 1; length <= kStatsMaxWordLength; ++length) {
    const std::int64_t count = rec.word_lengths[static_cast<std::size_t>(length)];
    n += count;
    letters += count * length;
  }
  TMeanAndSD result;
  // With no words the default result is returned without dividing.
  if (n <= 0) return result;
  result.mean = static_cast<double>(letters) / static_cast<double>(n);
  // Sample standard deviation with n - 1: lengths 3, 3, 5, 5 give mean 16 / 4 = 4, sum 4 and sd
  // sqrt(4 / 3), about 1.155; a single word leaves sd at its default.
  if (n > 1) {
    double sum = 0;
    for (std::int32_t length = 1; length <= kStatsMaxWordLength; ++length) {
      const double deviation = result.mean - length;
      sum += static_cast<double>(rec.word_lengths[static_cast<std::size_t>(length)]) * deviation *
             deviation;
    }
    if (sum > 0) result.sd = std::sqrt(sum / static_cast<double>(n - 1));
  }
  return result;
}

double TTXStatsList::StatisticValue(stats_sort_system statistic, const TOne_text_stats_rec& rec) {
  using enum stats_sort_system;
  // A basis of 1000 and a mean of 420 types per segment give 42; a basis of 0 or less gives 0.
  const auto per_basis = [&rec](double value) {
    return rec.standardised_ttr_basis > 0 ? value * 100.0 / rec.standardised_ttr_basis : 0.0;
  };
  if (IsWordLengthStatistic(statistic)) {
    // With 01 letter at value 27, value 29 maps to letters = 29 - 27 + 1 = 3, the count of
    // three-letter words.
    const std::int32_t letters =
        static_cast<std::int32_t>(statistic) - static_cast<std::int32_t>(stats_01_letter) + 1;
    return rec.word_lengths[static_cast<std::size_t>(letters)];
  }
  const std::int32_t value = static_cast<std::int32_t>(statistic);
  // Values 12..23 are four triplets of count, mean and sd: 16 gives offset 4, unit 4 / 3 = 1
  // (paragraphs) and 4 % 3 = 1, the mean.
  if (value >= static_cast<std::int32_t>(stats_sentences) &&
      value <= static_cast<std::int32_t>(stats_section_sd)) {
    const std::int32_t offset = value - static_cast<std::int32_t>(stats_sentences);
    const TUnitStats& unit = rec.units[static_cast<std::size_t>(offset / 3)];
    switch (offset % 3) {
      case 0:
        return unit.count;
      case 1:
        return unit.mean;
      default:
        return unit.sd;
    }
  }
  switch (statistic) {
    case stats_textsize:
      return rec.textsize;
    case stats_tokens:
      return rec.tokens;
    case stats_tokens_used:
      return rec.tokens_used;
    case stats_sum_of_running_words_used_in_list:
      return rec.sum_of_running_words_used_in_list;
    case stats_types:
      return rec.types;
    case stats_type_token_ratio:
      // 400 types over 1000 tokens used give 40; no tokens used gives 0 instead of a division by
      // zero.
      return rec.tokens_used != 0 ? static_cast<double>(rec.types) * 100.0 / rec.tokens_used : 0.0;
    case stats_standardised_ttr:
      return per_basis(rec.ttr_segment_mean);
    case stats_standardised_ttr_sd:
      return per_basis(rec.ttr_segment_sd);
    case stats_standardised_ttr_basis:
      return rec.standardised_ttr_basis;
    case stats_word_length_mean:
      // Mean and sd are recomputed from the 50 counts on each call.
      return MeanAndSDWordLength(rec).mean;
    case stats_word_length_sd:
      return MeanAndSDWordLength(rec).sd;
    case stats_numbers_removed:
      return rec.numbers_removed;
    case stats_stoplist_tokens_removed:
      return rec.stoplist_tokens_removed;
    case stats_stoplist_types_removed:
      return rec.stoplist_types_removed;
    default:
      return 0;  // the file name, or a value outside 0..76
  }
}

bool IsIntegerStatistic(stats_sort_system statistic) {
  // These statistics sort as integers: 1..5, the basis 9, the unit counts 12, 15, 18 and 21, and
  // 24 up to the last statistic (removed counts and word lengths). The file name, ratios, means
  // and sds are not among them.
  const auto s = static_cast<std::int32_t>(statistic);
  return (s >= 1 && s <= 5) || s == 9 || s == 12 || s == 15 || s == 18 || s == 21 ||
         (s >= 24 && s < kStatisticsCount);
}

TStatsDataRec TTXStatsList::DataFromSort(stats_sort_system statistic,
                                         const TOne_text_stats_rec& rec) const {
  TStatsDataRec d;
  if (statistic == stats_sort_system::stats_filename) {
    // data_type 1 marks text; every other statistic is returned as a single in n.
    d.data_type = 1;
    d.s = FullFilename(rec);
  } else {
    d.n = static_cast<float>(StatisticValue(statistic, rec));
  }
  return d;
}

void TTXStatsList::ComputeTotalWordStats() {
  // Summed in 64 bits and clamped, so many large texts give 2147483647 instead of a wrapped
  // negative total.
  std::int64_t total = 0;
  for (std::int32_t row = 0; row < Count(); ++row) total += StatsEntry(row).fdata.tokens_used;
  Overall_stats.tokens_used = Saturated(total);
}

void TTXStatsList::SetOverallEntries(std::int32_t n) { Overall_stats.types = n; }

void TTXStatsList::SetStopListInfo(
    std::int32_t types, std::int32_t tokens,
    std::span<const std::int32_t, kStopListWordLengths> word_lengths) {
  // Subtracting is optional, but the removed counts are stored either way; word-length element 0
  // is left alone.
  if (Settings().GetStopListSubtractWordLengths(kToolWordList)) {
    AddSaturated(Overall_stats.types, -types);
    AddSaturated(Overall_stats.tokens_used, -tokens);
    for (std::size_t length = 1; length < kStatsWordLengths; ++length)
      AddSaturated(Overall_stats.word_lengths[length], -word_lengths[length]);
  }
  Overall_stats.stoplist_tokens_removed = tokens;
  Overall_stats.stoplist_types_removed = types;
}

// ---- Sorting ----------------------------------------------------------------------------------

float TTXStatsList::SortValue(const TOne_text_stats_rec& rec) const {
  return static_cast<float>(StatisticValue(sort_system, rec));
}

std::int32_t TTXStatsList::CompareFileName(const TTXBaseListObject& entry) const {
  // The cast assumes every entry compared is a statistics entry; the pivot text comes from
  // SetBase.
  const auto& e = static_cast<const TStatsEntry&>(entry);
  return comparefunct(FullFilename(e.fdata), base_compare_string);
}

std::int32_t TTXStatsList::CompareStatistic(const TTXBaseListObject& entry) const {
  const auto& e = static_cast<const TStatsEntry&>(entry);
  // Counts compare exactly (a single cannot tell 16777217 from 16777216).
  if (IsIntegerStatistic(sort_system))
    return IntegerComparison(static_cast<std::int32_t>(StatisticValue(sort_system, e.fdata)));
  // Statistics that are not counts compare as singles against the float pivot.
  return FloatComparison(SortValue(e.fdata));
}

void TTXStatsList::EnsureAlphabeticalAscendingSort() {
  sort_system = stats_sort_system::stats_filename;
  Set1Sort(0, kStatsSortFileName);
  TXSortSettings.ascending_orders[0] = true;
  SetSortAlphabetical(0, true);
  // Finding a text compares its folder + name with the word sought.
  CompareWordsFunct = TTXBaseListSortCompare{
      [this](const TTXBaseListObject& entry) {
        // Compares against base_compare_pointer, the sought word, rather than base_compare_string,
        // which SetBase fills from a pivot entry.
        return comparefunct(FullFilename(static_cast<const TStatsEntry&>(entry).fdata),
                            base_compare_pointer);
      },
      kStatsSortFileName};
}

void TTXStatsList::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  // The base class records the key first. Only this list's two keys get a comparator here; other
  // keys, or levels outside 0..2, leave mainsorts alone.
  TTXBaseLemmaMatchCapableList::Set1Sort(level, sort_key);
  if (level < 0 || level >= kSortLevels) return;
  TTXBaseListSortCompare& c = TXSortSettings.mainsorts[static_cast<std::size_t>(level)];
  switch (sort_key) {
    case kStatsSortFileName:
      c = {[this](const TTXBaseListObject& e) { return CompareFileName(e); }, kStatsSortFileName};
      // Choosing file names at level 0 marks the main sort as alphabetical; choosing a statistic
      // does not clear the flag.
      if (level == 0) TXSortSettings.main_sort_is_alphabetical = true;
      break;
    case kStatsSortStatistic:
      c = {[this](const TTXBaseListObject& e) { return CompareStatistic(e); }, kStatsSortStatistic};
      break;
    default:
      break;
  }
}

void TTXStatsList::SetBase(const TTXBaseListObject& pivot, std::int32_t level) {
  const auto& p = static_cast<const TStatsEntry&>(pivot);
  // The pivot is stored in the form its comparator reads: a string for file names, an int for
  // integer statistics, a single otherwise. The integer test must be the same one CompareStatistic
  // uses.
  switch (TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)]) {
    case kStatsSortFileName:
      base_compare_string = FullFilename(p.fdata);
      break;
    case kStatsSortStatistic:
      if (IsIntegerStatistic(sort_system))
        base_compare_int = static_cast<std::int32_t>(StatisticValue(sort_system, p.fdata));
      else
        base_compare_float = SortValue(p.fdata);
      break;
    default:
      break;
  }
}

std::int32_t TTXStatsList::HeaderColumnToSortNeeded(std::int32_t /*level*/,
                                                    std::int32_t true_column) {
  // Column 1 sorts by file name; every other column sorts by the current statistic.
  return true_column == 1 ? kStatsSortFileName : kStatsSortStatistic;
}

void TTXStatsList::SetSort(stats_sort_system statistic) {
  const auto value = static_cast<std::int32_t>(statistic);
  // Out-of-range values fall back to the file-name sort.
  if (value < 0 || value >= kStatisticsCount) statistic = stats_sort_system::stats_filename;
  // The direction of level 0 is saved before the levels are set and written back after, so a new
  // statistic keeps the current direction.
  const bool ascending = TXSortSettings.ascending_orders[0];
  sort_system = statistic;
  if (statistic == stats_sort_system::stats_filename) {
    Set1Sort(0, kStatsSortFileName);
  } else {
    Set1Sort(0, kStatsSortStatistic);
    // Texts with equal figures stay in file-name order.
    Set1Sort(1, kStatsSortFileName);
    TXSortSettings.ascending_orders[1] = true;
  }
  TXSortSettings.ascending_orders[0] = ascending;
  // The first argument is the statistic's column, statistic + 1, matching NumericalData's mapping;
  // rows 0 to Count() - 1 are sorted.
  DoASort(static_cast<std::int32_t>(statistic) + 1, 0, Count() - 1);
}

void TTXStatsList::SetSortToFNameSort() {
  EnsureAlphabeticalAscendingSort();
  DoASort(1, 0, Count() - 1);
}

float TTXStatsList::NumericalData(std::int32_t true_column, std::int32_t row) {
  // Column 0 is the row number from 1, and column 1 the text name, which has no number. Column c
  // in 2..kStatisticsCount shows statistic c - 1, so column 3 shows tokens.
  if (true_column == 0) return static_cast<float>(row + 1);
  if (true_column == 1) return 1;
  if (true_column > 1 && true_column <= kStatisticsCount)
    return DataFromSort(static_cast<stats_sort_system>(true_column - 1), StatsEntry(row).fdata).n;
  // Formula columns are numbered from FirstFormulaColumn(), so their parsed values are indexed
  // from 0.
  if (true_column >= FirstFormulaColumn())
    return GetParsedValue(true_column - FirstFormulaColumn(), row, true_column);
  return TTXBaseLemmaMatchCapableList::NumericalData(true_column, row);
}

// ---- Folders and files ------------------------------------------------------------------------

std::int32_t TTXStatsList::AddFolder(std::u16string_view folder) {
  // Linear search: a folder already listed reuses its index, so many texts in one folder share one
  // string.
  const auto it = std::find(folderlist.begin(), folderlist.end(), folder);
  if (it != folderlist.end()) return static_cast<std::int32_t>(it - folderlist.begin());
  folderlist.emplace_back(folder);
  return static_cast<std::int32_t>(folderlist.size() - 1);
}

std::u16string TTXStatsList::FolderOf(std::int32_t index) const {
  // Negative indexes, such as the overall record's -1, and indexes past the end give an empty
  // folder.
  if (index < 0 || static_cast<std::size_t>(index) >= folderlist.size()) return {};
  return folderlist[static_cast<std::size_t>(index)];
}

std::u16string TTXStatsList::FullFilename(const TOne_text_stats_rec& rec) const {
  return FolderOf(rec.folder_index) + rec.filename;
}

std::u16string TTXStatsList::FullFilename(std::int32_t row) const {
  return FullFilename(StatsEntry(row).fdata);
}

void TTXStatsList::ClearCentralityScores() {
  for (std::int32_t row = 0; row < Count(); ++row) StatsEntry(row).fdata.centrality_scores = {};
  Overall_stats.centrality_scores = {};
}

std::int32_t TTXStatsList::FilesStillExisting() {
  std::int32_t existing = 0;
  for (std::int32_t row = 0; row < Count(); ++row) {
    if (FileExists(FullFilename(row))) ++existing;
    // Lets pending messages be handled once every 256 rows (rows 255, 511, ...) during a long
    // check.
    if ((row & 255) == 255) ProcessMessages();
  }
  return existing;
}

std::int32_t TTXStatsList::DoAFilenameSearchAndReplace(std::u16string_view search,
                                                       std::u16string_view replace,
                                                       bool within_path_only) {
  // An empty search would match at position 0 in every name, so it changes nothing and returns 0.
  if (search.empty()) return 0;
  // Simple lower-casing keeps every position, so a position found in the
  // lower-cased text is a position in the original.
  const std::u16string sought = ToLowerSimple(search);
  const auto replaced = [&](const std::u16string& text, std::u16string& out) {
    // Only the first match is replaced, and matching ignores case: searching old in C:/Old/Old/
    // with new as the replacement gives C:/new/Old/.
    const std::size_t at = ToLowerSimple(text).find(sought);
    if (at == std::u16string::npos) return false;
    out = text.substr(0, at) + std::u16string(replace) + text.substr(at + sought.size());
    return true;
  };
  std::int32_t changed = 0;
  for (std::int32_t row = 0; row < Count(); ++row) {
    TOne_text_stats_rec& rec = StatsEntry(row).fdata;
    std::u16string result;
    if (within_path_only) {
      if (!replaced(FolderOf(rec.folder_index), result)) continue;
      // The new folder is looked up or appended, so texts may end up sharing it; the old folder
      // string stays in the list.
      rec.folder_index = AddFolder(result);
    } else {
      if (!replaced(rec.filename, result)) continue;
      rec.filename = std::move(result);
    }
    ++changed;
  }
  // The list is flagged as modified only when some name changed.
  if (changed > 0) ListModified |= kModifiedZappedOrMarked;
  return changed;
}

bool TTXStatsList::MergeWith(TTXBaseLemmaMatchCapableList& another) {
  auto* other = dynamic_cast<TTXStatsList*>(&another);
  // Merging with itself, or with a list of another kind, is refused.
  if (other == nullptr || other == this) return false;
  // Folder indexes point into the other list's folder list: give each entry
  // (and any entry joined to it) the index of its folder here.
  const auto remap = [&](TTXBaseListObject* entry) {
    if (auto* e = dynamic_cast<TStatsEntry*>(entry))
      e->fdata.folder_index = AddFolder(other->FolderOf(e->fdata.folder_index));
  };
  for (std::int32_t row = 0; row < other->Count(); ++row) {
    TTXBaseListObject* entry = other->GetEntry(row);
    if (entry == nullptr) continue;
    remap(entry);
    // Entries joined to a row carry folder indexes too, so they are remapped the same way.
    if (const TJoinlist* joined = entry->OwnJoinlist())
      for (std::int32_t i = 0; i < joined->Count(); ++i) remap(joined->At(i));
  }
  const TOne_text_stats_rec& b = other->Overall_stats;
  TOne_text_stats_rec& a = Overall_stats;
  // Overall counts add with clamping, word-length element 0 included.
  AddSaturated(a.tokens_used, b.tokens_used);
  AddSaturated(a.tokens, b.tokens);
  AddSaturated(a.stoplist_tokens_removed, b.stoplist_tokens_removed);
  AddSaturated(a.stoplist_types_removed, b.stoplist_types_removed);
  AddSaturated(a.numbers_removed, b.numbers_removed);
  AddSaturated(a.sum_of_running_words_used_in_list, b.sum_of_running_words_used_in_list);
  AddSaturated(a.textsize, b.textsize);
  for (std::size_t length = 0; length < kStatsWordLengths; ++length)
    AddSaturated(a.word_lengths[length], b.word_lengths[length]);
  // Unit and type/token segment statistics pool counts, means and sds as Pooled does, so the
  // merged sd covers all the values of both lists.
  for (std::size_t k = 0; k < kStatsUnitKinds; ++k) a.units[k] = Pooled(a.units[k], b.units[k]);
  const TUnitStats segments =
      Pooled(TUnitStats{a.ttr_segments, a.ttr_segment_mean, a.ttr_segment_sd},
             TUnitStats{b.ttr_segments, b.ttr_segment_mean, b.ttr_segment_sd});
  a.ttr_segments = segments.count;
  a.ttr_segment_mean = segments.mean;
  a.ttr_segment_sd = segments.sd;
  // The other list's basis is taken only when this list has none.
  if (a.standardised_ttr_basis <= 0) a.standardised_ttr_basis = b.standardised_ttr_basis;
  const bool ok = TTXBaseLemmaMatchCapableList::MergeWith(another);
  // Cleared after the base merge, once every remapped index points into this list's folders.
  other->folderlist.clear();
  return ok;
}

}  // namespace tx
