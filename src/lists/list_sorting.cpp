// TTXBaseDataClass: sorting on three levels, finding words and patterns,
// column totals and relative entropy.
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "base/utf16.h"
#include "corekit2/maths_routines.h"
#include "lists/base_data_class.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"

namespace tx {

namespace {

// Resource text of the sort message ("%s : %d" with the level from 1).
constexpr std::u16string_view TXSort = u"Sorting";

// Ranges wider than this show a message per level.
constexpr std::int32_t kSortMessageRows = 5000;

}  // namespace

// ---- Settings ---------------------------------------------------------------------------

void TTXBaseDataClass::SetSortSettingsToDefault(bool clearing) {
  // Passing false leaves every sort setting as it is.
  if (clearing) TXSortSettings = TSortSettings{};
}

// Levels outside 0 to kSortLevels-1 are ignored. The chosen level becomes the highest active
// level, so Set1Sort(1, k) makes levels 0 and 1 active. A negative sort_key keeps the level's
// column, and level 0 also clears the main comparators of every level.
void TTXBaseDataClass::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  if (level < 0 || level >= kSortLevels) return;
  TXSortSettings.SortLevelsAvailable = static_cast<std::uint8_t>(level);
  if (sort_key >= 0)
    TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)] = sort_key;
  if (level == 0) {
    TXSortSettings.main_sort_is_alphabetical = false;
    for (TTXBaseListSortCompare& c : TXSortSettings.mainsorts) c = TTXBaseListSortCompare{};
  }
}

// Only level 0 stores the value. Level 1 calls SetSecondarySortAlphabetical whatever the value is,
// and other levels only set knows_whether_alph_ascending.
void TTXBaseDataClass::SetSortAlphabetical(std::int32_t level, bool value) {
  TXSortSettings.knows_whether_alph_ascending = true;
  if (level == 0)
    TXSortSettings.main_sort_is_alphabetical = value;
  else if (level == 1)
    SetSecondarySortAlphabetical();
}

void TTXBaseDataClass::ToggleASortAscends(std::int32_t level) {
  if (level < 0 || level >= kSortLevels) return;
  bool& ascends = TXSortSettings.ascending_orders[static_cast<std::size_t>(level)];
  ascends = !ascends;
}

void TTXBaseDataClass::ToggleMainSortAscendsUntilAscending() {
  // The toggle runs only when level 0 is descending, so calling this twice leaves it ascending.
  if (!TXSortSettings.ascending_orders[0]) ToggleASortAscends(0);
}

void TTXBaseDataClass::DoAlphabeticalAscendingSort() {
  EnsureAlphabeticalAscendingSort();
  DoASort(-1, 0, Count() - 1);
}

// ---- Comparisons ------------------------------------------------------------------------

std::int32_t TTXBaseDataClass::IntegerComparison(std::int32_t x) const {
  // This is a three-way result against base_compare_int. For example, with a base of 5, the value
  // 7 gives 1, 5 gives 0 and 3 gives -1.
  if (x == base_compare_int) return 0;
  return x > base_compare_int ? 1 : -1;
}

std::int32_t TTXBaseDataClass::FloatComparison(float x) const {
  const bool x_nan = std::isnan(x);
  const bool base_nan = std::isnan(base_compare_float);
  // NaN ranks below every number, and two NaNs are equal. For example, with a base of 2.0, NaN
  // gives -1. With a NaN base, 3.0 gives 1.
  if (x_nan || base_nan) return x_nan == base_nan ? 0 : (x_nan ? -1 : 1);
  if (x == base_compare_float) return 0;
  return x > base_compare_float ? 1 : -1;
}

std::int32_t TTXBaseDataClass::CompareDispersion(const TTXBaseListObject& entry) {
  return FloatComparison(entry.GetDispersion());
}

std::int32_t TTXBaseDataClass::CompareWordLength(const TTXBaseListObject& entry) {
  return IntegerComparison(entry.WordLength());
}

std::int32_t TTXBaseDataClass::CompareReversedWord(std::u16string_view word) {
  // The reversed word goes into a member buffer and is compared with freverse_word, so calls are
  // not reentrant.
  ReverseByCodePoint(word, fReverseBuffer);
  return comparefunct(fReverseBuffer, freverse_word);
}

