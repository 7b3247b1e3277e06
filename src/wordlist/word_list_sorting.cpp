// TTXWordList: sort kinds, their comparators and pivots, the sort driver's
// hooks, and finding words.
//
// A word list never sorts its rows by frequency: frequency order is the
// FreqNums view, rebuilt after every sort. Each sort level holds a sort-kind
// code (TWordListSortKind); Set1Sort installs the level's comparator and
// SetBase copies the pivot's key for it. Comparators return negative when
// the entry comes before the pivot in ascending order.
//
// Codes 0 (alphabetical) and 11 (custom alphabet) make the main sort
// alphabetical, which allows finding words by halving; Find_Word therefore
// compares in the order of the main sort.
#include <unicode/uloc.h>

#include <algorithm>
#include <string>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "wordlist/word_list.h"

namespace tx {

namespace {

// Lists larger than this show the sort message.
constexpr std::int32_t kSortMessageRows = 2048;
// Resource text that starts the sort message.
constexpr std::u16string_view TXSort = u"Sorting";

// The reference points into the entry itself, so it stays valid only as long as that entry does.
const TWordlist_entry_rec& DataOf(const TTXBaseListObject& entry) {
  // Every row of a word list is a TWordlistEntry (Add checks it).
  return static_cast<const TWordlistEntry&>(entry).data;
}

// Compares by UTF-16 code unit values, not by the locale, and returns only -1, 0 or 1; for example
// u"B" comes before u"a" because 0x42 is less than 0x61.
std::int32_t OrdinalCompare(std::u16string_view a, std::u16string_view b) {
  return a < b ? -1 : (a == b ? 0 : 1);
}

// The English name of the language of a Windows language identifier.
std::u16string LanguageName(std::uint32_t lcid) {
  // The LCID is first turned into an ICU locale id and then into the language's English display
  // name; any failure, or an empty locale, falls back to the LCID as text.
  UErrorCode status = U_ZERO_ERROR;
  char locale[ULOC_FULLNAME_CAPACITY] = {};
  uloc_getLocaleForLCID(lcid, locale, sizeof locale, &status);
  if (U_FAILURE(status) || locale[0] == '\0') return ToU16(lcid);
  UChar name[128] = {};
  status = U_ZERO_ERROR;
  // ICU reports a name that exactly fills the buffer with a warning, not a failure, so the length
  // can reach 128 here.
  const std::int32_t length = uloc_getDisplayLanguage(locale, "en", name, 128, &status);
  if (U_FAILURE(status) || length <= 0) return ToU16(lcid);
  // Clamping to 127 keeps the copy inside the 128-unit buffer, dropping the final unit only in
  // that exact-fill case.
  return std::u16string(reinterpret_cast<const char16_t*>(name),
                        static_cast<std::size_t>(std::min(length, 127)));
}

}  // namespace

// Gives the kind's name for the sort message; the views point at string literals, so they never
// dangle.
std::u16string_view WordListSortKindName(std::int32_t code) {
  switch (static_cast<TWordListSortKind>(code)) {
    case TWordListSortKind::kAlphabetical:
      return u"alphabetical";
    case TWordListSortKind::kCapitalisation:
      return u"capitalisation";
    case TWordListSortKind::kEndings:
      return u"word endings";
    case TWordListSortKind::kWordLength:
      return u"word length";
    case TWordListSortKind::kPrefix:
      return u"prefix";
    case TWordListSortKind::kSuffix:
      return u"suffix";
    case TWordListSortKind::kTexts:
      return u"texts";
    case TWordListSortKind::kDispersion:
      return u"dispersion";
    case TWordListSortKind::kSet:
      return u"set";
    case TWordListSortKind::kJoinedForms:
      return u"lemmas";
    case TWordListSortKind::kComputed:
      return u"computed column";
    case TWordListSortKind::kCustomAlphabet:
      return u"custom order";
    case TWordListSortKind::kLemmaEntropy:
      return u"relative entropy";
  }
  // Reached by any code outside the enum, for example one read from a file; the message then shows
  // no kind name.
  return {};
}

// ---- Settings ---------------------------------------------------------------------------------

void TTXWordList::SetSortSettingsToDefault(bool clearing) {
  // The base resets first, then level 0 is forced to alphabetical ascending, so a default list
  // always allows halving lookups.
  TTXBaseLemmaMatchCapableList::SetSortSettingsToDefault(clearing);
  Set1Sort(0, static_cast<std::int32_t>(TWordListSortKind::kAlphabetical));
  TXSortSettings.ascending_orders[0] = true;
}

void TTXWordList::EnsureAlphabeticalAscendingSort() {
  // Order matters: the defaults are applied after the alphabetical flag, and ascending is set
  // again after the defaults.
  SetSortAlphabetical(0, true);
  SetSortSettingsToDefault(false);
  TXSortSettings.ascending_orders[0] = true;
  // Lookups compare with the plain locale order, whatever the sort levels hold.
  CompareWordsFunct =
      TTXBaseListSortCompare{[this](const TTXBaseListObject& e) { return CompareWords(e, false); },
                             static_cast<std::int32_t>(TWordListSortKind::kAlphabetical)};
}

void TTXWordList::SetSecondarySortAlphabetical() {
  // Level 1 becomes the tie-break by word, prefix and suffix.
  Set1Sort(1, static_cast<std::int32_t>(TWordListSortKind::kAlphabetical));
}

void TTXWordList::Set1Sort(std::int32_t level, std::int32_t sort_key) {
  // An out-of-range level or a negative code is ignored silently, leaving the level's stored code
  // and comparator as they were.
  if (level < 0 || level >= kSortLevels || sort_key < 0) return;
  TTXBaseLemmaMatchCapableList::Set1Sort(level, sort_key);
  // Installed after the base stores the code, so each level's comparator always matches its stored
  // code.
  InstallComparator(level, sort_key);
}

namespace {

// Codes 0 and 11 order the words alphabetically.
bool IsAlphabeticalKind(std::int32_t code) {
  return code == static_cast<std::int32_t>(TWordListSortKind::kAlphabetical) ||
         code == static_cast<std::int32_t>(TWordListSortKind::kCustomAlphabet);
}

}  // namespace

void TTXWordList::InstallComparator(std::int32_t level, std::int32_t code) {
  // The flag tells the base whether this level sorts by word, which for level 0 decides whether
  // the main sort permits halving searches.
  InstallLevelComparator(level, ComparatorOf(level, code), IsAlphabeticalKind(code));
}

void TTXWordList::ReinstallComparators() {
  // Rebuilds every level's comparator from its stored code, with level 0's code deciding whether
  // the main sort is alphabetical.
  ReinstallLevelComparators(
      IsAlphabeticalKind(TXSortSettings.true_column_sort_nums[0]),
      [this](std::int32_t level, std::int32_t code) { InstallComparator(level, code); });
  // The lookup comparator is reset to plain alphabetical; Find_Word switches it to custom when
  // level 0 needs that.
  CompareWordsFunct =
      TTXBaseListSortCompare{[this](const TTXBaseListObject& e) { return CompareWords(e, false); },
                             static_cast<std::int32_t>(TWordListSortKind::kAlphabetical)};
}

// ---- Comparators --------------------------------------------------------------------------------

TTXBaseListSortCompare TTXWordList::ComparatorOf(std::int32_t /*level*/, std::int32_t code) {
  using K = TWordListSortKind;
  // Each comparator carries its sort-kind code; the lambdas capture this, so a comparator must not
  // outlive the list.
  const auto make = [code](auto fn) { return TTXBaseListSortCompare{fn, code}; };
  switch (static_cast<K>(code)) {
    case K::kAlphabetical:
      return make([this](const TTXBaseListObject& e) { return CompareWords(e, false); });
    case K::kCapitalisation:
      return make([this](const TTXBaseListObject& e) {
        // Compares the entry's capitalisation test against base_compare_int, which SetBase filled
        // from the pivot.
        return IntegerComparison(StartsWithCapital(DataOf(e).w));
      });
    case K::kEndings:
      // Works against freverse_word, the pivot's word reversed by code point in SetBase.
      return make([this](const TTXBaseListObject& e) { return CompareReversedWord(DataOf(e).w); });
    case K::kWordLength:
      return make([this](const TTXBaseListObject& e) { return CompareWordLength(e); });
    case K::kPrefix:
      return make([this](const TTXBaseListObject& e) {
        return SortSign(comparefunct(DataOf(e).prefix_or_tag, base_compare_prefix_string));
      });
    case K::kSuffix:
      return make([this](const TTXBaseListObject& e) {
        return SortSign(comparefunct(DataOf(e).suffix, base_compare_suffix_string));
      });
    case K::kTexts:
      return make(
          [this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).n_files); });
    case K::kDispersion:
      return make([this](const TTXBaseListObject& e) { return CompareDispersion(e); });
    case K::kSet:
      return make([this](const TTXBaseListObject& e) { return CompareSetText(e); });
    case K::kJoinedForms:
      // Orders by the number of joined forms, compared with the pivot's count held in
      // base_compare_int.
      return make([this](const TTXBaseListObject& e) { return IntegerComparison(e.JoinCount()); });
    case K::kComputed:
    case K::kLemmaEntropy:
      return make([this, code](const TTXBaseListObject& e) {
        // Reads the value cached by BeforeSort when there is one, so costly values are not
        // recomputed on every comparison.
        return FloatComparison(SortValueOf(e, code));
      });
    case K::kCustomAlphabet:
      return make([this](const TTXBaseListObject& e) { return CompareWords(e, true); });
  }
  // An unknown code (from a file) sorts nothing and stops the levels after it.
  return TTXBaseListSortCompare{};
}

