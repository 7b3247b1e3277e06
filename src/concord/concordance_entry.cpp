/*
 * Holds one concordance line and its stored record, and serves pieces of them to the owning list.
 * Each view of the line (the hit, the fixed sort words, the context words) is an offset from the
 * record's midpoint, clipped to the line, so a damaged record yields empty text rather than an
 * out-of-range read. Display text, numbers, file names and the reading version come from the
 * parent TConcordanceList, with fallbacks when there is none. Reading takes back, in the order
 * saving writes them, the record, the two texts, the context words, the signed tag count with its
 * tags, and the two collocate lists; everything is read into a scratch record that is kept only
 * when all of it was read.
 */
#include "concord/concordance_entry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "concord/concordance_list.h"
#include "concord/kwix_entry_rec_codec.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// A stored entry that cannot be taken in; the message says why.
class TConcEntryReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Null when there is no parent or the parent is not a concordance list; each caller has a fallback
// for that case.
TConcordanceList* ConcordanceParent(const TTXBaseListObject& entry) {
  return dynamic_cast<TConcordanceList*>(entry.Parent());
}

// The part of text[start, start + length) that lies inside text.
std::u16string_view Clipped(std::u16string_view text, std::int64_t start, std::int64_t length) {
  // Example: a 5-unit text with start 3 and length 4 gives units 3 and 4. A negative start is
  // clamped to 0 after end has been computed, so the window shrinks from the left.
  if (length <= 0) return {};
  const std::int64_t size = static_cast<std::int64_t>(text.size());
  std::int64_t end = start + length;
  start = std::clamp<std::int64_t>(start, 0, size);
  end = std::clamp<std::int64_t>(end, 0, size);
  if (end <= start) return {};
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

// A file date (days since 30 December 1899, with the time as a fraction)
// as "YYYY-MM-DD"; empty when there is none or it is not a date.
std::u16string DateText(double days) {
  // 2958465 is the day count of 9999-12-31, the last date a four-digit year can show.
  if (!std::isfinite(days) || days < 1 || days > 2958465) return {};  // up to 9999-12-31
  // Days from 1970-01-01, then the civil date (proleptic Gregorian).
  std::int64_t z = static_cast<std::int64_t>(std::floor(days)) - 25569 + 719468;
  // The arithmetic works in 400-year eras of 146097 days, with years starting in March. Trace for
  // 25569 days: z is 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, which gives day 1, month
  // 1 and year 1970.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year),
                static_cast<int>(month), static_cast<int>(day));
  return std::u16string(text, text + std::strlen(text));
}

// A failed count, or a short read of any record, throws; ReadFromStream turns the throw into a
// read problem.
std::vector<TSortInfoRec> ReadSortInfoList(ByteReader& in) {
  const std::int32_t n = in.ReadCount(kSortInfoRecBytes);
  if (!in.Ok()) throw TConcEntryReadError(kConcEntryReadProblem);
  std::vector<TSortInfoRec> list;
  list.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) list.push_back(ReadSortInfoRec(in));
  if (!in.Ok()) throw TConcEntryReadError(kConcEntryReadProblem);
  return list;
}

// The count is written first as a 32-bit integer, which is the form ReadSortInfoList reads.
void WriteSortInfoList(ByteWriter& out, const std::vector<TSortInfoRec>& list) {
  out.WriteI32(static_cast<std::int32_t>(list.size()));
  for (const TSortInfoRec& r : list) WriteSortInfoRec(out, r);
}

}  // namespace

TConcordanceEntry::TConcordanceEntry(TKwixEntryRec data, TTXBaseDataClass* parent, bool unicode)
    : TTXBaseListObject(parent, unicode), fData(std::move(data)) {}

// ---- Line helpers ---------------------------------------------------------------

std::int32_t TConcordanceEntry::SafeMidpoint() const {
  // Returns -1 when the midpoint is not an index into the line; every caller treats -1 as "no
  // text".
  const std::int32_t m = fData.midpoint;
  if (m < 0 || static_cast<std::size_t>(m) >= fData.conc_line.size()) return -1;
  return m;
}

