// TConcordanceList: sort codes, their comparators and pivots.
//
// Each of the three levels holds a code (0..30, TConcordanceSortCode);
// Set1Sort installs the level's comparator, SetBase copies the pivot's key
// for the level. Comparators return negative when the entry comes before
// the pivot in ascending order; equal keys fall through to the next level.
// Positional words (codes 0..10), the set column (12) and the highlighted
// collocate's word (28) compare in the list's language with the level's
// case flag; the other text keys use the list's comparison.
#include <algorithm>
#include <cmath>

#include "concord/concordance_list.h"

namespace tx {

namespace {

// Bit in fSpecialCmpFlags that TryToSetCaseSensitivity sets for a level that is not case
// sensitive; CompareText reads it to choose a case-blind comparison.
constexpr std::uint32_t kCmpIgnoreCase = 0x1;

const TConcordanceEntry& AsConc(const TTXBaseListObject& e) {
  // Every row of a concordance list is a TConcordanceEntry (Add checks it).
  return static_cast<const TConcordanceEntry&>(e);
}

// Three-way sign of two integers, e.g. Sign64(3, 7) = -1, Sign64(7, 7) = 0.
std::int32_t Sign64(std::int64_t a, std::int64_t b) { return a == b ? 0 : (a > b ? 1 : -1); }

// Makes NaN values equal to each other and places them before every number, e.g. SignReal(NaN,
// 2.0) = -1 and SignReal(2.0, NaN) = 1. Without this check, every comparison involving NaN is
// false, so both orders would return -1 and the sort order would be inconsistent.
std::int32_t SignReal(double a, double b) {
  const bool a_nan = std::isnan(a);
  const bool b_nan = std::isnan(b);
  if (a_nan || b_nan) return a_nan == b_nan ? 0 : (a_nan ? -1 : 1);
  return a == b ? 0 : (a > b ? 1 : -1);
}

// Unit codes come in pairs from 19 to 26: the first code of each pair (19, 21, 23, 25) sorts on
// the unit's number, and the second (20, 22, 24, 26) sorts on the position within it.
bool IsUnitNumberCode(std::int32_t code) {
  return code >= 19 && code <= 26 && (code - 19) % 2 == 0;
}
bool IsUnitPositionCode(std::int32_t code) {
  return code >= 20 && code <= 26 && (code - 20) % 2 == 0;
}
// Maps both codes of a pair to one unit, e.g. code 22 gives (22 - 19) / 2 = 1, so kUnitSentence +
// 1, the same unit as code 21.
std::int32_t UnitOfCode(std::int32_t code) { return (code - 19) / 2 + kUnitSentence; }

// Clamping the stored start to the context's length means a start past the end yields an empty
// key, because substr at a position past size() would throw.
std::u16string_view TagContextKey(const TKwixEntryRec& d) {
  const std::size_t from = std::min<std::size_t>(d.tag_context_sort_Ptrpos, d.tag_context.size());
  return std::u16string_view(d.tag_context).substr(from);
}

}  // namespace

// Every code below kConcSortSet, plus the highlight and whole-line codes, counts as alphabetical.
// The result is passed with each installed comparator.
bool TConcordanceList::SortCodeIsAlphabetical(std::int32_t code) {
  return (code >= 0 && code < kConcSortSet) || code == kConcSortHighlight ||
         code == kConcSortWholeLine;
}

// Out-of-range levels are ignored. The display's case flag goes both into the per-level bits that
// CompareText reads and into the sort settings, so the two stay in step.
void TConcordanceList::TryToSetCaseSensitivity(std::int32_t level) {
  if (level < 0 || level >= kSortLevels) return;
  const auto l = static_cast<std::size_t>(level);
  fSpecialCmpFlags[l] = display.case_sensitive[l] ? 0u : kCmpIgnoreCase;
  TXSortSettings.FurtherDetails[l].case_sensitive = display.case_sensitive[l];
}

// The base defaults come first, then level 0 is switched to file name. The ascending flags of all
// three levels are reset only when clearing; level 0 is forced ascending in every case.
void TConcordanceList::SetSortSettingsToDefault(bool clearing) {
  TTXBaseLemmaMatchCapableList::SetSortSettingsToDefault(clearing);
  Set1Sort(0, kConcSortFileName);
  // Every level ascends unless the user turns it round.
  if (clearing) TXSortSettings.ascending_orders = {true, true, true};
  TXSortSettings.ascending_orders[0] = true;
  SetSortAlphabetical(0, true);
}

// Only installs the sort keys and directions; nothing is sorted until DoASort runs. Level 2 keeps
// whatever it held.
void TConcordanceList::EnsureAlphabeticalAscendingSort() {
  // Text order: file name, then word number.
  Set2Sorts(kConcSortFileName, kConcSortWordNum);
  TXSortSettings.ascending_orders[0] = true;
  TXSortSettings.ascending_orders[1] = true;
}

// Unlike EnsureAlphabeticalAscendingSort, this sorts the whole list at once, on hit then L1. Level
// 1's direction is left as it was.
void TConcordanceList::SortAlphabeticallyAscending() {
  SetSortAlphabetical(0, true);
  Set2Sorts(kConcSortHit, kConcSortL1);
  TXSortSettings.ascending_orders[0] = true;
  DoASort(kConcColumnLine, 0, Count() - 1);
}

// The base class records the key even when it is outside 0..kConcSortCodes-1, but such a key gets
// no comparator here. For a positional code, the span becomes its word's index, e.g. code 0 gives
// kFirstFixedSortIndex.
void TConcordanceList::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  if (level < 0 || level >= kSortLevels) return;
  TTXBaseLemmaMatchCapableList::Set1Sort(level, sort_key);
  if (sort_key < 0 || sort_key >= kConcSortCodes) return;
  if (sort_key <= kConcSortR5) fcurrentsort_span = kFirstFixedSortIndex + sort_key;
  InstallCode(level, sort_key);
}

