// Stored records of the list foundation: the sort settings (104 bytes), the
// stored list info (20 bytes + short strings + 212-byte overspill record)
// and the entry private details (28 bytes).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lists/private_details.h"
#include "lists/sort_settings.h"
#include "lists/stored_list_info.h"

namespace tx {
namespace {

// Reads a little-endian signed 32-bit value from `b[at]` to `b[at + 3]`, with no bounds check. The
// top byte is widened to unsigned before the shift by 24, so a set high bit becomes the sign
// without shifting into a signed int. For example, FB FF FF FF gives -5.
std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                   static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Gives each field a distinct value, so each offset check in the layout test identifies one field.
// The comparator slots are filled so the tests can show that they are not written as data and are
// not read back.
TSortSettings SampleSortSettings() {
  TSortSettings s;
  s.true_column_sort_nums = {3, -1, 7};
  s.Version_Num = 2;
  s.sparebytes = 9;
  s.knows_whether_alph_ascending = true;
  s.main_sort_is_alphabetical = false;
  s.sort_is_alph_ascending = true;
  s.FurtherDetails[1] = TSortFurtherDetailsRec{true, false, true, false, -5};
  s.FurtherDetails[2].case_sensitive = true;
  s.ascending_orders = {true, false, true};
  s.SortLevelsAvailable = 2;
  s.SortIsPrivate = {false, true, false};
  s.mainsorts[0] = NoSortComparator();
  s.privatesorts[1] = NoSortComparator();
  return s;
}

// Level-detail records appear 8 bytes apart: level 1 starts at 56 and level 2 at 64, so level 0
// sits at 48. After them come the three ascending flags at 96..98, the level count at 99 and the
// private flags from 100.
TEST(SortSettingsTest, LayoutAtTheStoredOffsets) {
  ByteWriter out;
  WriteSortSettings(out, SampleSortSettings());
  const std::vector<std::uint8_t>& b = out.Bytes();
  // A single record is exactly `kSortSettingsSize` bytes, with nothing before or after it.
  ASSERT_EQ(b.size(), kSortSettingsSize);
  // The three column keys are 4-byte values at 0, 4 and 8. The -1 shows that negative keys are
  // stored as written.
  EXPECT_EQ(I32At(b, 0), 3);
  EXPECT_EQ(I32At(b, 4), -1);
  EXPECT_EQ(I32At(b, 8), 7);
  EXPECT_EQ(I32At(b, 12), 2);
  EXPECT_EQ(b[16], 9);
  // Bytes 17..19 hold `knows_whether_alph_ascending`, `main_sort_is_alphabetical` and
  // `sort_is_alph_ascending`, one byte each, as 1 or 0.
  EXPECT_EQ(b[17], 1);
  EXPECT_EQ(b[18], 0);
  EXPECT_EQ(b[19], 1);
  // Padding and comparator slots (references in memory) are zero in a file.
  for (std::size_t i = 20; i < 48; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
  for (std::size_t i = 72; i < 96; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
  EXPECT_EQ(b[56], 1);          // level 1 wanted
  EXPECT_EQ(b[58], 1);          // level 1 case-sensitive choice allowed
  EXPECT_EQ(I32At(b, 60), -5);  // level 1 spare
  EXPECT_EQ(b[65], 1);          // level 2 case-sensitive
  // `ascending_orders` is {true, false}, stored one byte per level.
  EXPECT_EQ(b[96], 1);
  EXPECT_EQ(b[97], 0);
  EXPECT_EQ(b[98], 1);
  EXPECT_EQ(b[99], 2);
  // `SortIsPrivate[1]` is true, so the private flags begin at byte 100. Byte 103, after the three
  // of them, stays zero.
  EXPECT_EQ(b[101], 1);
  EXPECT_EQ(b[103], 0);
}

TEST(SortSettingsTest, RoundTripKeepsTheComparatorsInMemory) {
  ByteWriter out;
  WriteSortSettings(out, SampleSortSettings());
  TSortSettings read;
  // `read` starts with an in-memory comparator at `mainsorts[1]`, and reading must leave it in
  // place. The file holds no comparators, so reading can neither fill nor clear these slots.
  const TTXBaseListSortCompare mine{[](const TTXBaseListObject&) { return 0; }, 42};
  read.mainsorts[1] = mine;
  ByteReader in(out.Bytes());
  ASSERT_TRUE(ReadSortSettings(in, read));
  // The reader consumes exactly the bytes of one record.
  EXPECT_EQ(in.Remaining(), 0u);
  const TSortSettings expected = SampleSortSettings();
  EXPECT_EQ(read.true_column_sort_nums, expected.true_column_sort_nums);
  EXPECT_EQ(read.Version_Num, 2);
  EXPECT_TRUE(read.knows_whether_alph_ascending);
  EXPECT_TRUE(read.sort_is_alph_ascending);
  EXPECT_EQ(read.FurtherDetails[1].spare, -5);
  EXPECT_EQ(read.ascending_orders, expected.ascending_orders);
  EXPECT_EQ(read.SortIsPrivate, expected.SortIsPrivate);
  EXPECT_EQ(read.SortLevelsAvailable, 2);
  EXPECT_FALSE(read.mainsorts[0]);  // not in the file
  EXPECT_TRUE(SameComparator(read.mainsorts[1], mine));
}

// For every cut length from 0 to 103, the read must fail and mark the reader not ok. `Version_Num`
// must keep its sentinel 77, so no field is assigned until the whole record has been checked.
TEST(SortSettingsTest, TruncatedOrBadLevelIsRefusedWithoutChange) {
  ByteWriter out;
  WriteSortSettings(out, SampleSortSettings());
  const std::vector<std::uint8_t> good = out.Bytes();
  for (std::size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    TSortSettings s;
    s.Version_Num = 77;
    ByteReader in(std::span<const std::uint8_t>(good.data(), n));
    EXPECT_FALSE(ReadSortSettings(in, s));
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(s.Version_Num, 77);
  }
  std::vector<std::uint8_t> bad = good;
  // Byte 99 holds `SortLevelsAvailable`, and 3 would name a level past the three indexed 0..2.
  bad[99] = 3;  // SortLevelsAvailable beyond level 2
  TSortSettings s;
  ByteReader in(bad);
  EXPECT_FALSE(ReadSortSettings(in, s));
  // Every flipped byte either reads or is refused; nothing else happens.
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::vector<std::uint8_t> flipped = good;
    flipped[i] ^= 0xFF;
    TSortSettings t;
    ByteReader r(flipped);
    if (ReadSortSettings(r, t)) {
      // Any record that is accepted, however damaged, still names at most level 2.
      EXPECT_LE(t.SortLevelsAvailable, 2) << "byte " << i;
    }
  }
}

// The three strings are chosen to cover the length byte: one with non-ASCII letters, one empty and
// one plain ASCII. `has_overspill_data` is set so that the 212-byte overspill record is written.
TStoredListInfo SampleInfo() {
  TStoredListInfo info;
  info.version_number = 23;
  info.not_for_saving_entries = 1;
  info.can_save_deleted = true;
  info.has_affixes = true;
  info.has_overspill_data = true;
  info.entries = 10;
  info.lifetimezaps = 4;
  info.info_derives_from_filename = u"/corpus/\u00e9t\u00e9.lst";
  info.matchlist_filename = u"";
  info.stoplist_filename = u"stop.txt";
  info.OverSpillData.NodeSearchWordsCount = 3;
  info.OverSpillData.lemmatised = true;
  info.OverSpillData.n_texts_checked = false;
  info.OverSpillData.spB3 = true;
  return info;
}

// The fixed part is version at 0, not-for-saving count at 4, three flag bytes at 8..10, zero at
// 11, entries at 12 and `lifetimezaps` at 16. Each short string follows as a length byte plus
// UTF-8, and the overspill record comes last.
TEST(StoredListInfoTest, LayoutAndRoundTrip) {
  ByteWriter out;
  WriteStoredListInfo(out, SampleInfo());
  const std::vector<std::uint8_t>& b = out.Bytes();
  EXPECT_EQ(I32At(b, 0), 23);
  EXPECT_EQ(I32At(b, 4), 1);
  EXPECT_EQ(b[8], 1);
  EXPECT_EQ(b[9], 1);
  EXPECT_EQ(b[10], 1);
  EXPECT_EQ(b[11], 0);
  EXPECT_EQ(I32At(b, 12), 10);
  EXPECT_EQ(I32At(b, 16), 4);
  // "/corpus/été.lst" is 17 bytes of UTF-8.
  EXPECT_EQ(b[20], 17);
  // Worked offset: 20 fixed bytes, plus 1+17 for the path, 1+0 for the empty matchlist and 1+8 for
  // "stop.txt", gives 48.
  const std::size_t spill = 20 + 1 + 17 + 1 + 0 + 1 + 8;
  ASSERT_EQ(b.size(), spill + kOverspillSize);
  EXPECT_EQ(I32At(b, spill), 3);
  // Byte 168 is 0 and bytes 169 and 171 are 1. These match the one clear flag and the two set
  // flags among `n_texts_checked`, `lemmatised` and `spB3`.
  EXPECT_EQ(b[spill + 168], 0);
  EXPECT_EQ(b[spill + 169], 1);
  EXPECT_EQ(b[spill + 171], 1);

  TStoredListInfo read;
  ByteReader in(b);
  ASSERT_TRUE(ReadStoredListInfo(in, read));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(read, SampleInfo());
  // With `lemmatised` set and `n_texts_checked` clear, this query is expected to be false.
  EXPECT_FALSE(read.NotLemmatisedOrNTextsChecked());

  // Without the overspill record the reader stops after the strings.
  TStoredListInfo no_spill = SampleInfo();
  no_spill.has_overspill_data = false;
  ByteWriter short_out;
  WriteStoredListInfo(short_out, no_spill);
  // Without the flag, the written size stops at 48 and no overspill bytes follow.
  EXPECT_EQ(short_out.Size(), spill);
}

TEST(StoredListInfoTest, SavingRulesAndRewriteInPlace) {
  TStoredListInfo info;
  info.version_number = 12;
  // The call raises version 12 to `kMinSavedListVersion`, turns on `can_save_deleted` and
  // `has_overspill_data`, and takes the entry count from its argument.
  PrepareStoredListInfoForSaving(info, 6);
  EXPECT_EQ(info.version_number, kMinSavedListVersion);
  EXPECT_TRUE(info.can_save_deleted);
  EXPECT_TRUE(info.has_overspill_data);
  EXPECT_EQ(info.entries, 6);

  ByteWriter out;
  // The header starts at offset 4, so the patch must be given that offset rather than 0.
  out.WriteI32(-1);  // something before the header
  WriteStoredListInfo(out, info);
  info.entries = 5;
  info.not_for_saving_entries = 2;
  // Overwrites only the fixed 20 bytes, so the new counts appear without rewriting the strings or
  // the overspill record.
  ASSERT_TRUE(PatchStoredListInfoFixed(out, 4, info));
  // Fewer than 20 bytes remain at this offset, so the patch is refused.
  EXPECT_FALSE(PatchStoredListInfoFixed(out, out.Size() - 10, info));
  ByteReader in(out.Bytes());
  EXPECT_EQ(in.ReadI32(), -1);
  TStoredListInfo read;
  ASSERT_TRUE(ReadStoredListInfo(in, read));
  EXPECT_EQ(read.entries, 5);
  EXPECT_EQ(read.not_for_saving_entries, 2);
}

TEST(StoredListInfoTest, CorruptCountsTruncationAndFlips) {
  struct Case {
    const char* name;
    std::int32_t entries;
    std::int32_t not_for_saving;
    bool ok;
  };
  // Reading accepts a record when both counts are non-negative and not-for-saving is at most
  // entries. Equal counts, as in "all not for saving", pass. A refused read must keep the sentinel
  // version 99.
  const Case kCases[] = {
      {"plain", 5, 0, true},
      {"all not for saving", 5, 5, true},
      {"negative entries", -1, 0, false},
      {"negative not-for-saving", 5, -1, false},
      {"more not-for-saving than entries", 5, 6, false},
      {"INT_MIN entries", INT32_MIN, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TStoredListInfo info = SampleInfo();
    info.entries = c.entries;
    info.not_for_saving_entries = c.not_for_saving;
    ByteWriter out;
    WriteStoredListInfo(out, info);
    TStoredListInfo read;
    read.version_number = 99;
    ByteReader in(out.Bytes());
    EXPECT_EQ(ReadStoredListInfo(in, read), c.ok);
    if (!c.ok) {
      EXPECT_EQ(read.version_number, 99);
    }
  }
  ByteWriter out;
  WriteStoredListInfo(out, SampleInfo());
  const std::vector<std::uint8_t> good = out.Bytes();
  // Every cut fails, including cuts inside the strings and inside the overspill record.
  for (std::size_t n = 0; n < good.size(); ++n) {
    TStoredListInfo read;
    ByteReader in(std::span<const std::uint8_t>(good.data(), n));
    EXPECT_FALSE(ReadStoredListInfo(in, read)) << "length " << n;
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::vector<std::uint8_t> flipped = good;
    flipped[i] ^= 0xFF;
    TStoredListInfo read;
    ByteReader in(flipped);
    if (ReadStoredListInfo(in, read)) {
      // Any record that is accepted, however damaged, keeps `not_for_saving_entries` at or below
      // `entries`.
      EXPECT_GE(read.entries - read.not_for_saving_entries, 0) << "byte " << i;
    }
  }
}

TEST(StoredListInfoTest, ShortStringsAreCutAtAWholeCharacter) {
  struct Case {
    const char* name;
    std::u16string text;
    std::size_t bytes;  // length byte written
  };
  // The written length byte never exceeds 255. The text is cut before the first character that
  // would not fit whole, so no character is split across the limit.
  const Case kCases[] = {
      {"empty", u"", 0},
      {"ascii", u"stop.txt", 8},
      {"255 ascii", std::u16string(255, u'a'), 255},
      {"256 ascii cut", std::u16string(256, u'a'), 255},
      // 127 two-byte characters = 254 bytes; the 128th would make 256.
      {"two-byte cut", std::u16string(130, u'\u00e9'), 254},
      // 85 three-byte characters = 255 bytes exactly.
      {"three-byte", std::u16string(86, u'\u4e2d'), 255},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ByteWriter out;
    WriteShortString(out, c.text);
    ASSERT_EQ(out.Bytes().at(0), c.bytes);
    ASSERT_EQ(out.Size(), c.bytes + 1);
    ByteReader in(out.Bytes());
    const std::u16string back = ReadShortString(in);
    EXPECT_TRUE(in.Ok());
    // The read-back text is a prefix of the input, cut to whole characters. For example, 256 'a's
    // come back as 255.
    EXPECT_EQ(back, c.text.substr(0, back.size()));
  }
}

TEST(PrivateDetailsTest, LayoutRoundTripAndCorruption) {
  TPrivateDetailsRec3 rec;
  // `rec.version` 2 is below 4, so the writer stores 4 and the read-back value is compared with
  // `rec.version` set to 4.
  rec.version = 2;  // written as at least 4
  rec.joined_elsewhere = true;
  rec.deleted = true;
  rec.marcacao = 2;
  rec.to_v3_category_colour = 0x00FF00;
  rec.not_for_saving = true;
  ByteWriter out;
  WritePrivateDetailsRec3(out, rec);
  const std::vector<std::uint8_t>& b = out.Bytes();
  ASSERT_EQ(b.size(), kPrivateDetailsRec3Size);
  // Layout: 4-byte version, then `joined_elsewhere` at 4, a zero at 5, `deleted` at 6 and the mark
  // at 7. The colour is a 4-byte value at 8, `not_for_saving` is at 13, and bytes 14..27 are zero.
  EXPECT_EQ(I32At(b, 0), 4);
  EXPECT_EQ(b[4], 1);
  EXPECT_EQ(b[5], 0);
  EXPECT_EQ(b[6], 1);
  EXPECT_EQ(b[7], 2);
  EXPECT_EQ(I32At(b, 8), 0x00FF00);
  EXPECT_EQ(b[12], 0);
  EXPECT_EQ(b[13], 1);
  for (std::size_t i = 14; i < 28; ++i) EXPECT_EQ(b[i], 0);

  TPrivateDetailsRec3 read;
  ByteReader in(b);
  ASSERT_TRUE(ReadPrivateDetailsRec3(in, read));
  rec.version = 4;
  EXPECT_EQ(read, rec);

  // Every cut shorter than the 28 bytes must be refused.
  for (std::size_t n = 0; n < b.size(); ++n) {
    ByteReader r(std::span<const std::uint8_t>(b.data(), n));
    TPrivateDetailsRec3 t;
    EXPECT_FALSE(ReadPrivateDetailsRec3(r, t)) << n;
  }
  std::vector<std::uint8_t> bad = b;
  // Marks 1 and 2 are accepted on reading and 3 is refused.
  bad[7] = 3;  // no such marking
  ByteReader r(bad);
  TPrivateDetailsRec3 t;
  EXPECT_FALSE(ReadPrivateDetailsRec3(r, t));
}

}  // namespace
}  // namespace tx
