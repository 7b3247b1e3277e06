#ifndef TX_CONCORD_CONCORDANCE_LIST_H_
#define TX_CONCORD_CONCORDANCE_LIST_H_
// TConcordanceList: the concordance lines of one result, one
// TConcordanceEntry per kept hit, with their columns, sort keys, display
// text, duplicate detection and stream form.
//
// Its members are spread over files by job: concordance_list.cpp
// (creation, entries, columns, merging, stop words), concordance_sorting.cpp
// (sort codes, comparators, pivots), concordance_line_text.cpp (the text
// of a line for the grid and for text output, mean word rank) and
// concordance_list_stream.cpp (the list's part of a result file).
//
// What the list needs from its owner (file names, words per file, search
// words carrying tags, the reference word list) comes through
// TConcordanceSources; growing a line from its source file goes through a
// hook the search run supplies (fLineRegrower).
//
// Threading: one thread, as every list.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "concord/concordance_entry.h"
#include "concord/kwix_entry_rec.h"
#include "lists/lemma_match_list.h"
#include "settings/settings_records.h"

namespace tx {

inline constexpr std::uint8_t kConcordanceListType = 10;
inline constexpr std::int32_t kConcordanceGridKind = 1;

// Columns (true column numbers). From kConcColumnComputed on: computed columns.
inline constexpr std::int32_t kConcColumnN = 0;
inline constexpr std::int32_t kConcColumnLine = 1;
inline constexpr std::int32_t kConcColumnSet = 2;
inline constexpr std::int32_t kConcColumnTagContext = 3;
inline constexpr std::int32_t kConcColumnWordNum = 4;
inline constexpr std::int32_t kConcColumnSentence = 5;  // 5..12: number, position by unit
inline constexpr std::int32_t kConcColumnFileName = 13;
inline constexpr std::int32_t kConcColumnDate = 14;
inline constexpr std::int32_t kConcColumnPercent = 15;
inline constexpr std::int32_t kConcColumnComputed = 16;

// Sort codes of the three levels (TSortSettings::true_column_sort_nums).
// 0..10: the word at position 45 + code (0 L5, 4 L1, 5 the hit, 6 R1, 10 R5).
enum TConcordanceSortCode : std::int32_t {
  kConcSortL5 = 0,
  kConcSortL1 = 4,
  kConcSortHit = 5,
  kConcSortR1 = 6,
  kConcSortR5 = 10,
  kConcSortContextWord = 11,
  kConcSortSet = 12,
  kConcSortFileName = 13,
  kConcSortDate = 14,
  kConcSortTagContext = 15,
  kConcSortTagDistance = 16,
  kConcSortPercent = 17,
  kConcSortWordNum = 18,
  kConcSortSentence = 19,  // 19, 21, 23, 25: unit number; 20, 22, 24, 26: position in it
  kConcSortMeanWordRank = 27,
  kConcSortHighlight = 28,
  kConcSortWholeLine = 29,
  kConcSortBytePosition = 30,
};
inline constexpr std::int32_t kConcSortCodes = 31;

// File-row states of the owner's file list.
inline constexpr std::uint8_t kConcFileReading = 1;
inline constexpr std::uint8_t kConcFileMissing = 2;

// What the list reads from the result that owns it. The defaults describe
// a list with no files, no search words and no reference word list.
class TConcordanceSources {
 public:
  virtual ~TConcordanceSources() = default;
  // Files are numbered from 1 (filename_num_original).
  virtual std::int32_t FileCount() const { return 0; }
  // The file's full name; empty outside 1..FileCount().
  virtual std::u16string FileName(std::int32_t /*file_num*/) const { return {}; }
  virtual std::int32_t WordsInFile(std::int32_t /*file_num*/) const { return 0; }
  virtual std::uint8_t FileStatus(std::int32_t /*file_num*/) const { return 0; }
  virtual void SetFileStatus(std::int32_t /*file_num*/, std::uint8_t /*status*/) {}
  // Whether the texts the lines came from are where they were.
  virtual bool TextsInPlace() const { return false; }
  // Whether search word sw_number contains tag markup.
  virtual bool SearchWordHasTag(std::int32_t /*sw_number*/) const { return false; }
  // The reference word list of the mean word rank: whether there is one,
  // its number of entries and the 1-based rank of a word (0: absent).
  virtual bool HasReferenceWordList() const { return false; }
  virtual std::int32_t ReferenceWordCount() const { return 0; }
  virtual std::int32_t ReferenceRank(std::u16string_view /*word*/) const { return 0; }
};

// How lines are shown (filled from the concordance settings by
// ApplyConcSettings, or set directly).
struct TConcordanceDisplaySettings {
  bool concordance_blanking = false;
  bool show_filename_with_path = false;
  bool positions_as_percentages = false;
  std::int32_t characters_to_save = 1000;
  std::uint8_t display_options = 0;       // kConcDisplay... bits
  std::uint8_t hide_options = 0;          // kConcHide... bits
  std::array<bool, 3> case_sensitive{};   // per sort level
  std::u16string end_of_sentence_marker;  // empty: ". ! ?" followed by a capital
};
inline constexpr std::uint8_t kConcDisplayHideTagfileTags = 0x01;
inline constexpr std::uint8_t kConcDisplayHideWords = 0x02;
inline constexpr std::uint8_t kConcDisplayCutSpaces = 0x04;
inline constexpr std::uint8_t kConcDisplaySentenceOnly = 0x08;
inline constexpr std::uint8_t kConcDisplayTagStringOnly = 0x10;
inline constexpr std::uint8_t kConcHideUndefinedTags = 0x01;
inline constexpr std::uint8_t kConcHideSentenceTags = 0x02;
inline constexpr std::uint8_t kConcHideParagraphTags = 0x04;
inline constexpr std::uint8_t kConcHideHeadingTags = 0x08;
inline constexpr std::uint8_t kConcHideSectionTags = 0x10;

// The collocate to highlight in the lines.
struct TConcordanceHighlightRec {
  bool active = false;
  bool all = false;
  bool only_left = false;
  bool only_right = false;
  std::int32_t sw_number = 0;
  std::int32_t instances = 0;
  std::u16string colloc_w;
  std::int32_t span_pos = kHitPositionIndex;
};

// A request to grow a line by re-reading its source file.
struct TKwixRegrowRequest {
  std::u16string file_name;
  std::int32_t file_num = 0;
  std::int64_t read_from_byte = 0;           // max(byte_position - characters div 2, 0)
  std::int64_t known_byte_position = 0;      // byte_position
  std::int32_t characters_to_save = 0;       // conc_line_chars + 2000
  std::int32_t spare_buffer_characters = 0;  // twice that
  bool at_file_start = false;
};
// Rebuilds the entry's conc_line, tag positions and tag context in place
// from the file (the search run's processor reading with file number -1);
// sets reached_file_end. False when the file could not be read: the entry
// must then be left as it was.
using TKwixLineRegrower = std::function<bool(const TKwixRegrowRequest& request,
                                             TKwixEntryRec& entry, bool& reached_file_end)>;

// A line cut for a KWIC table: up to n characters before the hit, the hit
// as shown, and up to n characters after it.
struct TConcordanceLineParts {
  std::u16string left;
  std::u16string hit;
  std::u16string right;
};

class TConcordanceList : public TTXBaseLemmaMatchCapableList {
 public:
  TConcordanceList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                   bool unicode = true, std::uint8_t list_type = kConcordanceListType,
                   std::int32_t grid_kind = kConcordanceGridKind);
  ~TConcordanceList() override;