// Case flags are refreshed only for the codes whose comparisons go through CompareText
// (positional, set and highlight). The other text keys use comparefunct, which does not read them.
void TConcordanceList::InstallCode(std::int32_t level, std::int32_t code) {
  fLevelCode[static_cast<std::size_t>(level)] = code;
  if (code <= kConcSortR5 || code == kConcSortSet || code == kConcSortHighlight)
    TryToSetCaseSensitivity(level);
  InstallLevelComparator(level, ComparatorOf(code, level), SortCodeIsAlphabetical(code));
}

void TConcordanceList::Set2Sorts(std::int32_t one, std::int32_t two) {
  Set1Sort(0, one);
  Set1Sort(1, two);
  // The settings of the last sort no longer match: they have changed.
  LastTXSortSettings.Version_Num = -1;
}

void TConcordanceList::Set3Sorts(std::int32_t one, std::int32_t two, std::int32_t three) {
  Set1Sort(0, one);
  Set1Sort(1, two);
  Set1Sort(2, three);
  // The settings of the last sort no longer match: they have changed.
  LastTXSortSettings.Version_Num = -1;
}

// Rebuilds each level's comparator from the codes the base class holds, skipping out-of-range
// codes. Level 0's true column decides the alphabetical flag passed to the base.
void TConcordanceList::ReinstallComparators() {
  const bool alphabetical = SortCodeIsAlphabetical(TXSortSettings.true_column_sort_nums[0]);
  ReinstallLevelComparators(alphabetical, [this](std::int32_t level, std::int32_t code) {
    if (code >= 0 && code < kConcSortCodes) InstallCode(level, code);
  });
}

