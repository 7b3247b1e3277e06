// TKWPlotList and TKWPlotEntry: the plot rows of key words, their grid
// columns, sorting, word clouds and stream forms (layouts in kw_plot_list.h).
#include "keywords/kw_plot_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "lists/stats_list.h"
#include "settings/settings_store.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// The comparators and SetOwnBase reach a row's record through this unchecked downcast, so it holds
// only for rows that came through TKWPlotList::Add, AddPlotEntry or the list's entry factory.
const TKWPlot_entry_rec& DataOf(const TTXBaseListObject& entry) {
  // Every row of a plot list is a TKWPlotEntry (Add checks it).
  return static_cast<const TKWPlotEntry&>(entry).data;
}

// Sort keys travel as plain int32 numbers in the list shape, in TTXBaseListSortCompare and in
// SetOwnBase, so the enum is converted at each of those points.
constexpr std::int32_t Key(TKWPlotSortKey k) { return static_cast<std::int32_t>(k); }

// The shared word sort and text handling of TKWBaseList work on its text column, so the plot
// grid's word column must be that same true column.
static_assert(kKWPlotColumnWord == kKWListColumnText);

// Columns, shared sort keys and the default sort: plot_keyness, descending.
constexpr TKWListShape kPlotShape{kKWPlotStandardColumns,    Key(TKWPlotSortKey::kWord),    -1,
                                  Key(TKWPlotSortKey::kSet), Key(TKWPlotSortKey::kKeyness), false};

// One byte per flag, 1 or 0; the reader takes any nonzero byte as true.
void WriteBool(ByteWriter& out, bool value) { out.WriteU8(value ? 1 : 0); }

}  // namespace

// ---- TKWPlotEntry -----------------------------------------------------------------------

TKWPlotEntry::TKWPlotEntry(TTXBaseDataClass* parent, bool unicode, TKWPlot_entry_rec d)
    : TKWBaseEntry(parent, unicode), data(std::move(d)) {}

// Assigning a default record also resets the positions list to its default of 0 words and 2
// divisions.
TTXBaseListObject& TKWPlotEntry::InitialiseEntry() {
  data = TKWPlot_entry_rec{};
  return *this;
}

// The row is used only for the numeric cells, which OtherCellText fetches from the parent at that
// grid row.
std::u16string TKWPlotEntry::GetAWordAsString(std::int32_t row, std::int32_t true_column) const {
  if (true_column == kKWPlotColumnWord)
    return data.IsOverallEntry ? std::u16string(TXOverall) : data.w;
  // The plot column is drawn, so it has no text.
  if (true_column == kKWPlotColumnPlot) return {};
  return OtherCellText(row, true_column, kKWPlotStandardColumns);
}

// The fixed part adds up to the 60-byte stored record: six 4-byte fields (24), four flag bytes
// (28), wd_entry_number (32) and 28 zero bytes (60). The word and the positions follow it.
bool TKWPlotEntry::SaveToStream(ByteWriter& out, bool unicode) const {
  out.WriteF32(data.plot_keyness);
  out.WriteF32(data.dispersion);
  out.WriteI32(data.divisions);
  out.WriteI32(data.link_tokens);
  out.WriteI32(data.words_in_file);
  out.WriteI32(data.hits);
  WriteBool(out, data.IsOverallEntry);
  WriteBool(out, data.spareB2);
  WriteBool(out, data.spareB3);
  WriteBool(out, data.spareB4);
  out.WriteI32(data.wd_entry_number);
  // Spare space; ReadFromStream skips the same 28 bytes.
  out.WriteZeros(28);
  WriteUnknownLengthPointer(out, data.w, unicode);
  // SaveToStream raises the positions' version; the entry's own copy is
  // what is written, so a const entry can be saved.
  TGeneralPlotDataList positions = data.plot_positions;
  return positions.SaveToStream(out);
}

// The parent's version is that of the list stream being read, so the same bytes can be read with
// either record layout.
bool TKWPlotEntry::ReadFromStream(ByteReader& in, bool unicode) {
  // Inside a list stream the list header, read before the entries, gives
  // the version; an entry on its own is read in the current form.
  const std::int32_t version =
      Parent() != nullptr ? Parent()->StoredListInfo.fdata.version_number : kKWPlotListSavedVersion;
  return ReadFromStream(in, unicode, version);
}

