// The word-list entry: its stored record (exact bytes, both widths, older
// forms, corrupt input) and its text access and editing by column.
#include "wordlist/wordlist_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "wordlist/word_list.h"

namespace tx {
namespace {

std::vector<std::uint8_t> RecordOf(const TWordlist_entry_rec& data, bool unicode) {
  // No owning list is needed just to save one record.
  TWordlistEntry entry(nullptr, unicode, data);
  ByteWriter out;
  EXPECT_TRUE(entry.SaveToStream(out, unicode));
  return out.Bytes();
}

TEST(WordlistEntryRecordTest, ExactBytesOfOneEntry) {
  const TWordlist_entry_rec data{2, 7, 0.5f, u"ab", u"<N>", u""};
  // Both expected records share this numeric head and differ only in how the three strings are
  // written.
  const std::vector<std::uint8_t> fixed = {2, 0, 0, 0, 7, 0, 0, 0, 0x00, 0x00, 0x00, 0x3F};
  std::vector<std::uint8_t> utf16 = fixed;
  utf16.insert(utf16.end(), {2, 0, 0, 0, 'a', 0, 'b', 0,          // word
                             3, 0, 0, 0, '<', 0, 'N', 0, '>', 0,  // tag
                             0, 0, 0, 0});                        // suffix
  std::vector<std::uint8_t> single = fixed;
  single.insert(single.end(), {2, 0, 0, 0, 'a', 'b', 3, 0, 0, 0, '<', 'N', '>', 0, 0, 0, 0});
  EXPECT_EQ(RecordOf(data, true), utf16);
  EXPECT_EQ(RecordOf(data, false), single);
}

TEST(WordlistEntryRecordTest, RoundTripInBothWidths) {
  // Edge cases: an empty record, the largest 32-bit frequency, negative numbers, a character
  // outside the basic plane, and a word with a space.
  const std::vector<TWordlist_entry_rec> kCases = {
      {},
      {1, 1, 0.0f, u"the", u"", u""},
      {3, 2147483647, 0.875f, u"caf\u00e9", u"<ADJ>", u"'s"},
      {-1, -5, -2.5f, u"\U0001D11Emusic", u"", u"\u00df"},
      {0, 0, 1.0f, u"two words", u"x", u"y"},
  };
  for (const bool unicode : {true, false}) {
    for (const TWordlist_entry_rec& c : kCases) {
      SCOPED_TRACE(std::string(unicode ? "utf16 " : "single-byte ") + std::to_string(c.f));
      const std::vector<std::uint8_t> bytes = RecordOf(c, unicode);
      ByteReader in(bytes);
      TWordlistEntry back(nullptr, unicode);
      ASSERT_TRUE(back.ReadFromStream(in, unicode));
      EXPECT_EQ(back.data, c);
      // Nothing may be left over, which proves the reader consumed exactly the bytes that were
      // written.
      EXPECT_EQ(in.Remaining(), 0u);
    }
  }
}

TEST(WordlistEntryRecordTest, OlderListVersions) {
  struct Case {
    const char* name;
    std::int32_t version;
    std::vector<std::uint8_t> bytes;
    TWordlist_entry_rec expected;
  };
  // Older versions store fewer fields; those missing come out as zero or empty, as the expected
  // records show.
  const std::vector<Case> kCases = {
      {"version 22: full record",
       22,
       {1, 0,   0, 0, 4, 0, 0, 0,   0, 0, 0x80, 0x3F, 1, 0,   0,
        0, 'a', 0, 1, 0, 0, 0, 'p', 0, 1, 0,    0,    0, 's', 0},
       {1, 4, 1.0f, u"a", u"p", u"s"}},
      {"version 21: no dispersion",
       21,
       {1, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 'p', 0, 0xFF, 0xFF, 0xFF, 0xFF},
       {1, 4, 0.0f, u"a", u"p", u""}},
      {"version 10: the word alone",
       10,
       {1, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 'a', 0},
       {1, 4, 0.0f, u"a", u"", u""}},
      {"absent word reads as empty",
       23,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ByteReader in(c.bytes);
    TWordlistEntry entry(nullptr, true);
    // The version is passed explicitly; the other tests read with the default.
    ASSERT_TRUE(entry.ReadFromStream(in, true, c.version));
    EXPECT_EQ(entry.data, c.expected);
    EXPECT_EQ(in.Remaining(), 0u);
  }
}

TEST(WordlistEntryRecordTest, CorruptRecordsFailAndLeaveTheEntryAlone) {
  const TWordlist_entry_rec kept{9, 9, 9.0f, u"kept", u"", u""};
  const std::vector<std::uint8_t> full = RecordOf({2, 7, 0.5f, u"ab", u"<N>", u"s"}, true);
  std::vector<std::vector<std::uint8_t>> corrupt;
  // Every strict prefix of a valid record, from no bytes up to one byte short.
  for (std::size_t n = 0; n < full.size(); ++n)
    corrupt.emplace_back(full.begin(), full.begin() + n);
  corrupt.push_back({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF});  // length -2
  corrupt.push_back({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F});  // huge length
  for (const bool unicode : {true, false}) {
    for (const auto& bytes : corrupt) {
      SCOPED_TRACE(bytes.size());
      ByteReader in(bytes);
      TWordlistEntry entry(nullptr, unicode, kept);
      // Reading must fail as a whole: the stream is marked bad and the entry keeps its earlier
      // contents.
      EXPECT_FALSE(entry.ReadFromStream(in, unicode));
      EXPECT_FALSE(in.Ok());
      EXPECT_EQ(entry.data, kept);
    }
  }
}

TEST(WordlistEntryTest, TextAccessAndEditingByColumn) {
  ResetSettingsToDefaults();
  TTXWordList list(nullptr, 1033, 1252, true, 0);
  list.AddCollectedEntry({2, 7, 0.5f, u"cat", u"<N>", u"s"});
  TWordlistEntry& e = list.WordEntry(0);
  // The word column joins tag, word and suffix.
  EXPECT_EQ(e.GetAWordAsString(0, kWordListColumnWord), u"<N>cats");
  EXPECT_EQ(e.GetAPrefixAsString(kWordListColumnWord), u"<N>");
  EXPECT_EQ(e.GetASuffixAsString(kWordListColumnFreq), u"");
  // Seven characters: three of tag, three of word and one of suffix.
  EXPECT_EQ(e.WordLength(), 7);

  struct Edit {
    const char* name;
    std::int32_t column;
    std::u16string text;
    bool changes;
    TWordlist_entry_rec after;
    std::u16string category;
  };
  // The edits apply in order to the same entry, and each one expects the state the previous edit
  // left.
  const std::vector<Edit> kEdits = {
      {"word", kWordListColumnWord, u"dog", true, {2, 7, 0.5f, u"dog", u"<N>", u"s"}, u""},
      {"frequency", kWordListColumnFreq, u" 12 ", true, {2, 12, 0.5f, u"dog", u"<N>", u"s"}, u""},
      {"frequency not a number",
       kWordListColumnFreq,
       u"12x",
       false,
       {2, 12, 0.5f, u"dog", u"<N>", u"s"},
       u""},
      {"texts", kWordListColumnTexts, u"3", true, {3, 12, 0.5f, u"dog", u"<N>", u"s"}, u""},
      {"percent is not editable",
       kWordListColumnPercent,
       u"5",
       false,
       {3, 12, 0.5f, u"dog", u"<N>", u"s"},
       u""},
      {"set", kWordListColumnSet, u"noun", true, {3, 12, 0.5f, u"dog", u"<N>", u"s"}, u"noun"},
      {"empty set text ignored",
       kWordListColumnSet,
       u"",
       false,
       {3, 12, 0.5f, u"dog", u"<N>", u"s"},
       u"noun"},
  };
  for (const Edit& c : kEdits) {
    SCOPED_TRACE(c.name);
    // Cleared before each edit so that only this edit's change is seen.
    list.ListModified = 0;
    e.SetAWordAsString(0, c.column, c.text);
    EXPECT_EQ(e.data, c.after);
    // The set is not part of the record and is read back through the list.
    EXPECT_EQ(list.GetAWordAsString(0, kWordListColumnSet), c.category);
    EXPECT_EQ(list.ListModified, c.changes ? kModifiedZappedOrMarked : 0);
  }
  EXPECT_EQ(list.GetAWordAsString(0, kWordListColumnFreq), u"12");
  EXPECT_EQ(list.GetAWordAsString(0, kWordListColumnTexts), u"3");
  // Row 0 shows as 1 in the N column.
  EXPECT_EQ(list.GetAWordAsString(0, kWordListColumnN), u"1");
}

}  // namespace
}  // namespace tx
