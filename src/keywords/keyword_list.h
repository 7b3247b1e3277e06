#ifndef TX_KEYWORDS_KEYWORD_LIST_H_
#define TX_KEYWORDS_KEYWORD_LIST_H_

// TKeyWordList: the key words of one computation, one TKeyWordEntry per key
// word, with the per-text statistics of the text word list they came from
// (fKWStats) and the key-word settings they were made with (Settings).
//
// Its members are spread over files by job: keyword_list.cpp (creation,
// entries, grid columns, word clouds, lemma lines, text export),
// keyword_list_sorting.cpp (sort keys, comparators, finding) and
// keyword_list_stream.cpp (the list's part of a result file).
//
// Order. A new list sorts by signed keyness, descending: positive key words
// first, most key first, the most negative last; key words of equal keyness
// alphabetically (word, prefix, suffix), so that the order does not depend
// on the order the rows were in. Finding a word halves the
// list only while it is in alphabetical ascending order
// (EnsureAlphabeticalAscendingSort, then a sort); otherwise it scans.
//
// Threading: one thread, as every list.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "corekit2/keyword_entry_rec.h"
#include "keywords/keyword_entry.h"
#include "keywords/keywords_settings_block.h"
#include "lists/custom_alphabet.h"
#include "lists/lemma_match_list.h"
#include "lists/stats_list.h"

namespace tx {

// Sort keys of a key-word list: the codes its sort levels hold
// (TSortSettings::true_column_sort_nums, stored in result files).
enum class TKeyWordSortKey : std::int32_t {
  kAlphabetical = 0,    // word, then prefix, then suffix (CompareWords)
  kCapitalisation = 1,  // whether the word starts with a capital
  kEndings = 2,         // the word spelt backwards
  kWordLength = 3,      // length of prefix + word + suffix
  kFreq = 4,
  kRCFreq = 5,
  kKeyness = 6,  // signed keyness
  kAbsoluteKeyness = 7,
  kBIC = 8,  // BIC score, negated for a negative key word
  kLogRatio = 9,
  kPrefix = 10,
  kSuffix = 11,
  kTexts = 12,
  kSet = 13,            // category text of the sort column
  kJoinedEntries = 14,  // number of joined (lemma) entries
  kCustomOrder = 15,    // the word in the custom sort order
  kLemmaEntropy = 16,   // relative entropy of the lemma forms
};
inline constexpr std::int32_t kKeyWordSortKeyCount = 17;

// The key-words list type and the grid kind of its grids.
inline constexpr std::uint8_t kKeyWordListType = 1;
inline constexpr std::int32_t kKeyWordGridKind = 11;

// One word of a word cloud: the word, its weight and its 1-based row
// (all zero past the end of the list).
struct TKeyWordCloudDatum {
  std::u16string word;
  std::int32_t weight = 0;
  std::int32_t source = 0;
  friend bool operator==(const TKeyWordCloudDatum&, const TKeyWordCloudDatum&) = default;
};

class TKeyWordList : public TTXBaseLemmaMatchCapableList {
 public:
  // List type 1, grid kind 11, the holder's locale and code page; UTF-16
  // texts only when `unicode` (a computation switches the list to UTF-16
  // when either input list is). Sorted by signed keyness, descending.
  TKeyWordList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
               bool unicode = false);
  ~TKeyWordList() override;

  using TTXBaseDataClass::Find_Word;

  // ---- Entries ------------------------------------------------------------------------------
  // Appends a key word (the record is moved from); returns its row.
  std::int32_t AddKeyWord(TKeyword_entry_rec rec);
  // Appends an entry; it must be a TKeyWordEntry (else
  // std::invalid_argument), as every row of a key-word list is.
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;
  // The entry at the row (checked access: TListAssertion for a bad row).
  TKeyWordEntry& KeyWordEntry(std::int32_t row) const;
  // A copy of the row's record, texts included (checked access).
  TKeyword_entry_rec KeywordData(std::int32_t row) const;
  // Frees the entry at the row and removes the row (std::out_of_range for a
  // row outside the list).
  void Remove(std::int32_t row) override;
  // Merges only another key-word list (false for any other list class,
  // whose entries could not be rows here); otherwise the base merge.
  bool MergeWith(TTXBaseLemmaMatchCapableList& another) override;

  // ---- Columns (keyword_list.cpp) -------------------------------------------------------------
  //   0   row + 1
  //   1   the word (a text; as a number 1)
  //   2   freq
  //   3   freq per hundred, thousand or million (display setting) of the
  //       text's tokens (Settings.text_total_tokens); -1 without a total
  //   4   n_texts; when 0: 1 for a list of one text, else no value
  //   5   rc_freq
  //   6   rc_freq likewise of the reference corpus tokens
  //       (Settings.rc_total_tokens); -1 without a total
  //   7   bic_score; no value without BIC scores (has_BIC_Scores)
  //   8   keyness
  //   9   log_ratio; no value without log ratios (has_LOGR_scores)
  //   10  p value of the keyness (Norberto)
  //   11  freq + the joined forms' frequencies; freq alone when "show lemma
  //       headword frequency only" is set
  //   12  the set (category) text (a text; as a number 1)
  //   13+ computed column (column - 13)
  // No value is kNoValue (-999999). Throws TListAssertion for a bad row.
  // The row's numbers are left in ftemp_KW_Rec.
  float NumericalData(std::int32_t true_column, std::int32_t row) override;
  // NumericalData and whether the row is a negative key word.
  float NumericalDataAndNegative(std::int32_t true_column, std::int32_t row, bool& negative);
  // Whether the statistics list holds exactly one text.
  bool BasedOnOneTextFile() override;
  std::int32_t PredefinedSetColumnNumber() override { return kKeyWordColumnSet; }
  std::int32_t LemmaWordColumn() override { return kKeyWordColumnLemmas; }
  std::int32_t MainWordColumn() override { return kKeyWordColumnWord; }

