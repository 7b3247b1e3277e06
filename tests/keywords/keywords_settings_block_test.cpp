// The key-words settings block: every named field at its offset, the rules
// of written copies, bytes no field names, the text settings area and the
// name slots.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "keywords/keywords_settings_block.h"
#include "settings/stored_settings_records.h"

namespace tx {
namespace {

using Bytes = std::array<std::uint8_t, kStoredKeyWordsSettingsSize>;

// Assembles size bytes little-endian from offset at. Bytes 0x07, 0x04 with size 2 give 0x0407. A
// size above 4 would shift past the 32-bit result.
std::uint32_t LE(const Bytes& b, std::size_t at, std::size_t size) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < size; ++i) v |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
  return v;
}

// Reads exactly units code units, two bytes each, zeros included. That is why the expected strings
// carry an explicit terminating zero.
std::u16string SlotText(const Bytes& b, std::size_t at, std::size_t units) {
  std::u16string text;
  for (std::size_t i = 0; i < units; ++i)
    text.push_back(static_cast<char16_t>(LE(b, at + 2 * i, 2)));
  return text;
}

// Every named field gets a value unlike its default, and every Boolean is true. A field written at
// the wrong offset then shows up as a wrong value.
TKeyWordsSettingsBlock Sample() {
  TKeyWordsSettingsBlock s;
  s.text_settings.lcid = 0x0407;
  s.text_settings.codepage = 1250;
  s.max_p_value = 0.001f;
  s.min_kw_frequency = 4;
  s.max_keywords = 250;
  s.text_total_tokens = 12345;
  s.rc_total_tokens = 987654;
  s.min_cluster_frequency = 11;
  s.min_link_type_frequency = 12;
  s.max_compute_link_frequency = 13;
  s.min_link_strength = 14;
  s.min_link_distance = 15;
  s.max_link_distance = 16;
  s.study_wordlist_name = u"study.lst";
  s.use_bic_for_plot_keyness = true;
  s.exclude_negative_kws = true;
  s.second_pass_wanted = true;
  s.plots_computed = true;
  s.links_computed = true;
  s.several_texts = true;
  s.full_lemma_processing = true;
  s.joined_entries_skipped = true;
  s.version = 9;
  s.percent_found_in_rc = 87;
  s.min_percent_of_texts = 5.5f;
  s.min_log_ratio = 1.25f;
  s.min_bic_score = 2.75f;
  s.kw_list_name = u"text.txt";
  s.ref_corpus_filename = u"bnc.lst";
  return s;
}

// The block as held in memory, with no rules for written copies applied.
Bytes Encoded(const TKeyWordsSettingsBlock& s) {
  Bytes b{};
  EncodeKeyWordsSettingsBlock(s, b);
  return b;
}

// Goes through the stream writer, which applies the rules for written copies tested below. It must
// yield exactly kStoredKeyWordsSettingsSize bytes, or the copy into b would be incomplete.
Bytes Written(const TKeyWordsSettingsBlock& s) {
  ByteWriter out;
  WriteKeyWordsSettingsBlock(out, s);
  EXPECT_EQ(out.Size(), kStoredKeyWordsSettingsSize);
  Bytes b{};
  std::copy(out.Bytes().begin(), out.Bytes().end(), b.begin());
  return b;
}