std::int32_t TTXWordList::CompareWords(const TTXBaseListObject& entry, bool custom) {
  const TWordlist_entry_rec& d = DataOf(entry);
  std::int32_t r = 0;
  // With a custom alphabet the custom keys decide first, compared against fCustomPivotKey.
  if (custom)
    r = SortSign(CustomCompareFunct(CustomKeyOf(static_cast<const TWordlistEntry&>(entry)),
                                    fCustomPivotKey));
  // Words that the custom alphabet puts together keep the locale's order.
  if (r == 0) r = SortSign(comparefunct(d.w, base_compare_pointer));
  // Only the word part flips for a descending typed search; prefix and suffix always stay
  // ascending. For example, word "b" against pivot "a" gives -1 instead of 1.
  if (r != 0) return typed_search && !TXSortSettings.ascending_orders[0] ? -r : r;
  r = SortSign(comparefunct(d.prefix_or_tag, base_compare_prefix_Pointer));
  if (r != 0) return r;
  return SortSign(comparefunct(d.suffix, base_compare_suffix_Pointer));
}

std::u16string TTXWordList::SetSortText(const TTXBaseListObject& entry) const {
  // The category is read from fSetSortColumn, which HeaderColumnToSortNeeded sets when a set
  // column is chosen.
  const TCategory category = entry.GetCategory(fSetSortColumn);
  // The colour is appended as text, so entries with the same category text but different colours
  // still differ.
  return category.text + ToU16(category.colour);
}

