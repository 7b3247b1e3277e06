/*
 * Holds the storage side of TTXBaseDataClass: the owned entry array and its growth, checked row
 * access, categories, width and language, and the checks run before two lists merge. Entries live
 * as unique_ptrs in fEntries, while fCapacity is a logical capacity that Grow and SetCapacity step
 * separately from the vector. Every call that adds, removes, moves or replaces rows calls
 * NoteRowsChanged, so the formulas' running sums are recomputed. Calls that hand an entry out or
 * replace one also clear the redo history. Checked accessors go through CheckRow and throw
 * TListAssertion. The collator is built lazily for the current LCID and dropped when the LCID
 * changes.
 */
#include "lists/base_data_class.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "suite/corekit1/process_control.h"

namespace tx {

namespace {

// Builds "<what> <row> (Count = <count>)", or the tight form when `tight` is set; for example
// Message("Removing entry", 5, 3, true) gives "Removing entry 5 (Count=3)".
std::string Message(std::string_view what, std::int32_t row, std::int32_t count, bool tight) {
  // The assertion texts write "(Count = %d)"; the ordinary errors "(Count=%d)".
  return std::string(what) + " " + std::to_string(row) + (tight ? " (Count=" : " (Count = ") +
         std::to_string(count) + ")";
}

}  // namespace

TTXBaseDataClass::TTXBaseDataClass(TTXBaseHolder* holder, std::int32_t signature,
                                   std::uint32_t lcid, std::int32_t codepage,
                                   bool operating_in_unicode, std::uint8_t list_type,
                                   std::int32_t grid_kind, TEntryFactory entries_class)
    : fCodepage(codepage),
      fSignature(signature),
      fLCID(lcid),
      fOperatingInUnicode(operating_in_unicode),
      fGridHeadings(list_type),
      fEntriesClass(std::move(entries_class)),
      fUndoList(std::make_unique<TUndoList>()),
      fList_type(list_type),
      fPatrao(holder),
      fBaseGridKind(grid_kind) {
  // The default custom comparator is ordinal over UTF-16 code units and returns only -1, 0 or 1.
  CustomCompareFunct = [](std::u16string_view a, std::u16string_view b) {
    return static_cast<std::int32_t>(a < b ? -1 : (a == b ? 0 : 1));
  };
  // The base class's set column; a list class whose PredefinedSetColumnNumber
  // differs calls RecomputeColumnSetnums in its own constructor (virtual
  // calls do not reach a derived class from here), as it calls
  // EnsureAlphabeticalAscendingSort to install its comparators.
  fColumnSetnums.push_back(0);
  // Zeroes the whole sort record, comparators included, before the base's
  // EnsureAlphabeticalAscendingSort runs; LastTXSortSettings then keeps this starting state.
  SetSortSettingsToDefault(true);
  EnsureAlphabeticalAscendingSort();
  LastTXSortSettings = TXSortSettings;
}

// Releases joins before freeing, so no entry is destroyed while still joined to a head.
TTXBaseDataClass::~TTXBaseDataClass() { DestroyAllEntries(); }

void TTXBaseDataClass::CheckRow(std::int32_t row, std::string_view what) const {
  // Valid rows are 0..Count-1; row 7 of a 5-row list throws "trying to get data index 7 (Count =
  // 5) (work_TX_base)".
  if (row < 0 || row >= Count())
    throw TListAssertion(Message(what, row, Count(), false) + " (" + std::string(kListUnitName) +
                         ")");
}

// ---- Storage --------------------------------------------------------------------

void TTXBaseDataClass::Grow() {
  // Steps up the logical capacity. From 0 it goes 4, 8, 12 (each +4 while 8 or less), then 28, 44,
  // 60, 76 (+16 while 64 or less), then a quarter more, so 76 becomes 95.
  std::int32_t delta = 0;
  if (fCapacity > 64)
    delta = fCapacity / 4;
  else if (fCapacity > 8)
    delta = 16;
  else
    delta = 4;
  SetCapacity(fCapacity + delta);
}

// Besides setting fCapacity, this changes the vector's memory: it reserves when n passes the
// vector's capacity and reallocates when n is under half of it.
void TTXBaseDataClass::SetCapacity(std::int32_t n) {
  if (n < Count() || n > kMaxListCapacity)
    throw std::out_of_range("NewCapacity " + std::to_string(n));
  if (n == fCapacity) return;
  if (static_cast<std::size_t>(n) > fEntries.capacity()) {
    fEntries.reserve(static_cast<std::size_t>(n));
  } else if (static_cast<std::size_t>(n) < fEntries.capacity() / 2) {
    // Moves the entries into a vector reserved at exactly n, so memory is given back without
    // relying on shrink_to_fit.
    std::vector<std::unique_ptr<TTXBaseListObject>> smaller;
    smaller.reserve(static_cast<std::size_t>(n));
    for (auto& e : fEntries) smaller.push_back(std::move(e));
    fEntries.swap(smaller);
  }
  fCapacity = n;
}

// Returns the new row. Grow runs only when Count has reached the logical capacity.
std::int32_t TTXBaseDataClass::Add(std::unique_ptr<TTXBaseListObject> entry) {
  if (Count() == fCapacity) Grow();
  fEntries.push_back(std::move(entry));
  NoteRowsChanged();
  return Count() - 1;
}

// A row equal to Count appends.
void TTXBaseDataClass::Insert(std::int32_t row, std::unique_ptr<TTXBaseListObject> entry) {
  if (row < 0 || row > Count())
    throw std::out_of_range(Message("Inserting entry", row, Count(), true));
  if (Count() == fCapacity) Grow();
  fEntries.insert(fEntries.begin() + row, std::move(entry));
  NoteRowsChanged();
}

// The caller receives ownership of the entry, and later rows shift down by one.
std::unique_ptr<TTXBaseListObject> TTXBaseDataClass::Extract(std::int32_t row) {
  if (row < 0 || row >= Count())
    throw std::out_of_range(Message("Removing entry", row, Count(), true));
  std::unique_ptr<TTXBaseListObject> entry = std::move(fEntries[static_cast<std::size_t>(row)]);
  fEntries.erase(fEntries.begin() + row);
  NoteRowsChanged();
  // The redo history may name this entry; it could be freed now.
  fUndoList->ClearRedo();
  return entry;
}

void TTXBaseDataClass::Remove(std::int32_t row) { Extract(row); }

// The row is not checked, and the slot is left null with Count unchanged; Pack must follow before
// checked access sees every row filled.
std::unique_ptr<TTXBaseListObject> TTXBaseDataClass::TakeSlot(std::int32_t row) {
  NoteRowsChanged();
  return std::move(fEntries[static_cast<std::size_t>(row)]);
}

// May return null for a slot emptied by TakeSlot.
TTXBaseListObject* TTXBaseDataClass::GetEntry(std::int32_t row) const {
  CheckRow(row, "trying to get data index");
  return fEntries[static_cast<std::size_t>(row)].get();
}

// A null slot throws the same message as a bad row.
TTXBaseListObject& TTXBaseDataClass::Entry(std::int32_t row) const {
  TTXBaseListObject* e = GetEntry(row);
  if (e == nullptr)
    throw TListAssertion(Message("trying to get data index", row, Count(), false) + " (" +
                         std::string(kListUnitName) + ")");
  return *e;
}

// The old entry goes back to the caller, who may free it, so the redo history that may name it is
// cleared.
std::unique_ptr<TTXBaseListObject> TTXBaseDataClass::PutEntry(
    std::int32_t row, std::unique_ptr<TTXBaseListObject> entry) {
  CheckRow(row, "Putting entry");
  std::swap(fEntries[static_cast<std::size_t>(row)], entry);
  NoteRowsChanged();
  fUndoList->ClearRedo();
  return entry;
}

// Compares pointer identity across all rows; an entry owned elsewhere gives -1.
std::int32_t TTXBaseDataClass::IndexOf(const TTXBaseListObject* entry) const {
  for (std::size_t i = 0; i < fEntries.size(); ++i)
    if (fEntries[i].get() == entry) return static_cast<std::int32_t>(i);
  return -1;
}

// Searches the whole list by the entry's main word, prefix and suffix, through the list's
// Find_Word.
std::int32_t TTXBaseDataClass::Find_an_Entry(const TTXBaseListObject& entry) {
  return Find_Word(entry.MainWordOnly(), entry.MainWordPrefix(), entry.MainWordSuffix());
}

// Compacts in place and keeps the order of the surviving entries. The host is yielded to at rows
// 0, 1024, 2048 and so on. fCapacity is not changed.
void TTXBaseDataClass::Pack() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < fEntries.size(); ++i) {
    if ((i & 1023) == 0) ProcessMessages();
    if (fEntries[i]) {
      if (kept != i) fEntries[kept] = std::move(fEntries[i]);
      ++kept;
    }
  }
  fEntries.resize(kept);
  NoteRowsChanged();
}

