#ifndef TX_LISTS_LEMMA_MATCH_LIST_H_
#define TX_LISTS_LEMMA_MATCH_LIST_H_

// TTXBaseLemmaMatchCapableList: the base of every tool's list. It adds what
// needs the user's word lists: joining word forms under their lemma head
// words (lemma list), marking or deleting the entries named by a match list
// or by search words, removing stop-list words, duplicate removal, merging
// and relative values (percent, per thousand, per million).
//
// The lists themselves are held by the lemmatiser layer
// (suite/lemmatiser/lemmatiser.h) per tool; a pass walks through the running
// tool's list (CurrentTool) with callbacks and acts on this list's entries.
// Lookups of words ignore case and need the list class's alphabetical
// comparator (CompareWordsFunct); each pass sorts the list alphabetically
// ascending first, so that words are found by halving.
//
// Progress: the list reports sort and pass percentages and messages through
// fOnProgressPercent and fOnProgressMessage, which the holder connects to
// the progress display.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lists/base_data_class.h"
#include "suite/corekit1/search_word_items.h"
#include "suite/lemmatiser/lemmatiser.h"

namespace tx {

enum class TMatchBasis : std::uint8_t { kMatchListFile = 0, kSearchWords = 1 };
enum class TMatchAction : std::uint8_t {
  kMarkMatched = 0,
  kDeleteMatched = 1,
  kDeleteUnmatched = 2,
  kClearMatches = 3,
};
// The match action of a menu tag: tags 0 to 3 are the actions; any other
// tag marks matches (the harmless action).
TMatchAction TagToMatchAction(std::int32_t tag);

// Stop-list frequencies by word length 0..50.
inline constexpr std::size_t kStopListWordLengths = 51;

// A string list whose objects are row lists: the head words missing from
// the list, each with the rows of its forms. Texts are compared ignoring
// case.
class TStringlistWithIntegerList {
 public:
  struct Item {
    std::u16string text;
    TTXLongintList rows;
  };
  // Adds the row to the text's list, adding the text at its first occurrence.
  void AddRow(std::u16string_view text, std::int32_t row);
  std::int32_t IndexOf(std::u16string_view text) const;
  std::int32_t Count() const { return static_cast<std::int32_t>(fItems.size()); }
  const Item& At(std::int32_t i) const { return fItems.at(static_cast<std::size_t>(i)); }
  void Clear();

 private:
  std::vector<Item> fItems;
  std::unordered_map<std::u16string, std::size_t> fIndex;  // folded text -> item
};

class TTXBaseLemmaMatchCapableList : public TTXBaseDataClass {
 public:
  using TTXBaseDataClass::TTXBaseDataClass;

  // ---- Overrides ---------------------------------------------------------------------------
  bool ReportSortPercent(std::int32_t percent) override;
  void ReportSortMessage(std::u16string_view text) override;
  // Sets the progress to 0, then sorts.
  void DoASort(std::int32_t true_column, std::int32_t start, std::int32_t finish) override;

