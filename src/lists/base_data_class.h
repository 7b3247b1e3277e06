#ifndef TX_LISTS_BASE_DATA_CLASS_H_
#define TX_LISTS_BASE_DATA_CLASS_H_

// TTXBaseDataClass: the base of every result list. It owns its entries
// (rows 0..Count-1), grows its row array, checks row indexes, keeps the
// per-entry private details (deleted, joined, matched, marked, categories),
// sorts on three levels, finds words and patterns, computes column totals,
// and edits the list (delete, zap, join, match, mark, random reduction) with
// an undo and redo history.
//
// Its members are spread over three files by job: base_data_class.cpp
// (storage, categories, merging), list_sorting.cpp (sorting, finding,
// column totals) and list_editing.cpp (deleting, joining, undo).
//
// Errors: a bad row given to checked access throws TListAssertion with the
// message "trying to get data index %d (Count = %d)" (and its siblings) and
// the unit name "work_TX_base"; Insert, Remove and SetCapacity throw
// std::out_of_range ("Inserting entry %d (Count=%d)", "Removing entry %d
// (Count=%d)", "NewCapacity %d").
//
// Threading: one thread. Long loops call the host's yield routine
// (ProcessMessages) between rows; the busy state keeps a sort from starting
// inside them.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lists/base_list_object.h"
#include "lists/formula_parser.h"
#include "lists/grid_header_list.h"
#include "lists/locale_collator.h"
#include "lists/sort_settings.h"
#include "lists/stored_list_info.h"
#include "lists/undo_list.h"

namespace tx {

class TTXBaseHolder;  // the owner of a result's lists (lists/base_holder.h)

// A failed check of a row index (the list's assertion).
class TListAssertion : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The unit name carried by the list's assertion messages.
inline constexpr std::string_view kListUnitName = "work_TX_base";
// The largest capacity of a list.
inline constexpr std::int32_t kMaxListCapacity = 0x7FFFFFF;

// What a list is busy with (other values belong to the tools).
enum class TTXPossibleActions : std::uint8_t { kIdle = 0, kSorting = 1, kDeleting = 11 };

// ListModified bits: what changed since the last save.
inline constexpr std::uint16_t kModifiedSorted = 0x01;
inline constexpr std::uint16_t kModifiedDeletedFlag = 0x02;
inline constexpr std::uint16_t kModifiedJoined = 0x04;
inline constexpr std::uint16_t kModifiedMatchedOrColour = 0x08;
inline constexpr std::uint16_t kModifiedZappedOrMarked = 0x10;

// The "no value" of a numeric cell; shown empty.
inline constexpr float kNoValue = -999999.0f;
// Column totals hold at most this many divisions.
inline constexpr std::int32_t kMaxTotalDivisions = 12;

// Word-cloud bookkeeping.
struct TCloudDataRec {
  std::int32_t word_column = 1;
  std::int32_t freq_column = 0;
  std::int32_t next_row = 0;
  std::int32_t lowest_freq = 2147483647;
  std::int32_t highest_freq = 0;
  bool is_patterns_data = false;
};

// Creates an entry of the list's entry class.
using TEntryFactory = std::function<std::unique_ptr<TTXBaseListObject>(TTXBaseDataClass& list)>;
// Per-entry matcher of Find_PosWord: does the list's pattern occur in the
// entry, given the three mode switches (digits, starts-with, ends-with)?
using TTXBaseListFindWordPos = std::function<bool(const TTXBaseListObject& entry, bool digits,
                                                  bool starts_with, bool ends_with)>;

class TTXBaseDataClass {
 public:
  // `holder` may be null. `entries_class` creates entries when the list
  // makes them (AddWordEntry, loading); without one, plain base entries.
  TTXBaseDataClass(TTXBaseHolder* holder, std::int32_t signature, std::uint32_t lcid,
                   std::int32_t codepage, bool operating_in_unicode, std::uint8_t list_type,
                   std::int32_t grid_kind, TEntryFactory entries_class = {});
  virtual ~TTXBaseDataClass();
  TTXBaseDataClass(const TTXBaseDataClass&) = delete;
  TTXBaseDataClass& operator=(const TTXBaseDataClass&) = delete;