// Set columns are checked before the level, and the column is remembered because SetBase and
// CompareAtLevel read fSetSortColumn. Several column pairs give one code at level 0 and the other
// code of the pair at levels 1 and 2, e.g. column 5 gives 19 at level 0 but 20 below it, while
// column 6 gives the reverse.
std::int32_t TConcordanceList::HeaderColumnToSortNeeded(std::int32_t level,
                                                        std::int32_t true_column) {
  if (IsASetColumnColumn(true_column)) {
    fSetSortColumn = true_column;
    return kConcSortSet;
  }
  // Only levels 0..2 use the table below; deeper levels get the base class's mapping.
  if (level > 2) return TTXBaseLemmaMatchCapableList::HeaderColumnToSortNeeded(level, true_column);
  const bool main = level == 0;
  switch (true_column) {
    case 1:
    case 14:
      return 0;
    case 2:
      return 12;
    case 3:
      return main ? 15 : 17;
    case 4:
      return 18;
    case 5:
      return main ? 19 : 20;
    case 6:
      return main ? 20 : 19;
    case 7:
      return main ? 21 : 22;
    case 8:
      return main ? 22 : 21;
    case 9:
      return main ? 23 : 24;
    case 10:
      return main ? 24 : 23;
    case 11:
      return main ? 25 : 26;
    case 12:
      return main ? 26 : 25;
    case 13:
      return main ? 13 : 18;
    case 15:
      return 17;
    // Any unlisted column falls back to code 0, the same as columns 1 and 14.
    default:
      return 0;
  }
}

// The comparison runs in the list's language, ignoring case when the level's kCmpIgnoreCase bit is
// set.
std::int32_t TConcordanceList::CompareText(std::u16string_view a, std::u16string_view b,
                                           std::int32_t level) const {
  const bool ignore_case =
      (fSpecialCmpFlags[static_cast<std::size_t>(level)] & kCmpIgnoreCase) != 0;
  return Collator().Compare(a, b, ignore_case);
}

// The count is computed once, while Highlight_number is negative, and then cached in the entry. It
// counts the fixed positions other than the hit whose word matches the collocate, ignoring case.
// With only_left or only_right set, only one side is checked. Otherwise, if span_pos lies inside
// the fixed range, only that position is checked; if it lies outside, every position is. An
// inactive or empty highlight caches 0.
std::int32_t TConcordanceList::HighlightCount(TConcordanceEntry& e) {
  if (e.fhighlightnumAndPos.Highlight_number >= 0) return e.fhighlightnumAndPos.Highlight_number;
  THighlightNumAndPos h;
  h.Highlight_number = 0;
  if (HighlightRec.active && !HighlightRec.colloc_w.empty() &&
      (HighlightRec.all || HighlightRec.sw_number == e.Data().sw_number)) {
    for (std::int32_t pos = kFirstFixedSortIndex; pos < kFirstFixedSortIndex + kFixedSortPositions;
         ++pos) {
      if (pos == kHitPositionIndex) continue;
      if (HighlightRec.only_left && pos > kHitPositionIndex) continue;
      if (HighlightRec.only_right && pos < kHitPositionIndex) continue;
      const bool any_position =
          HighlightRec.only_left || HighlightRec.only_right ||
          HighlightRec.span_pos < kFirstFixedSortIndex ||
          HighlightRec.span_pos > kFirstFixedSortIndex + kFixedSortPositions - 1;
      if (!any_position && pos != HighlightRec.span_pos) continue;
      const std::u16string_view w = e.WordAtPosition(pos);
      if (w.empty() || Collator().Compare(w, HighlightRec.colloc_w, true) != 0) continue;
      ++h.Highlight_number;
      h.Highlight_span_pos_set.set(static_cast<std::size_t>(pos));
    }
  }
  e.fhighlightnumAndPos = h;
  return h.Highlight_number;
}

// Resets every highlight setting to its default.
void TConcordanceList::ClearHighlightRec() { HighlightRec = TConcordanceHighlightRec{}; }

// Replaces each row's cached highlight result with a default one, so HighlightCount recounts
// against the current HighlightRec. DoASort calls this before every sort.
void TConcordanceList::ClearHighlightCollocFreqs() {
  for (std::int32_t row = 0; row < Count(); ++row)
    if (TTXBaseListObject* e = GetEntry(row))
      static_cast<TConcordanceEntry*>(e)->fhighlightnumAndPos = THighlightNumAndPos{};
}