// Floats are compared by bit pattern. Booleans are single bytes at 1530 and within 1579 to 1590,
// with gaps that the unnamed-bytes test fills.
TEST(KeyWordsSettingsBlockTest, NamedFieldsAtTheirOffsets) {
  const Bytes b = Encoded(Sample());
  struct Field {
    std::size_t offset;
    std::size_t size;
    std::uint32_t value;
  };
  const Field kFields[] = {
      {4, 4, 0x0407},
      {8, 4, 1250},
      {1040, 4, std::bit_cast<std::uint32_t>(0.001f)},
      {1044, 2, 4},
      {1048, 4, 250},
      {1052, 4, 12345},
      {1056, 4, 987654},
      {1060, 4, 11},
      {1064, 4, 12},
      {1068, 4, 13},
      {1072, 4, 14},
      {1076, 4, 15},
      {1080, 4, 16},
      {1530, 1, 1},
      {1579, 1, 1},
      {1580, 1, 1},
      {1581, 1, 1},
      {1582, 1, 1},
      {1588, 1, 1},
      {1589, 1, 1},
      {1590, 1, 1},
      {1592, 4, 9},
      {1596, 4, 87},
      {1600, 4, std::bit_cast<std::uint32_t>(5.5f)},
      {1604, 4, std::bit_cast<std::uint32_t>(1.25f)},
      {1608, 4, std::bit_cast<std::uint32_t>(2.75f)},
  };
  for (const Field& f : kFields) {
    SCOPED_TRACE(f.offset);
    EXPECT_EQ(LE(b, f.offset, f.size), f.value);
  }
  // The name slots start at 1084 (study list), 1620 (key-word list name) and 2142 (reference
  // corpus). Ten units here are nine letters and the terminating zero.
  EXPECT_EQ(SlotText(b, 1084, 10), std::u16string(u"study.lst\0", 10));
  EXPECT_EQ(SlotText(b, 1620, 9), std::u16string(u"text.txt\0", 9));
  EXPECT_EQ(SlotText(b, 2142, 8), std::u16string(u"bnc.lst\0", 8));
  // The text settings area holds the stored text settings from offset 4.
  ByteWriter text_settings;
  WriteTextSettings(text_settings, Sample().text_settings);
  // The area runs from offset 4 up to the absolute offset kKeyWordsTextSettingsAreaSize, and must
  // match WriteTextSettings byte for byte.
  EXPECT_TRUE(std::equal(b.begin() + 4, b.begin() + kKeyWordsTextSettingsAreaSize,
                         text_settings.Bytes().begin()));

  const TKeyWordsSettingsBlock back = DecodeKeyWordsSettingsBlock(b);
  TKeyWordsSettingsBlock expected = Sample();
  // Decoding keeps the raw bytes in stored, so the expected block is Sample plus those bytes.
  expected.stored = b;
  EXPECT_EQ(back, expected);
}

// Written copies hold minus the magnitude, and reading takes the magnitude back. Worked values:
// 500 becomes -500, -7 stays -7, 0 is written as -1 and reads back as 1, and INT32_MIN, whose
// negation would overflow, is written as -INT32_MAX.
TEST(KeyWordsSettingsBlockTest, WrittenCopiesNeverHoldAPositiveMaximum) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t max_keywords;
    std::int32_t written;
    std::int32_t read_back;
  };
  const Case kCases[] = {
      {500, -500, 500}, {1, -1, 1},          {0, -1, 1},
      {-7, -7, 7},      {kMax, -kMax, kMax}, {kMin, -kMax, kMax},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.max_keywords);
    TKeyWordsSettingsBlock s = Sample();
    s.max_keywords = c.max_keywords;
    const Bytes b = Written(s);
    // The four bytes are reinterpreted as signed so that negative written values compare directly.
    EXPECT_EQ(static_cast<std::int32_t>(LE(b, 1048, 4)), c.written);
    TKeyWordsSettingsBlock back;
    ByteReader in(b);
    ASSERT_TRUE(ReadKeyWordsSettingsBlock(in, back));
    EXPECT_EQ(back.max_keywords, c.read_back);
  }
}

// A version below 7 is written as 7 (0 and 6 both become 7), while 7 and above are kept. Byte 2 of
// every written copy is 1.
TEST(KeyWordsSettingsBlockTest, OtherRulesOfWrittenCopies) {
  for (const auto& [version, written] :
       {std::pair{0, 7}, std::pair{6, 7}, std::pair{7, 7}, std::pair{12, 12}}) {
    SCOPED_TRACE(version);
    TKeyWordsSettingsBlock s = Sample();
    s.version = version;
    const Bytes b = Written(s);
    EXPECT_EQ(static_cast<std::int32_t>(LE(b, 1592, 4)), written);
    EXPECT_EQ(b[2], 1);
    // Only the three rules differ from the block as held.
    Bytes held = Encoded(s);
    held[2] = 1;
    for (std::size_t i = 1048; i < 1052; ++i) held[i] = b[i];
    for (std::size_t i = 1592; i < 1596; ++i) held[i] = b[i];
    EXPECT_EQ(held, b);
  }
}

