#ifndef TX_WORDLIST_WORD_LIST_H_
#define TX_WORDLIST_WORD_LIST_H_

// TTXWordList: a finished word list. One TWordlistEntry per word form, kept
// in alphabetical order, with a frequency-order map (FreqNums: the row of
// each frequency rank) so that the same entries can be shown and queried by
// descending frequency without re-sorting.
//
// Its members are spread over files by job: word_list.cpp (filling,
// frequency order, editing, lemma and stop passes), word_list_columns.cpp
// (grid columns), word_list_sorting.cpp (sort kinds, comparators, finding)
// and word_list_stream.cpp (the list's part of a result file).
//
// Filling. The word-list builder hands over its word types in bulk with
// AddCollectedEntries (or one at a time with AddCollectedEntry), then resets
// the sort settings and sorts (SetSortSettingsToDefault(true) and
// DoAlphabeticalAscendingSort), which also computes the frequency order.
//
// Percentages. The % columns divide by the statistics list's overall
// figures, which the holder supplies through fOnOverallFigures.
//
// Threading: one thread, as every list.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/custom_alphabet.h"
#include "lists/lemma_match_list.h"
#include "wordlist/wordlist_entry.h"

namespace tx {

// Sort kinds of a word list: the codes its sort levels hold
// (TSortSettings::true_column_sort_nums, stored in result files).
enum class TWordListSortKind : std::int32_t {
  kAlphabetical = 0,    // word, then prefix, then suffix; locale order
  kCapitalisation = 1,  // whether the word starts with a capital
  kEndings = 2,         // the word spelt backwards
  kWordLength = 3,      // length of prefix + word + suffix
  kPrefix = 4,
  kSuffix = 5,
  kTexts = 6,  // number of texts
  kDispersion = 7,
  kSet = 8,              // category text, then colour number
  kJoinedForms = 9,      // number of joined (lemma) forms
  kComputed = 10,        // a computed column (parse_compute_sort_column)
  kCustomAlphabet = 11,  // the word in the custom alphabet's order
  kLemmaEntropy = 12,    // relative entropy of the lemma's forms
};
inline constexpr std::int32_t kWordListSortKindCount = 13;
// The name of a sort kind, for the sort message ("" for an unknown code).
std::u16string_view WordListSortKindName(std::int32_t code);

// Columns of the word-list grid (true column numbers). Columns from the
// standard number of headings on are computed or relative-entropy columns.
inline constexpr std::int32_t kWordListColumnN = 0;
inline constexpr std::int32_t kWordListColumnWord = 1;
inline constexpr std::int32_t kWordListColumnFreq = 2;
inline constexpr std::int32_t kWordListColumnPercent = 3;
inline constexpr std::int32_t kWordListColumnTexts = 4;
inline constexpr std::int32_t kWordListColumnTextsPercent = 5;
inline constexpr std::int32_t kWordListColumnDispersion = 6;
inline constexpr std::int32_t kWordListColumnLemmas = 7;
inline constexpr std::int32_t kWordListColumnSet = 8;

// The list type of a new word list (the holder changes it to 0 or 23).
inline constexpr std::uint8_t kWordListCreationType = 6;
// The grid kind of the word list's grids, and that of the frequency view.
inline constexpr std::int32_t kWordListGridKind = 6;
inline constexpr std::int32_t kFrequencyViewGridKind = 7;
// Stop-list word lengths that are counted (the array has 51
// slots; longer words are not counted).
inline constexpr std::int32_t kMaxCountedWordLength = 50;

// The overall figures of the statistics list that the % columns divide by.
struct TWordListOverallFigures {
  double tokens = 0;       // overall tokens used in the list (0: % shows the frequency)
  std::int32_t texts = 0;  // number of texts (0 or less: texts % shows no value)
};

class TTXWordList : public TTXBaseLemmaMatchCapableList {
 public:
  TTXWordList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage, bool unicode,
              std::uint8_t list_type = kWordListCreationType,
              std::int32_t grid_kind = kWordListGridKind, std::int32_t signature = 0);

  using TTXBaseDataClass::Find_Word;