// Fields are read into a local record and copied into data only once everything has been read, so
// a failed read leaves the entry unchanged.
bool TKWPlotEntry::ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version) {
  TKWPlot_entry_rec read;
  if (list_version < kFirstKWPlotVersionWithFullRecord) {
    read.plot_keyness = in.ReadF32();
    read.dispersion = in.ReadF32();
    read.link_tokens = in.ReadI32();
    read.words_in_file = in.ReadI32();
    read.hits = in.ReadI32();
    // The old 20-byte record has no divisions field, so a fixed 8 is used; the flags and
    // wd_entry_number keep their defaults of false and 0.
    read.divisions = kKWPlotOldDivisions;
  } else {
    read.plot_keyness = in.ReadF32();
    read.dispersion = in.ReadF32();
    read.divisions = in.ReadI32();
    read.link_tokens = in.ReadI32();
    read.words_in_file = in.ReadI32();
    read.hits = in.ReadI32();
    read.IsOverallEntry = in.ReadU8() != 0;
    read.spareB2 = in.ReadU8() != 0;
    read.spareB3 = in.ReadU8() != 0;
    read.spareB4 = in.ReadU8() != 0;
    read.wd_entry_number = in.ReadI32();
    // Skips the 28 spare bytes written by WriteZeros.
    in.Skip(28);
  }
  read.w = ReadUnknownLengthPointer(in, unicode);
  // Stops before the word count and divisions of a short read are used to size the positions list.
  if (!in.Ok()) return false;
  // The positions belong to a text of the row's words, cut into its divisions.
  TGeneralPlotDataList positions(read.words_in_file, read.divisions);
  // Marks the reader failed as well, so the caller's Ok checks also see a positions failure.
  if (!positions.ReadFromStream(in)) {
    in.Fail();
    return false;
  }
  read.plot_positions = std::move(positions);
  data = std::move(read);
  return true;
}

// ---- TKWPlotList: creation and entries --------------------------------------------------

TKWPlotList::TKWPlotList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                         bool unicode)
    : TKWBaseList(
          holder, lcid, codepage, unicode, kKWPlotListType, kKWPlotGridKind,
          [](TTXBaseDataClass& list) {
            // Entries made by the list point back to it and start in the list's current text
            // width.
            return std::make_unique<TKWPlotEntry>(&list, list.OperatingInUnicode());
          },
          kPlotShape) {
  // The overall entry is held apart from the entries, so Count, sorting and the stored entries
  // never include it.
  fOverallPlotEntry = NewOverallEntry();
  FinishConstruction();
}

TKWPlotList::~TKWPlotList() = default;

// Used for both a new list and a read list; the divisions come from the settings store each time
// it is called, and the word count is -1.
std::unique_ptr<TKWPlotEntry> TKWPlotList::NewOverallEntry() {
  TKWPlot_entry_rec rec;
  rec.IsOverallEntry = true;
  rec.plot_positions =
      TGeneralPlotDataList(-1, tx::Settings().GetRulerPlotWordCloudFeatures().divisions);
  return std::make_unique<TKWPlotEntry>(this, OperatingInUnicode(), std::move(rec));
}

// Calls the base Add directly: the entry is built here as a TKWPlotEntry, so the type check in Add
// is not needed.
std::int32_t TKWPlotList::AddPlotEntry(TKWPlot_entry_rec rec) {
  return TKWBaseList::Add(
      std::make_unique<TKWPlotEntry>(this, OperatingInUnicode(), std::move(rec)));
}

// This check is what makes the static_casts in DataOf and KWPlotEntry valid for every stored
// entry.
std::int32_t TKWPlotList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  if (dynamic_cast<const TKWPlotEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a key-words plot list takes only plot entries");
  return TKWBaseList::Add(std::move(entry));
}

// Takes an entry index from 0, not a grid row.
TKWPlotEntry& TKWPlotList::KWPlotEntry(std::int32_t index) const {
  return static_cast<TKWPlotEntry&>(Entry(index));
}

// Only the overall entry's positions are emptied; its other fields, such as hits and keyness, are
// kept.
void TKWPlotList::ClearPlots() {
  ClearButNotGridHeadings();
  TKWPlot_entry_rec& overall = fOverallPlotEntry->data;
  overall.plot_positions.Clear();
}