std::int32_t TTXWordList::CompareSetText(const TTXBaseListObject& entry) const {
  // Set texts compare by code unit, not by the locale.
  return OrdinalCompare(SetSortText(entry), base_compare_string);
}

const std::u16string& TTXWordList::CustomKeyOf(const TWordlistEntry& entry) {
  // May return a key that BeforeSort prepared for this entry's address; the reference lasts only
  // until fCustomOrder changes.
  return fCustomOrder.KeyOf(&entry, entry.data.w, CustomSortStringList);
}

float TTXWordList::SortValueOfRow(std::int32_t row, std::int32_t code) {
  // A row outside the list gives 0 instead of reading past the end.
  if (row < 0 || row >= Count()) return 0.0f;
  // kComputed reads the cell of parse_compute_sort_column; every other code gets the relative
  // entropy.
  if (code == static_cast<std::int32_t>(TWordListSortKind::kComputed))
    return NumericalData(parse_compute_sort_column, row);
  return LemmasRelativeEntropy(row, RelativeEntropyBasis());
}

float TTXWordList::SortValueOf(const TTXBaseListObject& entry, std::int32_t code) {
  // The cache is chosen by code: computed values or entropy values.
  const auto& cache = code == static_cast<std::int32_t>(TWordListSortKind::kComputed)
                          ? fComputedValues
                          : fEntropyValues;
  const auto it = cache.find(&entry);
  if (it != cache.end()) return it->second;
  // Outside a prepared sort (a direct level sort, TopIdenticallySorted).
  return SortValueOfRow(IndexOf(&entry), code);
}

