/*
 * Keeps the ordered column headings of one list type and moves them to and from a versioned byte
 * stream; each heading is a fixed record plus a hint and a caption text. LoadStandardSet tries the
 * user's customised headings file first and falls back to the built-in standard set. ReadStream
 * puts that standard set in place of an old-layout or short stream, while ReadCustomised rejects
 * such a file outright. WriteStream writes the version negated in the third field, so a reader
 * tells it from an older stream whose third field is the count. Index-based accessors return a
 * neutral value for an index out of range.
 */
#include "lists/grid_header_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "corekit2/heading_tables.h"
#include "corekit2/list_types.h"
#include "corekit2/message_dialogs.h"
#include "settings/settings_store.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {
namespace {

// Resource texts of the headings list.
constexpr std::u16string_view TXIsFaulty = u" is faulty.";
constexpr std::u16string_view TXNonNumerical = u"(not a numerical column)";
constexpr std::u16string_view TXColumnHeadings = u"Column headings";

// The names of the 17 column totals: five descriptive statistics, then the
// share of each of up to 12 divisions.
constexpr std::u16string_view kTotalNames[kColumnTotalsCount] = {
    u"Total",      u"Maximum",    u"Minimum",     u"Mean",        u"Std.dev.",   u"Division 1",
    u"Division 2", u"Division 3", u"Division 4",  u"Division 5",  u"Division 6", u"Division 7",
    u"Division 8", u"Division 9", u"Division 10", u"Division 11", u"Division 12"};

// Smallest stored heading: the record and two empty texts.
constexpr std::size_t kMinHeadingBytes = kGridHead32Size + 4 + 4;
// A customised headings file larger than this is not read.
constexpr std::uint64_t kMaxCustomisedFileBytes = 16u << 20;
// Headings of these versions and below have older record layouts.
constexpr std::int32_t kLastOldLayoutVersion = 3;

// Guards every lookup into the per-type tables below, which are indexed by list type.
bool ValidListType(std::int32_t list_type) { return list_type >= 0 && list_type < kListTypeCount; }

// Precondition: list_type has passed ValidListType.
std::int32_t StandardCount(std::int32_t list_type) {
  return OfficialStandardNOfHeaders[static_cast<std::size_t>(list_type)];
}

void ShowFaulty(const std::u16string& file_name) {
  ShowMessageDialog(DialogKind::kError, file_name + std::u16string(TXIsFaulty), TXColumnHeadings,
                    DialogAnswer::kOk);
}

// A total in fixed notation with 2 decimals after rounding to 7 significant
// digits; values of 10 million and more in scientific notation.
std::u16string FormatTotal(float value) {
  // Example: 1234.5678 becomes "1.234568e+03", is parsed back to 1234.568 and printed as
  // "1234.57". 12345678 becomes "1.234568E+07".
  const double v = value;
  if (std::isnan(v)) return u"NAN";
  if (std::isinf(v)) return v > 0 ? u"INF" : u"-INF";
  char buffer[64];
  if (std::fabs(v) >= 1e7) {
    std::snprintf(buffer, sizeof buffer, "%.6E", v);
  } else {
    // Rounding to 7 significant digits first keeps float noise out of the 2 shown decimals.
    std::snprintf(buffer, sizeof buffer, "%.6e", v);  // 7 significant digits
    const double rounded = std::strtod(buffer, nullptr);
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
  }
  return FromUtf8(buffer);
}

}  // namespace

TGridHeaderList::TGridHeaderList(std::int32_t list_type) : flist_type(list_type) {}

// Also resets custom_list_read, so a cleared list never counts as read from the customised file.
void TGridHeaderList::Clear() {
  fHeadings.clear();
  custom_list_read = false;
}

// An index out of range is ignored.
void TGridHeaderList::Delete(std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  fHeadings.erase(fHeadings.begin() + index);
}

// Returns the index of the appended heading.
std::int32_t TGridHeaderList::AddOne(const TGridHeaderHolder& heading) {
  fHeadings.push_back(heading);
  return Count() - 1;
}