// Stores the pivot's key for the level's code in one of three per-level slots: text, whole number
// or real. CompareAtLevel reads the same slot for the same code, so the branches of both methods
// must stay in step. A code with no branch leaves the slots unchanged.
void TConcordanceList::SetBase(const TTXBaseListObject& pivot, std::int32_t level) {
  if (level < 0 || level >= kSortLevels) return;
  const auto l = static_cast<std::size_t>(level);
  const TConcordanceEntry& e = AsConc(pivot);
  const TKwixEntryRec& d = e.Data();
  const std::int32_t code = fLevelCode[l];
  std::u16string& text = fPivotText[l];
  std::int64_t& whole = fPivotInt[l];
  double& real = fPivotReal[l];
  // For a positional code, the key is the word at that fixed position, e.g. code 2 reads position
  // kFirstFixedSortIndex + 2.
  if (code <= kConcSortR5) {
    text.assign(e.WordAtPosition(kFirstFixedSortIndex + code));
  } else if (code == kConcSortContextWord) {
    text.assign(e.FirstContextWord());
  } else if (code == kConcSortSet) {
    text = e.GetCategory(fSetSortColumn).text;
  } else if (code == kConcSortFileName) {
    text = FullFileName(d);
  } else if (code == kConcSortDate) {
    real = d.textfile_date;
  } else if (code == kConcSortTagContext) {
    text.assign(TagContextKey(d));
  } else if (code == kConcSortTagDistance) {
    whole = d.tag_context_distance_from_SW;
  } else if (code == kConcSortPercent) {
    real = d.percent_of_file;
  } else if (code == kConcSortWordNum) {
    whole = d.word_num;
  } else if (IsUnitNumberCode(code)) {
    whole = d.extras.number[static_cast<std::size_t>(UnitOfCode(code))];
  } else if (IsUnitPositionCode(code)) {
    real = PositionValue(d, UnitOfCode(code));
  } else if (code == kConcSortMeanWordRank) {
    whole = d.concordance_line_mean_word_rank;
  } else if (code == kConcSortHighlight) {
    // const_cast is needed because HighlightCount writes its result into the entry's cache.
    whole = HighlightCount(const_cast<TConcordanceEntry&>(e));
    // The word is taken at span_pos when span_pos lies in the fixed range, otherwise at the hit
    // itself. CompareAtLevel uses the same choice to break ties between equal counts.
    const std::int32_t pos =
        HighlightRec.span_pos >= kFirstFixedSortIndex &&
                HighlightRec.span_pos < kFirstFixedSortIndex + kFixedSortPositions
            ? HighlightRec.span_pos
            : kHitPositionIndex;
    text.assign(e.WordAtPosition(pos));
  } else if (code == kConcSortWholeLine) {
    text = d.conc_line;
  } else if (code == kConcSortBytePosition) {
    whole = d.byte_position;
  }
}

// Captures this, the code and the level. The comparator sees only the entry being tested and reads
// the pivot's key from what SetBase stored for that level.
TTXBaseListSortCompare TConcordanceList::ComparatorOf(std::int32_t code, std::int32_t level) {
  return TTXBaseListSortCompare{[this, code, level](const TTXBaseListObject& entry) {
                                  return CompareAtLevel(AsConc(entry), code, level);
                                },
                                code};
}