  // ---- New virtual operations ------------------------------------------------------------------
  // A stop word from the stop list: found (ignoring case), it counts one
  // type and its frequency in tokens (each entry once per pass) and is
  // marked deleted.
  virtual void StopWordFound(const TLinguisticItem& item, bool unicode, std::int32_t total,
                             std::int32_t index, bool structured);
  // Applies the running tool's lemma list. (`adjusting` is the word list's:
  // the base ignores it.)
  virtual void CheckLemmas(bool adjusting);
  virtual std::int32_t FilesStillExisting() { return 0; }
  virtual std::vector<std::u16string> LemmaListFromThisList() { return {}; }
  // Rows (not deleted, unless including_deleted) whose column text matches
  // one of the search items: a search word matches a whole word of the text
  // (a phrase, consecutive words), '*' standing for any run of characters,
  // ignoring case and tags.
  virtual TTXLongintList ItemsWhichMatch(const TBaseSearchItems& items, std::uint32_t lcid,
                                         bool including_deleted, std::int32_t column);
  // The same, limited to rows whose breakdown column equals `must_match`
  // (ignoring case).
  virtual TTXLongintList ItemsWhichMatchBreakdown(const TBaseSearchItems& items, std::uint32_t lcid,
                                                  std::u16string_view must_match,
                                                  std::int32_t breakdown_column,
                                                  std::int32_t main_column);
  virtual std::int32_t ModifySourceTexts(std::int32_t /*how*/,
                                         std::u16string_view /*search_word_characters*/,
                                         bool /*dated*/, std::u16string_view /*initials*/) {
    return -1;
  }
  // Moves every entry of `another` into this list (re-parented, in order);
  // `another` is left empty. Returns the result of DonePreMergeChecks.
  virtual bool MergeWith(TTXBaseLemmaMatchCapableList& another);

  // ---- Passes
  // -------------------------------------------------------------------------------------- Applies
  // the match list (match basis 0) or the match search words (basis 1) of the running tool with the
  // action; returns the entries found.
  std::int32_t CheckMatches(TMatchAction action);
  std::int32_t CheckMatches(std::int32_t tag) { return CheckMatches(TagToMatchAction(tag)); }
  // Applies the running tool's stop list and zaps (undoably) what it found.
  void CheckStops();
  // Marks deleted every entry that duplicates an earlier one; returns how
  // many. `progress` (optional) gets the percentage at every 1 %.
  std::int32_t RemoveDuplicates(
      const std::function<void(std::int32_t percent, void* user_data)>& progress, void* user_data);
  // A non-null basis replaces the custom alphabet (trimmed, empty lines dropped).
  void SetCustomSorting(const std::vector<std::u16string>* basis);
  // x when total is 0; otherwise x per hundred, thousand or million of the
  // total by the display setting (0, 1 or 2).
  static double AsPercentOrPPMOfTotal(double total, double x);

  // The callbacks of the passes (called by the lemmatiser's traversals).
  void LemmaPairFound(const TLinguisticItem& item, bool unicode, std::int32_t count,
                      std::int32_t index, bool structured);
  void MatchWordFound(const TLinguisticItem& item, bool unicode, std::int32_t count,
                      std::int32_t index, bool structured);

  // ---- Fields
  // -----------------------------------------------------------------------------------------
  TTXLongintList items_matched;
  TMatchBasis fmatch_basis = TMatchBasis::kMatchListFile;
  TMatchAction fmatch_action = TMatchAction::kMarkMatched;
  std::int32_t fmatch_words_found = 0;
  TStringlistWithIntegerList TempLemmaAddList;
  bool typed_search = false;
  float raw_out_of = 0;
  double base_compare_textDate = 0;
  std::int32_t grid_number = 0;
  std::int32_t parse_compute_sort_column = 0;
  std::int32_t current_entry_loading = 0;
  std::int32_t current_entry_saving = 0;
  std::int32_t stoplist_types = 0;
  std::int32_t stoplist_tokens = 0;
  std::array<std::int32_t, kStopListWordLengths> stoplist_wordlengths{};

  // Progress display: a percentage of the running pass or sort, and a short
  // message.
  std::function<void(std::int32_t percent)> fOnProgressPercent;
  std::function<void(std::u16string_view message)> fOnProgressMessage;

 protected:
  void ReportProgress(std::int32_t index, std::int32_t count);

 private:
  void ApplyMatchAction(std::int32_t row);

  std::vector<bool> fMatchedInPass;  // rows already found in this match pass
  std::unordered_set<const TTXBaseListObject*>
      fStopCounted;  // entries already counted in this stop pass
  std::int32_t fLastPercent = -1;
};

}  // namespace tx

#endif  // TX_LISTS_LEMMA_MATCH_LIST_H_