void TTXBaseDataClass::DestroyAllEntries() {
  // Loosen every join first, so that freeing entries one by one never has
  // to search a head's join list.
  for (auto& e : fEntries)
    if (e) e->ReleaseAllJoined();
  fEntries.clear();
  NoteRowsChanged();
}

void TTXBaseDataClass::ClearButNotGridHeadings() {
  // Resets the cloud range to its extremes, so the next scan's first frequency becomes both the
  // lowest and the highest.
  cloudData.lowest_freq = 2147483647;
  cloudData.highest_freq = 0;
  for (auto& e : fEntries)
    if (e) e->ReleaseAllJoined();
  // Removes from the last row, so no erase has to shift later rows; each Remove also clears the
  // redo history.
  for (std::int32_t row = Count() - 1; row >= 0; --row) Remove(row);
  // Legal because Count is now 0.
  SetCapacity(0);
  // The history named the entries that are gone.
  fUndoList->Clear();
  MarcacoesExistentes = 0;
}

void TTXBaseDataClass::Clear() {
  ClearButNotGridHeadings();
  ClearGridHeadings();
}

// Without a factory, the list creates plain base entries.
std::unique_ptr<TTXBaseListObject> TTXBaseDataClass::NewEntry() {
  if (fEntriesClass) return fEntriesClass(*this);
  return std::make_unique<TTXBaseListObject>(this, fOperatingInUnicode);
}

