// The key-word list's part of a result file: the whole list round trip in
// both widths, lists of older versions, and corrupt input.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "keyword_test_util.h"
#include "keywords/keyword_entry_rec_codec.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {
namespace {

using testing::KeyWordTest;
using testing::MakeList;
using testing::Rec;
using testing::Words;

class KeyWordListStreamTest : public KeyWordTest {
 protected:
  // Fails the test if the save reports failure, then hands the bytes over.
  static std::vector<std::uint8_t> Save(TKeyWordList& list) {
    ByteWriter out;
    EXPECT_TRUE(list.SaveToStream(out));
    return out.TakeBytes();
  }
  // Returns null when the read fails. On success the whole stream must have been consumed, so a
  // leftover trailing byte shows up as a test failure.
  static std::unique_ptr<TKeyWordList> Load(const std::vector<std::uint8_t>& bytes) {
    auto list = std::make_unique<TKeyWordList>(nullptr, 1033, 1252, true);
    ByteReader in(bytes);
    if (!list->ReadFromStream(in)) return nullptr;
    EXPECT_EQ(in.Remaining(), 0u);
    return list;
  }
  // The records of the entries that a save writes (those not flagged "not
  // for saving").
  static std::vector<std::vector<std::uint8_t>> Records(const TKeyWordList& list) {
    std::vector<std::vector<std::uint8_t>> out;
    for (std::int32_t row = 0; row < list.Count(); ++row) {
      if (list.Entry(row).PrivateDetails().not_for_saving) continue;
      ByteWriter w;
      list.KeyWordEntry(row).SaveToStream(w, true);
      out.push_back(w.TakeBytes());
    }
    return out;
  }
  // Four rows, two texts in the statistics and an overall record. "ups" is joined under "up", the
  // "negative" set goes on row 1 ("down" before sorting), and a default sort leaves up (60), café
  // (44.5), ups (4), down (-25).
  static std::unique_ptr<TKeyWordList> Sample(bool unicode) {
    TKeyword_entry_rec with_strings =
        Rec(u"caf\u00e9", 12, 0, 44.5f, 2, 30.0f, 149.0f, u"<N>", u"");
    with_strings.entry_strings = {u"note"};
    auto list =
        MakeList({with_strings, Rec(u"down", 3, 400, -25.0f, 1, 8.0f, -3.0f),
                  Rec(u"up", 20, 5, 60.0f, 3, 50.0f, 4.0f), Rec(u"ups", 2, 1, 4.0f, 1, 1.0f, 1.0f)},
                 unicode);
    list->fKWStats->GridHeadings().LoadStandardSet(kStatsListType);
    TOne_text_stats_rec text;
    text.filename = u"a.txt";
    text.tokens = 1000;
    text.text_date = 1.0;
    text.standardised_ttr_basis = 1000;
    list->fKWStats->AddTextStats(text);
    text.filename = u"b.txt";
    list->fKWStats->AddTextStats(text);
    TOne_text_stats_rec overall = text;
    overall.filename.clear();
    list->fKWStats->SetOverallStats(overall);
    // Join(2, 3) puts "ups" (row 3) under "up" (row 2). JoinCount on row 0 later checks that this
    // survives the round trip.
    EXPECT_TRUE(list->Join(2, 3, false));
    list->SetACategoryString(1, u"negative", kKeyWordColumnSet);
    list->DoASort(-1, 0, list->Count() - 1);
    return list;
  }
};

TEST_F(KeyWordListStreamTest, RoundTripInBothWidths) {
  for (const bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "utf16" : "single-byte");
    auto list = Sample(unicode);
    const std::vector<std::uint8_t> bytes = Save(*list);
    ASSERT_FALSE(bytes.empty());
    // The stream opens with a reserved zero byte, ahead of the list header's version.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_GE(list->StoredListInfo.fdata.version_number, kKeyWordListSavedVersion);

    auto back = Load(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->OperatingInUnicode(), unicode);
    EXPECT_EQ(Records(*back), Records(*list));
    // Rows come back in the order they were saved, the default keyness order.
    EXPECT_EQ(Words(*back), (std::vector<std::u16string>{u"up", u"caf\u00e9", u"ups", u"down"}));
    EXPECT_EQ(back->fKWStats->Count(), 2);
    EXPECT_TRUE(back->has_BIC_Scores);
    EXPECT_TRUE(back->has_LOGR_scores);
    EXPECT_TRUE(back->StoredListInfo.fdata.has_affixes);
    EXPECT_FALSE(back->StoredListInfo.fdata.OverSpillData.Doesnt_have_NTExts_data);
    // The cloud bounds are the lowest and highest freq in the list: ups 2, up 20.
    EXPECT_EQ(back->cloudData.lowest_freq, 2);
    EXPECT_EQ(back->cloudData.highest_freq, 20);
    EXPECT_EQ(back->KeyWordEntry(0).JoinCount(), 1);
    EXPECT_EQ(back->GetAWordAsString(3, kKeyWordColumnSet), u"negative");
    // A freshly read list counts as unmodified.
    EXPECT_EQ(back->ListModified, 0);
    // Saving what was read gives the same bytes.
    EXPECT_EQ(Save(*back), bytes);
    // The sort read back still sorts: by signed keyness, descending.
    EXPECT_EQ(back->TXSortSettings.true_column_sort_nums[0],
              static_cast<std::int32_t>(TKeyWordSortKey::kKeyness));
    // Scrambling the order, then sorting by the defaults again, must reproduce the saved order.
    back->DoAlphabeticalAscendingSort();
    back->SetSortSettingsToDefault(false);
    back->DoASort(-1, 0, back->Count() - 1);
    EXPECT_EQ(Words(*back), Words(*list));
  }
}