  // ---- Virtual operations (in slot order) -----------------------------------
  virtual void Grow();
  virtual std::int32_t AddWordEntry(std::u16string_view text);
  virtual void NoteEntryAdded() { ++lemma_entries_added; }
  virtual void AdjustStopListWordLengths(const TTXBaseListObject& /*entry*/) {}
  virtual bool MayRemoveEntry(std::int32_t /*row*/) { return true; }
  virtual void BeforeSort() {}
  virtual std::int32_t CompareDispersion(const TTXBaseListObject& entry);
  virtual std::int32_t CompareReversedWord(std::u16string_view word);
  virtual std::int32_t CompareWordLength(const TTXBaseListObject& entry);
  virtual void AfterSort() {}
  virtual bool GetRowFileStatus(std::int32_t /*row*/, bool /*translate*/) { return false; }
  virtual void SetRowFileStatus(std::int32_t /*row*/, bool /*translate*/, bool /*status*/) {}
  virtual bool ReportSortPercent(std::int32_t /*percent*/) { return false; }
  virtual void ReportSortMessage(std::u16string_view /*text*/) {}
  virtual void SetSecondarySortAlphabetical() {}
  virtual std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry);
  virtual void AddJoinedWordDataToStringlist(std::int32_t /*row*/,
                                             std::vector<std::u16string>& /*list*/) {}
  virtual std::u16string ALineAsTextOnly(std::int32_t row) { return EntryDetailsAsString(row); }
  virtual bool BasedOnOneTextFile() { return false; }
  // The heading's editable flag; fColumnBeingEdited becomes the column or -1.
  virtual bool CanEdit(std::int32_t column);
  virtual void ChangeListType(std::uint8_t list_type) { fList_type = list_type; }
  virtual bool CloudDataNeedsSorting() { return false; }
  virtual void ComputeColumnTotals(std::int32_t divisions);
  virtual void ConvertToUnicode();
  virtual std::int32_t Cumulative_distinguisher() { return 1; }
  virtual void DoASort(std::int32_t true_column, std::int32_t start, std::int32_t finish);
  virtual bool DonePreMergeChecks(TTXBaseDataClass& another);
  // The visible cells of a row as text, separated by tabs.
  virtual std::u16string EntryDetailsAsString(std::int32_t row);
  virtual std::int32_t HeaderColumnToSortNeeded(std::int32_t /*level*/,
                                                std::int32_t /*true_column*/) {
    return -1;
  }
  virtual bool IsEmptyDataColumn(std::int32_t /*column*/) { return false; }
  virtual std::int32_t ConvertedForFrequency(std::int32_t value, std::int32_t /*window_type*/) {
    return value;
  }
  virtual void DoPostJoinOrUnjoiningOperation() {}
  virtual bool DataHasAssociatedIndexData() { return false; }
  virtual void EnsureAlphabeticalAscendingSort() {}
  virtual std::int32_t Find_PosWord(std::u16string_view pattern, bool case_sensitive,
                                    std::int32_t from_row, bool digits, bool starts_with,
                                    bool ends_with);
  std::int32_t Find_Word(std::u16string_view word) { return Find_Word(word, {}, Count(), {}); }
  std::int32_t Find_Word(std::u16string_view word, std::u16string_view prefix,
                         std::u16string_view suffix) {
    return Find_Word(word, prefix, Count(), suffix);
  }
  virtual std::int32_t Find_Word(std::u16string_view word, std::u16string_view prefix,
                                 std::int32_t up_to, std::u16string_view suffix);
  virtual std::int32_t ImportDataFromStringList(const std::vector<std::u16string>& /*list*/,
                                                std::int32_t /*total*/) {
    return 0;
  }
  // The value of a numeric cell: the numeric-data event when set, else 0.
  virtual float NumericalData(std::int32_t true_column, std::int32_t row);
  virtual std::int32_t PredefinedSetColumnNumber() { return 0; }
  virtual void RecomputeTokens() {}
  virtual std::int32_t SaveAsCharacters() { return 60; }
  virtual void Set1Sort(std::int32_t level, std::int32_t sort_key);
  virtual std::int32_t LemmaWordColumn() { return -1; }
  virtual std::int32_t MainWordColumn() { return 1; }
  virtual std::int32_t OverallCount() { return 0; }
  // Takes the row out of the list and frees its entry (which detaches it
  // from any join).
  virtual void Remove(std::int32_t row);
  // Copies the pivot's key for the level into the pivot fields.
  virtual void SetBase(const TTXBaseListObject& /*pivot*/, std::int32_t /*level*/) {}
  virtual void SortOnCategory(bool ascending, std::int32_t true_column);
  virtual void SortAlphabeticallyAscending() { SetSortAlphabetical(0, true); }
  // Zeroes the whole settings record (comparators too) when clearing.
  virtual void SetSortSettingsToDefault(bool clearing);
  virtual void SetUnicode(bool unicode);
  virtual void TellLemmasNoLongerJoined(std::int32_t /*row*/) {}
  // The result-file stream form of the list (list_stream.cpp): formulas,
  // headings, stored list info, trailer, sort settings, width flag, then the
  // entries with their private blocks and joined entries. Derived lists call
  // the base first and append their own parts. False on any failure; a read
  // never trusts a count beyond the bytes left.
  virtual bool SaveToStream(ByteWriter& out);
  virtual bool ReadFromStream(ByteReader& in);

