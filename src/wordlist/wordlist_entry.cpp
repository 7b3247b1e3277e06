// TWordlistEntry: data, text access by column and editing. The stored record
// is in wordlist_entry_stream.cpp.
#include "wordlist/wordlist_entry.h"

#include <cmath>
#include <optional>
#include <utility>

#include "base/utf16.h"
#include "lists/base_data_class.h"
#include "suite/corekit1/memory_ini_file.h"
#include "wordlist/word_list.h"

namespace tx {

namespace {

// Without a parent list, only kWordListColumnSet is taken as a category column; with one, the
// parent decides.
bool IsCategoryColumn(const TTXBaseDataClass* parent, std::int32_t column) {
  return parent != nullptr ? parent->IsASetColumnColumn(column) : column == kWordListColumnSet;
}

// A whole-number cell: empty for a cell without a value.
std::u16string WholeNumberText(float value) {
  // Non-finite values and kNoValue give an empty cell. Others round to the nearest whole number
  // with halves away from zero, so 2.5 gives "3" and -2.5 gives "-3".
  if (!std::isfinite(value) || value == kNoValue) return {};
  return ToU16(std::llround(value));
}

}  // namespace

TWordlistEntry::TWordlistEntry(TTXBaseDataClass* parent, bool unicode, TWordlist_entry_rec d)
    : TTXBaseListObject(parent, unicode), data(std::move(d)) {}

TTXBaseListObject& TWordlistEntry::InitialiseEntry() {
  data = TWordlist_entry_rec{};
  return *this;
}

// The value comes from the parent list's numerical data for this row and column; an entry without
// a parent reads 0.
float TWordlistEntry::GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const {
  return Parent() != nullptr ? Parent()->NumericalData(true_column, row) : 0.0f;
}

// Counts the UTF-16 units of prefix or tag, word and suffix together: prefix "un", word "do" and
// no suffix give 4.
std::int32_t TWordlistEntry::WordLength() const {
  return static_cast<std::int32_t>(data.prefix_or_tag.size() + data.w.size() + data.suffix.size());
}

std::u16string TWordlistEntry::GetAWordAsString(std::int32_t row, std::int32_t true_column) const {
  // The word column is tested first, so it never reads as a category; the frequency always comes
  // from the entry's own record.
  if (true_column == kWordListColumnWord) return WordPlusAffixes();
  if (IsCategoryColumn(Parent(), true_column)) return GetCategory(true_column).text;
  if (true_column == kWordListColumnFreq) return ToU16(data.f);
  // An entry without a parent can show only its own text count; N and the other remaining columns
  // are empty.
  if (Parent() == nullptr)
    return true_column == kWordListColumnTexts ? ToU16(data.n_files) : std::u16string();
  // With a parent, N and the text count come from its numerical data, rounded by WholeNumberText,
  // so they can differ from n_files.
  if (true_column == kWordListColumnN || true_column == kWordListColumnTexts)
    return WholeNumberText(Parent()->NumericalData(true_column, row));
  return TTXBaseListObject::GetAWordAsString(row, true_column);
}

std::u16string TWordlistEntry::GetAWordPlusAffixesAsString(std::int32_t row,
                                                           std::int32_t true_column) const {
  // The word column's text already includes the affixes, so nothing is added here.
  return GetAWordAsString(row, true_column);
}

void TWordlistEntry::NoteEdited(bool frequency_changed) {
  if (Parent() == nullptr) return;
  // OR-ing keeps any modification bits already set on the parent.
  Parent()->ListModified |= kModifiedZappedOrMarked;
  // Only a TTXWordList parent is told of a frequency change; other parents are just marked
  // modified.
  if (frequency_changed)
    if (auto* list = dynamic_cast<TTXWordList*>(Parent())) list->NoteFrequencyChanged();
}

void TWordlistEntry::SetAWordAsString(std::int32_t /*row*/, std::int32_t column,
                                      std::u16string_view text) {
  if (column == kWordListColumnWord) {
    // Only the bare word is replaced; prefix or tag and suffix stay. The parent is marked even
    // when the text is unchanged, unlike the affix setters.
    data.w.assign(text);
    NoteEdited(false);
  } else if (column == kWordListColumnFreq || column == kWordListColumnTexts) {
    const std::optional<std::int32_t> value = ParseInteger(text);
    // Text that does not parse as an integer leaves the entry and the parent's modified flag
    // untouched.
    if (!value) return;
    if (column == kWordListColumnFreq)
      data.f = *value;
    else
      data.n_files = *value;
    NoteEdited(column == kWordListColumnFreq);
  } else if (IsCategoryColumn(Parent(), column)) {
    // An empty text leaves the category as it is.
    if (text.empty()) return;
    SetCategoryString(text, column);
    NoteEdited(false);
  }
}

std::u16string TWordlistEntry::GetAPrefixAsString(std::int32_t column) const {
  // Only the word column carries affixes; any other column has an empty prefix and suffix.
  return column == kWordListColumnWord ? data.prefix_or_tag : std::u16string();
}

std::u16string TWordlistEntry::GetASuffixAsString(std::int32_t column) const {
  return column == kWordListColumnWord ? data.suffix : std::u16string();
}

void TWordlistEntry::SetAPrefixAsString(std::int32_t /*row*/, std::int32_t column,
                                        std::u16string_view text) {
  // An unchanged prefix returns early, so the parent is not marked modified.
  if (column != kWordListColumnWord || data.prefix_or_tag == text) return;
  data.prefix_or_tag.assign(text);
  NoteEdited(false);
}

void TWordlistEntry::SetASuffixAsString(std::int32_t /*row*/, std::int32_t column,
                                        std::u16string_view text) {
  // As with the prefix, an unchanged suffix does not mark the parent.
  if (column != kWordListColumnWord || data.suffix == text) return;
  data.suffix.assign(text);
  NoteEdited(false);
}

}  // namespace tx
