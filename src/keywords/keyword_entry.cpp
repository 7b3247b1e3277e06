// TKeyWordEntry: text access by column, editing and the stored record
// (layout in keyword_entry.h).
#include "keywords/keyword_entry.h"

#include <optional>
#include <utility>

#include "base/utf16.h"
#include "keywords/keyword_entry_rec_codec.h"
#include "keywords/keyword_list.h"
#include "lists/base_data_class.h"
#include "suite/corekit1/memory_ini_file.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// A parent list decides which columns hold categories. An entry without a parent counts only
// column 12 (kKeyWordColumnSet) as its category column.
bool IsCategoryColumn(const TTXBaseDataClass* parent, std::int32_t column) {
  return parent != nullptr ? parent->IsASetColumnColumn(column) : column == kKeyWordColumnSet;
}

}  // namespace

TKeyWordEntry::TKeyWordEntry(TTXBaseDataClass* parent, bool unicode, TKeyword_entry_rec d)
    : TTXBaseListObject(parent, unicode), data(std::move(d)) {}

TTXBaseListObject& TKeyWordEntry::InitialiseEntry() {
  data = TKeyword_entry_rec{};
  return *this;
}

float TKeyWordEntry::GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const {
  return Parent() != nullptr ? Parent()->NumericalData(true_column, row) : 0.0f;
}

std::int32_t TKeyWordEntry::WordLength() const {
  return static_cast<std::int32_t>(data.prefix.size() + data.word.size() + data.suffix.size());
}

std::u16string TKeyWordEntry::GetAWordAsString(std::int32_t row, std::int32_t true_column) const {
  // The word column is tested before the category test, so column 1 gives the word even if a
  // parent also counted it as a set column.
  if (true_column == kKeyWordColumnWord) return data.word;
  if (IsCategoryColumn(Parent(), true_column)) return GetCategory(true_column).text;
  switch (true_column) {
    case kKeyWordColumnFreq:
      return ToU16(data.freq);
    case kKeyWordColumnTexts:
      return ToU16(data.n_texts);
    case kKeyWordColumnRCFreq:
      return ToU16(data.rc_freq);
    case kKeyWordColumnFreqPercent:
    case kKeyWordColumnRCPercent:
      // -1: the token total is unknown, so the percentage does not apply.
      if (Parent() != nullptr && Parent()->NumericalData(true_column, row) < 0) return {};
      break;
    default:
      break;
  }
  // Other columns, and percentages whose total is known, use the base class's text for the
  // parent's numeric cell.
  return TTXBaseListObject::GetAWordAsString(row, true_column);
}

void TKeyWordEntry::NoteEdited() {
  // The flag is OR-ed in, so other modification bits already set on the parent stay.
  if (Parent() != nullptr) Parent()->ListModified |= kModifiedZappedOrMarked;
}

void TKeyWordEntry::SetAWordAsString(std::int32_t /*row*/, std::int32_t column,
                                     std::u16string_view text) {
  if (column == kKeyWordColumnWord) {
    data.word.assign(text);
    NoteEdited();
  } else if (column == kKeyWordColumnFreq) {
    // Text that is not a whole number returns here: freq keeps its value and the list is not
    // marked modified.
    const std::optional<std::int32_t> value = ParseInteger(text);
    if (!value) return;
    data.freq = *value;
    NoteEdited();
  } else if (IsCategoryColumn(Parent(), column)) {
    // An empty text is ignored; it does not clear the category.
    if (text.empty()) return;
    SetCategoryString(text, column);
    NoteEdited();
  }
}

std::u16string TKeyWordEntry::GetAPrefixAsString(std::int32_t column) const {
  return column == kKeyWordColumnWord ? data.prefix : std::u16string();
}

std::u16string TKeyWordEntry::GetASuffixAsString(std::int32_t column) const {
  return column == kKeyWordColumnWord ? data.suffix : std::u16string();
}

void TKeyWordEntry::SetAPrefixAsString(std::int32_t /*row*/, std::int32_t column,
                                       std::u16string_view text) {
  // Assigning the same prefix again returns early, so an edit that changes nothing does not mark
  // the list modified.
  if (column != kKeyWordColumnWord || data.prefix == text) return;
  data.prefix.assign(text);
  NoteEdited();
}

void TKeyWordEntry::SetASuffixAsString(std::int32_t /*row*/, std::int32_t column,
                                       std::u16string_view text) {
  if (column != kKeyWordColumnWord || data.suffix == text) return;
  data.suffix.assign(text);
  NoteEdited();
}

// ---- Stored record ----------------------------------------------------------------------

bool TKeyWordEntry::SaveToStream(ByteWriter& out, bool unicode) const {
  // The write order must match the current-version path of ReadFromStream: the 44-byte fixed part,
  // the string list, prefix, suffix, and the word last.
  WriteKeywordEntryRec(out, data);
  WriteStringList(out, data.entry_strings);
  WriteUnknownLengthPointer(out, data.prefix, unicode);
  WriteUnknownLengthPointer(out, data.suffix, unicode);
  WriteUnknownLengthPointer(out, data.word, unicode);
  return true;
}

bool TKeyWordEntry::ReadFromStream(ByteReader& in, bool unicode) {
  // Inside a list stream the list header, read before the entries, gives
  // the version; an entry on its own is read in the current form.
  const std::int32_t version = Parent() != nullptr ? Parent()->StoredListInfo.fdata.version_number
                                                   : kKeyWordListSavedVersion;
  return ReadFromStream(in, unicode, version);
}

bool TKeyWordEntry::ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version) {
  TKeyword_entry_rec read;
  std::size_t fixed = kKeywordEntryStoredSize;
  // Example: version 10 reads 12 bytes, version 15 reads 48, and version 23 reads 44.
  if (list_version <= kLastKeyWordVersionWithoutAffixes)
    fixed = kKeywordEntryV10StoredSize;
  else if (list_version <= kLastKeyWordVersionWithReferenceSlot)
    fixed = kKeywordEntryV22StoredSize;
  if (!ReadKeywordEntryRec(in, fixed, read)) return false;
  // Only versions above 22 store the string list. Older entries keep the list the default record
  // starts with.
  if (list_version > kLastKeyWordVersionWithReferenceSlot) read.entry_strings = ReadStringList(in);
  if (list_version > kLastKeyWordVersionWithoutAffixes) {
    read.prefix = ReadUnknownLengthPointer(in, unicode);
    read.suffix = ReadUnknownLengthPointer(in, unicode);
  }
  // Below version 22 the flag comes from the sign: keyness -3.5 gives true, and 0 or 4.2 gives
  // false.
  if (list_version < kFirstKeyWordVersionWithNegativeFlag) read.is_negative = read.keyness < 0;
  read.word = ReadUnknownLengthPointer(in, unicode);
  // The record is built in a local and moved in only when the reader is still ok. A short or
  // corrupt record therefore leaves data as it was.
  if (!in.Ok()) return false;
  data = std::move(read);
  // Only a parent that is a TKeyWordList is told about the entry; any other parent, or none, skips
  // the note.
  if (auto* list = dynamic_cast<TKeyWordList*>(Parent())) list->NoteEntryLoaded(data);
  return true;
}

}  // namespace tx