  // ---- Storage ----------------------------------------------------------------
  std::int32_t Count() const { return static_cast<std::int32_t>(fEntries.size()); }
  std::int32_t Capacity() const { return fCapacity; }
  // n below Count or above 134217727 throws "NewCapacity %d".
  void SetCapacity(std::int32_t n);
  // Checked access: the entry at the row (null only for a slot emptied
  // during a zap). Throws TListAssertion "trying to get data index ...".
  TTXBaseListObject* GetEntry(std::int32_t row) const;
  // The entry at the row; also fails on an empty slot.
  TTXBaseListObject& Entry(std::int32_t row) const;
  // Stores an entry at the row and returns the one that was there. Throws
  // TListAssertion "Putting entry %d (Count = %d)".
  std::unique_ptr<TTXBaseListObject> PutEntry(std::int32_t row,
                                              std::unique_ptr<TTXBaseListObject> entry);
  // row in 0..Count; else throws "Inserting entry %d (Count=%d)".
  void Insert(std::int32_t row, std::unique_ptr<TTXBaseListObject> entry);
  // Takes the row out and hands its entry to the caller. Throws
  // "Removing entry %d (Count=%d)" for a bad row.
  std::unique_ptr<TTXBaseListObject> Extract(std::int32_t row);
  std::int32_t IndexOf(const TTXBaseListObject* entry) const;
  // The row of an entry with the same word, prefix and suffix, or -1.
  std::int32_t Find_an_Entry(const TTXBaseListObject& entry);
  // Removes every empty slot, keeping the order of the others.
  void Pack();
  void Clear();
  void ClearButNotGridHeadings();
  void ClearGridHeadings() { fGridHeadings.Clear(); }
  // A new entry of the list's entry class (not yet in the list).
  std::unique_ptr<TTXBaseListObject> NewEntry();