// The overall entry is not one of the base list's entries, so it has to be converted separately,
// using the list's code page.
void TKWPlotList::ConvertToUnicode() {
  TKWBaseList::ConvertToUnicode();
  fOverallPlotEntry->ConvertToUnicode(Codepage());
}

// Grid row r maps to entry r - 1; for example, grid row 3 is entry 2. Row Count() is allowed
// because the grid has Count() + 1 rows.
TKWPlotEntry& TKWPlotList::PlotEntry(std::int32_t row) const {
  if (row == 0) return *fOverallPlotEntry;
  if (row < 0 || row > Count())
    throw TListAssertion("trying to get plot row " + std::to_string(row) + " (Count = " +
                         std::to_string(Count()) + ") (" + std::string(kListUnitName) + ")");
  return KWPlotEntry(row - 1);
}

// ---- Columns --------------------------------------------------------------------------------

float TKWPlotList::NumericalData(std::int32_t true_column, std::int32_t row) {
  // PlotData throws for a row outside 0..Count() before any column is looked at, including column
  // N.
  const TKWPlot_entry_rec& d = PlotData(row);
  switch (true_column) {
    case kKWPlotColumnN:
      // Widened to 64 bits so that row + 1 cannot overflow; grid row 0, the overall row, gives 1.
      return static_cast<float>(std::int64_t{row} + 1);
    case kKWPlotColumnDispersion:
      return d.dispersion;
    case kKWPlotColumnKeyness:
      return d.plot_keyness;
    case kKWPlotColumnLinkTokens:
      return static_cast<float>(d.link_tokens);
    case kKWPlotColumnHits:
      return static_cast<float>(d.hits);
    default:
      // The word, plot, category and computed columns are all left to ComputedColumnValue.
      return ComputedColumnValue(true_column, row);
  }
}

// ---- Sorting and finding ----------------------------------------------------------------------

std::int32_t TKWPlotList::HeaderColumnToSortNeeded(std::int32_t /*level*/,
                                                   std::int32_t true_column) {
  using K = TKWPlotSortKey;
  // The level is ignored, so every sort level maps a column to the same key.
  switch (true_column) {
    case kKWPlotColumnDispersion:
      return Key(K::kDispersion);
    case kKWPlotColumnKeyness:
      return Key(K::kKeyness);
    case kKWPlotColumnLinkTokens:
      return Key(K::kLinkTokens);
    case kKWPlotColumnHits:
      return Key(K::kHits);
    case kKWPlotColumnPlot:
      // The plot column sorts by each row's first plotted position.
      return Key(K::kFirstPosition);
    default:
      break;
  }
  // A category column gets the key that CategorySortKey gives it; a negative result means the
  // column is not a category column, and the word key is used instead.
  if (const std::int32_t key = CategorySortKey(true_column); key >= 0) return key;
  return Key(K::kWord);
}

// Returns an empty comparator for the word and set keys, and for any number outside the enum, so
// that these are handled by TKWBaseList.
TTXBaseListSortCompare TKWPlotList::OwnComparatorOf(std::int32_t key) {
  using K = TKWPlotSortKey;
  // Pairs each lambda with the key it was asked for.
  const auto make = [key](auto fn) { return TTXBaseListSortCompare{fn, key}; };
  switch (static_cast<K>(key)) {
    case K::kDispersion:
      return make(
          [this](const TTXBaseListObject& e) { return FloatComparison(DataOf(e).dispersion); });
    case K::kKeyness:
      return make(
          [this](const TTXBaseListObject& e) { return FloatComparison(DataOf(e).plot_keyness); });
    case K::kLinkTokens:
      return make(
          [this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).link_tokens); });
    case K::kHits:
      return make([this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).hits); });
    case K::kFirstPosition:
      return make([this](const TTXBaseListObject& e) {
        return IntegerComparison(DataOf(e).plot_positions.FirstPosition());
      });
    case K::kWord:  // the shared keys are TKWBaseList's
    case K::kSet:
      break;
  }
  return TTXBaseListSortCompare{};
}

