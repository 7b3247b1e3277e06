/*
 * Tests saving and reading a result file through TTestHolder. The save writes the common header
 * and extra-stuff block, then the text settings, the notes and the list. The tests cover a
 * field-by-field round trip in both character forms and an older layout that lacks the extra-stuff
 * block. They cover refusing another tool's file before the stream is read, default extensions,
 * saves that fail without touching the earlier file, and cut or damaged files that must not crash.
 * Batch saving into group folders, zipping them into one archive, and the standard and timing
 * notes are tested too.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <random>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/file_util.h"
#include "holder/holder_extra_stuff.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "test_holder.h"

namespace tx {
namespace {

using testing::TTestHolder;

// Four words are added, but entry 3 is marked not for saving, so a read list holds three words
// while main_list_count (taken from list.Count() before saving) records 4. Join(1, 0) attaches
// "cats" to "cat"; the round trip checks that entry 1's join list points at entry 0.
void FillHolder(TTestHolder& h) {
  ASSERT_TRUE(h.list.GridHeadings().LoadStandardSet(0));
  h.list.AddWord(u"cat", 3, 2, 0.5f);
  h.list.AddWord(u"cats", 4, 1, 0.25f);
  h.list.AddWord(u"\u00e9t\u00e9", 7, 3, 0.75f);
  h.list.AddWord(u"gnu", 2, 1, 0);
  h.list.SetACategoryString(2, u"season", 1);
  h.list.Entry(3).SetNotForSaving(true);
  ASSERT_TRUE(h.list.Join(1, 0, false));
  h.ftextsettings.lcid = 1036;
  h.ftextsettings.font_name = u"Gentium";
  h.ftextsettings.markers[0].text = u"<s>";
  h.fNotes = {u"Word list", u"\tmade for a test"};
  h.SaveAParentFilenameInExtraStuff(u"/corpus/parent.lst");
}

std::vector<std::uint8_t> FileBytes(const std::u16string& name) {
  // A file that cannot be read becomes an empty vector, so byte comparisons still work. The read
  // is capped at 1 << 24 bytes (16777216).
  return ReadWholeFile(name, 1 << 24).value_or(std::vector<std::uint8_t>{});
}

class HolderFileTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Every file test starts with the word-list tool current, the same tool the reads below pass
    // in.
    SetCurrentTool(kToolWordList);
  }
};

TEST_F(HolderFileTest, SavedResultReadsBackFieldForField) {
  // The same content is saved once with a Unicode list and once with a single-byte list.
  for (bool unicode : {true, false}) {
    TTestHolder saved;
    FillHolder(saved);
    saved.list.SetUnicode(unicode);
    const std::u16string name = Path("result.lst");
    ASSERT_TRUE(saved.SaveToFile(name));
    const std::vector<std::uint8_t> bytes = FileBytes(name);
    // The file must run past both the fixed header and the stored extra-stuff block; otherwise the
    // check at byte 56 would read outside the vector.
    ASSERT_GT(bytes.size(), kResultFileHeaderSize + kExtraStuffStoredSize);
    // Byte 56 must hold the marker that announces the extra-stuff block; the older-layout test
    // asserts the opposite at the same byte.
    EXPECT_EQ(bytes[56], kExtraStuffMarker);

    TTestHolder read;
    ASSERT_TRUE(read.ReadWholeFromFile(name, kToolWordList));
    EXPECT_GE(read.TextorinExtraStuff.TextorinHolderVersion, kMinSavedHolderVersion);
    EXPECT_EQ(read.TextorinExtraStuff.main_list_count, 4);
    EXPECT_EQ(read.ExtraStuffParentFilename(), u"/corpus/parent.lst");
    EXPECT_EQ(read.ftextsettings, saved.ftextsettings);
    EXPECT_EQ(read.fNotes, saved.fNotes);
    EXPECT_EQ(read.ReadListType(), 0);
    EXPECT_EQ(read.OpenedFilename, name);
    // "gnu" is absent because it was marked not for saving.
    EXPECT_EQ(read.list.Words(), (std::vector<std::u16string>{u"cat", u"cats", u"\u00e9t\u00e9"}));
    EXPECT_EQ(read.list.OperatingInUnicode(), unicode);
    EXPECT_EQ(read.list.At(2).freq, 7);
    EXPECT_EQ(read.list.GetACategoryString(2, 1), u"season");
    EXPECT_EQ(read.list.Entry(1).OwnJoinlist()->At(0), &read.list.Entry(0));

    // Saving what was read gives the same file.
    const std::u16string again = Path("again.lst");
    // Both files compared below are saved from holders that were read back, so the check is that a
    // read and save cycle reproduces the same bytes.
    ASSERT_TRUE(read.SaveToFile(again));
    TTestHolder third;
    ASSERT_TRUE(third.ReadWholeFromFile(again, kToolWordList));
    ASSERT_TRUE(third.SaveToFile(Path("third.lst")));
    EXPECT_EQ(FileBytes(Path("third.lst")), FileBytes(again));
  }
}

TEST_F(HolderFileTest, FileWithoutExtraStuffMarkerSkipsTheBlock) {
  TTestHolder saved;
  FillHolder(saved);
  ByteWriter out;
  // With zero arguments only the start of the file is written; the holder's parts are then
  // appended by hand without the extra-stuff block.
  ASSERT_TRUE(saved.StartSaveToFile(out, 0, 0, 0));
  // An older layout: the holder's parts follow the header directly.
  saved.SavedTextSettings(out);
  WriteStringList(out, saved.fNotes);
  ASSERT_TRUE(saved.list.SaveToStream(out));
  const std::u16string name = Path("old.lst");
  ASSERT_TRUE(WriteFileAtomically(name, out.Bytes()));
  ASSERT_NE(FileBytes(name)[56], kExtraStuffMarker);

  TTestHolder read;
  ASSERT_TRUE(read.ReadWholeFromFile(name, kToolWordList));
  // With no block present, the stored holder version reads as 0, yet the list still loads with its
  // three saved words.
  EXPECT_EQ(read.TextorinExtraStuff.TextorinHolderVersion, 0);
  EXPECT_EQ(read.list.Count(), 3);
}

TEST_F(HolderFileTest, AnotherToolsFileFailsWithoutReadingFurther) {
  TTestHolder saved;
  FillHolder(saved);
  const std::u16string name = Path("result.lst");
  ASSERT_TRUE(saved.SaveToFile(name));
  TTestHolder read;
  // The file belongs to the word-list tool, so asking for the key-words tool must fail.
  EXPECT_FALSE(read.ReadWholeFromFile(name, kToolKeyWords));
  // A stream_reads count of 0 shows that ReadWholeFromStream was never entered, and OpenedFilename
  // stays empty, so the refusal happens before any content is read.
  EXPECT_EQ(read.stream_reads, 0);
  EXPECT_TRUE(read.OpenedFilename.empty());
  EXPECT_FALSE(read.ReadWholeFromFile(Path("missing.lst"), kToolWordList));
  // A missing file and a ten-byte file also fail before the stream is read, as the unchanged count
  // of 0 shows.
  EXPECT_FALSE(read.ReadWholeFromFile(Write("short.lst", "0123456789"), kToolWordList));
  EXPECT_EQ(read.stream_reads, 0);
}

// A name without an extension gets the list type's extension: type 0 .lst, type 1 .kws, type 10
// .cnc. A name that already has one, such as named.dat, is kept as given.
TEST_F(HolderFileTest, NameWithoutExtensionTakesTheListTypesExtension) {
  struct Case {
    const char* given;
    std::uint8_t list_type;
    const char* saved;
  } const cases[] = {
      {"plain", 0, "plain.lst"},
      {"plain", 1, "plain.kws"},
      {"plain", 10, "plain.cnc"},
      {"named.dat", 0, "named.dat"},
  };
  for (const Case& c : cases) {
    TTestHolder h(c.list_type);
    FillHolder(h);
    ASSERT_TRUE(h.SaveToFile(Path(c.given))) << c.given;
    EXPECT_EQ(h.SavedFilename, Path(c.saved));
    EXPECT_TRUE(FileExists(Path(c.saved))) << c.saved;
  }
}

TEST_F(HolderFileTest, FailedSaveLeavesThePreviousFileIntact) {
  TTestHolder first;
  FillHolder(first);
  const std::u16string name = Path("result.lst");
  ASSERT_TRUE(first.SaveToFile(name));
  const std::vector<std::uint8_t> before = FileBytes(name);

  // A list that fails half-way through its stream.
  TTestHolder failing;
  FillHolder(failing);
  failing.list.AddWord(u"zebra", 9, 1, 0);
  // SaveToStream writes 1000 zero bytes after the notes and then returns false, so the save fails
  // part-way after real output.
  failing.fail_after_bytes = 1000;
  EXPECT_FALSE(failing.SaveToFile(name));
  // The failed save must not replace or shorten the file already at that name.
  EXPECT_EQ(FileBytes(name), before);

  // A target folder that cannot be written.
  if (geteuid() != 0) {
    // With write permission gone from the folder, the save cannot create its file there;
    // permissions are restored before the file is read and before the folder is cleaned up.
    std::filesystem::permissions(
        fRoot, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    TTestHolder other;
    FillHolder(other);
    EXPECT_FALSE(other.SaveToFile(name));
    std::filesystem::permissions(fRoot, std::filesystem::perms::owner_all);
    EXPECT_EQ(FileBytes(name), before);
  }
  // A folder that does not exist, and a target that is a folder.
  TTestHolder other;
  FillHolder(other);
  EXPECT_FALSE(other.SaveToFile(Path("no/such/folder/result.lst")));
  std::filesystem::create_directory(fRoot / "taken.lst");
  // A folder standing at the target name must make the save fail.
  EXPECT_FALSE(other.SaveToFile(Path("taken.lst")));
  // No temporary file is left behind.
  std::int32_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fRoot))
    files += entry.is_regular_file() ? 1 : 0;
  // Only result.lst counts, because taken.lst is a folder and not a regular file, so no temporary
  // file from the failed saves is left.
  EXPECT_EQ(files, 1);
}

TEST_F(HolderFileTest, TruncatedOrDamagedFilesNeverCrash) {
  TTestHolder saved;
  FillHolder(saved);
  const std::u16string name = Path("result.lst");
  ASSERT_TRUE(saved.SaveToFile(name));
  const std::vector<std::uint8_t> bytes = FileBytes(name);
  // Every prefix from zero bytes up to one byte short of the whole file must be refused.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    TTestHolder read;
    EXPECT_FALSE(read.ReadWholeFromBytes(std::span(bytes.data(), cut), kToolWordList))
        << "cut at " << cut;
  }
  // The fixed seed 11 makes the 2000 damage rounds the same on every run.
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> damaged = bytes;
    for (int flips = 0; flips < 4; ++flips)
      damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
    TTestHolder read;
    if (read.ReadWholeFromBytes(damaged, kToolWordList)) {
      // A damaged file may still be accepted, but the list must never hold more than the four
      // words that were filled in.
      EXPECT_LE(read.list.Count(), 4);
    }
  }
  // The same through a file cut short.
  const std::u16string cut_name = Path("cut.lst");
  // Half the file goes through the file path, which must also refuse it.
  ASSERT_TRUE(WriteFileAtomically(cut_name, std::span(bytes.data(), bytes.size() / 2)));
  TTestHolder read;
  EXPECT_FALSE(read.ReadWholeFromFile(cut_name, kToolWordList));
}

TEST_F(HolderFileTest, BatchResultsGoIntoGroupFoldersAndOneArchive) {
  TTestHolder h;
  FillHolder(h);
  h.batch.mode = 1;
  h.batch.folder = Path("batch");
  std::vector<std::u16string> told;
  h.batch.on_batch = [&](std::u16string_view name) { told.emplace_back(name); };
  // With 1100 texts, text numbers 0 and 511 land in one group folder, 512 in a second and 1099 in
  // a third, which fits groups of 512. The second save into the same folder gets "(2)" added to
  // the name.
  for (std::int32_t n : {0, 511, 512, 1099})
    ASSERT_TRUE(h.BatchSaveToTempDir(u"/corpus/text.txt", n, 1100));
  EXPECT_TRUE(FileExists(Path("batch/0gFg7guj/text.lst")));
  EXPECT_TRUE(FileExists(Path("batch/0gFg7guj/text(2).lst")));
  EXPECT_TRUE(FileExists(Path("batch/1gFg7guj/text.lst")));
  EXPECT_TRUE(FileExists(Path("batch/2gFg7guj/text.lst")));
  // OneBatchFname names the most recent batch file saved.
  EXPECT_EQ(h.OneBatchFname, Path("batch/2gFg7guj/text.lst"));
  ASSERT_EQ(told.size(), 4u);

  // An empty archive name puts batch.zip beside the batch folder; all four files are added and the
  // group folders are removed afterwards.
  ASSERT_TRUE(h.BatchZipFromTempDir(u".lst", u"", 4));
  EXPECT_EQ(h.fzips_added, 4);
  EXPECT_EQ(h.last_batch_zip_Fullname, Path("batch.zip"));
  EXPECT_FALSE(FolderExists(Path("batch/0gFg7guj")));
  int error = 0;
  zip_t* archive = zip_open(ToUtf8(Path("batch.zip")).c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(zip_get_num_entries(archive, 0), 4);
  EXPECT_GE(zip_name_locate(archive, "2gFg7guj/text.lst", 0), 0);
  // The archive comment ends with the extension passed in.
  EXPECT_STREQ(zip_get_archive_comment(archive, nullptr, 0), "Textorin Batch file .lst");
  zip_discard(archive);
}

TEST_F(HolderFileTest, BatchFilesStayWhenTheArchiveCannotBeWritten) {
  TTestHolder h;
  FillHolder(h);
  h.batch.mode = 1;
  h.batch.folder = Path("batch");
  // Only 3 texts, so the file goes straight into the batch folder without a group folder.
  ASSERT_TRUE(h.BatchSaveToTempDir(u"/corpus/text.txt", 0, 3));
  // When the archive cannot be written, the batch files are kept and the count of added files
  // stays 0.
  EXPECT_FALSE(h.BatchZipFromTempDir(u".lst", Path("no/such/folder/batch.zip"), 1));
  EXPECT_TRUE(FileExists(Path("batch/text.lst")));
  EXPECT_EQ(h.fzips_added, 0);
}

TEST(HolderNotes, StandardNotesStartWithTheListTypeAndMessage) {
  TTestHolder h;
  h.fNotes = {u"old"};
  h.AllFileHandledInfo.utf8 = true;
  // The earlier note "old" is replaced. The new notes start with the list type's name and the
  // message, and every later line starts with a tab; the utf8 flag adds "\tUTF-8" as the fourth
  // line.
  h.StartStandardNotes(0, u"TXWordList", u"based on 3 texts");
  ASSERT_GE(h.fNotes.size(), 4u);
  EXPECT_EQ(h.fNotes[0], u"Word list");
  EXPECT_EQ(h.fNotes[1], u"based on 3 texts");
  EXPECT_TRUE(h.fNotes[2].starts_with(u"\tMade by "));
  EXPECT_EQ(h.fNotes[3], u"\tUTF-8");
  for (std::size_t i = 2; i < h.fNotes.size(); ++i) EXPECT_EQ(h.fNotes[i][0], u'\t') << i;
  h.batch.mode = 1;
  // In batch mode with an empty message, the second line becomes "# " followed by the number
  // passed in.
  h.StartStandardNotes(7, u"TXWordList", u"");
  EXPECT_EQ(h.fNotes[1], u"# 7");
}

TEST(HolderNotes, TimingNotes) {
  struct Case {
    std::int64_t ms;
    const char16_t* note;  // null: no note
  } const cases[] = {
      {150, nullptr},
      {450, u"\tWord list (took 450 ms)"},
      {5400, u"\tWord list (took 5 seconds)"},
      {61000, u"\tWord list (took 01:01)"},
      {3600000 + 300, u"\tWord list (took 60:00)"},
  };
  for (const Case& c : cases) {
    TTestHolder h;
    TListTimings timings;
    timings.milliseconds[0] = c.ms;
    h.AddATimingNote(0, timings);
    if (c.note == nullptr) {
      EXPECT_TRUE(h.fNotes.empty()) << c.ms;
    } else {
      ASSERT_EQ(h.fNotes.size(), 1u) << c.ms;
      EXPECT_EQ(h.fNotes[0], c.note);
    }
  }
}

}  // namespace
}  // namespace tx