// Copies headings, list type and version, but not custom_list_read.
void TGridHeaderList::CopyFrom(const TGridHeaderList& other) {
  if (&other == this) return;
  fHeadings = other.fHeadings;
  flist_type = other.flist_type;
  fTXVersion = other.fTXVersion;
}

// Replaces only the headings; the list type and custom_list_read are left to the caller.
void TGridHeaderList::BuildStandardSet(std::int32_t list_type) {
  fHeadings = StandardHeadingSet(list_type);
}

// The list type is stored even when invalid, so the list ends up empty and false is returned. If
// the customised file exists but fails to read, ReadCustomised has already shown its dialog, and
// the built-in set is used instead.
bool TGridHeaderList::LoadStandardSet(std::int32_t list_type) {
  Clear();
  flist_type = list_type;
  if (!ValidListType(list_type)) return false;
  const std::u16string file_name = CustomisedFileName(list_type);
  if (!file_name.empty() && FileExists(file_name) && ReadCustomised(list_type)) return true;
  BuildStandardSet(list_type);
  custom_list_read = false;
  return true;
}

std::u16string TGridHeaderList::CustomisedFileName(std::int32_t list_type) {
  const std::u16string folder = Settings().GetUserReadWriteFolder();
  // An empty name means there is no customised file; callers check for it before use.
  if (folder.empty()) return {};
  return IncludeTrailingDelimiter(folder) + ListTypeName(list_type) + u" customised.dat";
}

// Reads into a separate list, so a half-read file never reaches fHeadings. On any failure, though,
// this list is cleared.
bool TGridHeaderList::ReadCustomised(std::int32_t list_type) {
  const std::u16string file_name = CustomisedFileName(list_type);
  bool ok = false;
  TGridHeaderList read(list_type);
  if (ValidListType(list_type) && !file_name.empty()) {
    const auto bytes = ReadWholeFile(file_name, kMaxCustomisedFileBytes);
    if (bytes) {
      ByteReader in(*bytes);
      // A short or old set is faulty here: falling back to the standard set
      // from inside the customised file's own reader would read this file
      // again, for ever. A file holding another list type's headings would
      // give this list columns it does not have.
      ok = read.ReadStream(in, false) && read.flist_type == list_type;
    }
  }
  if (!ok) {
    // Clear also resets custom_list_read. The dialog appears only when a file name could be built.
    Clear();
    if (!file_name.empty()) ShowFaulty(file_name);
    return false;
  }
  fHeadings = std::move(read.fHeadings);
  fTXVersion = read.fTXVersion;
  flist_type = list_type;
  custom_list_read = true;
  return true;
}

// Saves the current headings under list_type, not flist_type. WriteStream also raises the stored
// version and stamps it into every heading.
bool TGridHeaderList::SaveAsCustomised(std::int32_t list_type) {
  const std::u16string file_name = CustomisedFileName(list_type);
  bool ok = false;
  if (ValidListType(list_type) && !file_name.empty()) {
    ByteWriter out;
    WriteStream(out, list_type);
    ok =
        ForceDirectories(ExtractFilePath(file_name)) && WriteFileAtomically(file_name, out.Bytes());
  }
  // With no user folder, the dialog names the bare file name.
  if (!ok) ShowFaulty(file_name.empty() ? ListTypeName(list_type) + u" customised.dat" : file_name);
  return ok;
}

// Public reads may replace an old or short set with the standard set.
bool TGridHeaderList::ReadFromStream(ByteReader& in) { return ReadStream(in, true); }

