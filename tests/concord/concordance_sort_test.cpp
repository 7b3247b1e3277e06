// Every sort code of the concordance list on a small list, the case flag,
// and the sort code a clicked column asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "concord_list_test_util.h"

namespace tx {
namespace {

using testing::ConcordTest;
using testing::FakeSources;
using testing::LineRec;
using testing::MakeList;

// Four lines; at each of the eleven positions the words of the lines sort
// in a different order, so that every positional code has its own result.
std::u16string WordFor(int line, int position) {
  // (line + position) mod 4 picks a letter: "b..." < "c..." < "d..." < "e...".
  return std::u16string(1, static_cast<char16_t>(u'b' + (line + position) % 4)) + u"x";
}

TKwixEntryRec Line(int k) {
  std::vector<std::u16string> left;
  std::vector<std::u16string> right;
  for (int p = 0; p < 5; ++p) left.push_back(WordFor(k, p));
  for (int p = 6; p < 11; ++p) right.push_back(WordFor(k, p));
  TKwixEntryRec r = LineRec(left, WordFor(k, 5), right);
  // Numeric keys: each in its own order over the lines.
  const int order[4][4] = {{2, 0, 3, 1}, {1, 3, 0, 2}, {3, 2, 1, 0}, {0, 1, 2, 3}};
  const auto v = [&](int which) { return order[which % 4][k]; };
  r.textfile_date = 45000 + v(0);
  r.tag_context = u"##" + std::u16string(1, static_cast<char16_t>(u'a' + v(1)));
  r.tag_context_sort_Ptrpos = 2;  // the key starts after "##"
  r.tag_context_distance_from_SW = v(2) - 2;
  r.percent_of_file = static_cast<float>(v(3)) * 10.0f;
  r.word_num = 100 - v(0) * 10;
  for (int u = 1; u < kSearchUnits; ++u) {
    r.extras.number[static_cast<std::size_t>(u)] = v(u) + 1;
    r.extras.position[static_cast<std::size_t>(u)] = v(u + 1) + 1;
    r.extras.out_of[static_cast<std::size_t>(u)] = 10;
  }
  r.byte_position = static_cast<std::uint32_t>(1000 - v(2) * 100);
  r.filename_num_original = v(1) + 1;
  r.sw_number = 0;
  // Context word: the word at L2, held as context word 0.
  r.other_context_words = {r.fixed_sort_positions[3]};
  return r;
}

std::vector<int> RowsInOrder(const TConcordanceList& list) {
  // Each line is identified by its first character (the L5 word).
  std::vector<int> ids;
  for (std::int32_t row = 0; row < list.Count(); ++row) {
    const std::u16string& line = list.EntryData(row).conc_line;
    // Line k's L5 word is WordFor(k, 0): letter b + k.
    ids.push_back(line[0] - u'b');
  }
  return ids;
}

class ConcordanceSortTest : public ConcordTest {};

TEST_F(ConcordanceSortTest, EveryCodeOrdersByItsKey) {
  FakeSources sources;
  sources.files = {u"/t/a.txt", u"/t/b.txt", u"/t/c.txt", u"/t/d.txt"};
  std::vector<TKwixEntryRec> lines;
  for (int k = 0; k < 4; ++k) lines.push_back(Line(k));

  // Expected orders, from the keys as built above (ascending).
  const auto by = [&](auto key) {
    std::vector<int> ids(4);
    std::iota(ids.begin(), ids.end(), 0);
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return key(a) < key(b); });
    return ids;
  };
  const auto positional = [&](int position) {
    return by([position](int k) { return (k + position) % 4; });
  };
  struct Case {
    std::int32_t code;
    std::vector<int> expected;
    std::u16string category_of_line2;  // for code 12
  };
  std::vector<Case> cases;
  for (int p = 0; p <= 10; ++p) cases.push_back({p, positional(p), {}});
  cases.push_back({kConcSortContextWord, positional(3), {}});
  cases.push_back(
      {kConcSortFileName,
       by([&](int k) { return lines[static_cast<std::size_t>(k)].filename_num_original; }),
       {}});
  cases.push_back({kConcSortDate,
                   by([&](int k) { return lines[static_cast<std::size_t>(k)].textfile_date; }),
                   {}});
  cases.push_back({kConcSortTagContext,
                   by([&](int k) { return lines[static_cast<std::size_t>(k)].tag_context; }),
                   {}});
  cases.push_back(
      {kConcSortTagDistance,
       by([&](int k) { return lines[static_cast<std::size_t>(k)].tag_context_distance_from_SW; }),
       {}});
  cases.push_back({kConcSortPercent,
                   by([&](int k) { return lines[static_cast<std::size_t>(k)].percent_of_file; }),
                   {}});
  cases.push_back({kConcSortWordNum,
                   by([&](int k) { return lines[static_cast<std::size_t>(k)].word_num; }),
                   {}});
  for (int code = 19; code <= 26; ++code) {
    const auto unit = static_cast<std::size_t>((code - 19) / 2 + 1);
    if ((code - 19) % 2 == 0)
      cases.push_back(
          {code,
           by([&](int k) { return lines[static_cast<std::size_t>(k)].extras.number[unit]; }),
           {}});
    else
      cases.push_back(
          {code,
           by([&](int k) { return lines[static_cast<std::size_t>(k)].extras.position[unit]; }),
           {}});
  }
  cases.push_back({kConcSortWholeLine, by([](int k) { return k; }), {}});
  cases.push_back({kConcSortBytePosition,
                   by([&](int k) { return lines[static_cast<std::size_t>(k)].byte_position; }),
                   {}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    auto list = MakeList(lines);
    list->SetSources(&sources);
    // Start from a scrambled order so that an unsorted list cannot pass.
    list->Set1Sort(0, kConcSortWholeLine);
    list->TXSortSettings.ascending_orders[0] = false;
    list->DoASort(-1, 0, list->Count() - 1);
    list->Set1Sort(0, c.code);
    list->TXSortSettings.ascending_orders[0] = true;
    list->DoASort(-1, 0, list->Count() - 1);
    EXPECT_EQ(RowsInOrder(*list), c.expected);
  }
}

TEST_F(ConcordanceSortTest, SetMeanRankAndHighlightCodes) {
  std::vector<TKwixEntryRec> lines;
  for (int k = 0; k < 4; ++k) lines.push_back(Line(k));
  // Mean word rank: line 1 gets a word missing from the reference list, line
  // 3 two of them; lines 0 and 2 stay at the mean of b..e.
  lines[1].conc_line += u" zzz";
  lines[3].conc_line += u" zzz qqq";
  // An uppercase word is not counted.
  lines[0].conc_line += u" Zzz";
  FakeSources sources;
  sources.has_reference = true;
  sources.ranks = {{u"bx", 1}, {u"cx", 2}, {u"dx", 3}, {u"ex", 4}};
  auto list = MakeList(lines);
  list->SetSources(&sources);
  list->Set2Sorts(kConcSortMeanWordRank, kConcSortWholeLine);
  list->DoASort(-1, 0, 3);
  // Rank sums of the eleven words: 26, 29, 28, 27; a missing word counts
  // the list's 4 words + 1000.
  EXPECT_EQ(list->MeanWordRank(lines[0]), 2);    // 26 / 11
  EXPECT_EQ(list->MeanWordRank(lines[1]), 86);   // (29 + 1004) / 12
  EXPECT_EQ(list->MeanWordRank(lines[2]), 3);    // 28 / 11
  EXPECT_EQ(list->MeanWordRank(lines[3]), 157);  // (27 + 2008) / 13 = 156.5
  EXPECT_EQ(RowsInOrder(*list), (std::vector<int>{0, 2, 1, 3}));
  FakeSources no_reference;
  list->SetSources(&no_reference);
  EXPECT_EQ(list->MeanWordRank(lines[1]), 1);

  // Set column: categories, ignoring case with the level's flag off.
  auto set_list = MakeList(lines);
  set_list->SetSetColumnCategory(0, u"verb");
  set_list->SetSetColumnCategory(1, u"Adj");
  set_list->SetSetColumnCategory(2, u"noun");
  set_list->SetSetColumnCategory(3, u"adv");
  set_list->Set2Sorts(kConcSortSet, kConcSortWholeLine);
  set_list->DoASort(-1, 0, 3);
  EXPECT_EQ(RowsInOrder(*set_list), (std::vector<int>{1, 3, 2, 0}));

  // Highlighted collocate: lines holding "dx" at R1 first when descending.
  auto hl = MakeList(lines);
  hl->HighlightRec.active = true;
  hl->HighlightRec.all = true;
  hl->HighlightRec.colloc_w = u"DX";
  hl->HighlightRec.span_pos = 51;  // R1
  hl->Set2Sorts(kConcSortHighlight, kConcSortWholeLine);
  hl->TXSortSettings.ascending_orders[0] = false;
  hl->DoASort(-1, 0, 3);
  // R1 of line k is WordFor(k, 6): "dx" for k = 0 only.
  EXPECT_EQ(RowsInOrder(*hl)[0], 0);
  EXPECT_EQ(hl->ConcEntry(0).fhighlightnumAndPos.Highlight_number, 1);
}

TEST_F(ConcordanceSortTest, HitThenL1WithAndWithoutTheCaseFlag) {
  const std::vector<std::u16string> r = {u"x", u"x", u"x", u"x", u"x"};
  std::vector<TKwixEntryRec> lines = {
      LineRec({u"w", u"w", u"w", u"w", u"bb"}, u"the", r),
      LineRec({u"w", u"w", u"w", u"w", u"aa"}, u"The", r),
      LineRec({u"w", u"w", u"w", u"w", u"cc"}, u"and", r),
  };
  const auto order = [](const TConcordanceList& list) {
    std::vector<std::u16string> hits;
    for (std::int32_t row = 0; row < list.Count(); ++row)
      hits.push_back(std::u16string(list.ConcEntry(row).HitText()) + u"/" +
                     std::u16string(list.ConcEntry(row).WordAtPosition(49)));
    return hits;
  };
  auto list = MakeList(lines);
  list->Set2Sorts(kConcSortHit, kConcSortL1);
  list->DoASort(-1, 0, 2);
  // "The" and "the" compare equal on the hit: L1 decides.
  EXPECT_EQ(order(*list), (std::vector<std::u16string>{u"and/cc", u"The/aa", u"the/bb"}));

  list->display.case_sensitive[0] = true;
  list->Set2Sorts(kConcSortHit, kConcSortL1);
  list->DoASort(-1, 0, 2);
  EXPECT_EQ(order(*list), (std::vector<std::u16string>{u"and/cc", u"the/bb", u"The/aa"}));
}

TEST_F(ConcordanceSortTest, ColumnClicksGiveTheirCodes) {
  auto list = MakeList({});
  const std::int32_t level0[] = {0, 0, 12, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 13, 0, 17, 0};
  const std::int32_t level1[] = {0, 0, 12, 17, 18, 20, 19, 22, 21, 24, 23, 26, 25, 18, 0, 17, 0};
  for (std::int32_t column = 0; column <= 16; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(list->HeaderColumnToSortNeeded(0, column), level0[column]);
    EXPECT_EQ(list->HeaderColumnToSortNeeded(1, column), level1[column]);
    EXPECT_EQ(list->HeaderColumnToSortNeeded(2, column), level1[column]);
  }
}

}  // namespace
}  // namespace tx
