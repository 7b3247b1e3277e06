// TKeyWordList: sort keys, their comparators and pivots, the sort driver's
// hooks, and finding words.
//
// Each sort level holds a sort key (TKeyWordSortKey); Set1Sort installs the
// level's comparator and SetBase copies the pivot's value for it.
// Comparators return negative when the entry comes before the pivot in
// ascending order.
//
// Grid columns give these keys (HeaderColumnToSortNeeded):
//   level 0: a set column 13; column 1 the alphabetical kind of the
//            "alphabetical sort" setting (0 -> 0, 1 -> 2 endings,
//            2 -> 3 word length, 3 -> 1 capitalisation); columns 2 and 3
//            -> 4; 4 -> 12; 5 and 6 -> 5; 7 -> 8; 8 and 10 -> 6; 9 -> 9;
//            11 -> 14; any other column 0
//   levels 1 and 2 (tie-breaks): a set column, column 1 (unless the
//            alphabetical sort setting is 3) and columns 2 to 6 -> 6;
//            any other column 0
#include <algorithm>
#include <cmath>
#include <string>

#include "keywords/keyword_list.h"
#include "lists/base_holder.h"

namespace tx {

namespace {

// Gives the key-word record of a list row by a static_cast, so no type check happens at run time.
// Every comparator and SetBase reach entry fields only through this.
const TKeyword_entry_rec& DataOf(const TTXBaseListObject& entry) {
  // Every row of a key-word list is a TKeyWordEntry (Add and MergeWith check it).
  return static_cast<const TKeyWordEntry&>(entry).data;
}

// Folds the is_negative flag into the score so that one float order covers both kinds: a score of
// 12 on a negative key word compares as -12, which is below an unflagged 3.
float SignedBic(const TKeyword_entry_rec& d) { return d.is_negative ? -d.bic_score : d.bic_score; }

// Reports whether any active sort level uses the key. The level count is capped at kSortLevels - 1
// so the index stays inside the level arrays; with SortLevelsAvailable 1, levels 0 and 1 are
// checked, and a negative count checks none.
bool UsesKey(const TSortSettings& s, TKeyWordSortKey key) {
  const std::int32_t levels = std::min<std::int32_t>(s.SortLevelsAvailable, kSortLevels - 1);
  for (std::int32_t level = 0; level <= levels; ++level)
    if (s.true_column_sort_nums[static_cast<std::size_t>(level)] == static_cast<std::int32_t>(key))
      return true;
  return false;
}

}  // namespace

// ---- Settings
// -------------------------------------------------------------------------------------

void TKeyWordList::SetSortSettingsToDefault(bool clearing) {
  TTXBaseLemmaMatchCapableList::SetSortSettingsToDefault(clearing);
  // Comes after the base defaults, so the list starts at keyness descending with alphabetical ties
  // whatever the base set.
  SetDescendingSortWithAlphabeticalTies(TKeyWordSortKey::kKeyness);
}

void TKeyWordList::SetDescendingSortWithAlphabeticalTies(TKeyWordSortKey key) {
  // Set1Sort records the key and also installs that level's comparator, so only the direction is
  // left to set.
  Set1Sort(0, static_cast<std::int32_t>(key));
  // false means descending: the highest keyness comes first.
  TXSortSettings.ascending_orders[0] = false;
  // Equal values are common (every word of one frequency pair has the same
  // keyness). Without a second level they would come out in whatever order
  // the sort left them, which changes with the input and the thresholds.
  Set1Sort(1, static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical));
  TXSortSettings.ascending_orders[1] = true;
}

void TKeyWordList::EnsureAlphabeticalAscendingSort() {
  // Resets to the keyness default first, so levels 1 and 2 hold known keys before level 0 is
  // overwritten.
  SetSortSettingsToDefault(false);
  SetSortAlphabetical(0, true);
  Set1Sort(0, static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical));
  TXSortSettings.ascending_orders[0] = true;
  // The word comparator is kept apart from the level comparators and is refreshed here too.
  InstallCompareWords();
}

void TKeyWordList::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  // Levels outside 0 to kSortLevels - 1 are ignored entirely, including by the base.
  if (level < 0 || level >= kSortLevels) return;
  TTXBaseLemmaMatchCapableList::Set1Sort(level, sort_key);
  // A negative key is still recorded by the base, but that level gets no new comparator.
  if (sort_key >= 0) InstallComparator(level, sort_key);
}

