/*
 * Runs the passes that apply the user's word lists to this list: lemma joining, match marking or
 * deleting, stop-word removal, duplicate removal and merging. A lemma, match-file or stop pass
 * resets its progress, sorts the list alphabetically ascending, and hands a callback to the
 * lemmatiser's traversal for the running tool. The traversal calls back once per list item with
 * its index and the item count, and the callback looks the word up with Find_WordStr and joins,
 * marks or deletes rows. Per-pass state (fLastPercent, fMatchedInPass, fStopCounted,
 * TempLemmaAddList) is reset at the start of a pass, and the per-pass sets are emptied again at
 * its end. Matching by search words does not use a traversal: it scans every row with the
 * whole-word wildcard helpers below.
 */
#include "lists/lemma_match_list.h"

#include <algorithm>
#include <limits>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {

namespace {

// Whole-word matching of a typed search word against a text: the text's
// tags (<...>) are ignored, both sides are case-folded, the text is cut
// into words at white space, and the search word (a phrase when it holds
// spaces) must equal consecutive words, '*' standing for any run of
// characters inside a word.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view word) {
  // Greedy match with one backtrack point: star holds the last '*' seen and star_w the word
  // position it was first tried at. On a mismatch the star takes one more character and matching
  // resumes after it. For "w*k" against "walk", '*' first takes nothing, then "a", then "al", and
  // 'k' finally meets 'k'.
  std::size_t p = 0;
  std::size_t w = 0;
  std::size_t star = std::u16string_view::npos;
  std::size_t star_w = 0;
  while (w < word.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      star_w = w;
    } else if (p < pattern.size() && pattern[p] == word[w]) {
      ++p;
      ++w;
    } else if (star != std::u16string_view::npos) {
      p = star + 1;
      w = ++star_w;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

// Everything from '<' through the next '>' is dropped, and an unclosed '<' drops the rest of the
// text. Any character up to space, including control characters, or a no-break space ends a word.
// For example, "<b>Walk</b> on" gives "walk" and "on".
std::vector<std::u16string> WordsOf(std::u16string_view text) {
  std::vector<std::u16string> words;
  std::u16string current;
  bool in_tag = false;
  for (const char16_t c : text) {
    if (c == u'<') in_tag = true;
    if (in_tag) {
      if (c == u'>') in_tag = false;
      continue;
    }
    if (c <= u' ' || c == u'\u00A0') {
      if (!current.empty()) words.push_back(FoldCase(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) words.push_back(FoldCase(current));
  return words;
}

// Slides a window of the pattern's length over the words, and every pattern word must match the
// word at the same offset. The pattern ["in", "the*"] against "walk in there" matches at start 1.
// A pattern with no words, such as a search word of only tags or spaces, never matches.
bool PhraseMatches(const std::vector<std::u16string>& pattern,
                   const std::vector<std::u16string>& words) {
  if (pattern.empty() || pattern.size() > words.size()) return false;
  for (std::size_t start = 0; start + pattern.size() <= words.size(); ++start) {
    bool all = true;
    for (std::size_t k = 0; k < pattern.size() && all; ++k)
      all = WildcardMatch(pattern[k], words[start + k]);
    if (all) return true;
  }
  return false;
}

// Adds in 64 bits and clamps, so the stop-list token total stops at the int32 maximum instead of
// wrapping negative.
std::int32_t SaturatedAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

TMatchAction TagToMatchAction(std::int32_t tag) {
  if (tag >= 0 && tag <= 3) return static_cast<TMatchAction>(tag);
  return TMatchAction::kMarkMatched;
}

// ---- TStringlistWithIntegerList ----------------------------------------------------------------

void TStringlistWithIntegerList::AddRow(std::u16string_view text, std::int32_t row) {
  // The key is the folded text, so "Walk" after "walk" is not added again. The item keeps the
  // spelling of its first occurrence, and both rows go to that item.
  const auto [it, added] = fIndex.emplace(FoldCase(text), fItems.size());
  if (added) fItems.push_back(Item{std::u16string(text), {}});
  fItems[it->second].rows.push_back(row);
}

std::int32_t TStringlistWithIntegerList::IndexOf(std::u16string_view text) const {
  const auto it = fIndex.find(FoldCase(text));
  return it == fIndex.end() ? -1 : static_cast<std::int32_t>(it->second);
}

// Items and index are cleared together, because the index holds positions in fItems.
void TStringlistWithIntegerList::Clear() {
  fItems.clear();
  fIndex.clear();
}

// ---- Progress and sorting
// -------------------------------------------------------------------------

bool TTXBaseLemmaMatchCapableList::ReportSortPercent(std::int32_t percent) {
  // Returns true whatever the percentage, so a sort is never stopped from here.
  if (fOnProgressPercent) fOnProgressPercent(percent);
  return true;
}

void TTXBaseLemmaMatchCapableList::ReportSortMessage(std::u16string_view text) {
  if (fOnProgressMessage) fOnProgressMessage(text);
}

void TTXBaseLemmaMatchCapableList::DoASort(std::int32_t true_column, std::int32_t start,
                                           std::int32_t finish) {
  if (fOnProgressPercent) fOnProgressPercent(0);
  TTXBaseDataClass::DoASort(true_column, start, finish);
}

void TTXBaseLemmaMatchCapableList::ReportProgress(std::int32_t index, std::int32_t count) {
  // Index times 100 is computed in 64 bits so large lists cannot overflow; for example, index 1500
  // of 3000 gives 50. The callback fires only when the whole percentage changes. Messages are
  // processed at every 1024th index, but only when a percent callback is connected.
  if (!fOnProgressPercent || count <= 0) return;
  const auto percent = static_cast<std::int32_t>(std::int64_t{index} * 100 / count);
  if (percent != fLastPercent) {
    fLastPercent = percent;
    fOnProgressPercent(percent);
  }
  if ((index & 1023) == 0) ProcessMessages();
}

// ---- Lemma list
// ---------------------------------------------------------------------------------------

void TTXBaseLemmaMatchCapableList::CheckLemmas(bool /*adjusting*/) {
  // Resetting to -1 makes the first ReportProgress of the pass always report.
  fLastPercent = -1;
  if (fOnProgressPercent) fOnProgressPercent(0);
  // Heads left over from an earlier pass must not become entries again.
  TempLemmaAddList.Clear();
  DoAlphabeticalAscendingSort();
  lemma_entries_added = 0;
  TraverseLemmasDoing(
      CurrentTool(),
      [this](const TLinguisticItem& item, bool unicode, std::int32_t count, std::int32_t index,
             bool structured) { LemmaPairFound(item, unicode, count, index, structured); });
  // Head words missing from the list become entries (frequency 0) holding
  // every form collected for them.
  for (std::int32_t i = 0; i < TempLemmaAddList.Count(); ++i) {
    const TStringlistWithIntegerList::Item& missing = TempLemmaAddList.At(i);
    // Each missing head gets one new entry, however many pairs named it, and all its collected
    // forms are joined under it.
    const std::int32_t head_row = AddWordEntry(missing.text);
    for (const std::int32_t form_row : missing.rows) Join(head_row, form_row, false);
  }
  // The new heads were appended, so the list is sorted again, but only when any were added.
  if (TempLemmaAddList.Count() > 0) DoAlphabeticalAscendingSort();
}

void TTXBaseLemmaMatchCapableList::LemmaPairFound(const TLinguisticItem& item, bool /*unicode*/,
                                                  std::int32_t count, std::int32_t index,
                                                  bool /*structured*/) {
  ReportProgress(index, count);
  // A pair whose form is not in the list is ignored. A head not in the list is remembered with the
  // form's row, to be added after the traversal.
  const std::int32_t form_row = Find_WordStr(item.text);
  if (form_row < 0) return;
  const std::int32_t head_row = Find_WordStr(item.head);
  if (head_row >= 0)
    Join(head_row, form_row, false);
  else
    TempLemmaAddList.AddRow(item.head, form_row);
}

// ---- Match list
// -----------------------------------------------------------------------------------------

std::int32_t TTXBaseLemmaMatchCapableList::CheckMatches(TMatchAction action) {
  fLastPercent = -1;
  if (fOnProgressPercent) fOnProgressPercent(0);
  DoAlphabeticalAscendingSort();
  fmatch_words_found = 0;
  fmatch_action = action;
  // Delete-unmatched first deletes everything; the rows found are then undeleted, by
  // ApplyMatchAction or by DeleteARange with false.
  if (action == TMatchAction::kDeleteUnmatched)
    for (std::int32_t row = 0; row < Count(); ++row) SetDeleted(row, true);
  // Clearing needs no match list, so it returns 0 right after the sort.
  if (action == TMatchAction::kClearMatches) {
    UnmatchAll();
    return 0;
  }
  const int tool = CurrentTool();
  // A match-basis setting of 1 means search words; any other value means the match-list file.
  fmatch_basis =
      Settings().GetMatchBasis(tool) == 1 ? TMatchBasis::kSearchWords : TMatchBasis::kMatchListFile;
  if (fmatch_basis == TMatchBasis::kMatchListFile) {
    items_matched.clear();
    // One flag per row, so a row found by several patterns counts and acts once; the flags are
    // dropped after the traversal.
    fMatchedInPass.assign(static_cast<std::size_t>(Count()), false);
    TraverseMatchesDoing(tool, [this](const TLinguisticItem& item, bool unicode, std::int32_t count,
                                      std::int32_t index, bool structured) {
      MatchWordFound(item, unicode, count, index, structured);
    });
    fMatchedInPass.clear();
    // An undo entry is recorded only when something matched.
    if (!items_matched.empty()) AddItemsToUndoList(TUnOrReDoActions::a_matching, items_matched);
    return fmatch_words_found;
  }
  const TTextsett_rec32 text_settings = Settings().GetTextSettings();
  TSearchWordItems items(text_settings.markup_flags, Lcid(), true);
  items.AddedSearchWords(Settings().GetMatchFiftyWidechar(tool));
  // Delete-unmatched has just marked every entry deleted: search them all.
  const TTXLongintList rows =
      ItemsWhichMatch(items, Lcid(), action == TMatchAction::kDeleteUnmatched, MainWordColumn());
  switch (action) {
    case TMatchAction::kMarkMatched:
      MatchARange(rows, true, true);
      break;
    case TMatchAction::kDeleteMatched:
      DeleteARange(rows, true, true);
      break;
    case TMatchAction::kDeleteUnmatched:
      DeleteARange(rows, false, false);
      break;
    case TMatchAction::kClearMatches:
      break;
  }
  // The count is the number of rows found, whatever the action.
  fmatch_words_found = static_cast<std::int32_t>(rows.size());
  return fmatch_words_found;
}

// Find_WordStr's -1 for a word not in the list also ends here and is ignored by the bounds check.
void TTXBaseLemmaMatchCapableList::ApplyMatchAction(std::int32_t row) {
  // A row found by two patterns ("*ing" and "walk*") counts once.
  if (row < 0 || static_cast<std::size_t>(row) >= fMatchedInPass.size() ||
      fMatchedInPass[static_cast<std::size_t>(row)])
    return;
  fMatchedInPass[static_cast<std::size_t>(row)] = true;
  items_matched.push_back(row);
  ++fmatch_words_found;
  switch (fmatch_action) {
    case TMatchAction::kMarkMatched:
      SetMatched(row, true);
      break;
    case TMatchAction::kDeleteMatched:
      SetDeleted(row, true);
      break;
    case TMatchAction::kDeleteUnmatched:
      SetDeleted(row, false);
      break;
    case TMatchAction::kClearMatches:
      SetMatched(row, false);
      break;
  }
}

void TTXBaseLemmaMatchCapableList::MatchWordFound(const TLinguisticItem& item, bool /*unicode*/,
                                                  std::int32_t count, std::int32_t index,
                                                  bool /*structured*/) {
  ReportProgress(index, count);
  const std::u16string_view word = item.text;
  if (word.empty()) return;
  // A word with no leading '*', leading '#' or trailing '*' is looked up as a whole word.
  // Otherwise a leading '#' only sets the digits flag, and the '#' stays in the pattern.
  const bool leading_star = word.front() == u'*';
  const bool digits = word.front() == u'#';
  const bool trailing_star = word.back() == u'*';
  if (!leading_star && !digits && !trailing_star) {
    ApplyMatchAction(Find_WordStr(word));
    return;
  }
  std::u16string_view pattern = word;
  if (!pattern.empty() && pattern.front() == u'*') pattern.remove_prefix(1);
  if (!pattern.empty() && pattern.back() == u'*') pattern.remove_suffix(1);
  // "walk*" becomes "walk" with starts_with set, and "*ing" becomes "ing" with ends_with set.
  // "*al*", or a lone '*', sets neither flag, and the lone '*' leaves an empty pattern.
  const bool starts_with = trailing_star && !leading_star;
  const bool ends_with = leading_star && !trailing_star;
  // Each search resumes after the last row found, so each row is visited once per pattern; the
  // loop ends when Find_PosWordStr gives a negative row.
  for (std::int32_t row = Find_PosWordStr(pattern, false, 0, digits, starts_with, ends_with);
       row >= 0; row = Find_PosWordStr(pattern, false, row + 1, digits, starts_with, ends_with))
    ApplyMatchAction(row);
}

TTXLongintList TTXBaseLemmaMatchCapableList::ItemsWhichMatch(const TBaseSearchItems& items,
                                                             std::uint32_t /*lcid*/,
                                                             bool including_deleted,
                                                             std::int32_t column) {
  // Each search word is split into folded words once, before the row scan.
  std::vector<std::vector<std::u16string>> patterns;
  for (std::int32_t i = 0; i < items.Count(); ++i)
    patterns.push_back(WordsOf(items.GetSWR(i).typed));
  TTXLongintList rows;
  fLastPercent = -1;
  for (std::int32_t row = 0; row < Count(); ++row) {
    // Progress is reported only every 1024 rows, because the scan is per row rather than per item.
    if ((row & 1023) == 0) ReportProgress(row, Count());
    const TTXBaseListObject* e = GetEntry(row);
    if (e == nullptr || (!including_deleted && e->IsDeleted())) continue;
    const std::vector<std::u16string> words = WordsOf(GetAWordAsString(row, column) + u" ");
    for (const auto& pattern : patterns) {
      if (PhraseMatches(pattern, words)) {
        rows.push_back(row);
        // The first pattern that matches adds the row, so a row is never listed twice.
        break;
      }
    }
  }
  return rows;
}

TTXLongintList TTXBaseLemmaMatchCapableList::ItemsWhichMatchBreakdown(
    const TBaseSearchItems& items, std::uint32_t lcid, std::u16string_view must_match,
    std::int32_t breakdown_column, std::int32_t main_column) {
  TTXLongintList rows;
  // Deleted rows are left out before the breakdown column is compared.
  for (const std::int32_t row : ItemsWhichMatch(items, lcid, false, main_column))
    if (EqualIgnoringCase(GetAWordAsString(row, breakdown_column), must_match)) rows.push_back(row);
  return rows;
}

// ---- Stop list
// --------------------------------------------------------------------------------------------

void TTXBaseLemmaMatchCapableList::CheckStops() {
  fLastPercent = -1;
  if (fOnProgressPercent) fOnProgressPercent(0);
  DoAlphabeticalAscendingSort();
  stoplist_types = 0;
  stoplist_tokens = 0;
  stoplist_wordlengths.fill(0);
  // The pointer set is emptied before and after the pass, so entries from an earlier pass never
  // suppress a count.
  fStopCounted.clear();
  TraverseStopsDoing(
      CurrentTool(),
      [this](const TLinguisticItem& item, bool unicode, std::int32_t count, std::int32_t index,
             bool structured) { StopWordFound(item, unicode, count, index, structured); });
  fStopCounted.clear();
  // Removes the entries the pass marked deleted.
  Zap(true);
}

void TTXBaseLemmaMatchCapableList::StopWordFound(const TLinguisticItem& item, bool /*unicode*/,
                                                 std::int32_t total, std::int32_t index,
                                                 bool /*structured*/) {
  ReportProgress(index, total);
  const std::int32_t row = Find_WordStr(item.text);
  if (row < 0) return;
  TTXBaseListObject& entry = Entry(row);
  // The same entry found twice (two spellings in the stop list that match it
  // ignoring case) is one type and its tokens are counted once.
  if (!fStopCounted.insert(&entry).second) return;
  ++stoplist_types;
  AdjustStopListWordLengths(entry);
  stoplist_tokens = SaturatedAdd(stoplist_tokens, entry.WordFrequency());
  SetDeleted(row, true);
}

// ---- Duplicates, merging, values
// ---------------------------------------------------------------------------

std::int32_t TTXBaseLemmaMatchCapableList::RemoveDuplicates(
    const std::function<void(std::int32_t percent, void* user_data)>& progress, void* user_data) {
  // Compares every surviving row with every later one, so the cost grows with the square of the
  // count. A row already marked deleted is skipped on both sides, so three equal entries count 2.
  DoAlphabeticalAscendingSort();
  std::int32_t marked = 0;
  std::int32_t last_percent = -1;
  const std::int32_t n = Count();
  for (std::int32_t row = 0; row < n; ++row) {
    ProcessMessages();
    // A stop request ends the scan early and returns the number marked so far.
    if (StopLevel() > 0) break;
    if (progress) {
      const auto percent = static_cast<std::int32_t>(std::int64_t{row} * 100 / n);
      if (percent != last_percent) {
        last_percent = percent;
        progress(percent, user_data);
      }
    }
    const TTXBaseListObject* e = GetEntry(row);
    if (e == nullptr || e->IsDeleted()) continue;
    for (std::int32_t other = row + 1; other < n; ++other) {
      TTXBaseListObject* o = GetEntry(other);
      if (o == nullptr || o->IsDeleted() || !o->Duplicates(*e)) continue;
      SetDeleted(other, true);
      ++marked;
    }
  }
  return marked;
}

bool TTXBaseLemmaMatchCapableList::MergeWith(TTXBaseLemmaMatchCapableList& another) {
  // Merging a list into itself moves nothing and gives false.
  if (&another == this) return false;
  // The checks run before anything moves, and their result is returned whether or not entries are
  // moved.
  const bool checks = DonePreMergeChecks(another);
  const std::int32_t n = another.Count();
  for (std::int32_t row = 0; row < n; ++row) {
    std::unique_ptr<TTXBaseListObject> entry = another.TakeSlot(row);
    // Empty slots of the other list are skipped; Pack then closes them.
    if (!entry) continue;
    entry->SetParentAs(this);
    Add(std::move(entry));
  }
  another.Pack();
  if (n > 0) {
    // The entries were appended: the list no longer knows that it is in
    // alphabetical order, so finding words must not halve it.
    TXSortSettings.sort_is_alph_ascending = false;
    ListModified |= kModifiedZappedOrMarked;
  }
  return checks;
}

void TTXBaseLemmaMatchCapableList::SetCustomSorting(const std::vector<std::u16string>* basis) {
  // A null basis keeps the current alphabet; an empty vector clears it.
  if (basis == nullptr) return;
  CustomSortStringList.clear();
  for (const std::u16string& line : *basis) {
    const std::u16string_view item = Trimmed(line);
    if (!item.empty()) CustomSortStringList.emplace_back(item);
  }
}

double TTXBaseLemmaMatchCapableList::AsPercentOrPPMOfTotal(double total, double x) {
  // With total 2000 and x 5, the result is 0.25 for setting 0, 2.5 for setting 1 and 2500 for
  // setting 2. Any other setting value gives per hundred.
  if (total == 0) return x;
  switch (Settings().GetDisplayWordsPerMillion()) {
    case 1:
      return x * 1000.0 / total;
    case 2:
      return x * 1000000.0 / total;
    default:
      return x * 100.0 / total;
  }
}

}  // namespace tx