void TTXWordList::SetBase(const TTXBaseListObject& pivot, std::int32_t level) {
  // Level-specific base fields are shared: base_compare_int serves capitalisation, word length,
  // texts and joined forms, so SetBase must run for a level just before that level's comparator.
  if (level < 0 || level >= kSortLevels) return;
  const TWordlist_entry_rec& d = DataOf(pivot);
  using K = TWordListSortKind;
  const std::int32_t code = TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)];
  // An unknown code leaves every base field unchanged.
  switch (static_cast<K>(code)) {
    case K::kCustomAlphabet:
      // Falls through because CompareWords also compares word, prefix and suffix when the custom
      // keys tie.
      fCustomPivotKey = CustomKeyOf(static_cast<const TWordlistEntry&>(pivot));
      [[fallthrough]];
    case K::kAlphabetical:
      base_compare_pointer = d.w;
      base_compare_prefix_Pointer = d.prefix_or_tag;
      base_compare_suffix_Pointer = d.suffix;
      break;
    case K::kCapitalisation:
      base_compare_int = StartsWithCapital(d.w);
      break;
    case K::kEndings:
      ReverseByCodePoint(d.w, freverse_word);
      break;
    case K::kWordLength:
      base_compare_int = pivot.WordLength();
      break;
    case K::kPrefix:
      base_compare_prefix_string = d.prefix_or_tag;
      break;
    case K::kSuffix:
      base_compare_suffix_string = d.suffix;
      break;
    case K::kTexts:
      base_compare_int = d.n_files;
      break;
    case K::kDispersion:
      base_compare_float = d.dispersion;
      break;
    case K::kSet:
      base_compare_string = SetSortText(pivot);
      break;
    case K::kJoinedForms:
      base_compare_int = pivot.JoinCount();
      break;
    case K::kComputed:
    case K::kLemmaEntropy:
      base_compare_float = SortValueOf(pivot, code);
      break;
  }
}

// ---- Sort driver hooks
// -----------------------------------------------------------------------------