std::int32_t TTXBaseDataClass::AddWordEntry(std::u16string_view text) {
  std::unique_ptr<TTXBaseListObject> entry = NewEntry();
  entry->InitialiseEntry();
  // Taken before ownership moves; the object itself stays where it is once inside the list, so `e`
  // stays valid.
  TTXBaseListObject& e = *entry;
  const std::int32_t row = Add(std::move(entry));
  NoteEntryAdded();
  const std::int32_t column = e.ThisListsMainWordColumn();
  // The word goes into the entry's main word column, and the prefix and suffix are set empty, so
  // an entry added by text alone has no affixes.
  e.SetAWordAsString(row, column, text);
  e.SetAPrefixAsString(row, column, u"");
  e.SetASuffixAsString(row, column, u"");
  return row;
}

// ---- Row queries ------------------------------------------------------------------

std::u16string TTXBaseDataClass::GetAWordAsString(std::int32_t row, std::int32_t true_column) {
  CheckRow(row, "trying to get row index");
  const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
  // An emptied slot reads as an empty string rather than throwing.
  return e ? e->GetAWordAsString(row, true_column) : std::u16string();
}

float TTXBaseDataClass::GetAValue(std::int32_t row, std::int32_t true_column) {
  CheckRow(row, "trying to get row index");
  return NumericalData(true_column, row);
}

std::uint8_t TTXBaseDataClass::GetMarcacao(std::int32_t row) const {
  CheckRow(row, "trying to get marcacao index");
  const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
  return e ? e->Marcacao() : 0;
}

