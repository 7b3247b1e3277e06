/*
 * Tests TGridHeaderList, a list of grid column headings kept per list type. The tests cover
 * loading a type's standard set, saving and re-reading the customised headings file in the user
 * read-write folder, and writing and reading the binary headings stream. The fixture gives each
 * test its own temporary folder and routes dialog messages into a vector, so reports of faulty
 * files can be counted and compared. Streams built by hand, field by field, probe old versions,
 * refused values, truncation and flipped bytes. Further tests cover column lookups, visibility,
 * totals text, indexes outside the list and copying.
 */
#include "lists/grid_header_list.h"

#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/utf16.h"
#include "corekit2/heading_tables.h"
#include "corekit2/message_dialogs.h"
#include "settings/settings_store.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {
namespace {

// A private read-write user folder for the customised headings files, and a
// recorder of the messages shown.
class GridHeaderListTest : public ::testing::Test {
 protected:
  // Order matters: the folder must exist and be registered before any list looks for a customised
  // file, and the callback must be set before anything can raise a message.
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place to create a unique directory, so tests never
    // share or see each other's customised files.
    std::string pattern = (std::filesystem::temp_directory_path() / "tx_lists_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fRoot = pattern;
    // The folder is stored with a trailing slash, so file names can be appended to it directly.
    Settings().SetUserReadWriteFolder(FromUtf8(fRoot.string()) + u"/");
    SetDialogCallback(&GridHeaderListTest::Record, this);
  }
  // Undoes SetUp in reverse order, so no later test sees this folder or a callback into a
  // destroyed fixture.
  void TearDown() override {
    SetDialogCallback(nullptr, nullptr);
    Settings().SetUserReadWriteFolder(u"");
    // The error_code overload keeps a failed removal from throwing during teardown.
    std::error_code ec;
    std::filesystem::remove_all(fRoot, ec);
  }
  // Records only the message text and returns the caller's default answer, so each dialog proceeds
  // as if the user had accepted the default.
  static std::int32_t Record(void* context, std::int32_t, const char16_t* text, const char16_t*,
                             std::int32_t default_answer) {
    static_cast<GridHeaderListTest*>(context)->fMessages.push_back(text);
    return default_answer;
  }
  // SaveAsCustomised(0) creates this file, as the round-trip test checks, so it is the customised
  // file for list type 0.
  std::filesystem::path WordListFile() const { return fRoot / "Word list customised.dat"; }
  void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path fRoot;
  std::vector<std::u16string> fMessages;
};

// EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
std::vector<std::uint8_t> StreamOf(TGridHeaderList& list) {
  ByteWriter out;
  EXPECT_TRUE(list.SaveToStream(out));
  return out.TakeBytes();
}

// A headings stream written field by field: list type, version (as written
// in place of the minus version when `old_form`), headings.
std::vector<std::uint8_t> HandMadeStream(std::uint8_t list_type, std::int32_t version,
                                         const std::vector<TGridHeading>& headings,
                                         bool old_form = false) {
  ByteWriter out;
  // The heading count is written twice, before and after the list type and version, matching the
  // header layout checked in StreamRoundTripStampsTheVersion.
  out.WriteI32(static_cast<std::int32_t>(headings.size()));
  out.WriteU8(list_type);
  // With old_form the version field is left out, so the second count follows the list type byte
  // directly.
  if (!old_form) out.WriteI32(-version);
  out.WriteI32(static_cast<std::int32_t>(headings.size()));
  for (const TGridHeading& h : headings) {
    WriteGridHead32(out, h.head);
    WriteAString(out, h.hint);
    WriteAString(out, h.caption);
  }
  return out.TakeBytes();
}

// A new list is empty and reports version 1 until a stream stamps a newer one.
TEST_F(GridHeaderListTest, StandardSetWithoutCustomisedFile) {
  TGridHeaderList list(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.TXVersion(), 1);
  ASSERT_TRUE(list.LoadStandardSet(0));
  EXPECT_EQ(list.Count(), 9);
  EXPECT_FALSE(list.CustomListRead());
  EXPECT_EQ(list.Caption(8), u"Set");
  EXPECT_TRUE(fMessages.empty());
  for (const std::int32_t list_type : {1, 10, 19, 16}) {
    SCOPED_TRACE(list_type);
    ASSERT_TRUE(list.LoadStandardSet(list_type));
    // Each type's count must match the official table entry, indexed by the list type.
    EXPECT_EQ(list.Count(), OfficialStandardNOfHeaders[static_cast<std::size_t>(list_type)]);
    EXPECT_EQ(list.ListType(), list_type);
  }
  // An unknown list type fails and leaves the list empty rather than keeping the previous set.
  EXPECT_FALSE(list.LoadStandardSet(43));
  EXPECT_EQ(list.Count(), 0);
}

// Saves an edited set with one added column, then checks that a fresh list of the same type loads
// that file in place of the standard set.
TEST_F(GridHeaderListTest, CustomisedHeadingsRoundTrip) {
  TGridHeaderList edited(0);
  ASSERT_TRUE(edited.LoadStandardSet(0));
  edited.SetVisible(7, false);
  edited.SetWidth(1, 300);
  edited.SetCaption(2, u"Frequency \u00e9\u4e2d");
  TGridHeading computed;
  computed.caption = u"Ratio";
  computed.head.added_column = true;
  computed.head.numeric = true;
  computed.head.visible = true;
  computed.head.original_column = 9;
  // The added heading brings the count from 9 to 10, and its original column is 9, one past the
  // standard ones.
  edited.AddOne(computed);
  ASSERT_TRUE(edited.SaveAsCustomised(0));
  ASSERT_TRUE(std::filesystem::exists(WordListFile()));

  TGridHeaderList fresh(0);
  ASSERT_TRUE(fresh.LoadStandardSet(0));
  EXPECT_TRUE(fresh.CustomListRead());
  ASSERT_EQ(fresh.Count(), 10);
  for (std::int32_t i = 0; i < fresh.Count(); ++i)
    EXPECT_EQ(fresh.Heading(i), edited.Heading(i)) << i;
  EXPECT_FALSE(fresh.Visible(7));
  EXPECT_EQ(fresh.Width(1), 300);
  EXPECT_EQ(fresh.Caption(2), u"Frequency \u00e9\u4e2d");
  EXPECT_TRUE(fresh.IsAddedColumn(9));
  // Reading the customised file stamps the list with the current headings version.
  EXPECT_EQ(fresh.TXVersion(), TGridHeaderList::kHeadingsVersion);
  // Other list types are not affected.
  TGridHeaderList key_words(1);
  // The saved file belongs to type 0 only, so type 1 still gets its 13 standard headings.
  ASSERT_TRUE(key_words.LoadStandardSet(1));
  EXPECT_FALSE(key_words.CustomListRead());
  EXPECT_EQ(key_words.Count(), 13);

  // Deleting the file restores the 9 standard headings.
  std::filesystem::remove(WordListFile());
  ASSERT_TRUE(fresh.LoadStandardSet(0));
  EXPECT_FALSE(fresh.CustomListRead());
  EXPECT_EQ(fresh.Count(), 9);
  EXPECT_TRUE(fMessages.empty());
}

// Each case writes a bad customised file for type 0 and expects one "is faulty." message, an
// emptied list, and the standard set on the next load.
TEST_F(GridHeaderListTest, FaultyCustomisedFilesFallBackToTheStandardSet) {
  TGridHeaderList good(0);
  ASSERT_TRUE(good.LoadStandardSet(0));
  const std::vector<std::uint8_t> valid = StreamOf(good);
  TGridHeaderList key_words(1);
  ASSERT_TRUE(key_words.LoadStandardSet(1));
  std::vector<TGridHeading> short_set = StandardHeadingSet(0);
  short_set.resize(5);

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case kCases[] = {
      {"empty file", {}},
      {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 300)},
      {"garbage", std::vector<std::uint8_t>(1000, 0xC3)},
      {"huge count", HandMadeStream(0, 6, {})},  // patched below
      {"another list type's headings", StreamOf(key_words)},
      {"fewer than the standard headings", HandMadeStream(0, 6, short_set)},
      {"an old layout", HandMadeStream(0, 3, StandardHeadingSet(0))},
      {"a newer version", HandMadeStream(0, 7, StandardHeadingSet(0))},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = c.bytes;
    if (std::string(c.name) == "huge count") {
      // Byte 9 follows the 4-byte count, 1-byte list type and 4-byte minus version. In the
      // low-byte-first order that bytes[0] == 16 implies, the four bytes become the largest
      // positive 32-bit count.
      bytes[9] = bytes[10] = bytes[11] = 0xFF;
      bytes[12] = 0x7F;
    }
    WriteFile(WordListFile(), bytes);
    fMessages.clear();
    TGridHeaderList list(0);
    // One heading is added first, so clearing on failure can be seen as the count dropping to 0.
    list.AddOne(TGridHeading{});
    EXPECT_FALSE(list.ReadCustomised(0));
    EXPECT_EQ(list.Count(), 0);  // cleared on failure
    ASSERT_EQ(fMessages.size(), 1u);
    EXPECT_EQ(fMessages[0], FromUtf8(WordListFile().string()) + u" is faulty.");

    // The faulty file is still present, yet loading falls back to the 9 standard headings without
    // marking a custom list as read.
    ASSERT_TRUE(list.LoadStandardSet(0));
    EXPECT_FALSE(list.CustomListRead());
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(list.Heading(8), StandardHeadingSet(0)[8]);
  }
}