void TKeyWordList::InstallComparator(std::int32_t level, std::int32_t key) {
  // The flag tells the level installer whether this level sorts by the word itself.
  InstallLevelComparator(level, ComparatorOf(key),
                         key == static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical));
}

// Rebuilds each level's comparator from the key numbers now in the settings, for example after a
// read has replaced them. The alphabetical flag is taken from level 0 alone.
void TKeyWordList::ReinstallComparators() {
  const bool alphabetical = TXSortSettings.true_column_sort_nums[0] ==
                            static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical);
  ReinstallLevelComparators(alphabetical, [this](std::int32_t level, std::int32_t key) {
    InstallComparator(level, key);
  });
  InstallCompareWords();
}

std::int32_t TKeyWordList::HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) {
  using K = TKeyWordSortKey;
  const auto key = [](K k) { return static_cast<std::int32_t>(k); };
  const bool set_column = IsASetColumnColumn(true_column);
  // Tie-break levels choose only between keyness and alphabetical order. Column 1 falls back to
  // alphabetical when AlphabeticalSort is 3.
  if (level != 0) {
    if (set_column || (true_column == kKeyWordColumnWord && AlphabeticalSort != 3) ||
        (true_column >= kKeyWordColumnFreq && true_column <= kKeyWordColumnRCPercent))
      return key(K::kKeyness);
    return key(K::kAlphabetical);
  }
  if (set_column) {
    // Only level 0 records the column. The kSet comparator and SetBase both read the category at
    // fSetSortColumn.
    fSetSortColumn = true_column;
    return key(K::kSet);
  }
  switch (true_column) {
    case kKeyWordColumnWord:
      switch (AlphabeticalSort) {
        case 1:
          return key(K::kEndings);
        case 2:
          return key(K::kWordLength);
        case 3:
          return key(K::kCapitalisation);
        default:
          return key(K::kAlphabetical);
      }
    case kKeyWordColumnFreq:
    case kKeyWordColumnFreqPercent:
      return key(K::kFreq);
    case kKeyWordColumnTexts:
      return key(K::kTexts);
    case kKeyWordColumnRCFreq:
    case kKeyWordColumnRCPercent:
      return key(K::kRCFreq);
    case kKeyWordColumnBIC:
      return key(K::kBIC);
    case kKeyWordColumnKeyness:
    case kKeyWordColumnPValue:
      return key(K::kKeyness);
    case kKeyWordColumnLogRatio:
      return key(K::kLogRatio);
    case kKeyWordColumnLemmas:
      return key(K::kJoinedEntries);
    default:
      return key(K::kAlphabetical);
  }
}

// ---- Comparators
// ------------------------------------------------------------------------------------

void TKeyWordList::InstallCompareWords() {
  // Tagged with the alphabetical key number, like the level comparator for that key.
  CompareWordsFunct =
      TTXBaseListSortCompare{[this](const TTXBaseListObject& e) { return CompareWords(e); },
                             static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical)};
}

// Compares by word first, then prefix, then suffix, each reduced to -1, 0 or 1.
std::int32_t TKeyWordList::CompareWords(const TTXBaseListObject& entry) const {
  const TKeyword_entry_rec& d = DataOf(entry);
  const std::int32_t r = SortSign(comparefunct(d.word, base_compare_pointer));
  // Only the word result is flipped, and only while typed_search is on and level 0 is descending.
  // A word before the pivot then gives +1 instead of -1. Prefix and suffix results are never
  // flipped.
  if (r != 0) return typed_search && !TXSortSettings.ascending_orders[0] ? -r : r;
  const std::int32_t p = SortSign(comparefunct(d.prefix, base_compare_prefix_Pointer));
  if (p != 0) return p;
  return SortSign(comparefunct(d.suffix, base_compare_suffix_Pointer));
}

