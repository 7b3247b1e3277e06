// The word list's part of a result file: its own prefix (reserved byte and
// frequency order), the whole list round trip in both widths, entries not
// for saving, older list versions and corrupt input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/stream_forms.h"
#include "wordlist/word_list.h"

namespace tx {
namespace {

// Every test starts from default settings and a reset process control; settings are reset again
// afterwards because EntriesNotForSaving changes the word-list index settings.
class WordListStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsToDefaults();
    ResetProcessControl();
  }
  void TearDown() override { ResetSettingsToDefaults(); }

  // Loads the standard headings for the list type before adding entries, then sorts alphabetically
  // ascending, so rows are in alphabetical order. The records are copied first so that the shared
  // constant can be moved from.
  static std::unique_ptr<TTXWordList> MakeList(const std::vector<TWordlist_entry_rec>& records,
                                               bool unicode = true, std::uint8_t list_type = 0) {
    auto list = std::make_unique<TTXWordList>(nullptr, 1033, 1252, unicode, list_type);
    list->GridHeadings().LoadStandardSet(list_type);
    std::vector<TWordlist_entry_rec> copy = records;
    list->AddCollectedEntries(std::move(copy));
    list->DoAlphabeticalAscendingSort();
    return list;
  }
  // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions cannot be used in a
  // function that returns a value.
  static std::vector<std::uint8_t> Save(TTXWordList& list) {
    ByteWriter out;
    EXPECT_TRUE(list.SaveToStream(out));
    return out.Bytes();
  }
  // The reader list is always built for UTF-16, so any width a test sees after loading came from
  // the stream. A failed read gives nullptr for the caller to assert on, and a read that stops
  // before the last byte fails the test.
  static std::unique_ptr<TTXWordList> Load(const std::vector<std::uint8_t>& bytes,
                                           std::uint8_t list_type = 0) {
    auto list = std::make_unique<TTXWordList>(nullptr, 1033, 1252, true, list_type);
    ByteReader in(bytes);
    if (!list->ReadFromStream(in)) return nullptr;
    EXPECT_EQ(in.Remaining(), 0u);
    return list;
  }
  // Rows in row order (false selects rows, not frequency ranks), as whole records, so equality
  // compares every field.
  static std::vector<TWordlist_entry_rec> Data(TTXWordList& list) {
    std::vector<TWordlist_entry_rec> out;
    for (std::int32_t row = 0; row < list.Count(); ++row)
      out.push_back(list.WordlistData(false, row));
    return out;
  }
};

// Fields in the order n_files, f, dispersion, word, prefix or tag, suffix. The tokens total 36,
// which the computed-column test relies on. The tag, the suffix and the non-ASCII word make
// affixes and both widths take part.
const std::vector<TWordlist_entry_rec> kRecords = {
    {2, 10, 0.5f, u"the", u"", u""},
    {1, 12, 0.25f, u"zebra", u"<N>", u""},
    {3, 10, 0.0f, u"and", u"", u"'s"},
    {1, 4, 0.75f, u"caf\u00e9", u"", u""},
};

TEST_F(WordListStreamTest, OwnPrefixBeforeTheListStream) {
  auto list = MakeList(kRecords);
  const std::vector<std::uint8_t> bytes = Save(*list);
  // Rows: and, café, the, zebra; by frequency: zebra 12, and 10, the 10, café 4.
  const std::vector<std::uint8_t> prefix = {0, 4, 0, 0, 0, 3, 0, 0, 0, 0, 0,
                                            0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
  // Makes sure the slice taken on the next line stays inside the saved bytes.
  ASSERT_GT(bytes.size(), prefix.size());
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + prefix.size()), prefix);
  // Saving stamps the list's stored info with the version written and leaves the list marked
  // unmodified.
  EXPECT_GE(list->StoredListInfo.fdata.version_number, kWordListSavedVersion);
  EXPECT_EQ(list->ListModified, 0);
}

