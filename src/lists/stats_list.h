#ifndef TX_LISTS_STATS_LIST_H_
#define TX_LISTS_STATS_LIST_H_

// TTXStatsList: the per-text statistics of a word-list job, one TStatsEntry
// per text plus the overall record of the whole job (Overall_stats). The
// word-list builder fills it (AddTextStats, SetOverallStats and the finishing
// calls ComputeTotalWordStats, SetOverallEntries, SetStopListInfo); the word
// list's percentage columns divide by its overall figures; it is saved inside
// word-list and key-word result files (SaveToStream), on its own
// (SaveToFile) and as text (SaveToTextFile).
//
// Folders. Each entry keeps its file name without folder; the folder sits
// once in the list's folder list (folderlist) and the entry stores its
// index (offset 324 of its record). Folders are compared exactly, as Linux
// names are, and keep their trailing delimiter, so folder + name is the full
// name. The overall record has no folder (index -1).
//
// The statistics (stats_sort_system, 0..76) are what a grid shows, what the
// list sorts on and what the text export writes; true column c of the grid
// is statistic c - 1 (column 0 is the row number).
//
// Threading: one thread, like every list.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lists/lemma_match_list.h"
#include "lists/one_text_stats_rec.h"

namespace tx {

// The statistics of a record, by the value that names them.
enum class stats_sort_system : std::int32_t {
  stats_filename = 0,
  stats_textsize = 1,
  stats_tokens = 2,
  stats_tokens_used = 3,
  stats_sum_of_running_words_used_in_list = 4,
  stats_types = 5,
  stats_type_token_ratio = 6,
  stats_standardised_ttr = 7,
  stats_standardised_ttr_sd = 8,
  stats_standardised_ttr_basis = 9,
  stats_word_length_mean = 10,
  stats_word_length_sd = 11,
  stats_sentences = 12,
  stats_sentence_mean = 13,
  stats_sentence_sd = 14,
  stats_paragraphs = 15,
  stats_paragraph_mean = 16,
  stats_paragraph_sd = 17,
  stats_headings = 18,
  stats_heading_mean = 19,
  stats_heading_sd = 20,
  stats_sections = 21,
  stats_section_mean = 22,
  stats_section_sd = 23,
  stats_numbers_removed = 24,
  stats_stoplist_tokens_removed = 25,
  stats_stoplist_types_removed = 26,
  stats_01_letter = 27,  // stats_01_letter + L - 1: words of L letters, L = 1..50
  stats_50_letter = 76,
};
inline constexpr std::int32_t kStatisticsCount = 77;
// The statistic of the word-length count of `letters` (1..50) letters.
constexpr stats_sort_system StatsWordLengthStatistic(std::int32_t letters) {
  return static_cast<stats_sort_system>(
      static_cast<std::int32_t>(stats_sort_system::stats_01_letter) + letters - 1);
}

// Whether the statistic is a count (1-5, 9, the unit counts 12, 15, 18,
// 21, and 24-76): the text export writes it without decimals and sorting
// compares it exactly.
bool IsIntegerStatistic(stats_sort_system statistic);

// One statistic of a record: a number (data_type 0, in n) or a text
// (data_type 1, in s).
struct TStatsDataRec {
  std::uint8_t data_type = 0;
  float n = 0;
  std::u16string s;
};

struct TMeanAndSD {
  double mean = 0;
  double sd = 0;
};

// The name of the overall record.
inline constexpr std::u16string_view TXOverall = u"Overall";
inline constexpr std::uint8_t kStatsListType = 19;
inline constexpr std::int32_t kStatsGridKind = 8;
// The list format version a statistics list writes (never lower); records of
// older versions had other layouts.
inline constexpr std::int32_t kMinSavedStatsListVersion = 22;
// Sort kinds of the list: by folder + name, or by the statistic sort_system.
inline constexpr std::int32_t kStatsSortFileName = 0;
inline constexpr std::int32_t kStatsSortStatistic = 1;

// Stands for the program's own folder at the start of a folder name stored
// in a statistics list, so that results made beside the program survive the
// program being moved.
inline constexpr std::u16string_view kAppFolderPlaceholder = u"%APP_FOLDER%";
enum class TAppFolderDirection : std::uint8_t {
  kReading = 0,  // the placeholder at the start becomes app_folder
  kWriting = 1,  // app_folder at the start becomes the placeholder
};
std::u16string ConvertedAppFolderInFilename(std::u16string_view name, TAppFolderDirection direction,
                                            std::u16string_view app_folder);

// One text's row: its statistics record (fdata, file name without folder).
class TStatsEntry : public TTXBaseListObject {
 public:
  TStatsEntry(TTXBaseDataClass* parent, bool unicode) : TTXBaseListObject(parent, unicode) {}
  TStatsEntry(TTXBaseDataClass* parent, bool unicode, TOne_text_stats_rec data)
      : TTXBaseListObject(parent, unicode), fdata(std::move(data)) {}