std::int32_t TTXBaseDataClass::StartsWithCapital(std::u16string_view word) {
  if (word.empty()) return 0;
  UChar32 c = word[0];
  // A surrogate pair is combined into one code point before the test. A lone lead surrogate is
  // tested as it stands, and an empty word gives 0.
  if (U16_IS_LEAD(word[0]) && word.size() > 1 && U16_IS_TRAIL(word[1]))
    c = U16_GET_SUPPLEMENTARY(word[0], word[1]);
  return u_isupper(c) ? 1 : 0;
}

// Characters are written from the end, but a surrogate pair keeps its order. For example, a, b,
// then the pair H L comes out as H L, b, a.
void TTXBaseDataClass::ReverseByCodePoint(std::u16string_view word, std::u16string& out) {
  out.resize(word.size());
  std::size_t end = word.size();
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (U16_IS_LEAD(word[i]) && i + 1 < word.size() && U16_IS_TRAIL(word[i + 1])) {
      out[end - 2] = word[i];
      out[end - 1] = word[i + 1];
      end -= 2;
      ++i;
    } else {
      out[--end] = word[i];
    }
  }
}

void TTXBaseDataClass::InstallLevelComparator(std::int32_t level, TTXBaseListSortCompare comparator,
                                              bool alphabetical) {
  if (level < 0 || level >= kSortLevels) return;
  const auto l = static_cast<std::size_t>(level);
  // Installing a main comparator also clears any private one at that level, so ComparatorOfLevel
  // then uses the new one.
  TXSortSettings.SortIsPrivate[l] = false;
  TXSortSettings.privatesorts[l] = TTXBaseListSortCompare{};
  TXSortSettings.mainsorts[l] = std::move(comparator);
  // A non-alphabetical install at level 0 does not clear main_sort_is_alphabetical.
  if (level == 0 && alphabetical) TXSortSettings.main_sort_is_alphabetical = true;
}

void TTXBaseDataClass::ReinstallLevelComparators(
    bool main_is_alphabetical,
    const std::function<void(std::int32_t level, std::int32_t key)>& install) {
  TSortSettings& s = TXSortSettings;
  s.main_sort_is_alphabetical = main_is_alphabetical;
  for (std::int32_t level = 0; level < kSortLevels; ++level) {
    const auto l = static_cast<std::size_t>(level);
    // Levels up to SortLevelsAvailable are rebuilt by the callback from their stored columns. Each
    // higher level has both of its comparators cleared.
    if (level <= s.SortLevelsAvailable) {
      install(level, s.true_column_sort_nums[l]);
    } else {
      s.mainsorts[l] = TTXBaseListSortCompare{};
      s.SortIsPrivate[l] = false;
      s.privatesorts[l] = TTXBaseListSortCompare{};
    }
  }
  // Halving is only sound when the main sort really is alphabetical and
  // ascending.
  if (!s.main_sort_is_alphabetical || !s.ascending_orders[0]) s.sort_is_alph_ascending = false;
}

const TTXBaseListObject* TTXBaseDataClass::PrivateSortPivot(std::int32_t level) const {
  if (level < 0 || level >= kSortLevels) return nullptr;
  return fPrivateSortData[static_cast<std::size_t>(level)];
}

// A private comparator wins only when its flag is set and it is non-empty. Otherwise the main
// comparator is used. With neither, cmp is null, which callers treat as the level being unsorted.
TTXBaseDataClass::LevelComparator TTXBaseDataClass::ComparatorOfLevel(std::int32_t level) const {
  const auto l = static_cast<std::size_t>(level);
  if (TXSortSettings.SortIsPrivate[l] && TXSortSettings.privatesorts[l])
    return LevelComparator{&TXSortSettings.privatesorts[l], true};
  if (TXSortSettings.mainsorts[l]) return LevelComparator{&TXSortSettings.mainsorts[l], false};
  return LevelComparator{};
}

void TTXBaseDataClass::InstallPivot(std::int32_t level, const TTXBaseListObject& pivot,
                                    bool is_private) {
  // Private comparators read their pivot from fPrivateSortData. Main comparators get theirs
  // through SetBase.
  if (is_private)
    fPrivateSortData[static_cast<std::size_t>(level)] = &pivot;
  else
    SetBase(pivot, level);
}