  using TTXBaseDataClass::Find_Word;

  // ---- Entries ---------------------------------------------------------------
  // Appends a line and raises fFattest_hit to its hit_characters; returns its row.
  std::int32_t Add(std::unique_ptr<TConcordanceEntry> entry);
  // Every row must be a TConcordanceEntry (else std::invalid_argument).
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;
  // Checked access (TListAssertion for a bad row).
  TConcordanceEntry& ConcEntry(std::int32_t row) const;
  TKwixEntryRec& EntryData(std::int32_t row) { return ConcEntry(row).Data(); }
  const TKwixEntryRec& EntryData(std::int32_t row) const { return ConcEntry(row).Data(); }
  // Frees the entry at the row and removes the row (std::out_of_range for
  // a bad row).
  void Remove(std::int32_t row) override;
  // Frees the entries of the given rows (any order, repeats and rows
  // outside the list ignored), then packs the list.
  void RemoveRows(const std::vector<std::int32_t>& rows);
  bool MayRemoveEntry(std::int32_t /*row*/) override { return true; }
  // The category text of the set column (2) of a row.
  void SetSetColumnCategory(std::int32_t row, std::u16string_view category);
  // A copy of the row's record; with re_reading_from_source, a line shorter
  // than 5000 characters is first grown by 2000 from its source file
  // through fLineRegrower (nothing without one). Remembers the row.
  TKwixEntryRec KwixData(std::int32_t row, bool re_reading_from_source);