  std::u16string MainWordOnly() const override { return fdata.filename; }
  std::u16string_view ThisListsMainWord() const override { return fdata.filename; }
  // Column 1: folder + name; other columns: the list's numeric cells.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // The 360-byte block (check value 6789) and the file name. Reading needs
  // a parent list of version 22 or later (older layouts are not read); a
  // record with basis 0 (or less) takes the "type/token basis" of the
  // current word-list settings.
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;

  TOne_text_stats_rec fdata;
};

class TTXStatsList : public TTXBaseLemmaMatchCapableList {
 public:
  // List type 19, code page 437 (OEM), the given locale, single-byte texts,
  // grid kind 8, sorted by file name. The overall record is named TXOverall.
  explicit TTXStatsList(TTXBaseHolder* holder = nullptr, std::uint32_t lcid = 1033);

  // ---- Entries --------------------------------------------------------------------------------
  // Adds a text's statistics. `rec.filename` is the full name: its folder
  // goes into the folder list (once) and the entry keeps the name and the
  // folder's index; a record without a date (0) gets the current time.
  // Returns the new row.
  std::int32_t AddTextStats(TOne_text_stats_rec rec);
  // A copy of the row's record (file name without folder). Throws
  // TListAssertion for a bad row.
  TOne_text_stats_rec StatsData(std::int32_t row) const;
  TStatsEntry& StatsEntry(std::int32_t row) const;
  // Replaces the overall record; it keeps no folder and is named TXOverall
  // when `rec` has no name.
  void SetOverallStats(const TOne_text_stats_rec& rec);

  // ---- Statistics -----------------------------------------------------------------------------
  // The statistic of a record (see the value table in stats_list.cpp); a
  // value outside 0..76 gives the number 0.
  TStatsDataRec DataFromSort(stats_sort_system statistic, const TOne_text_stats_rec& rec) const;
  // The same in double precision (counts exact); 0 for the file name.
  static double StatisticValue(stats_sort_system statistic, const TOne_text_stats_rec& rec);
  // Mean word length over the counts of lengths 1..50, and its standard
  // deviation; both 0 without words (the deviation also with one word).
  static TMeanAndSD MeanAndSDWordLength(const TOne_text_stats_rec& rec);
  // Overall tokens used = the sum of the texts' tokens used.
  void ComputeTotalWordStats();
  // Overall types = n (the number of entries of the finished word list).
  void SetOverallEntries(std::int32_t n);
  // Stores the overall stop-list types and tokens; when "subtract stoplist
  // word frequencies" is set (word-list tool) the overall types, tokens used
  // and word-length counts (1..50) also lose the stop list's figures.
  void SetStopListInfo(std::int32_t types, std::int32_t tokens,
                       std::span<const std::int32_t, kStopListWordLengths> word_lengths);

  // ---- Sorting --------------------------------------------------------------------------------
  // Sorts the whole list by the statistic (by folder + name for
  // stats_filename; ties of another statistic by folder + name), keeping
  // the direction of the main level.
  void SetSort(stats_sort_system statistic);
  // Sorts by folder + name, ascending.
  void SetSortToFNameSort();
  // 0 (file-name sort) for column 1, else 1 (statistic sort).
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;
  void Set1Sort(std::int32_t level, std::int32_t sort_key) override;
  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override;
  void EnsureAlphabeticalAscendingSort() override;
  // Column 0: row + 1; column c in 1..77: statistic c - 1 (1 for the text).
  float NumericalData(std::int32_t true_column, std::int32_t row) override;
  bool BasedOnOneTextFile() override { return Count() == 1; }