// Stream layout: count, list type byte, marker, then, when the marker is negative, the count
// again, then the headings. On a false return, fHeadings is left untouched.
bool TGridHeaderList::ReadStream(ByteReader& in, bool standard_fallback) {
  (void)in.ReadI32();  // heading count, repeated below
  const std::int32_t list_type = in.ReadU8();
  const std::int32_t marker = in.ReadI32();
  if (!in.Ok()) return false;
  std::int32_t version = 0;
  std::int32_t count = marker;
  // Example: marker -5 gives version 5, and the count follows. Marker 12 is an older stream with
  // version 0 and 12 headings.
  if (marker < 0) {
    // Negating the smallest int32 would overflow.
    if (marker == std::numeric_limits<std::int32_t>::min()) return false;
    version = -marker;
    count = in.ReadI32();
    if (!in.Ok() || count < 0) return false;
  }
  if (version > kHeadingsVersion) {
    Log("headings version " + std::to_string(version) + " is newer than " +
        std::to_string(kHeadingsVersion) + ", which this program reads");
    return false;
  }
  if (!ValidListType(list_type)) return false;
  // Each heading takes at least its record and two text lengths.
  if (static_cast<std::size_t>(count) > in.Remaining() / kMinHeadingBytes) return false;

  std::vector<TGridHeaderHolder> headings(static_cast<std::size_t>(count));
  for (TGridHeaderHolder& heading : headings) {
    if (!ReadGridHead32(in, heading.head)) return false;
    heading.hint = ReadAString(in);
    heading.caption = ReadAString(in);
    if (!in.Ok()) return false;
  }

  const bool old_layout = version <= kLastOldLayoutVersion;
  const bool short_set = count < StandardCount(list_type);
  // On fallback the headings just read are discarded. LoadStandardSet may itself read the
  // customised file, but that nested read passes false, so it cannot fall back again.
  if (old_layout || short_set) {
    if (!standard_fallback) return false;
    LoadStandardSet(list_type);
  } else {
    fHeadings = std::move(headings);
    custom_list_read = false;
  }
  flist_type = list_type;
  // The stream's version is kept even when the standard set replaced its headings.
  fTXVersion = version;
  return true;
}

// Returns false without writing anything when the list type is invalid.
bool TGridHeaderList::SaveToStream(ByteWriter& out) {
  if (!ValidListType(flist_type)) return false;
  if (Count() < StandardCount(flist_type)) {
    // A reader puts the standard set in place of a shorter one (ReadStream);
    // writing that set here means a list read back saves to the same bytes.
    TGridHeaderList standard(flist_type);
    // LoadStandardSet prefers the customised file, the same set ReadStream would substitute.
    standard.LoadStandardSet(flist_type);
    standard.WriteStream(out, flist_type);
    return true;
  }
  WriteStream(out, flist_type);
  return true;
}

// The count is written twice to match the layout ReadStream expects. The version is never lowered.
void TGridHeaderList::WriteStream(ByteWriter& out, std::int32_t list_type) {
  fTXVersion = std::max(fTXVersion, kHeadingsVersion);
  const auto count = static_cast<std::int32_t>(fHeadings.size());
  out.WriteI32(count);
  out.WriteU8(static_cast<std::uint8_t>(list_type));
  out.WriteI32(-fTXVersion);
  out.WriteI32(count);
  for (TGridHeaderHolder& heading : fHeadings) {
    heading.head.headings_version = static_cast<std::uint8_t>(fTXVersion);
    WriteGridHead32(out, heading.head);
    WriteAString(out, heading.hint);
    WriteAString(out, heading.caption);
  }
}

// Linear search that returns the first heading with that original column, or -1.
std::int32_t TGridHeaderList::CurrentColumnNumber(std::int32_t original) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (fHeadings[static_cast<std::size_t>(i)].head.original_column == original) return i;
  return -1;
}

std::int32_t TGridHeaderList::OriginalColumnNumber(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr ? heading->head.original_column : -1;
}

// Counts visible headings anywhere in the list, including the first one.
std::int32_t TGridHeaderList::VisibleColumnCount() const {
  return static_cast<std::int32_t>(
      std::count_if(fHeadings.begin(), fHeadings.end(),
                    [](const TGridHeaderHolder& h) { return h.head.visible; }));
}

std::int32_t TGridHeaderList::LastVisibleColumn() const {
  for (std::int32_t i = Count() - 1; i >= 0; --i)
    if (fHeadings[static_cast<std::size_t>(i)].head.visible) return i;
  return -1;
}

// Marks 2 for ascending and 1 for descending on that heading, and 0 on all others. An index out of
// range clears every mark.
void TGridHeaderList::SetMainSortColumn(std::int32_t index, bool ascending) {
  for (std::int32_t i = 0; i < Count(); ++i)
    fHeadings[static_cast<std::size_t>(i)].head.sort_mark = i == index ? (ascending ? 2 : 1) : 0;
}

