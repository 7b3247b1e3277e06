/*
 * Checks that a whole word list saves to bytes and reads back in both text widths, and tests the
 * per-entry private block and the stream text helpers. `FillSample` builds rows that are joined,
 * marked, categorised, deleted with a font override, and not for saving. The saved bytes must
 * restore every stored field and drop the not-for-saving row. The joined form must link back to
 * the loaded row, and saving what was read must give the same bytes again. The header at
 * `SavedPosition` must agree with the rows written, and cut or damaged streams must be refused or
 * read within bounds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "lists/entry_private_block.h"
#include "suite/corekit1/stream_forms.h"
#include "test_word_list.h"

namespace tx {
namespace {

using testing::TTestEntry;
using testing::TTestWordList;

// A list of five words in two scripts: "cats" holds the row "cat" joined to
// it, "dog" is marked and categorised, "emu" is deleted with a font
// override, and "gnu" is not for saving.
void FillSample(TTestWordList& list) {
  // The standard heading set must load before rows are added.
  ASSERT_TRUE(list.GridHeadings().LoadStandardSet(0));
  list.AddWord(u"cat", 3, 2, 0.5f);
  list.AddWord(u"cats", 4, 1, 0.25f);
  list.AddWord(u"dog", 7, 3, 0.75f);
  list.AddWord(u"emu", 1, 1, 0);
  list.AddWord(u"gnu", 2, 1, 0);
  list.AddWord(u"\u0434\u043e\u043c", 5, 2, 0.9f);  // дом
  list.At(1).prefix = u"<nn>";
  list.SetMarcacao(2, 1);
  list.SetACategoryString(2, u"animal", 1);
  list.Entry(3).SetDeletedFlag(true);
  // The private object is created on demand to hold the font override.
  list.Entry(3).EnsurePrivateObjExists().ExtraFontList.push_back({2, u"Serif", 12, 1, 0xFF});
  // Row 4, "gnu", is left out of the saved stream.
  list.Entry(4).SetNotForSaving(true);
  // Makes row 0 ("cat") a joined form of row 1 ("cats").
  ASSERT_TRUE(list.Join(1, 0, false));
  list.FormulaStrings.Original_Strings = {u"\"freq\"*2"};
  list.FormulaStrings.Translated_Strings = {u"2*2"};
}

std::vector<std::uint8_t> Saved(TTestWordList& list) {
  ByteWriter out;
  // `EXPECT_TRUE` rather than `ASSERT_TRUE`, so a failed save still returns whatever bytes were
  // written.
  EXPECT_TRUE(list.SaveToStream(out));
  return out.Bytes();
}

class ListStreamWidth : public ::testing::TestWithParam<bool> {};

TEST_P(ListStreamWidth, RoundTripsEveryStoredField) {
  TTestWordList list;
  FillSample(list);
  list.SetUnicode(GetParam());
  const std::vector<std::uint8_t> bytes = Saved(list);
  // A successful save clears `ListModified`.
  EXPECT_EQ(list.ListModified, 0);

  TTestWordList back;
  ByteReader in(bytes);
  ASSERT_TRUE(back.ReadFromStream(in));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(back.OperatingInUnicode(), GetParam());
  ASSERT_EQ(back.Words(),
            (std::vector<std::u16string>{u"cat", u"cats", u"dog", u"emu", u"\u0434\u043e\u043c"}));
  for (std::int32_t row = 0; row < back.Count(); ++row) {
    // "gnu" was not saved, so loaded row 4 corresponds to source row 5.
    const std::int32_t src = row < 4 ? row : 5;
    EXPECT_EQ(back.At(row).freq, list.At(src).freq);
    EXPECT_EQ(back.At(row).n_files, list.At(src).n_files);
    EXPECT_EQ(back.At(row).dispersion, list.At(src).dispersion);
    EXPECT_EQ(back.At(row).prefix, list.At(src).prefix);
    EXPECT_EQ(back.Entry(row).PrivateDetails().deleted, list.Entry(src).PrivateDetails().deleted);
  }
  EXPECT_EQ(back.GetMarcacao(2), 1);
  EXPECT_EQ(back.MarcacoesExistentes, 1);
  EXPECT_EQ(back.GetACategoryString(2, 1), u"animal");
  ASSERT_NE(back.Entry(3).PrivateObj(), nullptr);
  EXPECT_EQ(back.Entry(3).PrivateObj()->ExtraFontList, list.Entry(3).PrivateObj()->ExtraFontList);
  // The joined form is the row itself again, not a loaded copy.
  ASSERT_EQ(back.Entry(1).JoinCount(), 1);
  EXPECT_EQ(back.Entry(1).OwnJoinlist()->At(0), &back.Entry(0));
  EXPECT_FALSE(back.Entry(1).OwnJoinlist()->IsOwned(0));
  EXPECT_EQ(back.Entry(0).JoinedTo(), &back.Entry(1));
  EXPECT_FALSE(back.Entry(1).PrivateDetails().join_created_in_load);
  EXPECT_EQ(back.FormulaStrings.Original_Strings, list.FormulaStrings.Original_Strings);
  EXPECT_EQ(back.FormulaStrings.Translated_Strings, list.FormulaStrings.Translated_Strings);
  // The loaded header counts the five rows that were saved.
  EXPECT_EQ(back.StoredListInfo.fdata.entries, 5);

  // Saving what was read reaches a fixed point: read and save again, same bytes.
  const std::vector<std::uint8_t> again = Saved(back);
  TTestWordList third;
  ByteReader again_in(again);
  ASSERT_TRUE(third.ReadFromStream(again_in));
  EXPECT_EQ(Saved(third), again);
}

INSTANTIATE_TEST_SUITE_P(BothWidths, ListStreamWidth, ::testing::Values(true, false));

TEST(ListStream, HeaderAnnouncesExactlyTheRecordsWritten) {
  TTestWordList list;
  FillSample(list);
  const std::vector<std::uint8_t> bytes = Saved(list);
  const TStoredListInfo& info = list.StoredListInfo.fdata;
  EXPECT_GE(info.version_number, kMinSavedListVersion);
  EXPECT_EQ(info.not_for_saving_entries, 1);
  // With one not-for-saving row, `entries` must exceed the written rows by exactly that one.
  EXPECT_EQ(info.entries - info.not_for_saving_entries, list.Count() - 1);
  // The fixed part in the bytes says the same.
  ByteReader in(bytes);
  // `SavedPosition` is where the header was written. The whole header is read from there, and the
  // trailer magic follows it directly.
  in.Skip(static_cast<std::size_t>(list.StoredListInfo.SavedPosition));
  TStoredListInfo stored;
  ASSERT_TRUE(ReadStoredListInfo(in, stored));
  EXPECT_EQ(stored.entries - stored.not_for_saving_entries, list.Count() - 1);
  EXPECT_EQ(in.ReadI32(), kListTrailerMagic);
}

TEST(ListStream, TruncatedOrFlippedStreamsFailCleanly) {
  TTestWordList list;
  FillSample(list);
  const std::vector<std::uint8_t> bytes = Saved(list);
  // Every cut shorter than the full stream must be refused.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TTestWordList back;
    ByteReader in(std::span<const std::uint8_t>(bytes.data(), cut));
    EXPECT_FALSE(back.ReadFromStream(in)) << "cut at " << cut;
  }
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> damaged = bytes;
    for (int flips = 0; flips < 3; ++flips)
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    TTestWordList back;
    ByteReader in(damaged);
    if (back.ReadFromStream(in)) {
      // An accepted damaged stream never yields more than six rows.
      EXPECT_LE(back.Count(), 6);
    }
  }
}

// Older private blocks, each starting with an empty extra-font list (four
// zero bytes), for a list that does not store a separate deleted byte.
struct OldBlockCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool matched;
  bool deleted;
  std::u16string category;
};

TEST(EntryPrivateBlock, ReadsOlderForms) {
  // Each block must be read to its last byte and give the expected matched, deleted and category
  // values. The `false` argument means no separate deleted byte is read.
  const OldBlockCase cases[] = {
      {"v0 category char", {0, 0, 0, 0, 'K', 0, 1}, true, false, u"K"},
      {"v1 flags and category",
       {0, 0, 0, 0, 254, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 'x', 0},
       true,
       false,
       u"x"},
      {"v2 first 8 bytes",
       {0, 0, 0, 0, 254, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
       false,
       true,
       u""},
  };
  for (const OldBlockCase& c : cases) {
    TTestWordList list;
    TTestEntry entry(&list, u"w");
    ByteReader in(c.bytes);
    ASSERT_TRUE(ReadEntryPrivateBlock(in, entry, false, 1)) << c.name;
    EXPECT_EQ(in.Remaining(), 0u) << c.name;
    EXPECT_EQ(entry.IsMatched(), c.matched) << c.name;
    EXPECT_EQ(entry.IsDeleted(), c.deleted) << c.name;
    EXPECT_EQ(entry.GetCategory(1).text, c.category) << c.name;
  }
}

TEST(EntryPrivateBlock, SeparateDeletedByteOverridesTheDetails) {
  TTestWordList list;
  TTestEntry entry(&list, u"w");
  entry.SetDeletedFlag(true);
  ByteWriter out;
  WriteEntryPrivateBlock(out, entry, true);
  std::vector<std::uint8_t> bytes = out.Bytes();
  // With the separate deleted byte enabled, that byte sits at offset 4, after the four-byte empty
  // font list. Clearing it makes the entry read as not deleted, even though its details say
  // deleted.
  bytes[4] = 0;  // the deleted byte after the empty font list
  TTestEntry back(&list, u"w");
  ByteReader in(bytes);
  ASSERT_TRUE(ReadEntryPrivateBlock(in, back, true, 1));
  EXPECT_FALSE(back.IsDeleted());
}

TEST(StreamForms, TextInListWidthAndStringListsRejectBadCounts) {
  for (bool unicode : {true, false}) {
    ByteWriter out;
    WriteUnknownLengthPointer(out, u"na\u00efve \U0001F600", unicode);
    WriteStringList(out, {u"one", u"", u"three"});
    ByteReader in(out.Bytes());
    // The text, including a character outside the basic plane, survives in both widths.
    EXPECT_EQ(ReadUnknownLengthPointer(in, unicode), u"na\u00efve \U0001F600");
    EXPECT_EQ(ReadStringList(in), (std::vector<std::u16string>{u"one", u"", u"three"}));
    EXPECT_TRUE(in.Ok());
  }
  const std::vector<std::uint8_t> absent{0xFF, 0xFF, 0xFF, 0xFF};
  ByteReader absent_in(absent);
  // Four 0xFF bytes read as empty text and leave the reader ok.
  EXPECT_EQ(ReadUnknownLengthPointer(absent_in, true), u"");
  EXPECT_TRUE(absent_in.Ok());
  const std::vector<std::uint8_t> huge{0xFF, 0xFF, 0xFF, 0x7F, 1, 2};
  ByteReader huge_in(huge);
  // A count of 0x7FFFFFFF followed by two bytes yields an empty list and marks the reader failed.
  EXPECT_TRUE(ReadStringList(huge_in).empty());
  EXPECT_FALSE(huge_in.Ok());
}

}  // namespace
}  // namespace tx