TEST_F(KeyWordListStreamTest, ComputedColumnsTravelWithTheList) {
  auto list = Sample(true);
  // A ratio of the two frequencies and a difference of keyness from the
  // first row's.
  ASSERT_TRUE(list->AddComputedColumn(u"ratio", u"rel(\"Freq.\")/rel(\"RC. Freq.\")"));
  ASSERT_TRUE(list->AddComputedColumn(u"from top", u"rel(\"#8;0\")-rel(\"Log_L\")"));
  auto back = Load(Save(*list));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->FormulaStrings.Original_Strings, list->FormulaStrings.Original_Strings);
  EXPECT_EQ(back->FormulaStrings.Translated_Strings, list->FormulaStrings.Translated_Strings);
  // Computed columns follow the standard ones, so the two formulas read back as columns kFirst and
  // kFirst + 1.
  constexpr std::int32_t kFirst = kKeyWordStandardColumns;
  for (std::int32_t row = 0; row < back->Count(); ++row) {
    SCOPED_TRACE(row);
    const TKeyword_entry_rec& d = back->KeyWordEntry(row).data;
    const TKeyword_entry_rec& top = back->KeyWordEntry(0).data;
    // café has rc_freq 0, so its ratio is kNoValue rather than an infinity; up gives 20 / 5 = 4.
    if (d.rc_freq == 0) {
      EXPECT_EQ(back->NumericalData(kFirst, row), kNoValue);  // divides by zero
    } else {
      EXPECT_FLOAT_EQ(back->NumericalData(kFirst, row),
                      static_cast<float>(static_cast<double>(d.freq) / d.rc_freq));
    }
    // For "down": 60 - (-25) = 85.
    EXPECT_FLOAT_EQ(back->NumericalData(kFirst + 1, row),
                    static_cast<float>(static_cast<double>(top.keyness) - d.keyness));
    // The reloaded values must match those computed before saving, not just the formulas.
    for (std::int32_t n = 0; n < 2; ++n)
      EXPECT_EQ(back->NumericalData(kFirst + n, row), list->NumericalData(kFirst + n, row));
  }
}