std::uint16_t TTXBaseDataClass::EntryFeatureFlags(std::int32_t row) const {
  CheckRow(row, "trying to get Special Features index");
  const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
  return e ? e->EntryFeatureFlags() : 0;
}

float TTXBaseDataClass::NumericalData(std::int32_t true_column, std::int32_t row) {
  return fOnNumericalData ? fOnNumericalData(true_column, row) : 0.0f;
}

std::u16string TTXBaseDataClass::FormatNumber(double value) const {
  if (!std::isfinite(value) || value == static_cast<double>(kNoValue)) return {};
  int required = 0;
  int optional = 0;
  for (const char16_t c : decimal_places_string) {
    if (c == u'0') {
      required += 1 + optional;  // a '0' after '#'s makes them required too
      optional = 0;
    } else if (c == u'#') {
      ++optional;
    }
  }
  const int decimals = required + optional;
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  // Clamps to the buffer when snprintf reports a longer result, and gives an empty text when
  // snprintf fails.
  std::string text(buffer,
                   n > 0 ? static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)) : 0);
  if (optional > 0) {
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
      std::size_t end = text.size();
      const std::size_t min_end = dot + 1 + static_cast<std::size_t>(required);
      while (end > min_end && text[end - 1] == '0') --end;
      // Drops a point left with no digits after it.
      if (end == dot + 1) end = dot;
      text.resize(end);
    }
  }
  // With "##", -0.001 prints "-0.00" and is trimmed to "-0"; this shows it as "0".
  if (text == "-0") text = "0";
  return std::u16string(text.begin(), text.end());
}

std::u16string TTXBaseDataClass::EntryDetailsAsString(std::int32_t row) {
  CheckRow(row, "trying to get row index");
  std::u16string line;
  bool first = true;
  // Walks the headings in display order, maps each visible one to its original column, and joins
  // the cells with tabs.
  for (std::int32_t i = 0; i < fGridHeadings.Count(); ++i) {
    if (!fGridHeadings.Visible(i)) continue;
    if (!first) line += u'\t';
    first = false;
    line += GetAWordAsString(row, fGridHeadings.OriginalColumnNumber(i));
  }
  // When no heading is visible, the line falls back to the entry's main word.
  if (first) {
    const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
    if (e) line = GetAWordAsString(row, e->ThisListsMainWordColumn());
  }
  return line;
}

bool TTXBaseDataClass::CanEdit(std::int32_t column) {
  // `column` is a display column and is mapped to a heading index first; a column with no heading
  // is not editable.
  const std::int32_t index = fGridHeadings.CurrentColumnNumber(column);
  const bool editable = index >= 0 && fGridHeadings.CanEdit(index);
  fColumnBeingEdited = editable ? column : -1;
  return editable;
}

// ---- Categories --------------------------------------------------------------------

void TTXBaseDataClass::SetACategoryAndColour(std::int32_t row, std::int32_t colour,
                                             std::int32_t true_column) {
  Entry(row).SetCategoryColour(colour, true_column);
  ListModified |= kModifiedMatchedOrColour;
}

void TTXBaseDataClass::SetACategoryString(std::int32_t row, std::u16string_view text,
                                          std::int32_t true_column) {
  Entry(row).SetCategoryString(text, true_column);
  // An empty text clears the category text but does not mark the list as modified.
  if (!text.empty()) ListModified |= kModifiedZappedOrMarked;
}

std::u16string TTXBaseDataClass::GetACategoryString(std::int32_t row,
                                                    std::int32_t true_column) const {
  return Entry(row).GetCategory(true_column).text;
}

void TTXBaseDataClass::ClearACategory(std::int32_t row, std::int32_t true_column) {
  Entry(row).ClearCategory(true_column);
  ListModified |= kModifiedMatchedOrColour;
}

void TTXBaseDataClass::ClearCategories(std::int32_t true_column) {
  for (auto& e : fEntries)
    if (e) e->ClearCategory(true_column);
  ListModified |= kModifiedMatchedOrColour;
}