// Each unnamed byte gets a different value from 0x11 upward, so a byte that is zeroed or moved on
// rewrite is caught.
TEST(KeyWordsSettingsBlockTest, BytesNoFieldNamesAreKept) {
  Bytes b = Written(Sample());
  // Fill every byte that no field names, and the area's lead-in.
  const std::pair<std::size_t, std::size_t> kUnnamed[] = {
      {0, 2}, {3, 4}, {1046, 1048}, {1531, 1579}, {1583, 1588}, {1591, 1592}, {1612, 1620}};
  std::uint8_t fill = 0x11;
  for (const auto& [start, limit] : kUnnamed)
    for (std::size_t i = start; i < limit; ++i) b[i] = fill++;
  // A Boolean of the text settings stored as 2 (read as true) stays 2.
  b[4 + 8] = 2;
  TKeyWordsSettingsBlock s;
  ByteReader in(b);
  ASSERT_TRUE(ReadKeyWordsSettingsBlock(in, s));
  EXPECT_TRUE(s.text_settings.numbers_included);
  EXPECT_EQ(Written(s), b);
  // Changed text settings rewrite the area; the lead-in stays.
  s.text_settings.lcid = 0x0409;
  const Bytes changed = Written(s);
  EXPECT_EQ(LE(changed, 4, 4), 0x0409u);
  EXPECT_EQ(changed[4 + 8], 1);
  EXPECT_EQ(changed[0], b[0]);
  EXPECT_EQ(changed[3], b[3]);
}

// Slots hold 260 units for the two file names and 222 for the study list, each plus a zero. Longer
// names are cut, so 300 'k' read back as 260. The study slot spans 1084 + 2 × 223 = 1530, which is
// why the Boolean at 1530 survives.
TEST(KeyWordsSettingsBlockTest, NamesAreBoundedByTheirSlots) {
  TKeyWordsSettingsBlock s = Sample();
  s.kw_list_name = std::u16string(300, u'k');
  s.ref_corpus_filename = std::u16string(261, u'r');
  s.study_wordlist_name = std::u16string(223, u's');
  Bytes b = Encoded(s);
  EXPECT_EQ(LE(b, 1620 + 2 * 260, 2), 0u);
  EXPECT_EQ(LE(b, 2142 + 2 * 260, 2), 0u);
  EXPECT_EQ(LE(b, 1084 + 2 * 222, 2), 0u);
  TKeyWordsSettingsBlock back = DecodeKeyWordsSettingsBlock(b);
  EXPECT_EQ(back.kw_list_name, std::u16string(260, u'k'));
  EXPECT_EQ(back.ref_corpus_filename, std::u16string(260, u'r'));
  EXPECT_EQ(back.study_wordlist_name, std::u16string(222, u's'));
  EXPECT_EQ(back.use_bic_for_plot_keyness, true);
  // A slot without its terminating zero is read no further than its capacity.
  for (std::size_t i = 2142; i < kStoredKeyWordsSettingsSize; ++i) b[i] = 'x';
  for (std::size_t i = 1084; i < 1530; ++i) b[i] = 'y';
  back = DecodeKeyWordsSettingsBlock(b);
  EXPECT_EQ(back.ref_corpus_filename.size(), 260u);
  EXPECT_EQ(back.study_wordlist_name.size(), 222u);
  EXPECT_EQ(back.use_bic_for_plot_keyness, true);
}

// One byte short: the read fails, the reader reports not Ok, and the target keeps its 42, so no
// partial result is assigned.
TEST(KeyWordsSettingsBlockTest, ShortInputFailsAndChangesNothing) {
  const Bytes b = Written(Sample());
  TKeyWordsSettingsBlock s;
  s.max_keywords = 42;
  ByteReader in(std::span(b.data(), b.size() - 1));
  EXPECT_FALSE(ReadKeyWordsSettingsBlock(in, s));
  EXPECT_FALSE(in.Ok());
  EXPECT_EQ(s.max_keywords, 42);
}

// AssignFrom takes the numeric fields from the store record: 77, and min_kw_frequency 3 instead of
// Sample's 4. It leaves the study list name and the stored bytes unchanged.
TEST(KeyWordsSettingsBlockTest, TakesTheStoreRecord) {
  TKeyWordsSettingsBlock s = Sample();
  const Bytes before = s.stored;
  TX_keywords_settings_type32 store;
  store.max_keywords = 77;
  s.AssignFrom(store);
  EXPECT_EQ(s.max_keywords, 77);
  EXPECT_EQ(s.min_kw_frequency, 3);
  EXPECT_EQ(s.study_wordlist_name, u"study.lst");
  EXPECT_EQ(s.stored, before);
}

}  // namespace
}  // namespace tx