// Each case pairs with the SetBase case for the same key. The lambda reads the entry's field, and
// SetBase has stored the pivot's value of that field.
TTXBaseListSortCompare TKeyWordList::ComparatorOf(std::int32_t key) {
  using K = TKeyWordSortKey;
  // The key number travels with the function, so the driver can tell which key a level sorts by.
  const auto make = [key](auto fn) { return TTXBaseListSortCompare{fn, key}; };
  switch (static_cast<K>(key)) {
    case K::kAlphabetical:
      return make([this](const TTXBaseListObject& e) { return CompareWords(e); });
    case K::kCapitalisation:
      return make([this](const TTXBaseListObject& e) {
        // The capital test becomes an integer, so words with and without a capital form two
        // groups.
        return IntegerComparison(StartsWithCapital(DataOf(e).word));
      });
    case K::kEndings:
      return make(
          [this](const TTXBaseListObject& e) { return CompareReversedWord(DataOf(e).word); });
    case K::kWordLength:
      return make([this](const TTXBaseListObject& e) { return CompareWordLength(e); });
    case K::kFreq:
      return make([this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).freq); });
    case K::kRCFreq:
      return make(
          [this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).rc_freq); });
    case K::kKeyness:
      return make(
          [this](const TTXBaseListObject& e) { return FloatComparison(DataOf(e).keyness); });
    case K::kAbsoluteKeyness:
      return make([this](const TTXBaseListObject& e) {
        // Ignores the sign: keyness -5 and 5 compare as equal.
        return FloatComparison(std::fabs(DataOf(e).keyness));
      });
    case K::kBIC:
      return make(
          [this](const TTXBaseListObject& e) { return FloatComparison(SignedBic(DataOf(e))); });
    case K::kLogRatio:
      return make(
          [this](const TTXBaseListObject& e) { return FloatComparison(DataOf(e).log_ratio); });
    case K::kPrefix:
      return make([this](const TTXBaseListObject& e) {
        return SortSign(comparefunct(DataOf(e).prefix, base_compare_prefix_string));
      });
    case K::kSuffix:
      return make([this](const TTXBaseListObject& e) {
        return SortSign(comparefunct(DataOf(e).suffix, base_compare_suffix_string));
      });
    case K::kTexts:
      return make(
          [this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).n_texts); });
    case K::kSet:
      return make([this](const TTXBaseListObject& e) {
        // Compares the text of the category in the column recorded by HeaderColumnToSortNeeded.
        return SortSign(comparefunct(e.GetCategory(fSetSortColumn).text, base_compare_string));
      });
    case K::kJoinedEntries:
      return make([this](const TTXBaseListObject& e) { return IntegerComparison(e.JoinCount()); });
    case K::kCustomOrder:
      // Uses the custom key, and falls back to word order when two keys tie.
      return make([this](const TTXBaseListObject& e) { return CompareCustomOrder(e); });
    case K::kLemmaEntropy:
      return make(
          [this](const TTXBaseListObject& e) { return FloatComparison(LemmaEntropyOf(e)); });
  }
  // An unknown key (from a file) sorts nothing and stops the levels after it.
  return TTXBaseListSortCompare{};
}

const std::u16string& TKeyWordList::CustomKeyOf(const TTXBaseListObject& entry) {
  // Looks the key up by entry address and word against CustomSortStringList. BeforeSort prepares
  // these keys for each row when a level uses custom order.
  return fCustomOrder.KeyOf(&entry, DataOf(entry).word, CustomSortStringList);
}

std::int32_t TKeyWordList::CompareCustomOrder(const TTXBaseListObject& entry) {
  const std::u16string& key = CustomKeyOf(entry);
  // Without a CustomCompareFunct, keys compare by UTF-16 code unit values, not by locale.
  const std::int32_t r = SortSign(
      CustomCompareFunct ? CustomCompareFunct(key, fCustomPivotKey)
                         : (key < fCustomPivotKey ? -1 : (key == fCustomPivotKey ? 0 : 1)));
  // Words that the custom order puts together keep the locale's order.
  return r != 0 ? r : CompareWords(entry);
}

std::int32_t TKeyWordList::RelativeEntropyBasis() const {
  // Without a Patrao the basis is 0.
  return Patrao() != nullptr ? Patrao()->GetRelativeEntropyBasis() : 0;
}

float TKeyWordList::LemmaEntropyOf(const TTXBaseListObject& entry) {
  // Takes the value cached by BeforeSort when there is one. Otherwise it computes the value from
  // the entry's row. An entry not in the list gives 0.
  const auto it = fEntropyValues.find(&entry);
  if (it != fEntropyValues.end()) return it->second;
  const std::int32_t row = IndexOf(&entry);
  return row >= 0 ? LemmasRelativeEntropy(row, RelativeEntropyBasis()) : 0.0f;
}

