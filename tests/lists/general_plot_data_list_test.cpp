/*
 * Tests a list of positions in a text of a given word count, split into a given number of
 * divisions. It checks how positions are counted per division, the dispersion taken from those
 * counts, sorting, the list's ends, and the list's stream form. Each test builds a
 * TGeneralPlotDataList from those two numbers and feeds it positions with AddOne. The stream tests
 * write little-endian int32 words and read them back through ByteReader.
 */
#include "lists/general_plot_data_list.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "corekit2/maths_routines.h"

namespace tx {
namespace {

// Worked case: 100 words in 6 divisions puts 16 in division 0, 17 in 1, 49 in 2 and 50 in 3, since
// 50 × 6 / 100 is exactly 3. Positions at or past the word count are not counted, and a division
// count below 2 is taken as 2.
TEST(GeneralPlotDataListTest, DivisionCounts) {
  struct Case {
    const char* name;
    std::int32_t words, divisions;
    std::vector<std::int32_t> positions;
    std::vector<std::int32_t> counts;
  };
  const Case kCases[] = {
      {"quarters", 100, 4, {0, 24, 25, 99}, {2, 1, 0, 1}},
      {"the end of the text is not counted", 100, 4, {100, 150, 99}, {0, 0, 0, 1}},
      {"a boundary falls exactly on a position", 100, 6, {50, 49, 16, 17}, {1, 1, 1, 1, 0, 0}},
      {"thirds", 10, 3, {0, 3, 4, 6, 7, 9}, {2, 2, 2}},
      {"below 2 divisions means 2", 10, 1, {0, 4, 5, 9}, {2, 2}},
      {"a negative position falls in the first division", 10, 2, {-3}, {1, 0}},
      {"an empty text counts nothing", 0, 2, {0, 1}, {0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TGeneralPlotDataList list(c.words, c.divisions);
    for (const std::int32_t p : c.positions) list.AddOne(p);
    EXPECT_EQ(list.DivisionCounts(), c.counts);
    // The list's dispersion must equal DispersionValue of the same counts exactly, the empty text
    // included.
    EXPECT_EQ(list.ComputedDispersion(), DispersionValue(c.counts));
  }
}

TEST(GeneralPlotDataListTest, Dispersion) {
  TGeneralPlotDataList list(100, 4);
  for (const std::int32_t p : {0, 24, 25, 99}) list.AddOne(p);
  // Counts 2, 1, 0, 1: expected value from tests/data/maths_expected.py.
  EXPECT_NEAR(list.ComputedDispersion(), 0.59175170953613698, 1e-15);
  TGeneralPlotDataList even(100, 4);
  for (const std::int32_t p : {10, 30, 60, 80}) even.AddOne(p);
  // One position per quarter gives 1; a list with no positions gives 0.
  EXPECT_EQ(even.ComputedDispersion(), 1.0);
  EXPECT_EQ(TGeneralPlotDataList(100, 4).ComputedDispersion(), 0.0);
}

TEST(GeneralPlotDataListTest, SortAndEnds) {
  TGeneralPlotDataList list(1000, 10);
  EXPECT_EQ(list.FirstPosition(), 0);
  EXPECT_EQ(list.LastPosition(), 0);
  list.AddOne(500, u"b");
  list.AddOne(20, u"a");
  list.AddOne(500, u"c");
  list.AddOne(7, u"d");
  // Before sorting, the ends are the first and last positions added, not the smallest and largest.
  EXPECT_EQ(list.FirstPosition(), 500);
  EXPECT_EQ(list.LastPosition(), 7);
  list.SortByPosition();
  EXPECT_EQ(list.FirstPosition(), 7);
  EXPECT_EQ(list.LastPosition(), 500);
  // The two entries at 500 keep the order in which they were added.
  EXPECT_EQ(list.At(2).data.label, u"b");
  EXPECT_EQ(list.At(3).data.label, u"c");
  EXPECT_THROW((void)list.At(4), std::out_of_range);
  EXPECT_THROW((void)list.At(-1), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(GeneralPlotDataListTest, StreamForms) {
  {
    // An empty list is a single int32 0 and reads back empty.
    TGeneralPlotDataList list(10, 2);
    ByteWriter out;
    ASSERT_TRUE(list.SaveToStream(out));
    EXPECT_EQ(out.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // The entry added here must be gone after reading, so a read replaces what the list held.
    TGeneralPlotDataList read(10, 2);
    read.AddOne(3);
    ByteReader in(out.Bytes());
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(in.Remaining(), 0u);
  }
  TGeneralPlotDataList list(1000, 10);
  list.AddOne(5, u"first");
  list.AddOne(-7, u"");
  list.AddOne(999, u"\u00e9t\u00e9");
  ByteWriter out;
  ASSERT_TRUE(list.SaveToStream(out));
  // A negative first int32 is minus the entry count, followed by the version. Each entry is an
  // int32 position and, in version 2, an int32 label length followed by that many UTF-16 units.
  // Here that gives -3, version 2, position 5, length 5, then 'f'.
  const std::vector<std::uint8_t> expected_start = {0xFD, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0,   5,
                                                    0,    0,    0,    5,    0, 0, 0, 'f', 0};
  EXPECT_EQ(std::vector<std::uint8_t>(out.Bytes().begin(), out.Bytes().begin() + 18),
            expected_start);
  TGeneralPlotDataList read(1000, 10);
  ByteReader in(out.Bytes());
  ASSERT_TRUE(read.ReadFromStream(in));
  EXPECT_EQ(in.Remaining(), 0u);
  ASSERT_EQ(read.Count(), 3);
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(read.At(i), list.At(i)) << i;
  EXPECT_EQ(read.VersionNumber(), 2);

  // Truncated streams fail and leave the list as it was.
  for (std::size_t size = 1; size < out.Size(); ++size) {
    // Every stream cut short of its full length must fail and keep the one entry already there.
    TGeneralPlotDataList again(1000, 10);
    again.AddOne(1, u"kept");
    ByteReader cut(std::span(out.Bytes().data(), size));
    ASSERT_FALSE(again.ReadFromStream(cut)) << size;
    ASSERT_EQ(again.Count(), 1) << size;
  }
}

TEST(GeneralPlotDataListTest, OlderAndCorruptStreams) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> words;
    bool ok;
    std::vector<std::int32_t> positions;
    std::int32_t version;
  };
  // Version 0 starts with a plain positive count. A version above 2 or below 0 is refused, and a
  // count of INT_MIN cannot be negated.
  const Case kCases[] = {
      {"version 0: a plain count, positions only", {2, 40, 60}, true, {40, 60}, 0},
      {"version 1: positions only", {-2, 1, 40, 60}, true, {40, 60}, 1},
      {"version 2 with empty labels", {-1, 2, 40, 0}, true, {40}, 2},
      {"newer version", {-1, 3, 40, 0}, false, {}, 0},
      {"negative version", {-1, -2, 40}, false, {}, 0},
      {"count past the end", {-3, 1, 40, 60}, false, {}, 0},
      {"huge count", {std::numeric_limits<std::int32_t>::max(), 1}, false, {}, 0},
      {"minus INT_MIN", {std::numeric_limits<std::int32_t>::min(), 2}, false, {}, 0},
      {"label longer than the stream", {-1, 2, 40, 1000}, false, {}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ByteWriter out;
    for (const std::int32_t w : c.words) out.WriteI32(w);
    TGeneralPlotDataList list(100, 4);
    ByteReader in(out.Bytes());
    EXPECT_EQ(list.ReadFromStream(in), c.ok);
    std::vector<std::int32_t> positions;
    for (std::int32_t i = 0; i < list.Count(); ++i) positions.push_back(list.At(i).data.position);
    EXPECT_EQ(positions, c.positions);
    if (c.ok) {
      EXPECT_EQ(list.VersionNumber(), c.version);
    }
  }
}

}  // namespace
}  // namespace tx
