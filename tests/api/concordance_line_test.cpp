// The host's concordance line record and the whole line's text, from
// records made by hand: the fields whose width or sign changes on the way
// (16-bit positions, byte barriers, the rounded percentage).
#include "api/concordance_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace tx {
namespace {

std::int32_t At(const TKwixLineRecordBytes& b, std::size_t offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[offset]) |
                                   static_cast<std::uint32_t>(b[offset + 1]) << 8 |
                                   static_cast<std::uint32_t>(b[offset + 2]) << 16 |
                                   static_cast<std::uint32_t>(b[offset + 3]) << 24);
}

TEST(ConcordanceLineRecord, WidensEachFieldAtItsOffset) {
  TKwixEntryRec d;
  d.hit_characters = 4;
  d.byte_position = 3000000000u;  // above 2^31: the same bits in the int32 field
  d.word_num = 17;
  d.midpoint = -2;
  d.filename_num_original = 3;
  d.sw_number = 1;
  d.tag_context_sort_Ptrpos = 200;  // a byte: zero-extended
  d.percent_of_file = 49.5f;
  d.has_percent = true;
  d.fixed_sort_positions[4] = {-6, 5, Tcollocates_stop_at_type::kSentence};  // L1
  d.fixed_sort_positions[10] = {30, 3, Tcollocates_stop_at_type::kEndOfText};
  d.extras.number = {17, 2, 1, 0, 1};
  d.extras.position = {5, 5, 17, 0, 17};
  d.extras.out_of = {0, 9, 0, 0, 0};
  d.conc_line = u"a line that is never copied into the record";
  const TKwixLineRecordBytes b = KwixLineRecord(d);
  EXPECT_EQ(At(b, 0), 4);
  EXPECT_EQ(static_cast<std::uint32_t>(At(b, 4)), 3000000000u);
  EXPECT_EQ(At(b, 8), 17);
  EXPECT_EQ(At(b, 12), -2);
  EXPECT_EQ(At(b, 16), 0);
  EXPECT_EQ(At(b, 20), 3);
  EXPECT_EQ(At(b, 24), 1);
  EXPECT_EQ(At(b, 28), 200);
  EXPECT_EQ(At(b, 32), 50);
  EXPECT_EQ(b[36], 0xFF);
  EXPECT_EQ(b[37], 0xFF);
  EXPECT_EQ(b[38] | b[39], 0);
  EXPECT_EQ(At(b, 40 + 4 * 12), -6);
  EXPECT_EQ(At(b, 40 + 4 * 12 + 4), 5);
  EXPECT_EQ(At(b, 40 + 4 * 12 + 8), 2);
  EXPECT_EQ(At(b, 40 + 10 * 12 + 8), 6);
  for (std::size_t i = 40 + 11 * 12; i < 184; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(At(b, 184 + 4), 2);        // sentence number
  EXPECT_EQ(At(b, 184 + 20 + 8), 17);  // paragraph position
  EXPECT_EQ(At(b, 184 + 40 + 4), 9);   // the sentence's length
  for (std::size_t i = 244; i < b.size(); ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST(ConcordanceLineRecord, NoPercentageAndANonFiniteOneGiveZero) {
  TKwixEntryRec d;
  d.percent_of_file = std::numeric_limits<float>::quiet_NaN();
  const TKwixLineRecordBytes b = KwixLineRecord(d);
  EXPECT_EQ(At(b, 32), 0);
  EXPECT_EQ(b[36] | b[37], 0);
}

TEST(ConcordanceLineText, ControlsBecomeSpacesInTheirPlaces) {
  TKwixEntryRec d;
  d.conc_line = u"one two\nthree\tfour\r\nfive \U0001D49C";
  EXPECT_EQ(ConcLineText(d), u"one two three four  five \U0001D49C");
}

}  // namespace
}  // namespace tx