  // ---- Filling ------------------------------------------------------------------------------
  // Room for n more entries (one allocation for a bulk fill).
  void ReserveEntries(std::int32_t n);
  // Appends an entry made from collected data; returns its row. The cloud
  // bounds, has_dispersion_data (a non-zero dispersion) and has_affixes (a
  // non-empty prefix or suffix) follow it; the frequency order is rebuilt
  // when next used.
  std::int32_t AddCollectedEntry(TWordlist_entry_rec data);
  // Appends entries in the order given (the records are moved from).
  void AddCollectedEntries(std::vector<TWordlist_entry_rec>&& records);
  // A new entry for the word (frequency 0), ranked last until the next sort.
  std::int32_t AddWordEntry(std::u16string_view text) override;
  // The entry at the row (checked access).
  TWordlistEntry& WordEntry(std::int32_t row) const;
  // Appends an entry; it must be a TWordlistEntry (else
  // std::invalid_argument), as every row of a word list is.
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;

  // ---- Frequency order ------------------------------------------------------------------------
  // A copy of the data of the entry at the row; with by_frequency (and
  // allow_freq_conversion) the row is a frequency rank, 0 the most frequent.
  // Throws TListAssertion for a row outside the list.
  TWordlist_entry_rec WordlistData(bool by_frequency, std::int32_t row);
  // The row of a frequency rank (the rank itself when frequency conversion
  // is off or the rank lies outside the list).
  std::int32_t RowOfFrequencyRank(std::int32_t rank);
  // The row of each frequency rank: a permutation of 0..Count-1 by
  // descending effective frequency, ties in row order. Rebuilt first when
  // the rows changed since it was computed (zap, undo, merge...).
  const std::vector<std::int32_t>& FreqNums();
  // Rebuilds the frequency order now.
  void ComputeFrequencyOrder();
  // f plus the frequencies of the entry's joined forms.
  static std::int64_t EffectiveFrequency(const TTXBaseListObject& entry);
  // The forms joined under the entry (its lemma forms), most frequent
  // first, ties alphabetically by their text; none for an entry without.
  static std::vector<TWord_entry_String_rec> JoinedForms(const TTXBaseListObject& entry);
  // The same forms as text, one line each: the form (prefix + word +
  // suffix), a TAB, its frequency, a TAB, its texts and "\n".
  static std::u16string JoinedFormsText(const TTXBaseListObject& entry);
  // The sum of all frequencies (saturated to the Int32 range).
  std::int32_t ComputedCurrentTokens() const;
  // Grid rows of the frequency view (grid kind 7) are frequency ranks: the
  // row of the rank. Other grid kinds keep the value.
  std::int32_t ConvertedForFrequency(std::int32_t value, std::int32_t window_type) override;

  // ---- Columns (word_list_columns.cpp) ---------------------------------------------------------
  float NumericalData(std::int32_t true_column, std::int32_t row) override;
  // Whether the statistics list holds exactly one text.
  bool BasedOnOneTextFile() override;
  std::int32_t PredefinedSetColumnNumber() override { return kWordListColumnSet; }
  std::int32_t MainWordColumn() override { return kWordListColumnWord; }
  std::int32_t LemmaWordColumn() override { return kWordListColumnLemmas; }
  // The number of standard headings of the list type: the first computed
  // column.
  std::int32_t FirstComputedColumn() const;
  std::int32_t FirstFormulaColumn() const override { return FirstComputedColumn(); }
  // Whether the column's heading is a relative-entropy column.
  bool IsRelativeEntropyColumn(std::int32_t true_column) const;

  // ---- Sorting and finding (word_list_sorting.cpp) ---------------------------------------------
  // Turns levels of code 0 into 11 when a custom alphabet is present, and
  // prepares the keys that computed, entropy and custom sorts compare.
  void BeforeSort() override;
  // Rebuilds the frequency order.
  void AfterSort() override;
  // Always sorts the whole list (start and finish are ignored).
  void DoASort(std::int32_t true_column, std::int32_t start, std::int32_t finish) override;
  // Installs the comparator of the sort kind at the level; a negative kind
  // (the frequency columns) installs nothing and changes nothing.
  void Set1Sort(std::int32_t level, std::int32_t sort_key) override;
  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override;
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;
  // Level 0 alphabetical (code 0), ascending; the settings are zeroed
  // first when clearing.
  void SetSortSettingsToDefault(bool clearing) override;
  void EnsureAlphabeticalAscendingSort() override;
  void SetSecondarySortAlphabetical() override;
  // Installs the comparator that matches the main sort (custom alphabet
  // when level 0 holds code 11, else alphabetical) and searches.
  std::int32_t Find_Word(std::u16string_view word, std::u16string_view prefix, std::int32_t up_to,
                         std::u16string_view suffix) override;
  // Re-installs the comparators of the sort kinds held in the settings
  // (after the settings were read from a file).
  void ReinstallComparators();