  // ---- Columns -----------------------------------------------------------------
  float NumericalData(std::int32_t true_column, std::int32_t row) override;
  std::int32_t PredefinedSetColumnNumber() override { return kConcColumnSet; }
  std::int32_t MainWordColumn() override { return kConcColumnLine; }
  std::int32_t Cumulative_distinguisher() override { return -1; }
  std::int32_t SaveAsCharacters() override;
  // The file's name as column 13 shows it (with or without its folder;
  // empty with blanking on or a file number outside the file list).
  std::u16string FileNameForColumn(const TKwixEntryRec& d) const;
  std::u16string FullFileName(const TKwixEntryRec& d) const;

  // ---- Sorting (concordance_sorting.cpp) ------------------------------------------
  void Set1Sort(std::int32_t level, std::int32_t sort_key) override;
  void Set2Sorts(std::int32_t one, std::int32_t two);
  void Set3Sorts(std::int32_t one, std::int32_t two, std::int32_t three);
  // Whether a sort code is a text key (below 12, 28 or 29).
  static bool SortCodeIsAlphabetical(std::int32_t code);
  // Sets the level's comparison flags from display.case_sensitive.
  void TryToSetCaseSensitivity(std::int32_t level);
  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override;
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;
  void SetSecondarySortAlphabetical() override { Set1Sort(1, kConcSortL1); }
  void SetSortSettingsToDefault(bool clearing) override;
  void EnsureAlphabeticalAscendingSort() override;
  void SortAlphabeticallyAscending() override;
  void DoASort(std::int32_t true_column, std::int32_t start, std::int32_t finish) override;
  void CompleteResort(std::int32_t true_column);
  // Switches the list's language first.
  void CompleteResort(std::uint32_t new_lcid, std::int32_t true_column);
  // Computes the mean word ranks a sort on code 27 needs.
  void BeforeSort() override;
  // Re-installs the comparators of the codes held in the sort settings
  // (after reading them from a file).
  void ReinstallComparators();
  void ClearHighlightRec();
  void ClearHighlightCollocFreqs();

  // ---- Line text (concordance_line_text.cpp) ---------------------------------------
  // The text of a row's line as the grid shows it (for_output false) or as
  // text output writes it.
  std::u16string LineDisplayText(std::int32_t row, bool for_output);
  std::u16string LineDisplayText(const TConcordanceEntry& entry, bool for_output);
  // The first GetConcCharactersForTextOnly characters of the text-output line.
  std::u16string ALineAsTextOnly(std::int32_t row) override;
  // The row's line for a KWIC table: the display text (hidden tags gone,
  // blanking, sentence and tag-string views as set) with control
  // characters as spaces, cut around the hit; trailing spaces dropped. A
  // line without a trusted hit gives its first characters as `right`.
  TConcordanceLineParts LineParts(std::int32_t row, std::int32_t chars_each_side);
  // The mean word rank of a line (1 without a reference word list).
  std::int32_t MeanWordRank(const TKwixEntryRec& d) const;

  // ---- Merging, stop words ------------------------------------------------------------
  bool MergeWith(TTXBaseLemmaMatchCapableList& another) override;
  void StopWordFound(const TLinguisticItem& item, bool unicode, std::int32_t total,
                     std::int32_t index, bool structured) override;
  // Marks deleted every entry whose hit is the stop word (ignoring case);
  // returns how many.
  std::int32_t MarkStopWordHits(std::u16string_view stop_word);
  // Marks deleted every line that duplicates an earlier one (the entry's
  // Duplicates); returns how many. Sorts the list into text order first, as
  // the base does, but finds the duplicates by hashing instead of comparing
  // every pair.
  std::int32_t RemoveDuplicates(
      const std::function<void(std::int32_t percent, void* user_data)>& progress = {},
      void* user_data = nullptr);
  // Lines recolour their tag-file tags (tag_number 1..n) from the colours given.
  void ChangeTagColours(const std::vector<std::array<std::int32_t, 2>>& tag_colours);