void TKeyWordList::SetBase(const TTXBaseListObject& pivot, std::int32_t level) {
  // The key is the level's stored key number. A number that no case names leaves every pivot field
  // unchanged.
  if (level < 0 || level >= kSortLevels) return;
  const TKeyword_entry_rec& d = DataOf(pivot);
  using K = TKeyWordSortKey;
  switch (static_cast<K>(TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)])) {
    case K::kCustomOrder:
      // Custom order also stores the pivot's word, prefix and suffix, because CompareCustomOrder
      // falls back to CompareWords.
      fCustomPivotKey = CustomKeyOf(pivot);
      [[fallthrough]];
    case K::kAlphabetical:
      base_compare_pointer = d.word;
      base_compare_prefix_Pointer = d.prefix;
      base_compare_suffix_Pointer = d.suffix;
      break;
    case K::kCapitalisation:
      base_compare_int = StartsWithCapital(d.word);
      break;
    case K::kEndings:
      // The pivot is reversed code point by code point into freverse_word for CompareReversedWord.
      ReverseByCodePoint(d.word, freverse_word);
      break;
    case K::kWordLength:
      // Taken from the entry object, not from its key-word record.
      base_compare_int = pivot.WordLength();
      break;
    case K::kFreq:
      base_compare_int = d.freq;
      break;
    case K::kRCFreq:
      base_compare_int = d.rc_freq;
      break;
    case K::kKeyness:
      base_compare_float = d.keyness;
      break;
    case K::kAbsoluteKeyness:
      base_compare_float = std::fabs(d.keyness);
      break;
    case K::kBIC:
      base_compare_float = SignedBic(d);
      break;
    case K::kLogRatio:
      base_compare_float = d.log_ratio;
      break;
    case K::kPrefix:
      base_compare_prefix_string = d.prefix;
      break;
    case K::kSuffix:
      base_compare_suffix_string = d.suffix;
      break;
    case K::kTexts:
      base_compare_int = d.n_texts;
      break;
    case K::kSet:
      base_compare_string = pivot.GetCategory(fSetSortColumn).text;
      break;
    case K::kJoinedEntries:
      base_compare_int = pivot.JoinCount();
      break;
    case K::kLemmaEntropy:
      // Taken from the cache during a sort, or computed from the pivot's row.
      base_compare_float = LemmaEntropyOf(pivot);
      break;
  }
}

// ---- Sort driver hooks
// -------------------------------------------------------------------------------

void TKeyWordList::BeforeSort() {
  // Keys prepared for an earlier sort are dropped before anything else is done.
  fCustomOrder.DropPrepared();
  fEntropyValues.clear();
  const bool custom = UsesKey(TXSortSettings, TKeyWordSortKey::kCustomOrder);
  const bool entropy = UsesKey(TXSortSettings, TKeyWordSortKey::kLemmaEntropy);
  // When no level uses a costly key, nothing is precomputed and the comparators compute what they
  // need themselves.
  if (!custom && !entropy) return;
  if (custom) fCustomOrder.Use(CustomSortStringList);
  const std::int32_t basis = RelativeEntropyBasis();
  // Keys that are costly to compute are computed once per row.
  for (std::int32_t row = 0; row < Count(); ++row) {
    const TTXBaseListObject* e = GetEntry(row);
    // Empty rows are skipped. Their keys are computed on demand when they are compared.
    if (e == nullptr) continue;
    if (custom) fCustomOrder.Prepare(e, DataOf(*e).word);
    // try_emplace keeps the first value if an entry address appears twice.
    if (entropy) fEntropyValues.try_emplace(e, LemmasRelativeEntropy(row, basis));
  }
}

void TKeyWordList::AfterSort() {
  // The prepared keys name entries by address: they must not outlive the sort.
  fCustomOrder.DropPrepared();
  // The entropy cache is also keyed by address. Without clearing it, LemmaEntropyOf would go on
  // returning the cached values after the sort.
  fEntropyValues.clear();
}

// ---- Finding
// -------------------------------------------------------------------------------------------

std::int32_t TKeyWordList::Find_Word(std::u16string_view word, std::u16string_view prefix,
                                     std::int32_t up_to, std::u16string_view suffix) {
  // Rebuilt on every search rather than relying on an earlier install.
  InstallCompareWords();
  return TTXBaseLemmaMatchCapableList::Find_Word(word, prefix, up_to, suffix);
}

std::int32_t TKeyWordList::Find_PosWord(std::u16string_view pattern, bool case_sensitive,
                                        std::int32_t from_row, bool digits, bool starts_with,
                                        bool ends_with) {
  // Refreshed in the same way as for Find_Word.
  InstallCompareWords();
  // The base's position comparison matches the entry's main word (the key
  // word itself), upper-cased unless the search is case-sensitive.
  FindWordPosFunct = nullptr;
  return TTXBaseLemmaMatchCapableList::Find_PosWord(pattern, case_sensitive, from_row, digits,
                                                    starts_with, ends_with);
}

}  // namespace tx