  // ---- Folders and files ----------------------------------------------------------------------
  // The folder's index, adding it at the end when it is not listed.
  std::int32_t AddFolder(std::u16string_view folder);
  // The folder of an index; "" for an index outside the list.
  std::u16string FolderOf(std::int32_t index) const;
  // Folder + name of a record, of a row.
  std::u16string FullFilename(const TOne_text_stats_rec& rec) const;
  std::u16string FullFilename(std::int32_t row) const;
  // Empties the folder list (entries then show no folder).
  void ClearFolders() { folderlist.clear(); }
  // Zeroes the centrality scores of every entry and of the overall record.
  void ClearCentralityScores();
  // The number of texts whose file (folder + name) exists.
  std::int32_t FilesStillExisting() override;
  // In each text's folder (within_path_only) or name, replaces the first
  // occurrence of `search` (ignoring case) by `replace`; returns the number
  // of names changed. An empty search changes nothing.
  std::int32_t DoAFilenameSearchAndReplace(std::u16string_view search, std::u16string_view replace,
                                           bool within_path_only);
  // Moves the other list's entries here, keeping each entry's folder (its
  // index is re-mapped into this list's folder list), and adds the other
  // overall record's figures to this one's (counts and word lengths added,
  // unit and segment statistics pooled; types are left for
  // SetOverallEntries).
  bool MergeWith(TTXBaseLemmaMatchCapableList& another) override;

  // ---- Stored forms (stats_list_stream.cpp, stats_list_file.cpp) ------------------------------
  // The result-file payload: the list stream (version at least 22) with the
  // entries, then this list's own parts (SaveOwnParts). False on any failure.
  bool SaveToStream(ByteWriter& out) override;
  // Reads what SaveToStream writes. On failure the list is left empty.
  bool ReadFromStream(ByteReader& in) override;
  // The parts after the entries: the overall record's 360-byte block, Int32
  // number of folders, each folder (AString, the program's folder as
  // kAppFolderPlaceholder), the overall record's name (AString).
  void SaveOwnParts(ByteWriter& out) const;
  // Reads them for the entries in the list. False (reader failed, list
  // unchanged) when the bytes run out, a count is negative, or an entry's
  // folder index falls outside the folders read.
  bool ReadOwnParts(ByteReader& in);
  // The separate statistics file: the 57-byte result-file header (running
  // tool, list type 19) and the payload. Written through a temporary file,
  // so a failed save leaves an existing file untouched.
  bool SaveToFile(std::u16string_view file_name);
  bool ReadFromFile(std::u16string_view file_name);
  // ReadFromFile on bytes already in memory.
  bool ReadFromFileBytes(std::span<const std::uint8_t> bytes);
  // The text export: `headings` gives one label per statistic (0..76; a
  // missing or empty label leaves that statistic out). Written as UTF-16
  // with a byte-order mark, lines ending CR LF. False when no line was
  // produced or the file could not be written.
  bool SaveToTextFile(std::u16string_view file_name, const std::vector<std::u16string>& headings);
  // The lines SaveToTextFile writes.
  std::vector<std::u16string> TextExportLines(const std::vector<std::u16string>& headings) const;

  // ---- Fields ---------------------------------------------------------------------------------
  stats_sort_system sort_system = stats_sort_system::stats_filename;
  std::vector<std::u16string> folderlist;
  bool MerelyShowingFiles = false;
  TOne_text_stats_rec Overall_stats;

 private:
  // The value a statistic sort compares (counts compare as integers, in
  // base_compare_int).
  float SortValue(const TOne_text_stats_rec& rec) const;
  std::int32_t CompareFileName(const TTXBaseListObject& entry) const;
  std::int32_t CompareStatistic(const TTXBaseListObject& entry) const;
};

}  // namespace tx

#endif  // TX_LISTS_STATS_LIST_H_