void TTXWordList::BeforeSort() {
  fCustomOrder.Use(CustomSortStringList);
  TSortSettings& s = TXSortSettings;
  // Capped at kSortLevels - 1 so the inclusive loops below stay in range.
  const std::int32_t levels = std::min<std::int32_t>(s.SortLevelsAvailable, kSortLevels - 1);
  // A non-empty custom list turns every alphabetical level into a custom one, and the change stays
  // after the sort; for example, levels holding 0, 2, 0 become 11, 2, 11.
  if (!CustomSortStringList.empty()) {
    for (std::int32_t level = 0; level <= levels; ++level) {
      std::int32_t& code = s.true_column_sort_nums[static_cast<std::size_t>(level)];
      if (code != static_cast<std::int32_t>(TWordListSortKind::kAlphabetical)) continue;
      code = static_cast<std::int32_t>(TWordListSortKind::kCustomAlphabet);
      InstallComparator(level, code);
    }
  }
  // Keys that are costly to compute are computed once per row.
  fCustomOrder.DropPrepared();
  fComputedValues.clear();
  fEntropyValues.clear();
  // Only custom, computed and entropy levels are prepared, one pass over the rows per such level.
  for (std::int32_t level = 0; level <= levels; ++level) {
    const std::int32_t code = s.true_column_sort_nums[static_cast<std::size_t>(level)];
    const auto kind = static_cast<TWordListSortKind>(code);
    if (kind != TWordListSortKind::kCustomAlphabet && kind != TWordListSortKind::kComputed &&
        kind != TWordListSortKind::kLemmaEntropy)
      continue;
    for (std::int32_t row = 0; row < Count(); ++row) {
      const TTXBaseListObject* e = GetEntry(row);
      // Empty row slots are skipped.
      if (e == nullptr) continue;
      if (kind == TWordListSortKind::kCustomAlphabet)
        fCustomOrder.Prepare(e, DataOf(*e).w);
      else if (kind == TWordListSortKind::kComputed)
        fComputedValues.try_emplace(e, SortValueOfRow(row, code));
      else
        fEntropyValues.try_emplace(e, SortValueOfRow(row, code));
    }
  }
}

void TTXWordList::AfterSort() {
  // The prepared keys name entries by address: they must not outlive the sort.
  fCustomOrder.DropPrepared();
  fComputedValues.clear();
  fEntropyValues.clear();
  // Frequency order is a view rebuilt here, never a sort of the rows.
  ComputeFrequencyOrder();
}

std::u16string TTXWordList::SortMessage() const {
  // Builds, for example, "Sorting: word endings (English)" from level 0's kind and the text
  // language.
  std::u16string message(TXSort);
  message += u": ";
  message += WordListSortKindName(TXSortSettings.true_column_sort_nums[0]);
  message += u" (";
  message += LanguageName(Settings().GetTextSettings().lcid);
  message += u")";
  return message;
}

void TTXWordList::DoASort(std::int32_t true_column, std::int32_t /*start*/,
                          std::int32_t /*finish*/) {
  // The message appears only for more than 2048 rows and only when a progress callback is set.
  if (Count() > kSortMessageRows && fOnProgressMessage) ReportSortMessage(SortMessage());
  // The start and finish passed in are ignored, so the whole list is sorted; an empty list gives
  // finish -1.
  TTXBaseLemmaMatchCapableList::DoASort(true_column, 0, Count() - 1);
}

// ---- Finding
// -----------------------------------------------------------------------------------------

std::int32_t TTXWordList::Find_Word(std::u16string_view word, std::u16string_view prefix,
                                    std::int32_t up_to, std::u16string_view suffix) {
  // Lookups compare in level 0's order, which must match how the rows were sorted.
  const bool custom = TXSortSettings.true_column_sort_nums[0] ==
                      static_cast<std::int32_t>(TWordListSortKind::kCustomAlphabet);
  if (custom) {
    fCustomOrder.Use(CustomSortStringList);
    // The searched word's custom key goes into fCustomPivotKey, which CompareWords compares each
    // entry against.
    fCustomOrder.Alphabet().KeyOf(word, fCustomPivotKey);
  }
  CompareWordsFunct = TTXBaseListSortCompare{
      [this, custom](const TTXBaseListObject& e) { return CompareWords(e, custom); },
      static_cast<std::int32_t>(custom ? TWordListSortKind::kCustomAlphabet
                                       : TWordListSortKind::kAlphabetical)};
  // up_to is passed on unchanged; the merge uses it to search only the rows that were present
  // before merging.
  return TTXBaseLemmaMatchCapableList::Find_Word(word, prefix, up_to, suffix);
}

}  // namespace tx