TEST_F(KeyWordListStreamTest, ListsSavedWithOneSortLevelStillReadAndSort) {
  // Lists were saved with one sort level (signed keyness, descending) before
  // rows of equal keyness were ordered alphabetically.
  auto list = MakeList({Rec(u"mr", 3, 0, 8.25f), Rec(u"bennet", 3, 0, 8.25f),
                        Rec(u"down", 1, 90, -3.0f), Rec(u"his", 3, 0, 8.25f)});
  // Builds by hand the settings of a list saved with one level: keyness descending and no further
  // levels (SortLevelsAvailable 0).
  TSortSettings& old = list->TXSortSettings;
  old.true_column_sort_nums = {static_cast<std::int32_t>(TKeyWordSortKey::kKeyness), 0, 0};
  old.ascending_orders = {false, false, false};
  old.SortLevelsAvailable = 0;
  const std::vector<std::uint8_t> bytes = Save(*list);
  // A save raises Version_Num to at least 1 and sets knows_whether_alph_ascending. The expected
  // block is therefore encoded with those changes before it is looked for in the stream.
  TSortSettings stored = old;  // as a save writes them
  stored.Version_Num = std::max(stored.Version_Num, 1);
  stored.knows_whether_alph_ascending = true;
  std::array<std::uint8_t, kSortSettingsSize> block{};
  EncodeSortSettings(stored, block);
  ASSERT_NE(std::search(bytes.begin(), bytes.end(), block.begin(), block.end()), bytes.end())
      << "the stream holds the one-level sort settings";

  auto back = Load(bytes);
  ASSERT_NE(back, nullptr);
  // The rows were never sorted, so they come back in the order they were added.
  EXPECT_EQ(Words(*back), (std::vector<std::u16string>{u"mr", u"bennet", u"down", u"his"}));
  EXPECT_EQ(back->TXSortSettings.SortLevelsAvailable, 0);
  EXPECT_EQ(Save(*back), bytes) << "the settings stay as read until the list is sorted anew";
  // Its own settings still sort it by keyness (the order of the ties is not
  // theirs to say)...
  back->DoASort(-1, 0, back->Count() - 1);
  // Only "down", the one negative row, has a fixed place. The three ties at 8.25 may come in any
  // order, so they are sorted before comparing.
  std::vector<std::u16string> words = Words(*back);
  EXPECT_EQ(words.back(), u"down");
  std::sort(words.begin(), words.end() - 1);
  EXPECT_EQ(words, (std::vector<std::u16string>{u"bennet", u"his", u"mr", u"down"}));
  // ...and the default order puts the ties in alphabetical order.
  back->SetSortSettingsToDefault(false);
  back->DoASort(-1, 0, back->Count() - 1);
  // The default settings add the alphabetical tie break, which fixes bennet, his, mr.
  EXPECT_EQ(Words(*back), (std::vector<std::u16string>{u"bennet", u"his", u"mr", u"down"}));
}

// An entry that writes the record of an older list version.
class TOldFormEntry : public TKeyWordEntry {
 public:
  // Writes the record layout of an older list version, so the reader's version branches can be
  // driven from a real list save.
  TOldFormEntry(TTXBaseDataClass* parent, TKeyword_entry_rec d, std::int32_t version)
      : TKeyWordEntry(parent, true, std::move(d)), fVersion(version) {}
  bool SaveToStream(ByteWriter& out, bool unicode) const override {
    // Up to kLastKeyWordVersionWithoutAffixes a record is freq, rc_freq and keyness only, then the
    // word.
    if (fVersion <= kLastKeyWordVersionWithoutAffixes) {
      out.WriteI32(data.freq);
      out.WriteI32(data.rc_freq);
      out.WriteF32(data.keyness);
    } else {
      WriteKeywordEntryRec(out, data);
      // Versions up to kLastKeyWordVersionWithReferenceSlot carry four zero bytes where later
      // versions put the entry string list.
      if (fVersion <= kLastKeyWordVersionWithReferenceSlot) out.WriteZeros(4);
      if (fVersion > kLastKeyWordVersionWithReferenceSlot) WriteStringList(out, data.entry_strings);
      WriteUnknownLengthPointer(out, data.prefix, unicode);
      WriteUnknownLengthPointer(out, data.suffix, unicode);
    }
    WriteUnknownLengthPointer(out, data.word, unicode);
    return true;
  }