std::u16string TConcordanceEntry::ConcordanceCharactersAroundMidpoint(std::int32_t numchars) const {
  const std::int32_t m = SafeMidpoint();
  if (m < 0 || numchars <= 0) return {};
  // Centres numchars units on the midpoint: with m 3 and numchars 10, the range [-2, 8) is asked
  // for and the 8 units [0, 8) are returned.
  return std::u16string(Clipped(fData.conc_line, std::int64_t{m} - numchars / 2, numchars));
}

std::u16string_view TConcordanceEntry::HitText() const {
  const std::int32_t m = SafeMidpoint();
  if (m < 0) return {};
  // The hit is hit_characters units starting at the midpoint.
  return Clipped(fData.conc_line, m, fData.hit_characters);
}

std::u16string_view TConcordanceEntry::WordAtPosition(std::int32_t position_index) const {
  // position_index counts from kFirstFixedSortIndex; an index outside the fixed slots gives empty
  // text.
  const std::int32_t slot = position_index - kFirstFixedSortIndex;
  if (slot < 0 || slot >= kFixedSortPositions) return {};
  const std::int32_t m = SafeMidpoint();
  if (m < 0) return {};
  const TSortInfoRec& p = fData.fixed_sort_positions[static_cast<std::size_t>(slot)];
  // start_position is relative to the midpoint and can be negative for a word to the left of the
  // hit.
  return Clipped(fData.conc_line, std::int64_t{m} + p.start_position, p.coll_length);
}

std::u16string_view TConcordanceEntry::FirstContextWord() const {
  if (fData.other_context_words.empty()) return {};
  const std::int32_t m = SafeMidpoint();
  if (m < 0) return {};
  const TSortInfoRec& p = fData.other_context_words.front();
  return Clipped(fData.conc_line, std::int64_t{m} + p.start_position, p.coll_length);
}

// ---- Overrides ----------------------------------------------------------------------

bool TConcordanceEntry::Duplicates(const TTXBaseListObject& another) const {
  // Only another concordance entry can be a duplicate.
  const auto* other = dynamic_cast<const TConcordanceEntry*>(&another);
  if (other == nullptr) return false;
  const TKwixEntryRec& a = fData;
  const TKwixEntryRec& b = other->fData;
  // Once the midpoints are equal, p is the same for both lines.
  if (a.midpoint != b.midpoint) return false;
  // Compares the 500 units that start 250 units before the midpoint, or at 0; for example,
  // midpoint 1000 compares units 750 to 1249 of both lines.
  constexpr std::int64_t kSpan = 500;
  const std::int64_t p = std::max<std::int64_t>(0, std::int64_t{a.midpoint} - kSpan / 2);
  const auto chars_from_p = [p](const std::u16string& line) {
    return static_cast<std::int64_t>(line.size()) - p;
  };
  // When either line has fewer than 500 units from p, the whole lines must match instead.
  if (chars_from_p(a.conc_line) < kSpan || chars_from_p(b.conc_line) < kSpan)
    return a.conc_line == b.conc_line;
  return std::u16string_view(a.conc_line).substr(static_cast<std::size_t>(p), kSpan) ==
         std::u16string_view(b.conc_line).substr(static_cast<std::size_t>(p), kSpan);
}

float TConcordanceEntry::GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const {
  TConcordanceList* list = ConcordanceParent(*this);
  // Numbers live in the list, not in the entry; without a list the value is 0.
  return list != nullptr ? list->NumericalData(true_column, row) : 0.0f;
}

