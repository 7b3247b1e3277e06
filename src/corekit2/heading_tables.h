#ifndef TX_COREKIT2_HEADING_TABLES_H_
#define TX_COREKIT2_HEADING_TABLES_H_

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "corekit2/corekit2_api.h"
#include "corekit2/grid_head.h"
#include "corekit2/heading_numbers.h"

namespace tx {

// The standard column headings of every list type. A heading of list type t
// at column c carries the heading number N = (t + 1) * 100 + c; its caption
// is WideHStringFromN(N) and its hint WideHStringFromN(N + 32768). The
// records of the tables carry no texts.

// List types run from 0 to 42.
inline constexpr std::int32_t kListTypeCount = 43;

// The number of standard headings of each list type, indexed by list type.
// It is also the column number of a list's first computed column.
TX_COREKIT2_API extern const std::array<std::int32_t, kListTypeCount> OfficialStandardNOfHeaders;

// The standard heading tables: position in the array = column number.
TX_COREKIT2_API extern const std::array<TGrid_head32, 9> TXBH_WORD_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 13> TXBH_KEY_WORD_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 8> TXBH_KEYWORDS_DATABASE;
TX_COREKIT2_API extern const std::array<TGrid_head32, 8> TXBH_DETAILED_CONSISTENCY_RELATIONS_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 6> TXBH_DETAILED_CONSISTENCY_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 15> TXBH_COLLOCATE_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 16> TXBH_CONCORDANCE_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 7> TXBH_KEYWORDS_PLOT_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 7> TXBH_CONCORDANCE_PLOT_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 6> TXBH_CONCORDANCE_CLUSTER_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 12> TXBH_CONCORDANCE_PATTERN_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 6> TXBH_ASSOCIATE_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 2> TXBH_FILENAME_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 5> TXBH_LINK_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 78> TXBH_STATISTICS_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 7> TXBH_TIMELINE_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 3> TXBH_ALIGNEX_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 2> TXBH_TEXT_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 3> TXBH_KEYWORDS_CLUSTER_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 16> TXBH_RELATIONSHIPS_LIST;
TX_COREKIT2_API extern const std::array<TGrid_head32, 9> TXBH_CHARGRAM_LIST;

// The table of a list type: its own, or none (an empty span) for list types
// without a table and numbers outside 0..42.
TX_COREKIT2_API std::span<const TGrid_head32> HeadingTableOfListType(std::int32_t list_type);

// The standard set of a list type, as a headings list builds it when no
// customised set applies: OfficialStandardNOfHeaders[list type] headings, all
// zero with empty texts, filled in column order from the word-list table when
// the list type is like a word list, otherwise from the list type's own
// table; each gets its caption and hint from its heading number, and a
// numeric heading whose caption is "%" is marked as a percentage. A list
// type without a table keeps its zero headings; a number outside 0..42 gives
// no headings.
TX_COREKIT2_API std::vector<TGridHeading> StandardHeadingSet(std::int32_t list_type);

}  // namespace tx

#endif  // TX_COREKIT2_HEADING_TABLES_H_