 private:
  std::int32_t fVersion;
};

TEST_F(KeyWordListStreamTest, ListsOfOlderVersions) {
  struct Case {
    std::int32_t version;
    bool has_scores;
    std::u16string prefix_read;
    bool negative_flag_read;  // of "down", stored with its flag clear
  };
  // v10 has no scores, prefix or texts figures. v21 reads the prefix and scores but takes
  // negativity from the keyness sign, so "down" (-6) reads as negative despite its clear flag. v22
  // keeps the flag as stored.
  for (const Case& c :
       {Case{10, false, u"", true}, Case{21, true, u"<N>", true}, Case{22, true, u"<N>", false}}) {
    SCOPED_TRACE(c.version);
    TKeyWordList list(nullptr, 1033, 1252, true);
    list.GridHeadings().LoadStandardSet(kKeyWordListType);
    list.Add(std::make_unique<TOldFormEntry>(&list, Rec(u"up", 9, 1, 12.0f, 2, 5.0f, 2.0f, u"<N>"),
                                             c.version));
    TKeyword_entry_rec down = Rec(u"down", 1, 30, -6.0f, 1, 2.0f, -1.0f);
    down.is_negative = false;
    list.Add(std::make_unique<TOldFormEntry>(&list, down, c.version));
    ByteWriter out;
    ASSERT_TRUE(list.SaveToStream(out));
    // The list header's version, just after the reserved byte.
    out.PatchI32(static_cast<std::size_t>(list.StoredListInfo.SavedPosition), c.version);

    // The entries wrote old-layout records, and the header version was just patched to the version
    // they were written for, so the reader parses each body in that layout.
    auto back = Load(out.Bytes());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->has_BIC_Scores, c.has_scores);
    EXPECT_EQ(back->has_LOGR_scores, c.has_scores);
    EXPECT_EQ(back->KeywordData(0).prefix, c.prefix_read);
    EXPECT_EQ(back->KeywordData(1).is_negative, c.negative_flag_read);
    // Without scores, the BIC and log ratio cells read kNoValue instead of the stored 5 and 2.
    EXPECT_FLOAT_EQ(back->NumericalData(kKeyWordColumnBIC, 0), c.has_scores ? 5.0f : kNoValue);
    EXPECT_FLOAT_EQ(back->NumericalData(kKeyWordColumnLogRatio, 0), c.has_scores ? 2.0f : kNoValue);
    // Format 10 has no texts figures either.
    EXPECT_EQ(back->StoredListInfo.fdata.OverSpillData.Doesnt_have_NTExts_data, c.version == 10);
  }
}

TEST_F(KeyWordListStreamTest, TruncatedOrCorruptStreams) {
  auto list = Sample(true);
  const std::vector<std::uint8_t> bytes = Save(*list);
  // Every prefix shorter than the whole stream must fail to read.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    TKeyWordList back(nullptr, 1033, 1252, true);
    ByteReader in(std::span(bytes.data(), n));
    EXPECT_FALSE(back.ReadFromStream(in)) << "read " << n << " of " << bytes.size() << " bytes";
  }
  // Any single corrupted byte either fails cleanly or reads a list that
  // saves and reads back with the same entries (but those the corruption
  // flagged not for saving).
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::uint8_t> flipped = bytes;
    // XOR with 0x5A changes four bits of the byte.
    flipped[i] ^= 0x5A;
    TKeyWordList back(nullptr, 1033, 1252, true);
    ByteReader in(flipped);
    if (!back.ReadFromStream(in)) continue;
    // A corrupt stream that does read must save and read back. Records drops rows flagged
    // not_for_saving on both sides, so a flag set by the corruption does not count as a
    // difference.
    const std::vector<std::uint8_t> again = Save(back);
    auto reread = Load(again);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(Records(*reread), Records(back));
  }
}

}  // namespace
}  // namespace tx