void TTXBaseDataClass::ClearColourCategoryColours() {
  for (auto& e : fEntries)
    if (e) e->ClearCategoryColour(-1);
  ListModified |= kModifiedMatchedOrColour;
}

bool TTXBaseDataClass::IsASetColumnColumn(std::int32_t true_column) const {
  return std::find(fColumnSetnums.begin(), fColumnSetnums.end(), true_column) !=
         fColumnSetnums.end();
}

// Rebuilds the list with the predefined column first, then each type-1 added heading without
// duplicates. With predefined 0 and type-1 headings on columns 5 and 0, the result is {0, 5}.
void TTXBaseDataClass::RecomputeColumnSetnums() {
  fColumnSetnums.clear();
  const std::int32_t predefined = PredefinedSetColumnNumber();
  if (predefined >= 0) fColumnSetnums.push_back(predefined);
  for (std::int32_t i = 0; i < fGridHeadings.Count(); ++i) {
    const TGridHeaderHolder* h = fGridHeadings.At(i);
    if (h == nullptr || h->head.added_column_type != 1) continue;
    const std::int32_t column = h->head.original_column;
    if (!IsASetColumnColumn(column)) fColumnSetnums.push_back(column);
  }
}

// ---- Width, language ------------------------------------------------------------------

void TTXBaseDataClass::SetUnicode(bool unicode) { fOperatingInUnicode = unicode; }

void TTXBaseDataClass::SetCodepageAndUnicode(std::int32_t codepage, bool unicode) {
  fCodepage = codepage;
  SetUnicode(unicode);
}

void TTXBaseDataClass::ConvertToUnicode() {
  for (auto& e : fEntries)
    if (e) e->ConvertToUnicode(fCodepage);
  SetUnicode(true);
}

void TTXBaseDataClass::SetLcid(std::uint32_t lcid) {
  // Keeping the same LCID keeps the collator already built.
  if (lcid == fLCID) return;
  fLCID = lcid;
  fCollator.reset();
}

const TLocaleCollator& TTXBaseDataClass::Collator() const {
  // Built on first use for the current LCID; the member is mutable so that const comparisons can
  // create it.
  if (!fCollator) fCollator = std::make_unique<TLocaleCollator>(fLCID);
  return *fCollator;
}

std::int32_t TTXBaseDataClass::comparefunct(std::u16string_view a, std::u16string_view b) const {
  return Collator().Compare(a, b, fCompareIgnoringCase);
}

// ---- Merging --------------------------------------------------------------------------

bool TTXBaseDataClass::DonePreMergeChecks(TTXBaseDataClass& another) {
  // Reserves for the combined size. The sum is taken in 64 bits and capped at kMaxListCapacity, so
  // two large lists do not overflow the int32.
  SetCapacity(static_cast<std::int32_t>(
      std::min<std::int64_t>(kMaxListCapacity, std::int64_t{Count()} + another.Count())));
  // Whichever list is narrow is converted, so both end up in Unicode.
  if (fOperatingInUnicode != another.fOperatingInUnicode) {
    if (fOperatingInUnicode)
      another.ConvertToUnicode();
    else
      ConvertToUnicode();
  }
  // These list types merge without a sort check.
  switch (fList_type) {
    case 2:
    case 10:
    case 17:
    case 19:
      return true;
    default:
      break;
  }
  // Both lists are re-sorted alphabetically ascending unless this list knows it already is, and
  // the other list has the same main comparator and direction. The function returns true on every
  // path.
  if (!TXSortSettings.knows_whether_alph_ascending ||
      !SameComparator(TXSortSettings.mainsorts[0], another.TXSortSettings.mainsorts[0]) ||
      TXSortSettings.ascending_orders[0] != another.TXSortSettings.ascending_orders[0]) {
    DoAlphabeticalAscendingSort();
    another.DoAlphabeticalAscendingSort();
  }
  return true;
}

}  // namespace tx
