// TTXWordList: the values of the word-list grid's columns.
//
//   column  content     value
//   0       N           row + 1
//   1       word        1 (its text is prefix + word + suffix)
//   2       frequency   f
//   3       %           f per hundred, thousand or million of the overall
//                       tokens (display setting); f when that total is 0
//   4       texts       n_files; when 0: 1 for a list of one text, else no value
//   5       texts %     texts x 100 / number of texts (no value when either
//                       is missing)
//   6       dispersion  dispersion; no value unless the list is of type 0
//                       with dispersion data, or is being sorted
//   7       lemmas      f + the joined forms' frequencies (only the forms'
//                       for a multi-word pattern holding a space and "*");
//                       f alone with "show lemma headword frequency only"
//   8       set         a text column (the category text)
//   9 on    computed and relative-entropy columns
//
// No value is kNoValue (-999999); such cells are shown empty.
#include <algorithm>
#include <cstddef>

#include "corekit2/heading_tables.h"
#include "settings/settings_store.h"
#include "wordlist/word_list.h"

namespace tx {

TWordListOverallFigures TTXWordList::OverallFigures() const {
  return fOnOverallFigures ? fOnOverallFigures() : TWordListOverallFigures{};
}

std::int32_t TTXWordList::RelativeEntropyBasis() const {
  return fOnRelativeEntropyBasis ? fOnRelativeEntropyBasis() : 0;
}

bool TTXWordList::BasedOnOneTextFile() { return OverallFigures().texts == 1; }

std::int32_t TTXWordList::FirstComputedColumn() const {
  const std::size_t type = ListType();
  return type < OfficialStandardNOfHeaders.size()
             ? OfficialStandardNOfHeaders[type]
             : OfficialStandardNOfHeaders[kWordListCreationType];
}

bool TTXWordList::IsRelativeEntropyColumn(std::int32_t true_column) const {
  const std::int32_t index = GridHeadings().CurrentColumnNumber(true_column);
  const TGridHeaderHolder* heading = index >= 0 ? GridHeadings().At(index) : nullptr;
  return heading != nullptr && heading->head.added_column && heading->head.added_column_type == 2;
}

float TTXWordList::TextsValue(const TWordlistEntry& e) {
  if (e.data.n_files != 0) return static_cast<float>(e.data.n_files);
  return BasedOnOneTextFile() ? 1.0f : kNoValue;
}

float TTXWordList::LemmasColumnValue(const TWordlistEntry& e) const {
  if (Settings().GetLemmaHeadWordFreqOnly()) return static_cast<float>(e.data.f);
  const std::int64_t forms = EffectiveFrequency(e) - e.data.f;
  const std::u16string& w = e.data.w;
  const bool pattern = w.find(u' ') != std::u16string::npos && w.find(u'*') != std::u16string::npos;
  return static_cast<float>(pattern ? forms : forms + e.data.f);
}

float TTXWordList::NumericalData(std::int32_t true_column, std::int32_t row) {
  const TWordlistEntry& e = WordEntry(row);
  switch (true_column) {
    case kWordListColumnN:
      return static_cast<float>(std::int64_t{row} + 1);
    case kWordListColumnWord:
      return 1.0f;
    case kWordListColumnFreq:
      return static_cast<float>(e.data.f);
    case kWordListColumnPercent:
      return static_cast<float>(AsPercentOrPPMOfTotal(OverallFigures().tokens, e.data.f));
    case kWordListColumnTexts:
      return TextsValue(e);
    case kWordListColumnTextsPercent: {
      const float texts = TextsValue(e);
      const std::int32_t total = OverallFigures().texts;
      if (total <= 0 || texts == kNoValue) return kNoValue;
      return static_cast<float>(static_cast<double>(texts) * 100.0 / total);
    }
    case kWordListColumnDispersion:
      if ((ListType() == 0 && has_dispersion_data) || ListBusy() == TTXPossibleActions::kSorting)
        return e.data.dispersion;
      return kNoValue;
    case kWordListColumnLemmas:
      return LemmasColumnValue(e);
    default:
      break;
  }
  if (IsASetColumnColumn(true_column)) return 0.0f;
  if (IsRelativeEntropyColumn(true_column))
    return LemmasRelativeEntropy(row, RelativeEntropyBasis());
  const std::int32_t first_computed = FirstComputedColumn();
  if (true_column >= first_computed)
    return GetParsedValue(true_column - first_computed, row, true_column);
  return TTXBaseLemmaMatchCapableList::NumericalData(true_column, row);
}

std::int32_t TTXWordList::HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) {
  if (IsASetColumnColumn(true_column)) {
    fSetSortColumn = true_column;
    return static_cast<std::int32_t>(TWordListSortKind::kSet);
  }
  if (level != 0) {
    return static_cast<std::int32_t>(true_column == kWordListColumnLemmas
                                         ? TWordListSortKind::kJoinedForms
                                         : TWordListSortKind::kAlphabetical);
  }
  switch (true_column) {
    case kWordListColumnWord:
      switch (AlphabeticalSort) {
        case 1:
          return static_cast<std::int32_t>(TWordListSortKind::kEndings);
        case 2:
          return static_cast<std::int32_t>(TWordListSortKind::kWordLength);
        case 3:
          return static_cast<std::int32_t>(TWordListSortKind::kCapitalisation);
        case 4:
          return static_cast<std::int32_t>(TWordListSortKind::kPrefix);
        case 5:
          return static_cast<std::int32_t>(TWordListSortKind::kSuffix);
        default:
          return static_cast<std::int32_t>(TWordListSortKind::kAlphabetical);
      }
    case kWordListColumnTexts:
    case kWordListColumnTextsPercent:
      return static_cast<std::int32_t>(TWordListSortKind::kTexts);
    case kWordListColumnDispersion:
      return static_cast<std::int32_t>(TWordListSortKind::kDispersion);
    case kWordListColumnLemmas:
      return static_cast<std::int32_t>(TWordListSortKind::kJoinedForms);
    default:
      break;
  }
  if (IsRelativeEntropyColumn(true_column))
    return static_cast<std::int32_t>(TWordListSortKind::kLemmaEntropy);
  if (true_column >= FirstComputedColumn()) {
    parse_compute_sort_column = true_column;
    return static_cast<std::int32_t>(TWordListSortKind::kComputed);
  }
  // N and the frequency columns: the frequency order is a view, not a sort.
  return -1;
}

}  // namespace tx