std::u16string TConcordanceEntry::GetAWordAsString(std::int32_t row,
                                                   std::int32_t true_column) const {
  TConcordanceList* list = ConcordanceParent(*this);
  switch (true_column) {
    case kConcColumnLine:
      // Without a list, the stored line is shown as it is.
      return list != nullptr ? list->LineDisplayText(*this, false) : fData.conc_line;
    case kConcColumnSet:
      return GetCategory(kConcColumnSet).text;
    case kConcColumnTagContext:
      return fData.tag_context;
    case kConcColumnFileName:
      return list != nullptr ? list->FileNameForColumn(fData) : std::u16string();
    case kConcColumnDate:
      return DateText(fData.textfile_date);
    default:
      return TTXBaseListObject::GetAWordAsString(row, true_column);
  }
}

void TConcordanceEntry::SetAWordAsString(std::int32_t /*row*/, std::int32_t column,
                                         std::u16string_view text) {
  // Only the set column can be edited; text for any other column is ignored.
  if (column == kConcColumnSet) SetCategoryString(text, kConcColumnSet);
}

// ---- Stream form ----------------------------------------------------------------------

bool TConcordanceEntry::SaveToStream(ByteWriter& out, bool unicode) const {
  // start marks the offset where the record begins, so its fields can be patched after it has been
  // written.
  const std::size_t start = out.Size();
  WriteKwixEntryRec(out, fData);
  // Every stored entry carries the sentinel and valid statistics marker.
  out.PatchI32(start, kKwixEntrySentinel);
  out.PatchU8(start + 30, 2);
  WriteUnknownLengthPointer(out, fData.conc_line, unicode);
  WriteUnknownLengthPointer(out, fData.tag_context, unicode);
  WriteSortInfoList(out, fData.other_context_words);
  const auto& tags = fData.tag_positions_in_line.tags;
  // The count is stored negated, which tells ReadFromStream that the extra tag record follows.
  // With no tags the count is 0, and neither the extra record nor any tag is written.
  out.WriteI32(-static_cast<std::int32_t>(tags.size()));
  if (!tags.empty()) {
    WriteTagPositionsExtraRec(out, fData.tag_positions_in_line);
    for (const TTagPositionRec& t : tags) WriteTagPositionRec(out, t);
  }
  WriteSortInfoList(out, fData.other_left_collocs);
  WriteSortInfoList(out, fData.other_right_collocs);
  return true;
}

bool TConcordanceEntry::ReadFromStream(ByteReader& in, bool unicode) {
  const TConcordanceList* list = ConcordanceParent(*this);
  // An entry without a list is read as the current saved version.
  return ReadFromStream(in, unicode,
                        list != nullptr ? list->ReadingVersion() : kConcordanceListSavedVersion);
}

