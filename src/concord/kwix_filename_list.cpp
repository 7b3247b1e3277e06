/*
 * Keeps the two text lists of a concordance run: the texts that gave lines, each held by pointer
 * and numbered when added, and the texts searched without a line. File names are matched ignoring
 * case by a linear scan, and row access outside the list throws.
 */
#include "concord/kwix_filename_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/utf16.h"

namespace tx {

// zero_based_filename_num is fixed here; a later Remove of earlier rows does not renumber it, so
// it can differ from the entry's current row.
TKwixFilenameEntry::TKwixFilenameEntry(const TChosenFileDetailsFullRec& d, std::int32_t order) {
  fData.full_filename = d.FullName();
  fData.file_size = d.file.size;
  fData.TextualDateAndTime = d.file.julian_date;
  fData.KindOfFile = d.file.contents_kind;
  fData.version = d.file.form_number;
  fData.zero_based_filename_num = order;
}

TKwixFilenameEntry& TKwixFilenamelist::Add(const TChosenFileDetailsFullRec& d) {
  fEntries.push_back(std::make_unique<TKwixFilenameEntry>(d, Count()));
  return *fEntries.back();
}

TKwixFilenameEntry& TKwixFilenamelist::At(std::int32_t row) {
  // Goes through the const At so the bounds check lives in one place.
  return const_cast<TKwixFilenameEntry&>(std::as_const(*this).At(row));
}

const TKwixFilenameEntry& TKwixFilenamelist::At(std::int32_t row) const {
  // E.g. row 3 in a list of 3 entries throws, naming index 3 and Count 3.
  if (row < 0 || row >= Count())
    throw std::out_of_range("text list: trying to get data index " + std::to_string(row) +
                            " (Count = " + std::to_string(Count()) + ")");
  return *fEntries[static_cast<std::size_t>(row)];
}

void TKwixFilenamelist::Remove(std::int32_t row) {
  // Called only for its bounds check, so a bad row throws before erase is reached.
  At(row);
  fEntries.erase(fEntries.begin() + row);
}

std::int32_t TKwixFilenamelist::IndexOfAFilename(std::u16string_view name) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (EqualIgnoringCase(At(i).fData.full_filename, name)) return i;
  return -1;
}

std::int32_t TUnusedFileList::IndexOfAFilename(std::u16string_view name) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (EqualIgnoringCase(fItems[static_cast<std::size_t>(i)].filename, name)) return i;
  return -1;
}

void TUnusedFileList::SortAlphabetically() {
  // stable_sort keeps names that differ only by case in their earlier order.
  std::stable_sort(fItems.begin(), fItems.end(),
                   [](const TUnusedFileRec& a, const TUnusedFileRec& b) {
                     return CompareIgnoringCase(a.filename, b.filename) < 0;
                   });
}

void TUnusedFileList::Clear() {
  fItems.clear();
  // Keeps the version number at 1 or more; a higher one is left as it is.
  fversion_num = std::max(fversion_num, 1);
}

}  // namespace tx