void TGridHeaderList::SetDateHeadingsBasis(std::uint8_t basis, bool rounded) {
  for (TGridHeaderHolder& heading : fHeadings) {
    heading.head.date_basis = basis;
    heading.head.date_rounded = rounded ? 1 : 0;
  }
}

// Each heading's original column becomes its current position, narrowed to int16.
void TGridHeaderList::ForceSequentialOriginalColumns() {
  for (std::size_t i = 0; i < fHeadings.size(); ++i)
    fHeadings[i].head.original_column = static_cast<std::int16_t>(i);
}

// Joins all 17 totals as "Name = value" with "; ", e.g. "Total = 12.50; Maximum = 4.00; ...".
std::u16string TGridHeaderList::ColumnTotalData(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  if (heading == nullptr) return {};
  if (!heading->head.numeric) return std::u16string(TXNonNumerical);
  std::u16string text;
  for (std::size_t i = 0; i < kColumnTotalsCount; ++i) {
    if (i > 0) text += u"; ";
    text += kTotalNames[i];
    text += u" = ";
    text += FormatTotal(heading->head.totals[i]);
  }
  return text;
}

TVisibleHeaderInfoList TGridHeaderList::CurrentHeadersList() const {
  TVisibleHeaderInfoList list;
  // Starts at 1, so the first heading is always left out, even when visible. An alignment of 6 is
  // passed as the second field.
  for (std::size_t i = 1; i < fHeadings.size(); ++i) {
    const TGridHeaderHolder& heading = fHeadings[i];
    if (!heading.head.visible) continue;
    list.AddOne(heading.caption,
                {heading.head.numeric, heading.head.alignment == 6, heading.head.original_column});
  }
  return list;
}

// Returns null for an index out of range; the getters and setters below build on this and Mutable.
const TGridHeaderHolder* TGridHeaderList::At(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return &fHeadings[static_cast<std::size_t>(index)];
}

TGridHeaderHolder* TGridHeaderList::Mutable(std::int32_t index) {
  if (index < 0 || index >= Count()) return nullptr;
  return &fHeadings[static_cast<std::size_t>(index)];
}

// An index out of range yields a default-constructed heading.
TGridHeaderHolder TGridHeaderList::Heading(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr ? *heading : TGridHeaderHolder{};
}

void TGridHeaderList::SetHeading(std::int32_t index, const TGridHeaderHolder& heading) {
  if (TGridHeaderHolder* h = Mutable(index)) *h = heading;
}

std::u16string TGridHeaderList::Caption(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr ? heading->caption : std::u16string();
}

void TGridHeaderList::SetCaption(std::int32_t index, const std::u16string& caption) {
  if (TGridHeaderHolder* h = Mutable(index)) h->caption = caption;
}

std::int16_t TGridHeaderList::Width(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr ? heading->head.width : std::int16_t{0};
}

void TGridHeaderList::SetWidth(std::int32_t index, std::int16_t width) {
  if (TGridHeaderHolder* h = Mutable(index)) h->head.width = width;
}

bool TGridHeaderList::Visible(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr && heading->head.visible;
}

void TGridHeaderList::SetVisible(std::int32_t index, bool visible) {
  if (TGridHeaderHolder* h = Mutable(index)) h->head.visible = visible;
}

std::uint8_t TGridHeaderList::Alignment(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  // An index out of range reports alignment 2.
  return heading != nullptr ? heading->head.alignment : std::uint8_t{2};
}

bool TGridHeaderList::CanEdit(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr && heading->head.edit_mode != 0;
}

bool TGridHeaderList::IsNumeric(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr && heading->head.numeric;
}

bool TGridHeaderList::IsPercentage(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr && heading->head.percentage;
}

bool TGridHeaderList::IsAddedColumn(std::int32_t index) const {
  const TGridHeaderHolder* heading = At(index);
  return heading != nullptr && heading->head.added_column;
}

void TGridHeaderList::SetColumnTotals(std::int32_t index,
                                      const std::array<float, kColumnTotalsCount>& totals) {
  // Replaces all 17 totals at once; an index out of range is ignored.
  if (TGridHeaderHolder* h = Mutable(index)) h->head.totals = totals;
}

}  // namespace tx
