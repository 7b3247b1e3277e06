#ifndef TX_WORDLIST_DETAILED_CONSISTENCY_LIST_H_
#define TX_WORDLIST_DETAILED_CONSISTENCY_LIST_H_

// TDetailedConsistencyList: a detailed-consistency table. For a set of word
// lists it holds one row per word with the word's frequency in each list,
// and (in its relations list) how much each pair of lists overlaps. It is
// made by MakeDetailedConsistencyList (detailed_consistency_making.h) and
// travels in a result file of list type 4.
//
// Columns (true column numbers):
//   0 N; 1 word; 2 total frequency; 3 texts (no value when the list was
//   lemmatised and its texts were not checked); 4 lemmas (joined entries +
//   lemma_count); 5 set; from 6, one column per word list: the word's
//   frequency there (see NumericalData for the percentage mode); after
//   those, computed columns.
//
// Stream form (inside the result file's list stream):
//   int32     number of word lists n (0..kMaxConsistencyWordLists)
//   the list stream (lists/list_stream.cpp), list version at least 11, each
//   entry recorded as:
//     offset size  field                 meaning
//     0      4     most_frequent_column  int32
//     4      4     lemma_count           int32
//     8      4     n_files               int32
//     12     4     total                 int32
//     16     4n    freqs                 n x int32: frequency in each list
//     16+4n  -     w                     the word: int32 length, then the
//                                        units in the list's width
//   56 bytes  the settings record (detailed_consistency_settings.h); read
//             only for list versions above 10
//   the relations list stream (detailed_consistency_relations.h); read
//             only for list versions 10 and above
// After a read the column totals are recomputed and FinalUpdate runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/lemma_match_list.h"
#include "wordlist/detailed_consistency_relations.h"
#include "wordlist/detailed_consistency_settings.h"

namespace tx {

inline constexpr std::uint8_t kDetailedConsistencyListType = 4;
inline constexpr std::int32_t kDetailedConsistencyGridKind = 5;

inline constexpr std::int32_t kDCColumnN = 0;
inline constexpr std::int32_t kDCColumnWord = 1;
inline constexpr std::int32_t kDCColumnTotal = 2;
inline constexpr std::int32_t kDCColumnTexts = 3;
inline constexpr std::int32_t kDCColumnLemmas = 4;
inline constexpr std::int32_t kDCColumnSet = 5;
inline constexpr std::int32_t kDCFirstListColumn = 6;

// The most word lists one table compares. It bounds what a stored table
// may announce (column totals, per-row frequencies) and keeps the pairs of
// the relations list within reach.
inline constexpr std::int32_t kMaxConsistencyWordLists = 4096;
// The list version a table is saved as, at least.
inline constexpr std::int32_t kMinConsistencyListVersion = 11;

// Sort kinds of a consistency table (the codes its sort levels hold).
enum class TConsistencySortKind : std::int32_t {
  kAlphabetical = 0,   // the word, in the order of the list's language
  kTotal = 1,          // total frequency
  kTexts = 2,          // number of texts
  kLemmas = 3,         // joined entries + lemma_count
  kListFrequency = 4,  // frequency in word list current_dc_freqnum
  kSet = 5,            // category text, then colour number
};

// One row of the table.
struct TDetailedConsistency_rec {
  std::int32_t most_frequent_column = 0;  // 0-based word list
  std::int32_t lemma_count = 0;           // lemma forms gathered under the word
  std::int32_t n_files = 0;               // texts, summed over the lists; kNoValue when unknown
  std::int32_t total = 0;                 // frequency summed over the lists
  std::vector<std::int32_t> freqs;        // frequency in each word list
  std::u16string w;

  friend bool operator==(const TDetailedConsistency_rec&,
                         const TDetailedConsistency_rec&) = default;
};

class TDetailedConsistencyEntry : public TTXBaseListObject {
 public:
  TDetailedConsistencyEntry(TTXBaseDataClass* parent, bool unicode,
                            TDetailedConsistency_rec rec = {})
      : TTXBaseListObject(parent, unicode), data(std::move(rec)) {}

  TDetailedConsistency_rec data;

  TTXBaseListObject& InitialiseEntry() override;
  std::int32_t GetFreq() const override { return data.total; }
  std::int32_t GetNTexts() const override { return data.n_files; }
  std::int32_t WordFrequency() const override { return data.total; }
  std::u16string MainWordOnly() const override { return data.w; }
  std::u16string_view ThisListsMainWord() const override { return data.w; }
  std::int32_t WordLength() const override { return static_cast<std::int32_t>(data.w.size()); }
  // Column 1: the word; the set column: the category text; whole-number
  // columns as integers; others: the parent's numeric cell.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // Column 1 replaces the word; the set column sets the category text (an
  // empty text is ignored). A change marks the parent modified (0x10).
  void SetAWordAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  // The record in the stream form above, with as many frequencies as the
  // parent table has word lists (the entry's own count without a parent).
  // A short record fails the reader and leaves the entry unchanged.
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  bool ReadFromStream(ByteReader& in, bool unicode, std::int32_t lists);
};

class TDetailedConsistencyList : public TTXBaseLemmaMatchCapableList {
 public:
  TDetailedConsistencyList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                           bool unicode);
  ~TDetailedConsistencyList() override;

