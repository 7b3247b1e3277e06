/*
 * Builds the standard column-heading records of each list type at compile time from row
 * descriptions, picks a list type's table, and assembles a list type's standard heading set.
 * TableOf turns each row into a record through RecordOf, and the named tables below are filled
 * that way as constants. HeadingTableOfListType maps a list type to one of those tables.
 * StandardHeadingSet sizes a set from OfficialStandardNOfHeaders, copies records from the chosen
 * table and looks up each caption and hint by heading number.
 */
#include "corekit2/heading_tables.h"

#include <cstddef>

#include "corekit2/heading_rows.h"
#include "corekit2/heading_texts.h"
#include "corekit2/list_types.h"

namespace tx {
namespace {

using heading_rows::HeadingRow;

// The TGrid_head32 record of row `column` of list type `list_type`: every
// heading visible, none an added column, the original column number its
// position, the other fields from the row.
constexpr TGrid_head32 RecordOf(std::int32_t list_type, std::size_t column, const HeadingRow& row) {
  TGrid_head32 h;
  h.alignment = row.alignment;
  // Only the edit flag matters here: a row with kEdit gets edit mode 3, any other row gets 0.
  h.edit_mode = (row.codes & heading_rows::kEdit) != 0 ? 3 : 0;
  h.lowest_shown = row.low;
  h.decimals = row.decimals;
  h.allow_case_change = (row.codes & heading_rows::kCase) != 0;
  h.numeric = (row.codes & heading_rows::kNum) != 0;
  h.visible = true;
  h.original_column = static_cast<std::int16_t>(column);
  h.width = row.width;
  h.output_case = row.output_case;
  // The kB32 flag becomes a column mark of 1, its absence 0.
  h.column_mark = (row.codes & heading_rows::kB32) != 0 ? 1 : 0;
  h.percentage = (row.codes & heading_rows::kPct) != 0;
  h.help_context = row.help;
  // For example, list type 5 at column 2 gives 6 * 100 + 2 = 602. The largest table has 78 rows,
  // so no column reaches 100 and the numbers of different list types never overlap.
  h.heading_number = (list_type + 1) * 100 + static_cast<std::int32_t>(column);
  return h;
}

template <std::size_t N>
constexpr std::array<TGrid_head32, N> TableOf(std::int32_t list_type, const HeadingRow (&rows)[N]) {
  // The array is value-initialised first so that the function stays usable in a constant
  // expression; the loop then overwrites every element.
  std::array<TGrid_head32, N> table{};
  for (std::size_t i = 0; i < N; ++i) table[i] = RecordOf(list_type, i, rows[i]);
  return table;
}

}  // namespace

// For each list type that has a table below, the count here equals that table's size, so
// StandardHeadingSet fills every heading of those types.
const std::array<std::int32_t, kListTypeCount> OfficialStandardNOfHeaders = {
    9,  13, 8, 8, 6,  15, 9, 9, 9,  9,   // 0..9
    16, 7,  7, 6, 12, 6,  1, 2, 5,  78,  // 10..19
    7,  3,  2, 9, 3,  1,  1, 1, 16, 1,   // 20..29
    1,  1,  1, 9, 1,  1,  1, 1, 1,  1,   // 30..39
    1,  1,  1};                          // 40..42

// The list-type argument of each table must equal its case in HeadingTableOfListType, because it
// is baked into the heading numbers and so selects the captions and hints.
const std::array<TGrid_head32, 9> TXBH_WORD_LIST = TableOf(0, heading_rows::kWordListRows);
const std::array<TGrid_head32, 13> TXBH_KEY_WORD_LIST = TableOf(1, heading_rows::kKeyWordListRows);
const std::array<TGrid_head32, 8> TXBH_KEYWORDS_DATABASE =
    TableOf(2, heading_rows::kKeywordsDatabaseRows);
const std::array<TGrid_head32, 8> TXBH_DETAILED_CONSISTENCY_RELATIONS_LIST =
    TableOf(3, heading_rows::kDetailedConsistencyRelationsListRows);
const std::array<TGrid_head32, 6> TXBH_DETAILED_CONSISTENCY_LIST =
    TableOf(4, heading_rows::kDetailedConsistencyListRows);
const std::array<TGrid_head32, 15> TXBH_COLLOCATE_LIST =
    TableOf(5, heading_rows::kCollocateListRows);
const std::array<TGrid_head32, 16> TXBH_CONCORDANCE_LIST =
    TableOf(10, heading_rows::kConcordanceListRows);
const std::array<TGrid_head32, 7> TXBH_KEYWORDS_PLOT_LIST =
    TableOf(11, heading_rows::kKeywordsPlotListRows);
const std::array<TGrid_head32, 7> TXBH_CONCORDANCE_PLOT_LIST =
    TableOf(12, heading_rows::kConcordancePlotListRows);
const std::array<TGrid_head32, 6> TXBH_CONCORDANCE_CLUSTER_LIST =
    TableOf(13, heading_rows::kConcordanceClusterListRows);
const std::array<TGrid_head32, 12> TXBH_CONCORDANCE_PATTERN_LIST =
    TableOf(14, heading_rows::kConcordancePatternListRows);
const std::array<TGrid_head32, 6> TXBH_ASSOCIATE_LIST =
    TableOf(15, heading_rows::kAssociateListRows);
const std::array<TGrid_head32, 2> TXBH_FILENAME_LIST = TableOf(17, heading_rows::kFilenameListRows);
const std::array<TGrid_head32, 5> TXBH_LINK_LIST = TableOf(18, heading_rows::kLinkListRows);
const std::array<TGrid_head32, 78> TXBH_STATISTICS_LIST =
    TableOf(19, heading_rows::kStatisticsListRows);
const std::array<TGrid_head32, 7> TXBH_TIMELINE_LIST = TableOf(20, heading_rows::kTimelineListRows);
const std::array<TGrid_head32, 3> TXBH_ALIGNEX_LIST = TableOf(21, heading_rows::kAlignexListRows);
const std::array<TGrid_head32, 2> TXBH_TEXT_LIST = TableOf(22, heading_rows::kTextListRows);
const std::array<TGrid_head32, 3> TXBH_KEYWORDS_CLUSTER_LIST =
    TableOf(24, heading_rows::kKeywordsClusterListRows);
const std::array<TGrid_head32, 16> TXBH_RELATIONSHIPS_LIST =
    TableOf(28, heading_rows::kRelationshipsListRows);
const std::array<TGrid_head32, 9> TXBH_CHARGRAM_LIST = TableOf(33, heading_rows::kChargramListRows);

// List types without a case, such as 6 to 9 or 16, fall to the default and get an empty span, as
// do negative numbers and numbers above 42.
std::span<const TGrid_head32> HeadingTableOfListType(std::int32_t list_type) {
  switch (list_type) {
    case 0:
      return TXBH_WORD_LIST;
    case 1:
      return TXBH_KEY_WORD_LIST;
    case 2:
      return TXBH_KEYWORDS_DATABASE;
    case 3:
      return TXBH_DETAILED_CONSISTENCY_RELATIONS_LIST;
    case 4:
      return TXBH_DETAILED_CONSISTENCY_LIST;
    case 5:
      return TXBH_COLLOCATE_LIST;
    case 10:
      return TXBH_CONCORDANCE_LIST;
    case 11:
      return TXBH_KEYWORDS_PLOT_LIST;
    case 12:
      return TXBH_CONCORDANCE_PLOT_LIST;
    case 13:
      return TXBH_CONCORDANCE_CLUSTER_LIST;
    case 14:
      return TXBH_CONCORDANCE_PATTERN_LIST;
    case 15:
      return TXBH_ASSOCIATE_LIST;
    case 17:
      return TXBH_FILENAME_LIST;
    case 18:
      return TXBH_LINK_LIST;
    case 19:
      return TXBH_STATISTICS_LIST;
    case 20:
      return TXBH_TIMELINE_LIST;
    case 21:
      return TXBH_ALIGNEX_LIST;
    case 22:
      return TXBH_TEXT_LIST;
    case 24:
      return TXBH_KEYWORDS_CLUSTER_LIST;
    case 28:
      return TXBH_RELATIONSHIPS_LIST;
    case 33:
      return TXBH_CHARGRAM_LIST;
    default:
      return {};
  }
}

std::vector<TGridHeading> StandardHeadingSet(std::int32_t list_type) {
  // This check must come before the array is indexed, since a number outside 0..42 would read past
  // OfficialStandardNOfHeaders.
  if (list_type < 0 || list_type >= kListTypeCount) return {};
  std::vector<TGridHeading> set(
      static_cast<std::size_t>(OfficialStandardNOfHeaders[static_cast<std::size_t>(list_type)]));
  // A word-list-like type borrows the word-list table unchanged, so its headings carry list type
  // 0's heading numbers (100 to 108) and therefore word-list captions and hints.
  const std::span<const TGrid_head32> table = IsLikeWordList(list_type)
                                                  ? std::span<const TGrid_head32>(TXBH_WORD_LIST)
                                                  : HeadingTableOfListType(list_type);
  // The loop stops at the shorter of table and set. Headings beyond the table stay
  // value-initialised, and table records beyond the count are dropped.
  for (std::size_t i = 0; i < table.size() && i < set.size(); ++i) {
    TGridHeading& heading = set[i];
    heading.head = table[i];
    // The hint is looked up at the heading number plus kHintNumberOffset, so captions and hints
    // share one numbering scheme.
    heading.hint = WideHStringFromN(heading.head.heading_number + kHintNumberOffset);
    heading.caption = WideHStringFromN(heading.head.heading_number);
    // A heading can become a percentage here even when its row had no kPct flag: it only needs to
    // be numeric and have the caption "%".
    if (heading.head.numeric && heading.caption == u"%") heading.head.percentage = true;
  }
  return set;
}

}  // namespace tx