TEST_F(GridHeaderListTest, StoredFilesWrittenByHand) {
  // Headings files made field by field by hand (tests/data/corrupt), not by
  // this writer: the valid one reads, the others fail cleanly.
  struct Case {
    const char* file;
    bool ok;
  };
  const Case kCases[] = {
      {"headings_valid.bin", true},         {"headings_truncated.bin", false},
      {"headings_huge_count.bin", false},   {"headings_bad_list_type.bin", false},
      {"headings_huge_caption.bin", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    // TX_TEST_DATA_DIR comes from outside the source, so the test depends on the data files being
    // present there.
    std::ifstream file(std::string(TX_TEST_DATA_DIR) + "/corrupt/" + c.file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // Built as type 5 so a successful read can be seen to replace the list type with the stream's
    // type 0.
    TGridHeaderList list(5);
    ByteReader in(bytes);
    EXPECT_EQ(list.ReadFromStream(in), c.ok);
    if (c.ok) {
      EXPECT_EQ(list.ListType(), 0);
      ASSERT_EQ(list.Count(), 9);
      EXPECT_EQ(list.Caption(6), u"Dispersion");
      EXPECT_EQ(list.Heading(6).hint, u"hint 6");
      EXPECT_TRUE(list.IsNumeric(6));
      EXPECT_EQ(list.Heading(8).head.heading_number, 108);
    }
  }
}

// With no user folder there is no customised file name, so loading uses the standard set and
// saving fails with exactly one message.
TEST_F(GridHeaderListTest, NoUserFolderMeansNoCustomisedFile) {
  Settings().SetUserReadWriteFolder(u"");
  EXPECT_EQ(TGridHeaderList::CustomisedFileName(0), u"");
  TGridHeaderList list(0);
  ASSERT_TRUE(list.LoadStandardSet(0));
  EXPECT_EQ(list.Count(), 9);
  EXPECT_FALSE(list.SaveAsCustomised(0));
  EXPECT_EQ(fMessages.size(), 1u);
}

TEST_F(GridHeaderListTest, StreamRoundTripStampsTheVersion) {
  TGridHeaderList list(10);
  ASSERT_TRUE(list.LoadStandardSet(10));
  list.SetMainSortColumn(4, false);
  std::array<float, kColumnTotalsCount> totals{};
  totals[0] = 123.5f;
  list.SetColumnTotals(4, totals);
  const std::vector<std::uint8_t> bytes = StreamOf(list);
  // Saving stamps the list with version 6.
  EXPECT_EQ(list.TXVersion(), 6);
  // Header: count, list type, minus the version, count.
  ASSERT_GE(bytes.size(), 13u + kGridHead32Size);
  // Header bytes: 0–3 are the count 16, byte 4 is list type 10, and bytes 5–8 are minus the
  // version, -6, low byte first.
  EXPECT_EQ(bytes[0], 16);
  EXPECT_EQ(bytes[4], 10);
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 5, bytes.begin() + 9)),
            (std::vector<std::uint8_t>{0xFA, 0xFF, 0xFF, 0xFF}));
  // The first record starts after the 13-byte header, and the test expects its byte 35 to equal
  // the version 6.
  EXPECT_EQ(bytes[13 + 35], 6);  // byte 35 of the first record

  TGridHeaderList read(0);
  ByteReader in(bytes);
  ASSERT_TRUE(read.ReadFromStream(in));
  // The reader must consume the stream exactly, with no bytes left over.
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(read.ListType(), 10);
  EXPECT_EQ(read.TXVersion(), 6);
  ASSERT_EQ(read.Count(), list.Count());
  for (std::int32_t i = 0; i < read.Count(); ++i) EXPECT_EQ(read.Heading(i), list.Heading(i)) << i;
  // SetMainSortColumn(4, false) yields sort mark 1; ColumnQueries shows that true yields 2.
  EXPECT_EQ(read.Heading(4).head.sort_mark, 1);
  EXPECT_EQ(read.Heading(4).head.totals[0], 123.5f);
}