// ---- Sorting ------------------------------------------------------------------------------

void TTXBaseDataClass::DoASort(std::int32_t true_column, std::int32_t start, std::int32_t finish) {
  // A negative column keeps the current sort column. Zap and RandomReduceTo pass -1 to re-sort
  // with the existing settings.
  if (true_column >= 0) true_current_sort_column = true_column;
  BeforeSort();
  // For example, DoASort(-1, 0, Count() - 1) with an ascending alphabetical main sort enables
  // Find_Word's halving search. Any partial range turns it off.
  TXSortSettings.sort_is_alph_ascending = TXSortSettings.main_sort_is_alphabetical && start <= 0 &&
                                          finish >= Count() - 1 &&
                                          TXSortSettings.ascending_orders[0];
  SortRange(start, finish);
  LastTXSortSettings = TXSortSettings;
  if (true_column >= 0) {
    const std::int32_t index = fGridHeadings.CurrentColumnNumber(true_column);
    if (index >= 0) fGridHeadings.SetMainSortColumn(index, TXSortSettings.ascending_orders[0]);
  }
  AfterSort();
}

void TTXBaseDataClass::SortRange(std::int32_t start, std::int32_t finish) {
  // Any busy state makes this a no-op, so a sort asked for during a zap or deletion does nothing.
  if (fListBusy != TTXPossibleActions::kIdle) return;
  BusyScope busy(*this, TTXPossibleActions::kSorting);
  // The raw bounds are stored before clamping. A range of one row or less sorts nothing and does
  // not set kModifiedSorted.
  fSort_start = start;
  fSort_Finish = finish;
  start = std::max(start, 0);
  finish = std::min(finish, Count() - 1);
  if (start >= finish) return;
  ListModified |= kModifiedSorted;
  const std::int32_t levels =
      std::min<std::int32_t>(TXSortSettings.SortLevelsAvailable, kSortLevels - 1);
  for (std::int32_t level = 0; level <= levels; ++level) {
    // Above 5000 rows, a message naming the level, counted from 1, is shown for each level.
    if (finish - start + 1 > kSortMessageRows)
      ReportSortMessage(FormatResource(u"%s : %s", {TXSort, ToU16(level + 1)}));
    fSortStage = level;
    const LevelComparator lc = ComparatorOfLevel(level);
    // A level without a comparator, or with the no-sort one, stops the
    // levels after it (and sorts nothing itself: the no-sort comparator
    // finds every entry below the pivot and would run off the range).
    if (lc.cmp == nullptr || lc.cmp->IsNoSort()) break;
    if (level == 0) {
      QuickSortRange(start, finish, 0);
      continue;
    }
    const auto l = static_cast<std::size_t>(level);
    // If a level uses the same column as the level before it, it could only reorder runs that are
    // already equal on that column, so it is skipped.
    if (TXSortSettings.true_column_sort_nums[l] == TXSortSettings.true_column_sort_nums[l - 1])
      continue;
    // Runs of rows that every earlier level finds equal. (Comparing with the
    // previous level alone would let a level-2 run cross a level-0 boundary
    // and undo the main order.)
    std::vector<std::int32_t> starts{start, finish + 1};
    // Each earlier level splits every run where a row compares unequal to the run's first row. For
    // example, starts {0, 10} may become {0, 4, 10} after level 0, and then {0, 2, 4, 10} after
    // level 1.
    for (std::int32_t previous = 0; previous < level; ++previous) {
      const LevelComparator pc = ComparatorOfLevel(previous);
      if (pc.cmp == nullptr) continue;
      std::vector<std::int32_t> refined;
      refined.reserve(starts.size());
      for (std::size_t run = 0; run + 1 < starts.size(); ++run) {
        const std::int32_t last = starts[run + 1] - 1;
        std::int32_t r = starts[run];
        while (r <= last) {
          refined.push_back(r);
          // Each sub-run's first row is installed as the pivot, and the sub-run is extended while
          // the next row compares equal to it.
          InstallPivot(previous, *fEntries[static_cast<std::size_t>(r)], pc.is_private);
          std::int32_t s = r + 1;
          while (s <= last && pc.cmp->fn(*fEntries[static_cast<std::size_t>(s)]) == 0) ++s;
          r = s;
        }
      }
      refined.push_back(finish + 1);
      starts.swap(refined);
    }
    // Only runs of at least two rows are sorted.
    for (std::size_t run = 0; run + 1 < starts.size(); ++run) {
      if (starts[run + 1] - 1 > starts[run])
        QuickSortRange(starts[run], starts[run + 1] - 1, level);
    }
  }
}

