/*
 * Checks the tables of column headings for each list type and the texts looked up by heading
 * number. A heading number is (list type + 1) × 100 + column, and adding kHintNumberOffset gives
 * the number of that column's hint; numbers outside a table give empty text. StandardHeadingSet
 * pairs each table row with its caption and hint, list types like a word list share the word
 * list's set, and types without a table get one zeroed heading. TVisibleHeaderInfoList keeps
 * captions with their header records by index.
 */
#include "corekit2/heading_tables.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "corekit2/header_info.h"
#include "corekit2/heading_numbers.h"
#include "corekit2/heading_texts.h"
#include "corekit2/list_types.h"

namespace tx {
namespace {

TEST(HeadingTextsTest, CaptionsAndHintsByNumber) {
  struct Case {
    std::int32_t n;
    std::u16string text;
  };
  // 100 is list type 0, column 0, and 32868 its hint, 100 + 32768; 1801 is list type 17, column 1;
  // 1511 is list type 14, column 11; 2077 is list type 19, column 77, its last, so 2078 and 109
  // fall one past the last column of their lists.
  const Case kCases[] = {
      {100, u"N"},
      {32868, u""},  // column 0 of every list has no hint
      {103, u"%"},
      {32871, u"% of running words"},
      {108, u"Set"},
      {32876, u"user-defined class"},
      {109, u""},  // past the word list's columns
      {0, u""},
      {-1, u""},
      {99, u""},
      {32768, u""},
      {32767, u""},
      {1801, u"filename"},
      {1801 + 32768, u"source text filename"},
      {2911, u"Log L."},
      {607, u"Log_L"},
      {2028, u"1-letter words"},
      {2077, u"50-letter words"},
      {2078, u""},
      {2077 + 32768, u""},
      {1700, u""},  // list type 16 has no table
      {2400, u""},  // list type 23 neither
      {3408, u"Set"},
      {3402 + 32768, u"word-position"},
      {1101, u"Concordance"},
      {1512, u""},
      {1511, u"R5"},
      {1511 + 32768, u"5th to the right"},
      {4300, u""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(WideHStringFromN(c.n), c.text);
  }
}

TEST(HeadingTablesTest, StandardSetSizes) {
  // A type with no table still has a one-entry set, so only its table is empty; -1 and 43 lie
  // outside the list types and give empty sets.
  ASSERT_EQ(OfficialStandardNOfHeaders.size(), 43u);
  for (std::int32_t list_type = 0; list_type < kListTypeCount; ++list_type) {
    SCOPED_TRACE(list_type);
    const auto set = StandardHeadingSet(list_type);
    EXPECT_EQ(static_cast<std::int32_t>(set.size()),
              OfficialStandardNOfHeaders[static_cast<std::size_t>(list_type)]);
    const auto table = HeadingTableOfListType(list_type);
    if (!table.empty()) {
      EXPECT_EQ(table.size(), set.size());
    }
  }
  EXPECT_EQ(StandardHeadingSet(0).size(), 9u);
  EXPECT_EQ(StandardHeadingSet(1).size(), 13u);
  EXPECT_EQ(StandardHeadingSet(10).size(), 16u);
  EXPECT_EQ(StandardHeadingSet(19).size(), 78u);
  EXPECT_TRUE(StandardHeadingSet(-1).empty());
  EXPECT_TRUE(StandardHeadingSet(43).empty());
  EXPECT_TRUE(HeadingTableOfListType(16).empty());
  EXPECT_TRUE(HeadingTableOfListType(-1).empty());
}

TEST(HeadingTablesTest, EveryStandardHeadingIsNumberedVisibleAndNamed) {
  for (std::int32_t list_type = 0; list_type < kListTypeCount; ++list_type) {
    const auto table = HeadingTableOfListType(list_type);
    const auto set = StandardHeadingSet(list_type);
    for (std::size_t col = 0; col < table.size(); ++col) {
      SCOPED_TRACE(testing::Message() << "list type " << list_type << " column " << col);
      const TGrid_head32& h = table[col];
      // Column 8 of the word list, for example, is numbered (0 + 1) × 100 + 8 = 108.
      EXPECT_EQ(h.heading_number, (list_type + 1) * 100 + static_cast<std::int32_t>(col));
      EXPECT_EQ(h.original_column, static_cast<std::int16_t>(col));
      EXPECT_TRUE(h.visible);
      EXPECT_FALSE(h.added_column);
      EXPECT_GT(h.width, 0);
      EXPECT_EQ(h.headings_version, 0);
      EXPECT_FALSE(set[col].caption.empty());
      EXPECT_EQ(set[col].caption, WideHStringFromN(h.heading_number));
      EXPECT_EQ(set[col].hint, WideHStringFromN(h.heading_number + kHintNumberOffset));
      // Only column 0 has the caption N.
      EXPECT_EQ(set[col].caption == u"N", col == 0);
      // A numeric "%" column is a percentage; so is Dispersion, from its table.
      if (h.numeric && set[col].caption == u"%") {
        EXPECT_TRUE(set[col].head.percentage);
      }
    }
  }
}

TEST(HeadingTablesTest, WordListSet) {
  const auto set = StandardHeadingSet(0);
  ASSERT_EQ(set.size(), 9u);
  EXPECT_EQ(set[8].caption, u"Set");
  EXPECT_EQ(set[8].head.width, 24);
  EXPECT_EQ(set[8].hint, u"user-defined class");
  EXPECT_EQ(set[1].caption, u"Word");
  EXPECT_EQ(set[1].hint, u"");
  EXPECT_TRUE(set[1].head.allow_case_change);
  EXPECT_EQ(set[1].head.edit_mode, 3);
  EXPECT_FALSE(set[1].head.numeric);
  EXPECT_EQ(set[1].head.help_context, 4560);
  // Columns 3, 5 and 6 are percentages with 2 decimals; Dispersion at 6 shows values down to 0,
  // while column 3 shows down to 0.01.
  for (const std::size_t col : {3u, 5u, 6u}) {
    SCOPED_TRACE(col);
    EXPECT_TRUE(set[col].head.percentage);
    EXPECT_EQ(set[col].head.decimals, 2);
  }
  EXPECT_EQ(set[6].caption, u"Dispersion");
  EXPECT_EQ(set[3].head.lowest_shown, 0.01f);
  EXPECT_EQ(set[6].head.lowest_shown, 0.0f);
  EXPECT_FALSE(set[4].head.percentage);
  EXPECT_EQ(set[7].head.output_case, 2);
  EXPECT_EQ(set[2].head.output_case, 3);
  EXPECT_EQ(set[0].head.alignment, 2);
}

TEST(HeadingTablesTest, KeyWordScoresAndSignificance) {
  const auto set = StandardHeadingSet(1);
  EXPECT_EQ(set[K_hn_P110].caption, u"P");
  EXPECT_EQ(set[K_hn_P110].head.decimals, 10);
  EXPECT_EQ(set[K_hn_P110].head.width, 144);
  for (const int col : {K_hn_BIC17, K_hn_LogL18, K_hn_LogR19, K_hn_P110}) {
    SCOPED_TRACE(col);
    EXPECT_EQ(set[static_cast<std::size_t>(col)].head.lowest_shown, -9999999.0f);
    EXPECT_TRUE(set[static_cast<std::size_t>(col)].head.numeric);
  }
  EXPECT_EQ(set[K_hn_pc13].head.lowest_shown, 0.01f);
  EXPECT_EQ(set[K_hn_RCpc16].caption, u"RC. %");
  EXPECT_TRUE(set[K_hn_RCpc16].head.percentage);  // from the table; caption is not "%"
  EXPECT_EQ(set[K_hn_Keyword11].head.width, 192);
}

TEST(HeadingTablesTest, SpecialColumns) {
  struct Case {
    std::int32_t list_type, col;
    std::uint8_t alignment, output_case, column_mark;
    std::int16_t width;
    std::int32_t help;
  };
  // Among these rows the plot and timeline columns share alignment 4, output case 0 and width 480,
  // and only the file column of list type 12 carries a column mark.
  const Case kCases[] = {
      {10, C_hn_Concordance101, 6, 3, 0, 480, 2040},
      {10, C_hn_Tag103, 2, 3, 0, 24, 2120},
      {11, KWP_hn_Plot116, 4, 0, 0, 480, 2390},
      {12, CP_hn_File121, 2, 3, 1, 96, 2010},
      {12, CP_hn_Plot126, 4, 0, 0, 480, 2010},
      {20, TL_hn_Timeline206, 4, 0, 0, 480, 5560},
      {22, TL_hn_Text221, 1, 3, 0, 336, 2640},
      {2, KD_hn_Associates26, 2, 2, 0, 288, 2310},
      {14, CPL_hn_N140, 2, 3, 0, 72, 0},
      {28, MIL_hn_Gap286, 2, 3, 0, 36, 2820},
      {33, CL_hn_Contexts337, 2, 2, 0, 288, 2986},
      {19, SL_hn_letterwords1977, 2, 3, 0, 48, 2850},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "list type " << c.list_type << " column " << c.col);
    const TGrid_head32& h = HeadingTableOfListType(c.list_type)[static_cast<std::size_t>(c.col)];
    EXPECT_EQ(h.alignment, c.alignment);
    EXPECT_EQ(h.output_case, c.output_case);
    EXPECT_EQ(h.column_mark, c.column_mark);
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.help_context, c.help);
  }
}

TEST(HeadingTablesTest, ColumnNumberNames) {
  // In each name the trailing digits give the list type and then the column, and the value is the
  // column alone: C_hn_pc1015 is column 15 of list type 10, SL_hn_letterwords1977 column 77 of
  // list type 19.
  EXPECT_EQ(W_hn_Set08, 8);
  EXPECT_EQ(K_hn_Set112, 12);
  EXPECT_EQ(C_hn_pc1015, 15);
  EXPECT_EQ(SL_hn_stoplisttypesremoved1927, 27);
  EXPECT_EQ(SL_hn_letterwords1928, 28);
  EXPECT_EQ(SL_hn_letterwords1977, 77);
  EXPECT_EQ(MIL_hn_Set2815, 15);
  EXPECT_EQ(CL_hn_Set338, 8);
  EXPECT_EQ(KWWL_hn_Set68, 8);
  EXPECT_EQ(KWDBWL_hn_Dispersion76, 6);
  EXPECT_EQ(AWL_hn_Lemmas87, 7);
  EXPECT_EQ(CWL_hn_Word91, 1);
  EXPECT_EQ(WIL_hn_Set238, 8);
}

TEST(HeadingTablesTest, ListsLikeAWordListTakeTheWordListSet) {
  for (const std::int32_t list_type : {6, 7, 8, 9, 23}) {
    SCOPED_TRACE(list_type);
    // Types 6, 7, 8, 9 and 23 give a set equal, entry by entry, to the word list's.
    EXPECT_TRUE(IsLikeWordList(list_type));
    const auto set = StandardHeadingSet(list_type);
    ASSERT_EQ(set.size(), 9u);
    EXPECT_EQ(set, StandardHeadingSet(0));
  }
  EXPECT_FALSE(IsLikeWordList(33));  // character n-grams have their own nine
  EXPECT_EQ(StandardHeadingSet(33)[1].caption, u"Chargram");
}

TEST(HeadingTablesTest, ListTypesWithoutATableKeepZeroHeadings) {
  for (const std::int32_t list_type : {16, 25, 26, 27, 29, 32, 34, 42}) {
    SCOPED_TRACE(list_type);
    // Each such type gets one default heading rather than an empty set, matching its official
    // count of 1.
    const auto set = StandardHeadingSet(list_type);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0], TGridHeading{});
  }
}