  // ---- Row queries (checked) ---------------------------------------------------
  // The text of a cell; throws TListAssertion "trying to get row index ...".
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column);
  // The value of a cell, checked the same way.
  float GetAValue(std::int32_t row, std::int32_t true_column);
  // Throws "trying to get marcacao index ...".
  std::uint8_t GetMarcacao(std::int32_t row) const;
  // Throws "trying to get Special Features index ...".
  std::uint16_t EntryFeatureFlags(std::int32_t row) const;
  // A number in the list's cell format: "###0." followed by
  // decimal_places_string (each '0' a decimal always shown, each '#' one
  // shown when not zero); a no-value cell gives "".
  std::u16string FormatNumber(double value) const;

  // ---- Computed columns (formula_parser.h) -------------------------------------
  // The first computed column: the standard number of columns of the list
  // type (OfficialStandardNOfHeaders).
  virtual std::int32_t FirstFormulaColumn() const;
  // Whether the list has the column: a standard column, a computed column
  // with its formula, or a column some heading shows.
  bool HasColumn(std::int32_t true_column) const;
  // The value of computed column `formula` (0-based) at the row, shown in
  // `true_column`: 1 for a formula number outside the list's formulas,
  // kNoValue for an empty cell (the formula will not work, or reads an
  // empty cell), else the formula's value.
  float GetParsedValue(std::int32_t formula, std::int32_t row, std::int32_t true_column);
  // Adds a typed formula to the list's formulas; false (message in the
  // handler's LastError) when it will not work.
  bool NewParseStringAdded(std::u16string_view typed);
  // Adds a computed column: the formula, checked on the list's first row
  // (a column the list does not have, or its own column, is refused), and a
  // heading with the caption for it. False, with the list unchanged and the
  // message in the handler's LastError, when the formula will not work.
  bool AddComputedColumn(std::u16string_view caption, std::u16string_view typed);
  TParseFormulaHandler& ParseFormulaHandler() { return fParseFormulaHandler; }
  // Counts changes of the rows (entries added, removed, moved, joined): the
  // formulas' running sums are kept while it stays the same. Code that
  // changes entries' values in place calls NoteRowsChanged.
  std::uint64_t RowsVersion() const { return fRowsVersion; }
  void NoteRowsChanged() { ++fRowsVersion; }

  // ---- Categories ------------------------------------------------------------
  void SetACategoryAndColour(std::int32_t row, std::int32_t colour, std::int32_t true_column);
  void SetACategoryString(std::int32_t row, std::u16string_view text, std::int32_t true_column);
  std::u16string GetACategoryString(std::int32_t row, std::int32_t true_column) const;
  void ClearACategory(std::int32_t row, std::int32_t true_column);
  void ClearCategories(std::int32_t true_column);
  void ClearColourCategoryColours();
  bool IsASetColumnColumn(std::int32_t true_column) const;
  // The category columns: PredefinedSetColumnNumber (when not negative) and
  // every heading whose added-column type is 1.
  void RecomputeColumnSetnums();
  const std::vector<std::int32_t>& ColumnSetnums() const { return fColumnSetnums; }

  // ---- Width, language, type -----------------------------------------------------
  void SetCodepageAndUnicode(std::int32_t codepage, bool unicode);
  bool OperatingInUnicode() const { return fOperatingInUnicode; }
  std::int32_t Codepage() const { return fCodepage; }
  std::uint32_t Lcid() const { return fLCID; }
  void SetLcid(std::uint32_t lcid);
  std::uint8_t ListType() const { return fList_type; }
  std::int32_t Signature() const { return fSignature; }
  std::int32_t GridKind() const { return fBaseGridKind; }
  TTXBaseHolder* Patrao() const { return fPatrao; }
  void SetPatrao(TTXBaseHolder* holder) { fPatrao = holder; }
  TTXPossibleActions ListBusy() const { return fListBusy; }
  TGridHeaderList& GridHeadings() { return fGridHeadings; }
  const TGridHeaderList& GridHeadings() const { return fGridHeadings; }
  std::int32_t ColumnBeingEdited() const { return fColumnBeingEdited; }
  bool ColumnTotalsComputed() const { return fColumnTotalsComputed; }
  TUndoList& UndoList() { return *fUndoList; }

  // ---- Sorting (list_sorting.cpp) ----------------------------------------------
  // Sorts rows start..finish on the levels of TXSortSettings; nothing while
  // the list is busy.
  void SortRange(std::int32_t start, std::int32_t finish);
  // One level over rows low..high.
  void QuickSortRange(std::int32_t low, std::int32_t high, std::int32_t level);
  void DoAlphabeticalAscendingSort();
  void SetSortAlphabetical(std::int32_t level, bool value);
  void ToggleASortAscends(std::int32_t level);
  void ToggleMainSortAscends() { ToggleASortAscends(0); }
  void ToggleMainSortAscendsUntilAscending();
  // The last row of the run at the top of the list that equals row 0 under
  // the level's comparator; -1 when the level has none.
  std::int32_t TopIdenticallySorted(std::int32_t level);
  // Pivot comparisons: 0 equal, 1 greater, -1 smaller than the pivot.
  std::int32_t IntegerComparison(std::int32_t x) const;
  // The sign of a comparison's result: -1, 0 or 1.
  static std::int32_t SortSign(std::int32_t r) { return r < 0 ? -1 : (r > 0 ? 1 : 0); }
  // The capitalisation sort key of a word: 1 when its first character (a
  // surrogate pair taken as one) is a capital letter, else 0.
  static std::int32_t StartsWithCapital(std::u16string_view word);
  // The endings sort key: the word spelt backwards by code point (a
  // surrogate pair stays a pair) into `out`. A pivot's goes to
  // freverse_word; CompareReversedWord spells the entries' words so.
  static void ReverseByCodePoint(std::u16string_view word, std::u16string& out);
  // Makes `comparator` the level's main comparator and drops a private sort
  // at the level; at level 0, `alphabetical` marks the main sort as
  // alphabetical (which allows finding words by halving).
  void InstallLevelComparator(std::int32_t level, TTXBaseListSortCompare comparator,
                              bool alphabetical);
  // Sort settings read from a file hold each level's key but no comparator:
  // calls `install`(level, key) for every level in use and empties the
  // levels beyond. Halving stays allowed only when the main sort is
  // alphabetical (`main_is_alphabetical`, which is recorded) and ascending.
  void ReinstallLevelComparators(
      bool main_is_alphabetical,
      const std::function<void(std::int32_t level, std::int32_t key)>& install);
  static std::int32_t IntegerComparisonSwapped(std::int32_t r) { return -r; }
  // NaN sorts below every number and equals NaN, so the order stays total.
  std::int32_t FloatComparison(float x) const;
  // The locale comparison of two texts (the list's language; case ignored
  // while a case-insensitive find runs).
  std::int32_t comparefunct(std::u16string_view a, std::u16string_view b) const;
  const TLocaleCollator& Collator() const;
  // The entry that is the pivot of a private level (valid during a sort).
  const TTXBaseListObject* PrivateSortPivot(std::int32_t level) const;
  std::int32_t SortStage() const { return fSortStage; }

  // ---- Finding ------------------------------------------------------------------------
  // Text forms: -1 for an empty word; the comparison ignores case unless
  // case_sensitive.
  std::int32_t Find_WordStr(std::u16string_view word, bool case_sensitive = false);
  std::int32_t Find_WordStr(std::u16string_view word, std::u16string_view prefix,
                            std::u16string_view suffix, bool case_sensitive = false);
  // -1 for an empty pattern; the pattern is upper-cased unless case_sensitive.
  std::int32_t Find_PosWordStr(std::u16string_view pattern, bool case_sensitive,
                               std::int32_t from_row, bool digits, bool starts_with,
                               bool ends_with);
  std::int32_t fnearest_word_num() const { return fNearestWordNum; }
  // The character-width matcher of patterns: digits mode (a digit 0-9
  // anywhere), else starts-with, else ends-with, else contains. An empty
  // word or pattern never matches.
  static bool ComparePosFunct(std::u16string_view word, std::u16string_view pattern, bool digits,
                              bool starts_with, bool ends_with);

  // ---- Statistics -----------------------------------------------------------------------
  float ComputeRelativeEntropyOfValues(std::int32_t basis);
  float LemmasRelativeEntropy(std::int32_t row, std::int32_t items_required);

  // ---- Editing (list_editing.cpp) ---------------------------------------------------------
  // The deleted flag of one row; false for a row outside the list.
  bool SetDeleted(std::int32_t row, bool value);
  bool DeleteARange(const TTXLongintList& rows, bool undoable, bool value);
  bool Zap(bool undoable);
  void RandomReduceTo(std::int32_t n);
  bool Join(std::int32_t destination_row, std::int32_t source_row, bool undoable);
  // Joins an entry that need not be in the list (not owned by the head;
  // it detaches itself when destroyed).
  bool Join(std::int32_t destination_row, TTXBaseListObject* entry);
  bool JoinARange(const TTXLongintList& rows, bool undoable);
  void UnJoin(std::int32_t row);
  void UnJoinAll();
  std::vector<TWord_entry_String_rec> JoinedWordData(std::int32_t row) const;
  // The matched flag of one row; false for a row outside the list.
  bool SetMatched(std::int32_t row, bool value);
  bool MatchARange(const TTXLongintList& rows, bool undoable, bool value);
  void UnmatchAll();
  // Marking 0, 1 or 2; rows outside the list are ignored.
  void SetMarcacao(std::int32_t row, std::uint8_t value);
  void UnmarkAll();
  void ClearMarcacao();
  TTXLongintList ComputedListOfMarkedRows() const;
  void AddItemsToUndoList(TUnOrReDoActions action, const TTXLongintList& rows);
  bool Undo();
  bool Redo();

  // ---- Public state (the list's fields) --------------------------------------------------
  std::uint16_t ListModified = 0;
  TSortSettings TXSortSettings;
  TSortSettings LastTXSortSettings;
  TStoredListInfoHolder StoredListInfo;
  TFormulaStrings FormulaStrings;
  TCloudDataRec cloudData;
  std::int32_t true_current_sort_column = 0;
  std::int32_t lemma_entries_added = 0;
  std::int32_t MarcacoesExistentes = 0;
  std::int32_t ColumnTotalRowsToShow = 0;
  std::int32_t FindFromRow = 0;
  std::int32_t AlphabeticalSort = 0;
  bool include_custom_strings_saving = false;
  bool allow_freq_conversion = true;
  bool DataIsForStatusbar = false;
  bool ExportingReducedTextChars = false;
  bool DoingClipboardOperation = false;
  bool linguistic_match_found = false;
  bool comparing_case_sensitively = false;
  std::u16string decimal_places_string = u"00";
  std::vector<std::u16string> CustomSortStringList;
  // Ordinal comparison until a custom alphabet installs another.
  std::function<std::int32_t(std::u16string_view, std::u16string_view)> CustomCompareFunct;
  std::vector<float> intermediate_values;

  // Pivot (sort) or target (search) values that comparators compare with.
  std::int32_t compare_ID_with = 0;
  std::int32_t compare_ID_base = 0;
  std::int32_t base_compare_int = 0;
  std::int32_t base_compare_wordlength = 0;
  float base_compare_float = 0;
  std::u16string base_compare_pointer;
  std::u16string base_compare_prefix_Pointer;
  std::u16string base_compare_suffix_Pointer;
  std::u16string base_compare_string;
  std::u16string base_compare_prefix_string;
  std::u16string base_compare_suffix_string;
  std::u16string freverse_word;  // the pivot word spelt backwards

  // Comparator of Find_Word (entry against base_compare_pointer and its
  // prefix and suffix siblings); installed by the list class.
  TTXBaseListSortCompare CompareWordsFunct;
  // Matcher of Find_PosWord; without one the entry's main word is matched
  // with ComparePosFunct (upper-cased unless comparing case-sensitively).
  TTXBaseListFindWordPos FindWordPosFunct;

  // Events.
  std::function<float(std::int32_t true_column, std::int32_t row)> fOnNumericalData;
  std::function<void(std::u16string_view caption, std::int32_t count)> fOnReportUnOrRedoAction;

 protected:
  // Checked-index helper: throws TListAssertion with "<what> %d (Count = %d)".
  void CheckRow(std::int32_t row, std::string_view what) const;
  // Takes entries out without freeing them (slots become empty; Pack
  // afterwards). For the list's own editing loops.
  std::unique_ptr<TTXBaseListObject> TakeSlot(std::int32_t row);
  void ReportUndoCaptions(bool undo_first);
  void DestroyAllEntries();

 private:
  // Sets the busy state for the length of a scope.
  class BusyScope {
   public:
    // Sorting and deleting move rows: the running sums of formulas go stale.
    BusyScope(TTXBaseDataClass& list, TTXPossibleActions state) : fList(list) {
      fList.fListBusy = state;
      fList.NoteRowsChanged();
    }
    ~BusyScope() {
      fList.fListBusy = TTXPossibleActions::kIdle;
      fList.NoteRowsChanged();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

   private:
    TTXBaseDataClass& fList;
  };
  struct LevelComparator {
    const TTXBaseListSortCompare* cmp = nullptr;
    bool is_private = false;
  };
  LevelComparator ComparatorOfLevel(std::int32_t level) const;
  void InstallPivot(std::int32_t level, const TTXBaseListObject& pivot, bool is_private);
  void QuickSortLevel(std::int32_t low, std::int32_t high, std::int32_t level,
                      const LevelComparator& lc, int depth_left);
  void HeapSortLevel(std::int32_t low, std::int32_t high, std::int32_t level,
                     const LevelComparator& lc);
  std::int32_t DefaultFindWordPos(const TTXBaseListObject& entry, bool digits, bool starts,
                                  bool ends);
  void ApplyUndo(TUnOrReDoActionHolder& holder, bool& ok);
  void ApplyRedo(TUnOrReDoActionHolder& holder, bool& ok);
  void FreeTakenEntries(std::vector<std::unique_ptr<TTXBaseListObject>>& taken);

  std::vector<std::unique_ptr<TTXBaseListObject>> fEntries;
  std::int32_t fCapacity = 0;
  std::int32_t fCodepage;
  std::int32_t fSortStage = 0;
  std::int32_t fSignature;
  std::int32_t fColumnBeingEdited = -1;
  std::int32_t fSort_start = 0;
  std::int32_t fSort_Finish = 0;
  std::int32_t fNearestWordNum = 0;
  std::uint32_t fLCID;
  bool fOperatingInUnicode;
  TTXPossibleActions fListBusy = TTXPossibleActions::kIdle;
  std::vector<std::int32_t> fColumnSetnums;
  TGridHeaderList fGridHeadings;
  std::array<const TTXBaseListObject*, kSortLevels> fPrivateSortData{};
  TEntryFactory fEntriesClass;
  std::unique_ptr<TUndoList> fUndoList;
  TParseFormulaHandler fParseFormulaHandler;
  std::uint64_t fRowsVersion = 0;
  std::uint8_t fList_type;
  bool fColumnTotalsComputed = false;
  TTXBaseHolder* fPatrao;
  std::int32_t fBaseGridKind;
  bool fCompareIgnoringCase = false;  // set while a case-insensitive find runs
  mutable std::unique_ptr<TLocaleCollator> fCollator;
  std::u16string fReverseBuffer;
  std::u16string fUpperBuffer;
};

}  // namespace tx

#endif  // TX_LISTS_BASE_DATA_CLASS_H_