// Float keys store the pivot's value in base_compare_float and integer keys in base_compare_int;
// word and set keys leave both fields to the base list.
void TKWPlotList::SetOwnBase(const TTXBaseListObject& pivot, std::int32_t key) {
  const TKWPlot_entry_rec& d = DataOf(pivot);
  using K = TKWPlotSortKey;
  switch (static_cast<K>(key)) {
    case K::kDispersion:
      base_compare_float = d.dispersion;
      break;
    case K::kKeyness:
      base_compare_float = d.plot_keyness;
      break;
    case K::kLinkTokens:
      base_compare_int = d.link_tokens;
      break;
    case K::kHits:
      base_compare_int = d.hits;
      break;
    case K::kFirstPosition:
      base_compare_int = d.plot_positions.FirstPosition();
      break;
    case K::kWord:
    case K::kSet:
      break;
  }
}

// ---- Word clouds -------------------------------------------------------------------------------

TKeyWordCloudDatum TKWPlotList::GetNextCloudDatum() {
  // The cursor moves on even past the end, stopping at the int32 maximum, so repeated calls past
  // the end do not overflow.
  const std::int32_t index = cloudData.next_row;
  if (cloudData.next_row < std::numeric_limits<std::int32_t>::max()) ++cloudData.next_row;
  if (index < 0 || index >= Count() || GetEntry(index) == nullptr) return {};
  const std::int32_t column = cloudData.freq_column;
  // NumericalData takes grid rows, so entry index i is passed as i + 1.
  double value = NumericalData(column, index + 1);
  // Dispersion is a fraction, so it is scaled: 0.734 becomes 73.4, which rounds to a weight of 73.
  if (column == kKWPlotColumnDispersion) value *= 100;
  // A value that is not a number, or beyond the int32 range, must not reach
  // the rounding (that would be undefined).
  std::int32_t weight = 0;
  if (std::isfinite(value)) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // Out-of-range values are clamped first: 3e10 gives 2147483647.
    weight = static_cast<std::int32_t>(std::llround(std::clamp(value, kMin, kMax)));
  }
  return TKeyWordCloudDatum{KWPlotEntry(index).data.w, weight, index + 1};
}

// ---- Result file ------------------------------------------------------------------------------

bool TKWPlotList::SaveToStream(ByteWriter& out) {
  // Raising the version before the base list writes its header makes the stored version match what
  // follows: for a list read as version 15, the overall entry and the settings block are still
  // written, and it is saved as 22.
  TStoredListInfo& info = StoredListInfo.fdata;
  info.version_number = std::max(info.version_number, kKWPlotListSavedVersion);
  if (!TKWBaseList::SaveToStream(out)) return false;
  if (!fOverallPlotEntry->SaveToStream(out, OperatingInUnicode())) return false;
  out.WriteBytes(plot_settings_block);
  return true;
}

// The overall entry and the block are built in locals and committed only after every read has
// succeeded, so a failure keeps the list's previous overall entry and block.
bool TKWPlotList::ReadAfterListStream(ByteReader& in) {
  const std::int32_t version = StoredListInfo.fdata.version_number;
  std::unique_ptr<TKWPlotEntry> overall = NewOverallEntry();
  // Before version 16 there is no stored overall entry, and a fresh one is used.
  if (version >= kFirstKWPlotVersionWithOverallEntry) {
    if (!overall->ReadFromStream(in, OperatingInUnicode(), version)) return false;
    // The flag is forced on whatever byte was stored, since this record is always the overall row.
    overall->data.IsOverallEntry = true;
  }
  // Lists older than version 22 have no block, so the block stays zeroed.
  std::array<std::uint8_t, kPlotSettingsBlockSize> block{};
  if (version >= kFirstKWPlotVersionWithReliableLinks) {
    // Fails at once on a stream that is too short, rather than reading part of a block.
    if (in.Remaining() < block.size()) {
      in.Fail();
      return false;
    }
    const std::string bytes = in.ReadBytes(block.size());
    std::copy(bytes.begin(), bytes.end(), block.begin());
  }
  if (!in.Ok()) return false;
  fOverallPlotEntry = std::move(overall);
  plot_settings_block = block;
  reliable_Kwlink_numbers = version >= kFirstKWPlotVersionWithReliableLinks;
  // Older lists did not keep the numbers the links were made with: number
  // the rows afresh, in stored order.
  if (!reliable_Kwlink_numbers)
    for (std::int32_t i = 0; i < Count(); ++i) KWPlotEntry(i).data.wd_entry_number = i + 1;
  // Entries of a version 22 or later list keep their stored wd_entry_number values.
  return true;
}

}  // namespace tx