  // ---- Editing
  // ----------------------------------------------------------------------------------- Frees the
  // entry and removes the row.
  void Remove(std::int32_t row) override;
  // With subtract_stoplist_wordlengths, adds the entry's frequency to the
  // stop-list count of its word length (lengths 1..50 only).
  void AdjustStopListWordLengths(const TTXBaseListObject& entry) override;
  void DoPostJoinOrUnjoiningOperation() override;
  // The lemma pass. The joined forms then leave the rows (zapped without
  // undo) and stay in their heads' join lists; a head keeps its own `f`
  // and counts as the lemma's total through EffectiveFrequency, with or
  // without `adjusting` (whose text export writes that total).
  void CheckLemmas(bool adjusting) override;
  // Called when an entry's frequency changed (editing): the frequency order
  // is rebuilt when next used.
  void NoteFrequencyChanged() { fFreqOrderStale = true; }
  // Called for each entry read from a stream: notes its dispersion,
  // frequency (cloud bounds) and affixes.
  void NoteEntryLoaded(const TWordlist_entry_rec& data);

  // ---- Result file (word_list_stream.cpp)
  // -------------------------------------------------------- Layout in word_list_stream.cpp. False
  // on any failure; a failed read leaves the list in an unspecified but consistent state.
  bool SaveToStream(ByteWriter& out) override;
  bool ReadFromStream(ByteReader& in) override;
  // The entries flagged not for saving under the word-list index settings
  // (omit clusters, omit phrase frames); returns how many are flagged.
  std::int32_t FlagEntriesNotForSaving();

  // ---- Fields
  // --------------------------------------------------------------------------------------
  bool has_dispersion_data = false;
  // From the settings store (GetStopListSubtractWordLengths) at creation.
  bool subtract_stoplist_wordlengths = false;
  // The list holds its words in capitals (it was made ignoring case): head
  // words that a lemma pass adds are written in capitals too, as the words
  // they hold are.
  bool capitalised_words = false;
  // For each row its frequency rank (filled by the holder).
  std::vector<std::int32_t> fRankOrders;

  // The statistics list's overall figures; without it the % columns show
  // the frequency and texts % shows no value.
  std::function<TWordListOverallFigures()> fOnOverallFigures;
  // The holder's relative-entropy basis (GetRelativeEntropyBasis); 0 without.
  std::function<std::int32_t()> fOnRelativeEntropyBasis;

 private:
  TWordListOverallFigures OverallFigures() const;
  std::int32_t RelativeEntropyBasis() const;
  float LemmasColumnValue(const TWordlistEntry& e) const;
  float TextsValue(const TWordlistEntry& e);
  void InstallComparator(std::int32_t level, std::int32_t code);
  TTXBaseListSortCompare ComparatorOf(std::int32_t level, std::int32_t code);
  std::int32_t CompareWords(const TTXBaseListObject& entry, bool custom);
  std::int32_t CompareSetText(const TTXBaseListObject& entry) const;
  std::u16string SetSortText(const TTXBaseListObject& entry) const;
  const std::u16string& CustomKeyOf(const TWordlistEntry& entry);
  float SortValueOf(const TTXBaseListObject& entry, std::int32_t code);
  float SortValueOfRow(std::int32_t row, std::int32_t code);
  void EnsureFrequencyOrder();
  void AppendRank(std::int32_t row);
  std::u16string SortMessage() const;

  std::vector<std::int32_t> fFreqNums;
  // The entry of each rank when the order was computed, so that a changed
  // set of rows is noticed.
  std::vector<const TTXBaseListObject*> fFreqEntries;
  bool fFreqOrderStale = false;

  // Sort state: the set column sorted on, the custom alphabet and the keys
  // prepared before a sort (cleared after it).
  std::int32_t fSetSortColumn = kWordListColumnSet;
  TCustomOrderKeys fCustomOrder;
  std::u16string fCustomPivotKey;
  std::unordered_map<const TTXBaseListObject*, float> fComputedValues;  // sort kind 10
  std::unordered_map<const TTXBaseListObject*, float> fEntropyValues;   // sort kind 12
};

}  // namespace tx

#endif  // TX_WORDLIST_WORD_LIST_H_