void TTXBaseDataClass::QuickSortRange(std::int32_t low, std::int32_t high, std::int32_t level) {
  NoteRowsChanged();
  if (level < 0 || level >= kSortLevels) return;
  low = std::max(low, 0);
  high = std::min(high, Count() - 1);
  if (low >= high) return;
  const LevelComparator lc = ComparatorOfLevel(level);
  if (lc.cmp == nullptr || lc.cmp->IsNoSort()) return;
  // Deep enough for any reasonable input; beyond it (an input built to
  // defeat the middle pivot) the range is heap-sorted instead.
  const int depth = 2 * std::bit_width(static_cast<std::uint32_t>(high - low + 1)) + 16;
  QuickSortLevel(low, high, level, lc, depth);
}

void TTXBaseDataClass::QuickSortLevel(std::int32_t low, std::int32_t high, std::int32_t level,
                                      const LevelComparator& lc, int depth_left) {
  // Descending order flips the comparator's sign, so the partition logic is the same for both
  // directions.
  const std::int32_t sign =
      TXSortSettings.ascending_orders[static_cast<std::size_t>(level)] ? 1 : -1;
  const auto at = [this](std::int32_t row) -> const TTXBaseListObject& {
    return *fEntries[static_cast<std::size_t>(row)];
  };
  while (low < high) {
    if (depth_left-- <= 0) {
      HeapSortLevel(low, high, level, lc);
      return;
    }
    std::int32_t i = low;
    std::int32_t j = high;
    // The pivot reference is to the entry object, not its slot. Swapping the owning pointers moves
    // it without invalidating the reference.
    const TTXBaseListObject& pivot = at(low + (high - low) / 2);
    InstallPivot(level, pivot, lc.is_private);
    do {
      // The bounds only guard against a comparator that is not an order;
      // with a proper one the pivot stops both scans.
      while (i < high && sign * lc.cmp->fn(at(i)) < 0) ++i;
      while (j > low && sign * lc.cmp->fn(at(j)) > 0) --j;
      if (i <= j) {
        std::swap(fEntries[static_cast<std::size_t>(i)], fEntries[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
      // Progress is reported against the whole list. For example, i = 2048 with 8192 rows reports
      // 25 percent.
      if ((i & 1023) == 0) {
        ReportSortPercent(static_cast<std::int32_t>(std::int64_t{i} * 100 / std::max(Count(), 1)));
        ProcessMessages();
      }
    } while (i <= j);
    // The two parts are independent, so sorting the smaller one first (and
    // the larger by looping) gives the same result with a bounded depth.
    if (j - low < high - i) {
      if (low < j) QuickSortLevel(low, j, level, lc, depth_left);
      low = i;
    } else {
      if (i < high) QuickSortLevel(i, high, level, lc, depth_left);
      high = j;
    }
  }
}

void TTXBaseDataClass::HeapSortLevel(std::int32_t low, std::int32_t high, std::int32_t level,
                                     const LevelComparator& lc) {
  const std::int32_t sign =
      TXSortSettings.ascending_orders[static_cast<std::size_t>(level)] ? 1 : -1;
  const auto slot = [&](std::int32_t k) -> std::unique_ptr<TTXBaseListObject>& {
    return fEntries[static_cast<std::size_t>(low + k)];
  };
  // The comparator compares against the installed pivot, so less(a, b) installs b and asks whether
  // a falls before it in the level's direction.
  const auto less = [&](std::int32_t a, std::int32_t b) {
    InstallPivot(level, *slot(b), lc.is_private);
    return sign * lc.cmp->fn(*slot(a)) < 0;
  };
  const std::int32_t n = high - low + 1;
  const auto sift = [&](std::int32_t root, std::int32_t size) {
    for (;;) {
      std::int32_t child = 2 * root + 1;
      if (child >= size) return;
      if (child + 1 < size && less(child, child + 1)) ++child;
      if (!less(root, child)) return;
      std::swap(slot(root), slot(child));
      root = child;
    }
  };
  // The heap is built from the last parent downwards. For example, 10 rows start at k = 4. The
  // result is a max-heap in the level's order.
  for (std::int32_t k = n / 2 - 1; k >= 0; --k) sift(k, n);
  // The largest entry is moved to the end each time, so the range ends up in the level's order.
  for (std::int32_t end = n - 1; end > 0; --end) {
    std::swap(slot(0), slot(end));
    sift(0, end);
    if ((end & 1023) == 0) ProcessMessages();
  }
}

// The result is the last row of the leading run that compares equal to row 0. For example, if rows
// 0 to 3 tie, the result is 3, and a single row gives 0. An empty list, a bad level or no
// comparator gives -1.
std::int32_t TTXBaseDataClass::TopIdenticallySorted(std::int32_t level) {
  if (level < 0 || level >= kSortLevels || Count() == 0) return -1;
  const LevelComparator lc = ComparatorOfLevel(level);
  if (lc.cmp == nullptr) return -1;
  InstallPivot(level, *fEntries[0], lc.is_private);
  std::int32_t r = 0;
  while (r + 1 < Count() && lc.cmp->fn(*fEntries[static_cast<std::size_t>(r + 1)]) == 0) ++r;
  return r;
}

void TTXBaseDataClass::SortOnCategory(bool ascending, std::int32_t true_column) {
  // A column that is not a set column is replaced by the first entry of fColumnSetnums that is 1
  // or more. With none, nothing is sorted.
  if (!IsASetColumnColumn(true_column)) {
    const auto it = std::find_if(fColumnSetnums.begin(), fColumnSetnums.end(),
                                 [](std::int32_t c) { return c >= 1; });
    if (it == fColumnSetnums.end()) return;
    true_column = *it;
  }
  Set1Sort(0, HeaderColumnToSortNeeded(0, true_column));
  // The second Set1Sort leaves SortLevelsAvailable at 1, so levels 0 and 1 are active. Only level
  // 0's direction is set from ascending.
  Set1Sort(1, HeaderColumnToSortNeeded(1, true_column));
  TXSortSettings.ascending_orders[0] = ascending;
  DoASort(true_column, 0, Count() - 1);
}

// ---- Finding ------------------------------------------------------------------------------

std::int32_t TTXBaseDataClass::Find_Word(std::u16string_view word, std::u16string_view prefix,
                                         std::int32_t up_to, std::u16string_view suffix) {
  // The base fields are what CompareWordsFunct compares each entry against, so they must be set
  // before any comparison.
  base_compare_pointer.assign(word);
  base_compare_prefix_Pointer.assign(prefix);
  base_compare_suffix_Pointer.assign(suffix);
  linguistic_match_found = false;
  up_to = std::min(up_to, Count());
  if (up_to <= 0 || !CompareWordsFunct) return -1;
  const auto cmp = [&](std::int32_t row) {
    const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
    return e ? CompareWordsFunct.fn(*e) : -1;
  };
  // For example, with up_to 8 and the target at row 5: mid 4 is below it, so low becomes 4; mid 6
  // is above it, so high becomes 6; mid 5 matches and is returned. An empty slot compares as below
  // the target.
  if (TXSortSettings.sort_is_alph_ascending) {
    // Halving search: the target stays inside [low, high) and the range
    // shrinks to one row, which is compared last.
    std::int32_t low = 0;
    std::int32_t high = up_to;
    std::int32_t mid = 0;
    std::int32_t r = 0;
    std::int32_t step = 0;
    do {
      mid = low + (high - low) / 2;
      r = cmp(mid);
      step = (high - low) / 2;
      if (r < 0)
        low += step;
      else
        high -= step;
    } while (r != 0 && step >= 1);
    // fNearestWordNum holds the last row compared even when the search fails.
    fNearestWordNum = mid;
    if (r == 0) {
      linguistic_match_found = true;
      return mid;
    }
    return -1;
  }
  for (std::int32_t row = 0; row < up_to; ++row) {
    if (cmp(row) == 0) {
      linguistic_match_found = true;
      return row;
    }
  }
  return -1;
}

std::int32_t TTXBaseDataClass::Find_WordStr(std::u16string_view word, bool case_sensitive) {
  return Find_WordStr(word, {}, {}, case_sensitive);
}

std::int32_t TTXBaseDataClass::Find_WordStr(std::u16string_view word, std::u16string_view prefix,
                                            std::u16string_view suffix, bool case_sensitive) {
  if (word.empty()) return -1;
  const bool saved = fCompareIgnoringCase;
  fCompareIgnoringCase = !case_sensitive;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{fCompareIgnoringCase, saved};
  return Find_Word(word, prefix, Count(), suffix);
}

bool TTXBaseDataClass::ComparePosFunct(std::u16string_view word, std::u16string_view pattern,
                                       bool digits, bool starts_with, bool ends_with) {
  if (word.empty() || pattern.empty()) return false;
  // Digits mode ignores the pattern's content and looks for any ASCII digit, but an empty pattern
  // still fails first.
  if (digits)
    return std::any_of(word.begin(), word.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  // Starts-with takes precedence over ends-with. A word shorter than the pattern never matches,
  // because substr then yields the whole word, which is shorter than the pattern.
  if (starts_with) return word.substr(0, pattern.size()) == pattern;
  if (ends_with)
    return word.size() >= pattern.size() && word.substr(word.size() - pattern.size()) == pattern;
  return word.find(pattern) != std::u16string_view::npos;
}

std::int32_t TTXBaseDataClass::DefaultFindWordPos(const TTXBaseListObject& entry, bool digits,
                                                  bool starts, bool ends) {
  std::u16string_view word = entry.ThisListsMainWord();
  // The pattern has already been uppercased by Find_PosWordStr with the same fLCID, so both sides
  // are compared in the same case.
  if (!comparing_case_sensitively) {
    UpperCaseForLocale(word, fLCID, fUpperBuffer);
    word = fUpperBuffer;
  }
  return ComparePosFunct(word, base_compare_string, digits, starts, ends) ? 1 : 0;
}

std::int32_t TTXBaseDataClass::Find_PosWord(std::u16string_view pattern, bool /*case_sensitive*/,
                                            std::int32_t from_row, bool digits, bool starts_with,
                                            bool ends_with) {
  base_compare_string.assign(pattern);
  for (std::int32_t row = std::max(from_row, 0); row < Count(); ++row) {
    const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
    if (e == nullptr) continue;
    // An installed FindWordPosFunct replaces the default test. The search returns the first hit at
    // or after from_row, and a negative from_row starts at 0.
    const bool hit = FindWordPosFunct ? FindWordPosFunct(*e, digits, starts_with, ends_with)
                                      : DefaultFindWordPos(*e, digits, starts_with, ends_with) != 0;
    if (hit) return row;
  }
  return -1;
}

std::int32_t TTXBaseDataClass::Find_PosWordStr(std::u16string_view pattern, bool case_sensitive,
                                               std::int32_t from_row, bool digits, bool starts_with,
                                               bool ends_with) {
  if (pattern.empty()) return -1;
  // This member, not the parameter passed on, is what DefaultFindWordPos reads to decide whether
  // to uppercase.
  comparing_case_sensitively = case_sensitive;
  if (case_sensitive) return Find_PosWord(pattern, true, from_row, digits, starts_with, ends_with);
  const std::u16string upper = UpperCaseForLocale(pattern, fLCID);
  return Find_PosWord(upper, false, from_row, digits, starts_with, ends_with);
}

// ---- Column totals ---------------------------------------------------------------------------

void TTXBaseDataClass::ComputeColumnTotals(std::int32_t divisions) {
  fColumnTotalsComputed = divisions > 0;
  if (divisions <= 0) return;
  // The headings hold 12 division values; more would overrun them.
  divisions = std::min(divisions, kMaxTotalDivisions);
  // Five summary rows (total, maximum, minimum, mean and standard deviation) come before the
  // division rows.
  ColumnTotalRowsToShow = divisions + 5;
  const std::int32_t n = Count();
  // Index 0 is skipped, and each numeric heading is totalled from the column it originally came
  // from.
  for (std::int32_t index = 1; index < fGridHeadings.Count(); ++index) {
    if (!fGridHeadings.IsNumeric(index)) continue;
    const std::int32_t column = fGridHeadings.OriginalColumnNumber(index);
    double total = 0;
    double maximum = -std::numeric_limits<float>::max();
    double minimum = std::numeric_limits<float>::max();
    double mean = 0;
    double spread = 0;
    std::int64_t k = 0;
    std::array<double, kMaxTotalDivisions> division_sums{};
    for (std::int32_t row = 0; row < n; ++row) {
      if ((row & 1023) == 0) ProcessMessages();
      const double x = NumericalData(column, row);
      // A cell without a value (-999999, or not a number) is not a value.
      if (!std::isfinite(x) || x == static_cast<double>(kNoValue)) continue;
      ++k;
      total += x;
      maximum = std::max(maximum, x);
      minimum = std::min(minimum, x);
      const double kd = static_cast<double>(k);
      // The spread is updated before the mean. For example, values 2 and 4 give spread 0 and mean
      // 2, then spread 2 and mean 3, so the standard deviation is √2 ≈ 1.414.
      spread += (x - mean) * (x - mean) * (kd - 1) / kd;
      mean = ((kd - 1) * mean + x) / kd;
      // Division of the row: trunc(row / (n / divisions)), exactly.
      const auto d = std::min<std::int64_t>(std::int64_t{row} * divisions / n, divisions - 1);
      division_sums[static_cast<std::size_t>(d)] += x;
    }
    const double sd = k < 2 ? 0.0 : std::sqrt(spread / static_cast<double>(k - 1));
    std::array<float, kColumnTotalsCount> totals{};
    // With no values, the maximum and minimum are reported as 0 rather than the starting extremes.
    const std::array<double, 5> summary{total, k > 0 ? maximum : 0.0, k > 0 ? minimum : 0.0, mean,
                                        sd};
    for (std::size_t i = 0; i < summary.size(); ++i) {
      const auto v = static_cast<float>(summary[i]);
      // A double too large for a float becomes infinite when converted and is shown as 0.
      totals[i] = std::isfinite(v) ? v : 0.0f;
    }
    for (std::int32_t d = 0; d < divisions; ++d) {
      const double sum = division_sums[static_cast<std::size_t>(d)];
      // Each division is shown as a percentage of the total when the total is positive. For
      // example, 50 of 200 gives 25. Otherwise the raw sum is shown.
      const auto v = static_cast<float>(total > 0 ? sum * 100.0 / total : sum);
      totals[5 + static_cast<std::size_t>(d)] = std::isfinite(v) ? v : 0.0f;
    }
    fGridHeadings.SetColumnTotals(index, totals);
  }
}

// ---- Relative entropy
// ----------------------------------------------------------------------------

float TTXBaseDataClass::ComputeRelativeEntropyOfValues(std::int32_t basis) {
  std::vector<std::int32_t> values;
  values.reserve(fEntries.size());
  for (const auto& e : fEntries)
    if (e) values.push_back(e->WordFrequency());
  // A basis between 1 and the entry count keeps only that many of the highest frequencies. Any
  // other basis uses every non-empty entry.
  if (basis > 0 && basis < static_cast<std::int32_t>(values.size())) {
    std::sort(values.begin(), values.end(), std::greater<>());
    values.resize(static_cast<std::size_t>(basis));
  }
  return RelativeEntropy(values);
}

float TTXBaseDataClass::LemmasRelativeEntropy(std::int32_t row, std::int32_t items_required) {
  const TTXBaseListObject& head = Entry(row);
  // A head with no joined forms gives 0 without computing anything.
  if (!head.HasJoined()) return 0;
  std::vector<std::int32_t> values{head.WordFrequency()};
  const TJoinlist& joined = *head.OwnJoinlist();
  for (std::int32_t i = 0; i < joined.Count(); ++i) values.push_back(joined.At(i)->WordFrequency());
  // For example, a head of 10 with forms of 5 and 3 gives {10, 5, 3, 0, 0} when 5 items are
  // required, and {10, 5} when 2 are required.
  if (static_cast<std::int32_t>(values.size()) < items_required)
    values.resize(static_cast<std::size_t>(items_required), 0);
  if (items_required > 0 && items_required < static_cast<std::int32_t>(values.size())) {
    std::sort(values.begin(), values.end(), std::greater<>());
    values.resize(static_cast<std::size_t>(items_required));
  }
  return RelativeEntropy(values);
}

}  // namespace tx