// Every prefix shorter than the full stream, from 0 bytes up, must fail and leave the existing
// heading, its caption and list type 5 unchanged.
TEST_F(GridHeaderListTest, EveryTruncationFailsAndLeavesTheListAlone) {
  TGridHeaderList list(1);
  ASSERT_TRUE(list.LoadStandardSet(1));
  const std::vector<std::uint8_t> bytes = StreamOf(list);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    TGridHeaderList read(5);
    read.AddOne(TGridHeading{{}, u"hint", u"kept"});
    ByteReader in(std::span(bytes.data(), size));
    ASSERT_FALSE(read.ReadFromStream(in)) << size;
    ASSERT_EQ(read.Count(), 1) << size;
    ASSERT_EQ(read.Caption(0), u"kept") << size;
    ASSERT_EQ(read.ListType(), 5) << size;
  }
}

// Inverts each byte in turn; the read may succeed or fail, but a list it accepts must stay usable.
TEST_F(GridHeaderListTest, FlippedBytesNeverBreakTheReader) {
  TGridHeaderList list(28);
  ASSERT_TRUE(list.LoadStandardSet(28));
  const std::vector<std::uint8_t> bytes = StreamOf(list);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::vector<std::uint8_t> flipped = bytes;
    flipped[i] ^= 0xFF;
    TGridHeaderList read(0);
    ByteReader in(flipped);
    if (read.ReadFromStream(in)) {
      // Whatever was read can be used and written again.
      (void)read.CurrentHeadersList();
      // Running from -1 to Count covers both out-of-range indexes as well as every real column.
      for (std::int32_t c = -1; c <= read.Count(); ++c) (void)read.ColumnTotalData(c);
      ByteWriter out;
      EXPECT_TRUE(read.SaveToStream(out));
    }
  }
}

