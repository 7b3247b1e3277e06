// TDetailedConsistencyRelationsList: the pairs of word lists of a
// detailed-consistency table (layout of the entry record in the header).
#include "wordlist/detailed_consistency_relations.h"

#include <stdexcept>
#include <string>

#include "base/utf16.h"
#include "corekit2/maths_routines.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// The fixed part of a stored relation: a float, three Int32 and the two
// name lengths.
constexpr std::size_t kMinRelationRecordSize = 24;

// A null parent gives false, so an entry outside a list never shows category text.
bool IsCategoryColumn(const TTXBaseDataClass* list, std::int32_t column) {
  return list != nullptr && list->IsASetColumnColumn(column);
}

}  // namespace

// ---- Entry ----------------------------------------------------------------------------------

TTXBaseListObject& TDetailedConsistencyRelationsEntry::InitialiseEntry() {
  // Zeroes the numbers and empties both names.
  dcr_data = TInterFileRelation{};
  return *this;
}

std::u16string TDetailedConsistencyRelationsEntry::GetAWordAsString(
    std::int32_t row, std::int32_t true_column) const {
  // The name columns are tested before the category test, so they always show names.
  if (true_column == kDCRColumnFile1) return dcr_data.file1_name;
  if (true_column == kDCRColumnFile2) return dcr_data.file2_name;
  if (IsCategoryColumn(Parent(), true_column)) return GetCategory(true_column).text;
  switch (true_column) {
    case kDCRColumnTypes1:
      return ToU16(dcr_data.file1_Total);
    case kDCRColumnTypes2:
      return ToU16(dcr_data.file2_total);
    case kDCRColumnMatches:
      return ToU16(dcr_data.word_type_matches);
    case kDCRColumnN:
      // The row number is shown only when the entry belongs to a list.
      return Parent() != nullptr ? ToU16(row + 1) : std::u16string();
    default:
      // Columns not handled above, such as the relation and formula columns, fall to the base
      // class.
      return TTXBaseListObject::GetAWordAsString(row, true_column);
  }
}

// The width flag is ignored: names are always written as AString. The field order must match
// ReadFromStream.
bool TDetailedConsistencyRelationsEntry::SaveToStream(ByteWriter& out, bool /*unicode*/) const {
  out.WriteF32(dcr_data.relation);
  out.WriteI32(dcr_data.word_type_matches);
  out.WriteI32(dcr_data.file1_Total);
  out.WriteI32(dcr_data.file2_total);
  WriteAString(out, dcr_data.file1_name);
  WriteAString(out, dcr_data.file2_name);
  return true;
}

bool TDetailedConsistencyRelationsEntry::ReadFromStream(ByteReader& in, bool /*unicode*/) {
  // A short record fails the reader before any field is read.
  if (in.Remaining() < kMinRelationRecordSize) {
    in.Fail();
    return false;
  }
  // Fields go into a local first; a failed name read leaves in.Ok() false, and dcr_data is not
  // touched.
  TInterFileRelation read;
  read.relation = in.ReadF32();
  read.word_type_matches = in.ReadI32();
  read.file1_Total = in.ReadI32();
  read.file2_total = in.ReadI32();
  read.file1_name = ReadAString(in);
  read.file2_name = ReadAString(in);
  if (!in.Ok()) return false;
  dcr_data = std::move(read);
  return true;
}

// ---- List -----------------------------------------------------------------------------------

TDetailedConsistencyRelationsList::TDetailedConsistencyRelationsList(TTXBaseHolder* holder,
                                                                     std::uint32_t lcid,
                                                                     std::int32_t codepage,
                                                                     bool unicode)
    : TTXBaseLemmaMatchCapableList(
          holder, 0, lcid, codepage, unicode, kDetailedConsistencyRelationsListType,
          kDetailedConsistencyRelationsGridKind, [](TTXBaseDataClass& list) {
            // Factory that gives each new entry the list's own width.
            return std::make_unique<TDetailedConsistencyRelationsEntry>(&list,
                                                                        list.OperatingInUnicode());
          }) {
  GridHeadings().LoadStandardSet(kDetailedConsistencyRelationsListType);
  // The base constructor could not reach this class's set column.
  RecomputeColumnSetnums();
}

void TDetailedConsistencyRelationsList::ResetPairs(std::int32_t lists) {
  // A negative count is treated as 0. Pairs are n(n-1)/2, computed in 64 bits: 70000 lists give
  // 2,449,965,000, which is rejected instead of overflowing.
  const std::int64_t n = lists < 0 ? 0 : lists;
  const std::int64_t pairs = n * (n - 1) / 2;
  if (pairs > kMaxListCapacity)
    throw std::length_error("relations of " + std::to_string(n) + " word lists");
  // Grid headings survive the reset. Zero or one list leaves the list empty.
  ClearButNotGridHeadings();
  // square_n is set before entries are added, so RelationAt maps pairs with the new count.
  square_n = static_cast<std::int32_t>(n);
  SetCapacity(static_cast<std::int32_t>(pairs));
  for (std::int64_t i = 0; i < pairs; ++i)
    Add(std::make_unique<TDetailedConsistencyRelationsEntry>(this, OperatingInUnicode()));
}

TDetailedConsistencyRelationsEntry* TDetailedConsistencyRelationsList::RelationAt(
    std::int32_t x, std::int32_t y) const {
  // A negative position marks an invalid pair; the Count() test covers a list holding fewer
  // entries than square_n implies.
  const std::int32_t pos = SingleArrayPosForXYValue(x, y, square_n);
  if (pos < 0 || pos >= Count()) return nullptr;
  return dynamic_cast<TDetailedConsistencyRelationsEntry*>(GetEntry(pos));
}

TDetailedConsistencyRelationsEntry& TDetailedConsistencyRelationsList::RelationEntry(
    std::int32_t row) const {
  // The static_cast relies on Add admitting relation entries only.
  return static_cast<TDetailedConsistencyRelationsEntry&>(Entry(row));
}

std::int32_t TDetailedConsistencyRelationsList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  // Rejects any other entry type before it reaches the list.
  if (dynamic_cast<const TDetailedConsistencyRelationsEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a relations list holds relation entries only");
  return TTXBaseLemmaMatchCapableList::Add(std::move(entry));
}

float TDetailedConsistencyRelationsList::NumericalData(std::int32_t true_column, std::int32_t row) {
  // A row out of range or with no entry gives kNoValue rather than a number.
  if (row < 0 || row >= Count() || GetEntry(row) == nullptr) return kNoValue;
  const TInterFileRelation& d = RelationEntry(row).dcr_data;
  switch (true_column) {
    case kDCRColumnN:
      return static_cast<float>(row + 1);
    case kDCRColumnFile1:
    case kDCRColumnFile2:
      // Name columns have no numeric value and report 1.
      return 1.0f;
    case kDCRColumnTypes1:
      return static_cast<float>(d.file1_Total);
    case kDCRColumnTypes2:
      return static_cast<float>(d.file2_total);
    case kDCRColumnMatches:
      return static_cast<float>(d.word_type_matches);
    case kDCRColumnRelation:
      return d.relation;
    default:
      // Formula columns are evaluated from their parsed formula; any other unknown column reads 0.
      if (true_column >= FirstFormulaColumn())
        return GetParsedValue(true_column - FirstFormulaColumn(), row, true_column);
      return 0.0f;
  }
}

}  // namespace tx
