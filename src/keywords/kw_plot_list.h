#ifndef TX_KEYWORDS_KW_PLOT_LIST_H_
#define TX_KEYWORDS_KW_PLOT_LIST_H_

// TKWPlotList: where in the studied text each key word occurs. One
// TKWPlotEntry per key word, holding its positions (word numbers) in the
// text, their dispersion, the key word's keyness and how often it was found
// near other key words (link_tokens). An overall entry sums all rows.
//
// Rows. The grid shows the overall row first: grid row 0 is the overall
// entry, grid row r >= 1 is entry r - 1 (OverallCount is 1). PlotData,
// PlotEntry, NumericalData and an entry's GetAWordAsString /
// GetAValueAsSingle take grid rows. The list's storage operations (Entry,
// Count, sorting, Find_Word, the stream) address the entries alone, from 0;
// sorting never moves the overall row.
//
// Link numbers. Each entry's wd_entry_number is its plot number, counted
// from 1; link entries (kw_link_list.h) name key words by these numbers.
// reliable_Kwlink_numbers says whether they can be trusted: a list read from
// a file of version 21 or older is renumbered 1, 2, ... and marked
// unreliable, because those versions did not store the numbers the links
// were made with.
//
// Stored record of an entry (little-endian), written by SaveToStream:
//   offset size  field
//   0      4     plot_keyness      single: keyness or BIC score of the key word
//   4      4     dispersion        single
//   8      4     divisions         int32: slices of the text for the dispersion
//   12     4     link_tokens       int32
//   16     4     words_in_file     int32: running words of the text
//   20     4     hits              int32: occurrences of the key word
//   24     1     IsOverallEntry    Boolean
//   25     3     spareB2..spareB4  Booleans
//   28     4     wd_entry_number   int32: plot number, from 1
//   32     28    spare             zero
//   60     -     the word (stream_forms.h "unknown length pointer", in the
//                list's width)
//   -      -     the positions (lists/general_plot_data_list.h)
// Lists older than version 15 stored a 20-byte record instead: plot_keyness,
// dispersion, link_tokens, words_in_file, hits (divisions are then 8).
//
// The list's stream (SaveToStream / ReadFromStream):
//   the list stream of every list (lists/list_stream.cpp), version written
//   as at least 22, each entry as above
//   the overall entry's record (as above)            -- versions 16 and later
//   60 bytes: the holder's plot settings block       -- versions 22 and later
// The plot list's words_in_file is not part of it: the key-words result
// file stores it after the link list.
//
// Threading: one thread, as every list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "keywords/keyword_list.h"
#include "keywords/kw_base_list.h"
#include "lists/general_plot_data_list.h"

namespace tx {

// The key-words plot list type and the grid kind of its grids.
inline constexpr std::uint8_t kKWPlotListType = 11;
inline constexpr std::int32_t kKWPlotGridKind = 16;

// Sizes of the stored entry record, current and before version 15.
inline constexpr std::size_t kKWPlotEntryStoredSize = 60;
inline constexpr std::size_t kKWPlotEntryOldStoredSize = 20;
// The holder's plot settings block that ends the list's stream.
inline constexpr std::size_t kPlotSettingsBlockSize = 60;

// List versions that changed the plot list's stream.
inline constexpr std::int32_t kFirstKWPlotVersionWithFullRecord = 15;
inline constexpr std::int32_t kFirstKWPlotVersionWithOverallEntry = 16;
inline constexpr std::int32_t kFirstKWPlotVersionWithReliableLinks =
    22;  // and the plot settings block
// The version plot lists are written as (never lower).
inline constexpr std::int32_t kKWPlotListSavedVersion = 22;
// The divisions given to entries of lists older than version 15.
inline constexpr std::int32_t kKWPlotOldDivisions = 8;

// Columns of the plot grid (true column numbers). Columns from
// kKWPlotStandardColumns on are computed columns.
inline constexpr std::int32_t kKWPlotColumnN = 0;
inline constexpr std::int32_t kKWPlotColumnWord = 1;
inline constexpr std::int32_t kKWPlotColumnDispersion = 2;
inline constexpr std::int32_t kKWPlotColumnKeyness = 3;
inline constexpr std::int32_t kKWPlotColumnLinkTokens = 4;
inline constexpr std::int32_t kKWPlotColumnHits = 5;
inline constexpr std::int32_t kKWPlotColumnPlot = 6;
inline constexpr std::int32_t kKWPlotStandardColumns = 7;

// Sort keys of a plot list (TSortSettings::true_column_sort_nums).
enum class TKWPlotSortKey : std::int32_t {
  kWord = 0,  // locale comparison of the key word
  kDispersion = 1,
  kKeyness = 2,  // plot_keyness
  kLinkTokens = 3,
  kHits = 4,
  kFirstPosition = 5,  // the first plotted position
  kSet = 6,            // category text of the sort column
};
inline constexpr std::int32_t kKWPlotSortKeyCount = 7;

// One plot row: the key word's numbers, the word and its positions.
struct TKWPlot_entry_rec {
  float plot_keyness = 0;
  float dispersion = 0;
  std::int32_t divisions = 0;
  std::int32_t link_tokens = 0;
  std::int32_t words_in_file = 0;
  std::int32_t hits = 0;
  bool IsOverallEntry = false;
  bool spareB2 = false;
  bool spareB3 = false;
  bool spareB4 = false;
  std::int32_t wd_entry_number = 0;
  std::u16string w;
  // The positions (word numbers) of the occurrences, owned by the row.
  TGeneralPlotDataList plot_positions{0, 2};
};

class TKWPlotEntry : public TKWBaseEntry {
 public:
  TKWPlotEntry(TTXBaseDataClass* parent, bool unicode, TKWPlot_entry_rec data = {});