// A rejected stream leaves a freshly built list at count 0 with an empty caption. Version 0 form,
// version 3 and a stream with no headings all yield the standard set, whose column 1 caption is
// "Word" rather than the renamed "Token".
TEST_F(GridHeaderListTest, OlderAndOddStreams) {
  const std::vector<TGridHeading> standard = StandardHeadingSet(0);
  std::vector<TGridHeading> renamed = standard;
  renamed[1].caption = u"Token";
  std::vector<TGridHeading> longer = renamed;
  longer.push_back(TGridHeading{});
  longer.back().caption = u"Computed";
  longer.back().head.added_column = true;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool ok;
    std::int32_t count;
    std::u16string caption1;
  };
  const Case kCases[] = {
      {"version 6", HandMadeStream(0, 6, renamed), true, 9, u"Token"},
      {"version 4", HandMadeStream(0, 4, renamed), true, 9, u"Token"},
      {"with a computed column", HandMadeStream(0, 6, longer), true, 10, u"Token"},
      {"version 0 form: standard set", HandMadeStream(0, 0, renamed, true), true, 9, u"Word"},
      {"version 3: standard set", HandMadeStream(0, 3, renamed), true, 9, u"Word"},
      {"no headings: standard set", HandMadeStream(0, 6, {}), true, 9, u"Word"},
      {"version 7: refused", HandMadeStream(0, 7, renamed), false, 0, u""},
      {"list type 43: refused", HandMadeStream(43, 6, renamed), false, 0, u""},
      {"list type 255: refused", HandMadeStream(255, 6, renamed), false, 0, u""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TGridHeaderList read(0);
    ByteReader in(c.bytes);
    EXPECT_EQ(read.ReadFromStream(in), c.ok);
    EXPECT_EQ(read.Count(), c.count);
    EXPECT_EQ(read.Caption(1), c.caption1);
  }
  // The minus version INT_MIN and a negative count are refused.
  ByteWriter out;
  out.WriteI32(0);
  out.WriteU8(0);
  // Minus version INT_MIN, with a count of 0.
  out.WriteI32(std::numeric_limits<std::int32_t>::min());
  out.WriteI32(0);
  TGridHeaderList read(0);
  ByteReader in(out.Bytes());
  EXPECT_FALSE(read.ReadFromStream(in));
  ByteWriter negative;
  negative.WriteI32(0);
  negative.WriteU8(0);
  negative.WriteI32(-6);
  // Valid minus version -6 followed by a second count of -1.
  negative.WriteI32(-1);
  ByteReader in_negative(negative.Bytes());
  EXPECT_FALSE(read.ReadFromStream(in_negative));
}