bool TConcordanceEntry::ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version) {
  // Reset before reading, so a failed read leaves no stale problem text behind.
  fhighlightnumAndPos = {};
  fReadProblem.clear();
  TConcordanceList* list = ConcordanceParent(*this);
  try {
    // The sentinel is checked on a copy, so in still stands at the start of the record for
    // ReadKwixEntryRec.
    ByteReader peek = in;
    const std::int32_t sentinel = peek.ReadI32();
    if (!peek.Ok()) throw TConcEntryReadError(kConcEntryReadProblem);
    // The sentinel is accepted with either sign.
    if (sentinel != kKwixEntrySentinel && sentinel != -kKwixEntrySentinel)
      throw TConcEntryReadError(kConcEntrySentinelProblem);
    // Every field is read into this scratch record and fData changes only at the end, so a failed
    // read keeps the entry's previous data.
    TKwixEntryRec d;
    if (!ReadKwixEntryRec(in, d)) throw TConcEntryReadError(kConcEntryReadProblem);
    // Lists older than kFirstConcVersionWithPercent kept the percentage in the spare field.
    if (list_version < kFirstConcVersionWithPercent) d.percent_of_file = d.spare_percent_of_file;
    if (list != nullptr) {
      const TConcordanceSources& sources = list->Sources();
      // A file number outside 1..FileCount marks the list as having dud file names, but the entry
      // is still read.
      if (d.filename_num_original < 1 || d.filename_num_original > sources.FileCount())
        list->Dud_CNC_Filenames_found = true;
      // A stored size of 0 is filled in from the list.
      if (d.byte_size_of_file == 0) d.byte_size_of_file = list->FileSizeForEntry(d);
      if (list->fSources != nullptr) d.sw_contains_a_tag = sources.SearchWordHasTag(d.sw_number);
    }
    d.conc_line = ReadUnknownLengthPointer(in, unicode);
    if (!in.Ok()) throw TConcEntryReadError(kConcEntryReadProblem);
    // The record's character count is what later readers of the line rely
    // on: it must describe the line actually read, whatever was stored.
    d.conc_line_chars = static_cast<std::int32_t>(d.conc_line.size());
    d.tag_context = ReadUnknownLengthPointer(in, unicode);
    if (!in.Ok()) throw TConcEntryReadError(kConcEntryReadProblem);
    d.tag_positions_in_line = {};
    // The hit's offset plus the midpoint gives the hit's absolute position in the line; it is used
    // below to find a tag standing at the search word.
    d.tag_positions_in_line.centre_sw_position =
        d.fixed_sort_positions[kHitPositionIndex - kFirstFixedSortIndex].start_position +
        d.midpoint;
    d.other_context_words = ReadSortInfoList(in);
    const std::int32_t stored_tags = in.ReadI32();
    // INT_MIN is refused because its negation does not fit in an int32.
    if (!in.Ok() || stored_tags == INT_MIN) throw TConcEntryReadError(kConcEntryReadProblem);
    // A negative count means the extra tag record was saved, as SaveToStream does; a positive
    // count comes from files without that record.
    if (stored_tags < 0) {
      ReadTagPositionsExtraRec(in, d.tag_positions_in_line);
      if (!in.Ok()) throw TConcEntryReadError(kConcEntryReadProblem);
    }
    const std::int32_t n_tags = stored_tags < 0 ? -stored_tags : stored_tags;
    // Checking the count against the bytes left, before reserving, keeps a damaged count from
    // asking for a huge allocation: 100 bytes left allow at most 100 / kTagPositionRecBytes tags.
    if (static_cast<std::size_t>(n_tags) > in.Remaining() / kTagPositionRecBytes)
      throw TConcEntryReadError(kConcEntryReadProblem);
    auto& tags = d.tag_positions_in_line.tags;
    tags.reserve(static_cast<std::size_t>(n_tags));
    for (std::int32_t i = 0; i < n_tags; ++i) {
      tags.push_back(ReadTagPositionRec(in));
      // Older files kept no extra record: a tag standing at the hit says
      // that the search word began with it.
      if (stored_tags > 0 && tags.back().tag_position == d.tag_positions_in_line.centre_sw_position)
        d.tag_positions_in_line.search_word_started_with_Tag = true;
    }
    d.other_left_collocs = ReadSortInfoList(in);
    d.other_right_collocs = ReadSortInfoList(in);
    if (!in.Ok()) throw TConcEntryReadError(kConcEntryReadProblem);
    // Any entry with tags marks the whole list as having tag data.
    if (list != nullptr && n_tags > 0) list->fHasTagFileData = true;
    TSortInfoRec& hit = d.fixed_sort_positions[kHitPositionIndex - kFirstFixedSortIndex];
    // When the search word holds a tag, a negative hit length is replaced by hit_characters
    // clamped to 0..0x7FFF, so that it fits the 16-bit field.
    if (d.sw_contains_a_tag && hit.coll_length < 0)
      hit.coll_length = static_cast<std::int16_t>(std::clamp(d.hit_characters, 0, 0x7FFF));
    fData = std::move(d);
    return true;
  } catch (const TConcEntryReadError& e) {
    // The entry keeps its own message, while the list keeps only the first message it meets.
    fReadProblem = e.what();
    if (list != nullptr && list->fReadProblem.empty()) list->fReadProblem = fReadProblem;
    // Marking the reader as failed stops the reads that follow this entry.
    in.Fail();
    return false;
  }
}

}  // namespace tx