  TKWPlot_entry_rec data;

  // ---- Overrides of the entry's virtual operations ----------------------------
  // (The cell values, replacing the key word in column 1, MainWordOnly and
  // WordLength are TKWBaseEntry's; their rows are grid rows.)
  // Zeroes the record and empties the word and the positions.
  TTXBaseListObject& InitialiseEntry() override;
  float GetDispersion() const override { return data.dispersion; }
  std::int32_t GetFreq() const override { return data.hits; }
  // Column 1 the key word (TXOverall for the overall entry); the plot
  // column nothing (it is drawn); a category column its category text;
  // other columns the parent's numeric cell at the grid row.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // The stored record (layout in the file comment). Reading takes the list
  // version from the parent's stored list info (the current version
  // without a parent).
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  std::u16string_view ThisListsMainWord() const override { return data.w; }
  std::int32_t WordFrequency() const override { return data.hits; }

  // Reads the record of the given list version. On failure the reader is
  // failed and the entry is unchanged.
  bool ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version);

 private:
  std::u16string& MainText() override { return data.w; }
};

class TKWPlotList : public TKWBaseList {
 public:
  // List type 11, grid kind 16, the holder's locale and code page; UTF-16
  // texts only when `unicode`. The overall entry starts zeroed, with an
  // empty positions list (-1 words, the ruler divisions of the settings
  // store). Sorted by plot_keyness, descending.
  TKWPlotList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
              bool unicode = false);
  ~TKWPlotList() override;

  // ---- Entries ------------------------------------------------------------------------
  // Appends a key word's row (the record is moved from); returns its entry
  // index.
  std::int32_t AddPlotEntry(TKWPlot_entry_rec rec);
  // Appends an entry; it must be a TKWPlotEntry (else std::invalid_argument).
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;
  // The entry at the entry index (checked access: TListAssertion).
  TKWPlotEntry& KWPlotEntry(std::int32_t index) const;
  // Empties the list (headings kept) and the overall entry's positions.
  void ClearPlots();
  // Every entry, the overall entry included, and the list hold UTF-16 texts
  // from now on.
  void ConvertToUnicode() override;

  // ---- Grid rows (0 the overall row) ---------------------------------------------------
  std::int32_t OverallCount() override { return 1; }
  // Count() + 1.
  std::int32_t GridRowCount() const { return Count() + 1; }
  // The overall entry (never null; owned by the list).
  TKWPlotEntry& OverallPlotEntry() const { return *fOverallPlotEntry; }
  // The entry of a grid row: the overall entry for row 0, else entry
  // row - 1. Throws TListAssertion outside 0..Count().
  TKWPlotEntry& PlotEntry(std::int32_t row) const;
  const TKWPlot_entry_rec& PlotData(std::int32_t row) const { return PlotEntry(row).data; }

  // ---- Columns ------------------------------------------------------------------------
  //   0  row + 1 (grid row)         3  plot_keyness
  //   1  the key word (a text: 1)   4  link_tokens
  //   2  dispersion                 5  hits
  //   6  the plot (drawn: 1)
  //   7+ computed column (column - 7): its formula (GetParsedValue)
  // Category columns give 1. The row is a grid row (TListAssertion outside
  // 0..Count()).
  float NumericalData(std::int32_t true_column, std::int32_t row) override;

  // ---- Sorting and finding --------------------------------------------------------------
  // (Set1Sort, SetBase, the default and alphabetical sorts, Find_Word and
  // ReinstallComparators are TKWBaseList's; the word is the text key.)
  // Column -> key: 1 and others 0, 2 -> 1, 3 -> 2, 4 -> 3, 5 -> 4, 6 -> 5,
  // a category column (other than the standard ones) -> 6.
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;

  // ---- Word clouds -------------------------------------------------------------------
  // The next entry (cloudData.next_row, an entry index): its word, its
  // cloud value rounded (the value of column cloudData.freq_column, x 100
  // when that column is the dispersion; 0 when not a number, saturated to
  // the int32 range) and its entry index + 1. Past the end a zeroed datum.
  TKeyWordCloudDatum GetNextCloudDatum();

  // ---- Result file --------------------------------------------------------------------
  bool SaveToStream(ByteWriter& out) override;
  // ReadFromStream (TKWBaseList) reads the list stream, then the overall
  // entry and the plot settings block that its version has. False on any
  // failure (short, corrupt or newer data).

  // ---- Fields -----------------------------------------------------------------------
  // The rows' wd_entry_number values can be used as link numbers.
  bool reliable_Kwlink_numbers = false;
  // The concordance that made the plot stopped at its limit of hits.
  bool sw_limit_reached = false;
  // Running words of the studied text.
  std::int32_t words_in_file = 0;
  // The holder's 60-byte plot settings block, written at the end of the
  // stream: as read from the last stream (zero when the stream had none),
  // zero in a new list. The holder may set it before saving.
  std::array<std::uint8_t, kPlotSettingsBlockSize> plot_settings_block{};

 protected:
  TTXBaseListSortCompare OwnComparatorOf(std::int32_t key) override;
  void SetOwnBase(const TTXBaseListObject& pivot, std::int32_t key) override;
  bool ReadAfterListStream(ByteReader& in) override;

 private:
  std::unique_ptr<TKWPlotEntry> NewOverallEntry();

  std::unique_ptr<TKWPlotEntry> fOverallPlotEntry;
};

}  // namespace tx

#endif  // TX_KEYWORDS_KW_PLOT_LIST_H_