  // ---- Word clouds, string lists, limits (keyword_list.cpp) -------------------------------------
  // The word cloud's next word (cloudData.next_row): the word, its keyness
  // rounded (0 when not a number; saturated to the int32 range) and its
  // 1-based row; past the end a zeroed datum. The index advances either way.
  TKeyWordCloudDatum GetNextCloudDatum();
  // The main words in row order.
  std::vector<std::u16string> GetKWSAsStringList() const;
  // Whether the list holds Settings.max_keywords entries or more.
  bool LimitReached() const;
  // One line per row with joined entries: the head word, " -> ", then the
  // joined forms' words separated by "," (the base lemma list is empty).
  std::vector<std::u16string> LemmaListFromThisList() override;
  // The text export: one line per row, the word, a tab and freq, lines
  // ending CR LF; UTF-16 with a byte-order mark, written through a
  // temporary file. False when the file cannot be written.
  bool SaveWholeListAsText(std::u16string_view file_name) const;

  // ---- Sorting and finding (keyword_list_sorting.cpp) -------------------------------------------
  // Installs the comparator of the key at the level (TKeyWordSortKey); a
  // key outside 0..16 stores the key and installs none, which stops the
  // levels from there.
  void Set1Sort(std::int32_t level, std::int32_t sort_key) override;
  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override;
  // The sort key of a grid column (see keyword_list_sorting.cpp).
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;
  // The base defaults (zeroed when clearing), then
  // SetDescendingSortWithAlphabeticalTies(kKeyness): signed keyness,
  // descending, ties alphabetical.
  void SetSortSettingsToDefault(bool clearing) override;
  // Level 0 by the key, descending; level 1 alphabetical (key 0: word,
  // prefix, suffix), ascending, which orders the rows the key finds equal.
  void SetDescendingSortWithAlphabeticalTies(TKeyWordSortKey key);
  // The defaults, then level 0 alphabetical (key 0), ascending.
  void EnsureAlphabeticalAscendingSort() override;
  // Prepares the keys that custom-order and entropy sorts compare.
  void BeforeSort() override;
  void AfterSort() override;
  // Install CompareWords as the word comparator, then search as the base
  // does.
  std::int32_t Find_Word(std::u16string_view word, std::u16string_view prefix, std::int32_t up_to,
                         std::u16string_view suffix) override;
  std::int32_t Find_PosWord(std::u16string_view pattern, bool case_sensitive, std::int32_t from_row,
                            bool digits, bool starts_with, bool ends_with) override;
  // Re-installs the comparators of the keys held in the sort settings
  // (after the settings were read from a file).
  void ReinstallComparators();

  // ---- Result file (keyword_list_stream.cpp) ----------------------------------------------------
  // Layout in keyword_list_stream.cpp. False on any failure; a failed read
  // leaves the list in an unspecified but consistent state.
  bool SaveToStream(ByteWriter& out) override;
  bool ReadFromStream(ByteReader& in) override;
  // Reads the list stream alone, without the reserved byte and the
  // statistics list (which stays as it is): the form in which word-list
  // results written before carried their key-words list. Otherwise as
  // ReadFromStream.
  bool ReadBareListStream(ByteReader& in);
  // Called for each entry read from a stream: notes its affixes and
  // frequency (has_affixes, cloud bounds).
  void NoteEntryLoaded(const TKeyword_entry_rec& data);

  // ---- Fields ---------------------------------------------------------------------------------
  bool has_BIC_Scores = true;
  bool has_LOGR_scores = true;
  // The numbers of the row NumericalData evaluated last (texts not copied).
  TKeyword_entry_rec ftemp_KW_Rec;
  std::unique_ptr<TTXStatsList> fKWStats;
  std::int32_t n_actually_obtained = 0;
  std::array<std::int32_t, 2> wds_considered_for_Dice{};
  float DiceCoefficient = 0;
  TKeyWordsSettingsBlock Settings;

 private:
  void InstallComparator(std::int32_t level, std::int32_t key);
  TTXBaseListSortCompare ComparatorOf(std::int32_t key);
  void InstallCompareWords();
  std::int32_t CompareWords(const TTXBaseListObject& entry) const;
  std::int32_t CompareCustomOrder(const TTXBaseListObject& entry);
  const std::u16string& CustomKeyOf(const TTXBaseListObject& entry);
  float LemmaEntropyOf(const TTXBaseListObject& entry);
  std::int32_t RelativeEntropyBasis() const;
  float LemmasColumnValue(const TKeyWordEntry& e) const;
  bool ReadListStream(ByteReader& in);
  void NoteListRead();
  // Whether some entry has a number of texts.
  bool HasTextsFigures() const;

  // Sort state: the set column sorted on, the custom-order keys and the
  // values prepared before a sort (dropped after it).
  std::int32_t fSetSortColumn = kKeyWordColumnSet;
  TCustomOrderKeys fCustomOrder;
  std::u16string fCustomPivotKey;
  std::unordered_map<const TTXBaseListObject*, float> fEntropyValues;
};

}  // namespace tx

#endif  // TX_KEYWORDS_KEYWORD_LIST_H_