TEST_F(WordListStreamTest, RoundTripInBothWidths) {
  for (const bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "utf16" : "single-byte");
    auto list = MakeList(kRecords, unicode);
    const std::int32_t head = list->Find_WordStr(u"the");
    // The joined form carries a suffix, so Find_WordStr needs all three parts to locate it.
    ASSERT_TRUE(list->Join(head, list->Find_WordStr(u"and", u"", u"'s"), false));
    list->SetACategoryString(list->Find_WordStr(u"zebra", u"<N>", u""), u"animal",
                             kWordListColumnSet);
    const std::vector<std::uint8_t> bytes = Save(*list);

    // Load always builds a UTF-16 list, so the check below shows that the width is taken from the
    // stream.
    auto back = Load(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->OperatingInUnicode(), unicode);
    EXPECT_EQ(Data(*back), Data(*list));
    EXPECT_EQ(back->FreqNums(), list->FreqNums());
    EXPECT_TRUE(back->has_dispersion_data);
    EXPECT_TRUE(back->StoredListInfo.fdata.has_affixes);
    // The extremes come from the records: café has frequency 4 and zebra 12.
    EXPECT_EQ(back->cloudData.lowest_freq, 4);
    EXPECT_EQ(back->cloudData.highest_freq, 12);
    EXPECT_EQ(back->ListModified, 0);
    EXPECT_EQ(back->WordEntry(back->Find_WordStr(u"the")).JoinCount(), 1);
    EXPECT_EQ(back->GetAWordAsString(back->Find_WordStr(u"zebra", u"<N>", u""), kWordListColumnSet),
              u"animal");
    EXPECT_TRUE(back->TXSortSettings.sort_is_alph_ascending);
    // Saving what was read gives the same bytes.
    EXPECT_EQ(Save(*back), bytes);
  }
}

// The expected values are recomputed from the loaded rows and must also equal the original list's
// values exactly, so the formulas and their results survive the stream.
TEST_F(WordListStreamTest, ComputedColumnsTravelWithTheList) {
  auto list = MakeList(kRecords);
  // Per thousand of the list's 36 tokens, a ratio of two columns, and the
  // frequency of the list's first row.
  ASSERT_TRUE(list->AddComputedColumn(u"per 1000", u"rel(\"Freq.\") * 1000 / 36"));
  ASSERT_TRUE(list->AddComputedColumn(u"per text", u"rel(\"Freq.\") / rel(\"Texts\")"));
  ASSERT_TRUE(list->AddComputedColumn(u"first", u"rel(\"#2;0\")"));
  // Taken from the original list; it only indexes the loaded list correctly because the loaded
  // list rebuilds the same heading layout.
  const std::int32_t first = list->FirstComputedColumn();
  auto back = Load(Save(*list));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->FormulaStrings.Original_Strings, list->FormulaStrings.Original_Strings);
  EXPECT_EQ(back->FormulaStrings.Translated_Strings, list->FormulaStrings.Translated_Strings);
  for (std::int32_t row = 0; row < list->Count(); ++row) {
    SCOPED_TRACE(row);
    const TWordlist_entry_rec& d = back->WordlistData(false, row);
    // For "the" (frequency 10 in 2 texts): 10 * 1000 / 36 ≈ 277.78 and 10 / 2 = 5.
    const float want[] = {static_cast<float>(d.f * 1000.0 / 36),
                          static_cast<float>(static_cast<double>(d.f) / d.n_files),
                          static_cast<float>(back->WordlistData(false, 0).f)};
    for (std::int32_t n = 0; n < 3; ++n) {
      EXPECT_FLOAT_EQ(back->NumericalData(first + n, row), want[n]);
      EXPECT_EQ(back->NumericalData(first + n, row), list->NumericalData(first + n, row));
    }
  }
  const TGridHeaderList& headings = back->GridHeadings();
  // The caption is looked up through the current column number of the second computed column, so
  // the heading names are read back along with the formulas.
  EXPECT_EQ(headings.Caption(headings.CurrentColumnNumber(first + 1)), u"per text");
}