TEST(HeadingTablesTest, ListTypeNames) {
  EXPECT_EQ(ListTypeName(0), u"Word list");
  EXPECT_EQ(ListTypeName(10), u"Concordance");
  // A type without a name, or out of range, falls back to List type and its number.
  EXPECT_EQ(ListTypeName(16), u"List type 16");
  EXPECT_EQ(ListTypeName(-3), u"List type -3");
  for (std::int32_t list_type = 0; list_type < kListTypeCount; ++list_type) {
    const std::u16string name = ListTypeName(list_type);
    // No name holds a path separator or any other character that Windows forbids in file names.
    EXPECT_EQ(name.find_first_of(u"/\\:*?\"<>|"), std::u16string::npos) << list_type;
  }
}

TEST(VisibleHeaderInfoListTest, AddReadAndClear) {
  TVisibleHeaderInfoList list;
  // AddOne returns the index of the new entry, counting from 0.
  EXPECT_EQ(list.AddOne(u"Word", {false, false, 1}), 0);
  EXPECT_EQ(list.AddOne(u"Concordance", {false, true, 1}), 1);
  EXPECT_EQ(list.AddOne(u"Freq.", {true, false, 2}), 2);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Caption(1), u"Concordance");
  EXPECT_EQ(list.GetAHeaderInfo(2), (THeaderInfoRec{true, false, 2}));
  // An index outside 0 to Count() - 1 gives a default record and an empty caption rather than
  // failing.
  EXPECT_EQ(list.GetAHeaderInfo(-1), THeaderInfoRec{});
  EXPECT_EQ(list.GetAHeaderInfo(3), THeaderInfoRec{});
  EXPECT_EQ(list.Caption(3), u"");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetAHeaderInfo(0), THeaderInfoRec{});
}

}  // namespace
}  // namespace tx