TEST_F(GridHeaderListTest, ColumnQueries) {
  TGridHeaderList list(0);
  ASSERT_TRUE(list.LoadStandardSet(0));
  // Marking column 3 leaves every other column at sort mark 0.
  list.SetMainSortColumn(3, true);
  for (std::int32_t i = 0; i < list.Count(); ++i)
    EXPECT_EQ(list.Heading(i).head.sort_mark, i == 3 ? 2 : 0) << i;
  list.SetMainSortColumn(5, false);
  // Setting a new main sort column clears the mark on the previous one.
  EXPECT_EQ(list.Heading(3).head.sort_mark, 0);
  EXPECT_EQ(list.Heading(5).head.sort_mark, 1);

  // Move column 6 to the front of the display: original numbers stay.
  const TGridHeading dispersion = list.Heading(6);
  // After deleting column 6 the list has 8 headings. moved rebuilds 9 with the former column 6
  // placed second, so original number 6 sits at position 1, original 1 at position 2, and position
  // 9 is out of range.
  list.Delete(6);
  TGridHeaderList moved(0);
  moved.AddOne(list.Heading(0));
  moved.AddOne(dispersion);
  for (std::int32_t i = 1; i < list.Count(); ++i) moved.AddOne(list.Heading(i));
  EXPECT_EQ(moved.CurrentColumnNumber(6), 1);
  EXPECT_EQ(moved.CurrentColumnNumber(1), 2);
  EXPECT_EQ(moved.CurrentColumnNumber(42), -1);
  EXPECT_EQ(moved.OriginalColumnNumber(1), 6);
  EXPECT_EQ(moved.OriginalColumnNumber(9), -1);
  EXPECT_EQ(moved.OriginalColumnNumber(-1), -1);
  // Renumbers each original column to its current position, so position and original number agree
  // again.
  moved.ForceSequentialOriginalColumns();
  EXPECT_EQ(moved.OriginalColumnNumber(1), 1);
  EXPECT_EQ(moved.CurrentColumnNumber(6), 6);

  moved.SetVisible(8, false);
  moved.SetVisible(2, false);
  // 9 headings less the 2 hidden ones gives 7, and the last visible position is 7 because position
  // 8 is hidden.
  EXPECT_EQ(moved.VisibleColumnCount(), 7);
  EXPECT_EQ(moved.LastVisibleColumn(), 7);
  TGridHeaderList empty(0);
  EXPECT_EQ(empty.LastVisibleColumn(), -1);
  EXPECT_EQ(empty.VisibleColumnCount(), 0);

  // The test expects the basis on the first heading and the rounding flag on the last one.
  moved.SetDateHeadingsBasis(3, true);
  EXPECT_EQ(moved.Heading(0).head.date_basis, 3);
  EXPECT_EQ(moved.Heading(8).head.date_rounded, 1);
}

TEST_F(GridHeaderListTest, VisibleHeadersFromColumnOne) {
  TGridHeaderList list(10);
  ASSERT_TRUE(list.LoadStandardSet(10));
  list.SetVisible(3, false);
  const TVisibleHeaderInfoList visible = list.CurrentHeadersList();
  ASSERT_EQ(visible.Count(), 14);  // 16 headings, not column 0, not the hidden one
  EXPECT_EQ(visible.Caption(0), u"Concordance");
  // Visible entries start at column 1: index 0 maps to column 1 and index 1 to column 2. Column 3
  // is hidden, so index 2 maps to column 4.
  EXPECT_EQ(visible.GetAHeaderInfo(0), (THeaderInfoRec{false, true, 1}));
  EXPECT_EQ(visible.Caption(2), u"Word #");
  EXPECT_EQ(visible.GetAHeaderInfo(2), (THeaderInfoRec{true, false, 4}));
}