// The records carry dispersion 0.5 for some rows, yet a list of this type reads none back and
// reports kNoValue in the dispersion column.
TEST_F(WordListStreamTest, DispersionDataOnlyForListTypeZero) {
  auto list = MakeList(kRecords, true, kWordListCreationType);
  auto back = Load(Save(*list), kWordListCreationType);
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->has_dispersion_data);
  EXPECT_EQ(back->NumericalData(kWordListColumnDispersion, 0), kNoValue);
}

TEST_F(WordListStreamTest, EntriesNotForSaving) {
  struct Case {
    const char* name;
    bool omit_clusters;
    bool omit_frames;
    std::vector<std::u16string> words_read;
  };
  const std::vector<Case> kCases = {
      {"phrase frames omitted", false, true, {u"cat", u"dog", u"new york"}},
      {"clusters omitted", true, false, {u"a * b", u"cat", u"dog"}},
      {"both omitted", true, true, {u"cat", u"dog"}},
      {"neither", false, false, {u"a * b", u"cat", u"dog", u"new york"}},
  };
  // Both flags are set on every pass, so one case's settings do not leak into the next; TearDown
  // restores the defaults.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    wordlist_index_settings_rec index = Settings().GetWordlistIndexSettings();
    index.omit_clusters = c.omit_clusters;
    index.omit_phrase_frames = c.omit_frames;
    Settings().SetWordlistIndexSettings(index);
    auto list = MakeList({{1, 9, 0, u"a * b", u"", u""},
                          {1, 2, 0, u"cat", u"", u""},
                          {1, 3, 0, u"dog", u"", u""},
                          {1, 5, 0, u"new york", u"", u""}});
    // The omitted entries are dropped when the list is written: the wildcard entry "a * b" goes
    // when phrase frames are omitted, and "new york" when clusters are.
    auto back = Load(Save(*list));
    ASSERT_NE(back, nullptr);
    std::vector<std::u16string> words;
    for (const TWordlist_entry_rec& d : Data(*back)) words.push_back(d.w);
    EXPECT_EQ(words, c.words_read);
    // The stored order had four ranks: it is rebuilt for the rows read.
    std::vector<std::int32_t> by_frequency;
    for (std::int32_t rank = 0; rank < back->Count(); ++rank)
      by_frequency.push_back(back->WordlistData(true, rank).f);
    // Reading the ranks backwards as ascending means the frequencies never rise from one rank to
    // the next.
    EXPECT_TRUE(std::is_sorted(by_frequency.rbegin(), by_frequency.rend()));
    EXPECT_EQ(back->FreqNums().size(), words.size());
  }
}

// An entry that writes the record of an older list version.
class TOldFormEntry : public TWordlistEntry {
 public:
  TOldFormEntry(TTXBaseDataClass* parent, TWordlist_entry_rec d, std::int32_t version)
      : TWordlistEntry(parent, true, std::move(d)), fVersion(version) {}
  bool SaveToStream(ByteWriter& out, bool unicode) const override {
    out.WriteI32(data.n_files);
    out.WriteI32(data.f);
    if (fVersion > kLastListVersionWithoutDispersion) out.WriteF32(data.dispersion);
    WriteUnknownLengthPointer(out, data.w, unicode);
    if (fVersion > kLastListVersionWithoutAffixes) {
      WriteUnknownLengthPointer(out, data.prefix_or_tag, unicode);
      WriteUnknownLengthPointer(out, data.suffix, unicode);
    }
    return true;
  }

 private:
  std::int32_t fVersion;
};