// Returns the sign of the entry's key relative to the pivot's, e.g. word_num 120 against a pivot
// of 95 gives 1. A code with no branch returns 0, so the next level decides.
std::int32_t TConcordanceList::CompareAtLevel(const TConcordanceEntry& e, std::int32_t code,
                                              std::int32_t level) {
  const auto l = static_cast<std::size_t>(level);
  const TKwixEntryRec& d = e.Data();
  const std::u16string& text = fPivotText[l];
  const std::int64_t whole = fPivotInt[l];
  const double real = fPivotReal[l];
  if (code <= kConcSortR5)
    return CompareText(e.WordAtPosition(kFirstFixedSortIndex + code), text, level);
  switch (code) {
    case kConcSortContextWord:
      return SortSign(comparefunct(e.FirstContextWord(), text));
    case kConcSortSet:
      return CompareText(e.GetCategory(fSetSortColumn).text, text, level);
    case kConcSortFileName:
      return SortSign(comparefunct(FullFileName(d), text));
    case kConcSortDate:
      return SignReal(d.textfile_date, real);
    case kConcSortTagContext:
      return SortSign(comparefunct(TagContextKey(d), text));
    case kConcSortTagDistance:
      return Sign64(d.tag_context_distance_from_SW, whole);
    case kConcSortPercent:
      return SignReal(d.percent_of_file, real);
    case kConcSortWordNum:
      return Sign64(d.word_num, whole);
    case kConcSortMeanWordRank:
      return Sign64(d.concordance_line_mean_word_rank, whole);
    // Entries are ordered first by highlight count, then by the word at the chosen position.
    case kConcSortHighlight: {
      const std::int32_t r = Sign64(HighlightCount(const_cast<TConcordanceEntry&>(e)), whole);
      if (r != 0) return r;
      const std::int32_t pos =
          HighlightRec.span_pos >= kFirstFixedSortIndex &&
                  HighlightRec.span_pos < kFirstFixedSortIndex + kFixedSortPositions
              ? HighlightRec.span_pos
              : kHitPositionIndex;
      return CompareText(e.WordAtPosition(pos), text, level);
    }
    case kConcSortWholeLine:
      return SortSign(comparefunct(d.conc_line, text));
    case kConcSortBytePosition:
      return Sign64(d.byte_position, whole);
    default:
      break;
  }
  // Unit codes are ranges rather than single constants, so they are tested after the switch.
  if (IsUnitNumberCode(code))
    return Sign64(d.extras.number[static_cast<std::size_t>(UnitOfCode(code))], whole);
  if (IsUnitPositionCode(code)) return SignReal(PositionValue(d, UnitOfCode(code)), real);
  return 0;
}

// Only levels 0 to SortLevelsAvailable are checked. A stored rank of 0 is treated as not yet
// computed, so each record is computed at most once until its rank is reset.
void TConcordanceList::BeforeSort() {
  // Mean word ranks are cached in the records; compute the missing ones
  // when a level sorts on them.
  bool wanted = false;
  for (std::int32_t level = 0; level <= TXSortSettings.SortLevelsAvailable && level < kSortLevels;
       ++level)
    wanted = wanted || fLevelCode[static_cast<std::size_t>(level)] == kConcSortMeanWordRank;
  if (!wanted) return;
  for (std::int32_t row = 0; row < Count(); ++row)
    if (TTXBaseListObject* e = GetEntry(row)) {
      TKwixEntryRec& d = static_cast<TConcordanceEntry*>(e)->Data();
      if (d.concordance_line_mean_word_rank == 0)
        d.concordance_line_mean_word_rank = MeanWordRank(d);
    }
}

// Clearing the highlight caches first makes every count reflect the current HighlightRec. The
// progress percentage is reset to 0 after the sort.
void TConcordanceList::DoASort(std::int32_t true_column, std::int32_t start, std::int32_t finish) {
  ClearHighlightCollocFreqs();
  TTXBaseLemmaMatchCapableList::DoASort(true_column, start, finish);
  if (fOnProgressPercent) fOnProgressPercent(0);
}

void TConcordanceList::CompleteResort(std::int32_t true_column) {
  DoASort(true_column, 0, Count() - 1);
}

// The language is set before resorting, so the collator used by every comparator is already the
// new one.
void TConcordanceList::CompleteResort(std::uint32_t new_lcid, std::int32_t true_column) {
  SetLcid(new_lcid);
  CompleteResort(true_column);
}

}  // namespace tx