  // ---- Result file (concordance_list_stream.cpp) -------------------------------------
  bool SaveToStream(ByteWriter& out) override;
  bool ReadFromStream(ByteReader& in) override;
  // The list version the entries being read were written with.
  std::int32_t ReadingVersion() const { return StoredListInfo.fdata.version_number; }
  // Records, in row order, each entry's file number - 1 (-1 outside the
  // file list) unless they are known already.
  void RebuildFilenameFilenumbersFromConcLines();
  const std::vector<std::int32_t>& OriginalFileNumbers() const { return fOriginalFileNumbers; }
  // The first problem met by the last failed read ("" when none).
  const std::string& ReadProblem() const { return fReadProblem; }

  // ---- Settings --------------------------------------------------------------------------
  void ApplyConcSettings(const TConcSettingsRec32& settings);
  void SetSources(TConcordanceSources* sources) { fSources = sources; }
  const TConcordanceSources& Sources() const;
  TConcordanceSources& Sources();

  // ---- Fields ------------------------------------------------------------------------------
  TConcordanceDisplaySettings display;
  std::u16string tag_string_only_on;
  std::u16string tag_string_only_off;
  std::array<std::uint32_t, kSortLevels> fSpecialCmpFlags{};  // bit 0: ignore case
  std::int32_t fsearch_words_to_seek = 1;
  std::int32_t fFattest_hit = 0;
  std::int32_t fcurrentsort_span = kHitPositionIndex;
  std::array<bool, 2> fAtFileEdge{};
  std::array<std::uint8_t, 192> fSpare_colours{};
  bool ShowNumColsasPercent = false;
  bool fHasTagFileData = false;
  std::int32_t current_ConcFileEntry = -1;
  std::int32_t last_KwixEntry = -1;
  TKwixEntryRec last_KwixEntryRec;
  TConcordanceHighlightRec HighlightRec;
  bool Dud_CNC_Filenames_found = false;
  bool concordance_textOnly = false;
  bool releia_arquivo = false;
  std::int32_t attempts_to_reread_source_file = 0;
  bool sw_limit_reached = false;
  std::vector<std::int32_t> sws_found_counter;
  TKwixLineRegrower fLineRegrower;
  // The formula evaluator of computed columns: formula number (0-based),
  // row and column.
  std::function<float(std::int32_t formula, std::int32_t row, std::int32_t column)>
      fOnComputedValue;

 private:
  friend class TConcordanceEntry;
  // Records the level's code, its case flag and its comparator.
  void InstallCode(std::int32_t level, std::int32_t code);
  TTXBaseListSortCompare ComparatorOf(std::int32_t code, std::int32_t level);
  std::int32_t CompareAtLevel(const TConcordanceEntry& e, std::int32_t code, std::int32_t level);
  std::int32_t CompareText(std::u16string_view a, std::u16string_view b, std::int32_t level) const;
  float PositionValue(const TKwixEntryRec& d, std::int32_t unit) const;
  std::int32_t HighlightCount(TConcordanceEntry& e);
  std::int64_t FileSizeForEntry(const TKwixEntryRec& d) const;

  TConcordanceSources* fSources = nullptr;
  TConcordanceSources fNoSources;
  std::array<std::int32_t, kSortLevels> fLevelCode{};
  std::int32_t fSetSortColumn = kConcColumnSet;
  std::vector<std::int32_t> fOriginalFileNumbers;
  std::string fReadProblem;
  // Pivot keys of the levels.
  std::array<std::u16string, kSortLevels> fPivotText;
  std::array<std::int64_t, kSortLevels> fPivotInt{};
  std::array<double, kSortLevels> fPivotReal{};
};

}  // namespace tx

#endif  // TX_CONCORD_CONCORDANCE_LIST_H_