  std::int32_t NumberOfLists() const { return DetConsistSettings.number_of_lists; }
  // Empties the table (keeping its settings and sort) and its relations,
  // and prepares it for `lists` word lists: the relations list gets one
  // zeroed entry per pair. False, changing nothing, for a number outside
  // 0..kMaxConsistencyWordLists.
  bool ResetForLists(std::int32_t lists);
  // Appends a row; its frequencies are sized to the number of lists.
  std::int32_t AddRow(TDetailedConsistency_rec rec);
  TDetailedConsistencyEntry& ConsistencyEntry(std::int32_t row) const;
  // Appends an entry; it must be a TDetailedConsistencyEntry (else
  // std::invalid_argument).
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;
  TDetailedConsistencyRelationsList& Relations() { return *fDetailedConsistencyRelationsList; }
  const TDetailedConsistencyRelationsList& Relations() const {
    return *fDetailedConsistencyRelationsList;
  }

  // The standard headings of list type 4, then one per word list (caption:
  // its name, hint: "frequency in <name>"), numbered from column 6.
  void BuildHeadings(const std::vector<std::u16string>& column_names);
  // Column totals (each list's frequencies summed over the rows); then each
  // row's total and the list in which the word is most frequent relative
  // to that list's column total (its raw frequency when the total is 0; the
  // first such list on ties). Rows are given exactly one frequency per list.
  void FinalUpdate();

  // ---- Columns -----------------------------------------------------------------------------
  // A list column shows the frequency; with the percentage mode on, the
  // frequency as a percentage of the row total, and that again as a
  // percentage of the list's column total when it is positive.
  float NumericalData(std::int32_t true_column, std::int32_t row) override;
  std::int32_t PredefinedSetColumnNumber() override { return kDCColumnSet; }
  std::int32_t MainWordColumn() override { return kDCColumnWord; }
  std::int32_t LemmaWordColumn() override { return kDCColumnLemmas; }
  bool BasedOnOneTextFile() override { return false; }
  // The first computed column: 6 + the number of lists.
  std::int32_t FirstComputedColumn() const { return kDCFirstListColumn + NumberOfLists(); }
  std::int32_t FirstFormulaColumn() const override { return FirstComputedColumn(); }

  // ---- Sorting and finding ------------------------------------------------------------------
  void SetSortSettingsToDefault(bool clearing) override;
  void EnsureAlphabeticalAscendingSort() override;
  void SetSecondarySortAlphabetical() override;
  void Set1Sort(std::int32_t level, std::int32_t sort_key) override;
  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override;
  // Column 1: alphabetical; 2 total; 3 texts; 4 lemmas; the set column;
  // a list column: that list's frequency (current_dc_freqnum becomes the
  // list). Levels 1 and 2: the set column or alphabetical.
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;
  // Re-installs the comparators of the sort kinds held in the settings.
  void ReinstallComparators();

  // ---- Merging and streams -----------------------------------------------------------------
  // Moves the rows of another table over the same number of word lists
  // here (an empty table takes the other's lists, headings and relations),
  // then sorts and recomputes the totals. True when the other table is
  // empty; false when the numbers of lists differ or it is not a table.
  bool MergeWith(TTXBaseLemmaMatchCapableList& another) override;
  bool SaveToStream(ByteWriter& out) override;
  // On failure the table is left empty, for no word lists.
  bool ReadFromStream(ByteReader& in) override;

  // ---- Fields ------------------------------------------------------------------------------
  bool has_col_totals = false;
  std::unique_ptr<TDetailedConsistencyRelationsList> fDetailedConsistencyRelationsList;
  std::int32_t current_dc_freqnum = 0;
  TDetConsistSettingsRec DetConsistSettings;
  std::vector<std::int32_t> Column_totals;
  // Word lists left out of the last table (another language).
  std::vector<std::u16string> dudfiles;
  // The highest row total after FinalUpdate.
  std::int32_t most_frequent = 0;

 private:
  void InstallComparator(std::int32_t level, std::int32_t code);
  TTXBaseListSortCompare ComparatorOf(std::int32_t code);
  std::int32_t CompareWord(const TTXBaseListObject& entry) const;
  std::int32_t ListFrequencyOf(const TTXBaseListObject& entry) const;
  std::u16string SetSortText(const TTXBaseListObject& entry) const;
  void Reset();
};

}  // namespace tx

#endif  // TX_WORDLIST_DETAILED_CONSISTENCY_LIST_H_