TEST_F(GridHeaderListTest, ColumnTotalData) {
  TGridHeaderList list(0);
  ASSERT_TRUE(list.LoadStandardSet(0));
  std::array<float, kColumnTotalsCount> totals{};
  totals[0] = 1234.5678f;
  totals[1] = 12345678.0f;
  totals[2] = 0.005f;  // 0.00499999988...: 7 significant digits make it 0.005, shown 0.01
  totals[3] = 3.14159274f;
  totals[4] = -2.5f;
  // Only the first five entries are set; the twelve division values stay 0 and print as 0.00.
  list.SetColumnTotals(2, totals);
  EXPECT_EQ(list.ColumnTotalData(2),
            u"Total = 1234.57; Maximum = 1.234568E+07; Minimum = 0.01; Mean = 3.14; "
            u"Std.dev. = -2.50; Division 1 = 0.00; Division 2 = 0.00; Division 3 = 0.00; "
            u"Division 4 = 0.00; Division 5 = 0.00; Division 6 = 0.00; Division 7 = 0.00; "
            u"Division 8 = 0.00; Division 9 = 0.00; Division 10 = 0.00; Division 11 = 0.00; "
            u"Division 12 = 0.00");
  // Column 1 is not numeric, so it gets a fixed note instead of figures; out-of-range columns,
  // here -1 and 9 with Count 9, give an empty string.
  EXPECT_EQ(list.ColumnTotalData(1), u"(not a numerical column)");
  EXPECT_EQ(list.ColumnTotalData(9), u"");
  EXPECT_EQ(list.ColumnTotalData(-1), u"");
}

TEST_F(GridHeaderListTest, AccessorsIgnoreIndexesOutsideTheList) {
  TGridHeaderList list(0);
  ASSERT_TRUE(list.LoadStandardSet(0));
  // -1 is below the list, 9 is one past its last index, and 1000 is far beyond. Setters and Delete
  // must leave all 9 headings untouched, and getters return defaults.
  for (const std::int32_t index : {-1, 9, 1000}) {
    SCOPED_TRACE(index);
    list.SetCaption(index, u"x");
    list.SetWidth(index, 5);
    list.SetVisible(index, false);
    list.SetHeading(index, TGridHeading{});
    list.SetColumnTotals(index, {});
    list.Delete(index);
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(list.Caption(index), u"");
    EXPECT_EQ(list.Width(index), 0);
    EXPECT_FALSE(list.Visible(index));
    // 2 is the alignment returned for any index outside the list; column 1's own alignment is also
    // 2.
    EXPECT_EQ(list.Alignment(index), 2);
    EXPECT_FALSE(list.CanEdit(index));
    EXPECT_FALSE(list.IsNumeric(index));
    EXPECT_EQ(list.At(index), nullptr);
    EXPECT_EQ(list.Heading(index), TGridHeading{});
  }
  EXPECT_TRUE(list.CanEdit(1));
  EXPECT_FALSE(list.CanEdit(0));
  EXPECT_TRUE(list.IsPercentage(6));
  EXPECT_EQ(list.Alignment(1), 2);
}

// Copying takes the list type, count and edited captions; copying a list onto itself keeps its 13
// headings.
TEST_F(GridHeaderListTest, CopyFrom) {
  TGridHeaderList source(1);
  ASSERT_TRUE(source.LoadStandardSet(1));
  source.SetCaption(1, u"KW");
  TGridHeaderList copy(0);
  copy.CopyFrom(source);
  EXPECT_EQ(copy.ListType(), 1);
  EXPECT_EQ(copy.Count(), 13);
  EXPECT_EQ(copy.Caption(1), u"KW");
  copy.CopyFrom(copy);
  EXPECT_EQ(copy.Count(), 13);
  // Clearing the copy leaves the source's headings intact.
  copy.Clear();
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(source.Count(), 13);
}

}  // namespace
}  // namespace tx