TEST_F(WordListStreamTest, OlderListVersions) {
  struct Case {
    std::int32_t version;
    float dispersion_read;
    std::u16string prefix_read;
  };
  // Version 22 writes dispersion and tag, 21 only the tag, and 10 neither, so a field missing from
  // the stream reads as 0 or empty.
  for (const Case& c : {Case{22, 0.5f, u"<N>"}, Case{21, 0.0f, u"<N>"}, Case{10, 0.0f, u""}}) {
    SCOPED_TRACE(c.version);
    TTXWordList list(nullptr, 1033, 1252, true, 0);
    list.GridHeadings().LoadStandardSet(0);
    // Add is used instead of AddCollectedEntries so that the list holds the old-form entries and
    // writes their layout.
    list.Add(std::make_unique<TOldFormEntry>(
        &list, TWordlist_entry_rec{2, 3, 0.5f, u"cat", u"<N>", u""}, c.version));
    list.Add(std::make_unique<TOldFormEntry>(
        &list, TWordlist_entry_rec{1, 5, 0.5f, u"dog", u"", u""}, c.version));
    ByteWriter out;
    ASSERT_TRUE(list.SaveToStream(out));
    // Rewrites the 32-bit value at the list's recorded SavedPosition with the case's version, so
    // the reader expects the older record layout.
    out.PatchI32(static_cast<std::size_t>(list.StoredListInfo.SavedPosition), c.version);

    auto back = Load(out.Bytes());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 2);
    const TWordlist_entry_rec cat = back->WordlistData(false, 0);
    EXPECT_EQ(cat.w, u"cat");
    EXPECT_EQ(cat.f, 3);
    EXPECT_EQ(cat.n_files, 2);
    EXPECT_EQ(cat.dispersion, c.dispersion_read);
    EXPECT_EQ(cat.prefix_or_tag, c.prefix_read);
    EXPECT_EQ(back->has_dispersion_data, c.dispersion_read != 0);
    EXPECT_EQ(back->NumericalData(kWordListColumnDispersion, 0),
              c.dispersion_read != 0 ? 0.5f : kNoValue);
    // dog (5) outranks cat (3) whatever the version.
    EXPECT_EQ(back->WordlistData(true, 0).w, u"dog");
  }
}

TEST_F(WordListStreamTest, StoredOrderThatIsNoPermutationIsRebuilt) {
  auto list = MakeList(kRecords);
  std::vector<std::uint8_t> bytes = Save(*list);
  // Rank 1 names row 3 as rank 0 does.
  bytes[9] = 3;
  auto back = Load(bytes);
  ASSERT_NE(back, nullptr);
  // Rebuilt from the rows: zebra 12 (row 3), and 10 (row 0), the 10 (row 2), café 4 (row 1); the
  // two 10s keep their row order.
  EXPECT_EQ(back->FreqNums(), (std::vector<std::int32_t>{3, 0, 2, 1}));
}

// The category string and the affixes put every optional part into the stream, so each truncation
// point cuts through real data.
TEST_F(WordListStreamTest, TruncatedAndFlippedStreams) {
  auto list = MakeList({{1, 2, 0.5f, u"ab", u"<T>", u""}, {2, 1, 0, u"c", u"", u"s"}});
  list->SetACategoryString(0, u"x", kWordListColumnSet);
  const std::vector<std::uint8_t> bytes = Save(*list);
  // Every strict prefix of the stream, the empty one included, must make the read fail.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SCOPED_TRACE(n);
    TTXWordList back(nullptr, 1033, 1252, true, 0);
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    ByteReader in(cut);
    EXPECT_FALSE(back.ReadFromStream(in));
  }
  // Any single flipped byte must read cleanly or fail cleanly.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::vector<std::uint8_t> flipped = bytes;
    // XOR with 0xFF inverts all eight bits of the byte.
    flipped[i] = static_cast<std::uint8_t>(flipped[i] ^ 0xFF);
    TTXWordList back(nullptr, 1033, 1252, true, 0);
    ByteReader in(flipped);
    if (back.ReadFromStream(in)) {
      // A read that succeeds must still leave exactly one frequency rank per row.
      EXPECT_EQ(back.FreqNums().size(), static_cast<std::size_t>(back.Count()));
    }
  }
}

}  // namespace
}  // namespace tx
