// Behaviour of the chosen-texts list: adding, duplicates, sorting, details,
// folder reading, plain-text lists and the temporary file.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "suite/corekit1/process_control.h"
#include "temp_folder.h"
#include "texts/shared_chosen_files.h"
#include "texts/texts_not_read.h"
#include "texts/tx_file_details.h"

namespace tx {
namespace {

using Sort = TChosenFileSort_type;

// Only the name and size vary; the folder index stays -1 as a placeholder until a folder is given.
TChosenFileRec Text(std::u16string name, std::int64_t size = 0) {
  TChosenFileRec rec;
  rec.folder_index = -1;
  rec.words = -1;
  rec.size = size;
  rec.filename = std::move(name);
  return rec;
}

// File names in list order, to compare against expected sort and walk orders.
std::vector<std::u16string> Names(const TSharedChosenFilesClass& list) {
  std::vector<std::u16string> names;
  for (std::int32_t i = 0; i < list.GetFileCount(); ++i) names.push_back(list.File(i).filename);
  return names;
}

// The record AddAFileToProcess builds: folder looked up with its trailing
// delimiter, zip entry -1, size 0.
TChosenFileRec AsTheInterfaceBuildsIt(const TSharedChosenFilesClass& list,
                                      std::u16string_view name) {
  // FolderIndex gives -1 for a folder not yet in the list, and a missing file's date falls back to
  // 0; the size stays 0.
  TChosenFileRec rec = Text(ExtractFileName(name));
  rec.folder_index = list.FolderIndex(ExtractFilePath(name));
  rec.zip_entry = -1;
  rec.date_time = FileDateTime(name).value_or(0);
  return rec;
}

// Restricted lists accept .txt, .html in any case and .tar.gz but refuse .htmlx and .docx;
// .txpreparsed is accepted only in lower case, and an empty name never.
TEST(ChosenTextsAddTest, LongExtensionRules) {
  struct Case {
    const char16_t* name;
    bool restricted;
    bool accepted;
  };
  const Case kCases[] = {
      {u"a.TXpreparsed", false, false}, {u"a.TXpreparsed", true, false},
      {u"a.txpreparsed", false, true},  // the engine's own extension only, exact case
      {u"a.html", true, true},          {u"a.HTML", true, true},
      {u"a.htmlx", true, false},        {u"a.htmlx", false, true},
      {u"a.docx", true, false},         {u"a.txt", true, true},
      {u"a.tar.gz", true, true},        {u"", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.name) + (c.restricted ? " restricted" : " unrestricted"));
    TSharedChosenFilesClass list(c.restricted, {}, 0);
    EXPECT_EQ(list.AddedAFile(Text(c.name), u"/corpus"), c.accepted);
    EXPECT_EQ(list.GetFileCount(), c.accepted ? 1 : 0);
  }
}

TEST(ChosenTextsAddTest, SameTextTwiceIsAddedOnce) {
  TSharedChosenFilesClass list(true, {}, 0);
  const std::u16string name = u"/corpus/One/a.txt";
  // The first call finds no folder yet, so the record has folder index -1 and the folder goes
  // beside it.
  EXPECT_TRUE(list.AddIfNotInAlready(AsTheInterfaceBuildsIt(list, name), ExtractFilePath(name)));
  // The second record already has folder index 0, and it is still found as the same text.
  EXPECT_FALSE(list.AddIfNotInAlready(AsTheInterfaceBuildsIt(list, name), ExtractFilePath(name)));
  EXPECT_EQ(list.GetFileCount(), 1);
  EXPECT_EQ(list.FullFilename(0), name);
  // One folder, with or without its trailing delimiter; another case is
  // another folder unless both names lead to one folder on disk.
  EXPECT_EQ(list.FolderIndex(u"/corpus/One"), 0);
  // "/CORPUS/one" differs in case and names no folder on disk, so it is not found.
  EXPECT_EQ(list.FolderIndex(u"/CORPUS/one/"), -1);
  EXPECT_EQ(list.FileIndex(0, u"/corpus/One", u"a.txt"), 0);

  // Another size, another folder or another name is another text.
  EXPECT_TRUE(list.AddIfNotInAlready(Text(u"a.txt", 5), u"/corpus/One/"));
  EXPECT_TRUE(list.AddIfNotInAlready(Text(u"a.txt"), u"/corpus/two"));
  // A name that differs only in case is a separate text.
  EXPECT_TRUE(list.AddIfNotInAlready(Text(u"A.txt"), u"/corpus/One"));
  EXPECT_EQ(list.GetFileCount(), 4);
  EXPECT_EQ(list.GetFolderCount(), 2);
  EXPECT_EQ(list.FileIndex(5, u"/corpus/One/", u"a.txt"), 1);
}

// Folders are stored one per line, so a folder name holding a line break is refused and no folder
// is kept.
TEST(ChosenTextsAddTest, FolderWithALineBreakIsRefused) {
  TSharedChosenFilesClass list(true, {}, 0);
  EXPECT_FALSE(list.AddedAFile(Text(u"a.txt"), u"/corpus/odd\nname"));
  EXPECT_EQ(list.GetFolderCount(), 0);
}

using ChosenTextsFilesTest = TempFolderTest;

// Two folders whose names differ only in case are two folders on Linux: each
// text keeps its own folder, so its full name is the file that was added.
TEST_F(ChosenTextsFilesTest, FoldersDifferingInCaseStayApart) {
  // Write makes each file under the test's root folder and returns its full name.
  TSharedChosenFilesClass list(true, {}, 0);
  const std::u16string upper = Write("Corpus/a.txt", "upper");
  const std::u16string lower = Write("corpus/a.txt", "lower case");
  ASSERT_TRUE(list.ToolAddAFile(upper));
  ASSERT_TRUE(list.ToolAddAFile(lower));
  ASSERT_EQ(list.GetFileCount(), 2);
  EXPECT_EQ(list.GetFolderCount(), 2);
  EXPECT_EQ(list.FullFilename(0), upper);
  EXPECT_EQ(list.FullFilename(1), lower);
  EXPECT_EQ(list.FolderIndex(Path("Corpus")), 0);
  EXPECT_EQ(list.FolderIndex(Path("corpus")), 1);
  EXPECT_EQ(list.FolderIndex(Path("CORPUS")), -1);  // no such folder on disk
}

// ToolAddAFile refuses empty and missing files and refuses a name it already holds.
TEST_F(ChosenTextsFilesTest, ToolAddAFileSkipsEmptyAndMissingFiles) {
  TSharedChosenFilesClass list(true, {}, 0);
  EXPECT_FALSE(list.ToolAddAFile(Write("empty.txt", "")));
  EXPECT_FALSE(list.ToolAddAFile(Path("absent.txt")));
  EXPECT_EQ(list.GetFileCount(), 0);

  const std::u16string name = Write("text.txt", "four");
  ASSERT_TRUE(list.ToolAddAFile(name));
  EXPECT_FALSE(list.ToolAddAFile(name));
  ASSERT_EQ(list.GetFileCount(), 1);
  const TChosenFileRec& rec = list.File(0);
  EXPECT_EQ(rec.size, 4);
  EXPECT_EQ(rec.words, -1);
  // Dates are kept as Julian dates: a file date-time plus 2415018.5, so date-time 0 becomes
  // 1899-12-30.
  EXPECT_EQ(rec.julian_date, *FileDateTime(name) + 2415018.5);
  // FolderName takes a text index and gives the folder without its trailing delimiter.
  EXPECT_EQ(list.FolderName(0), Root());
  EXPECT_EQ(list.FullFilename(0), name);
}

TEST(ChosenTextsSortTest, EachKindThenItsRunsByTheSecondKind) {
  struct Row {
    const char16_t* name;
    const char16_t* folder;
    std::int64_t size;
    std::int32_t words;
    double julian;
    std::uint8_t wanted;
    std::uint8_t kind;
  };
  // Folder "/z" is added first, so it sorts before "/a".
  const Row kRows[] = {
      {u"b.txt", u"/z", 30, 5, 2450000.5, 1, 2},
      {u"A.txt", u"/a", 10, 7, 2440000.5, 0, 1},
      {u"c.txt", u"/z", 20, 6, 2460000.5, 1, 0},
      {u"d.txt", u"/a", 10, 5, 2430000.5, 0, 1},
  };
  struct Case {
    const char* name;
    Sort level1;
    Sort level2;
    bool ascending;
    std::vector<std::u16string> order;
  };
  // Descending order reverses only the first level: the second level still sorts ascending, as the
  // folder case and the words case (b before d) show.
  const Case kCases[] = {
      {"folder by first-added position",
       Sort::chosen_caminho,
       Sort::chosen_nome_arquivo,
       true,
       {u"b.txt", u"c.txt", u"A.txt", u"d.txt"}},
      {"folder descending, names still ascending",
       Sort::chosen_caminho,
       Sort::chosen_nome_arquivo,
       false,
       {u"A.txt", u"d.txt", u"b.txt", u"c.txt"}},
      {"name ignoring case",
       Sort::chosen_nome_arquivo,
       Sort::chosen_tamanho,
       true,
       {u"A.txt", u"b.txt", u"c.txt", u"d.txt"}},
      {"size, then words",
       Sort::chosen_tamanho,
       Sort::chosen_palavras,
       true,
       {u"d.txt", u"A.txt", u"c.txt", u"b.txt"}},
      {"words descending, then name",
       Sort::chosen_palavras,
       Sort::chosen_nome_arquivo,
       false,
       {u"A.txt", u"c.txt", u"b.txt", u"d.txt"}},
      {"contents kind",
       Sort::chosen_tipo_de_arquivo,
       Sort::chosen_nome_arquivo,
       true,
       {u"c.txt", u"A.txt", u"d.txt", u"b.txt"}},
      {"Julian date",
       Sort::chosen_data_textual,
       Sort::chosen_nome_arquivo,
       true,
       {u"d.txt", u"A.txt", u"b.txt", u"c.txt"}},
      {"wanted, then size",
       Sort::chosen_whether_unwanted,
       Sort::chosen_tamanho,
       true,
       {u"A.txt", u"d.txt", u"c.txt", u"b.txt"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TSharedChosenFilesClass list(true, {}, 0);
    for (const Row& row : kRows) {
      TChosenFileRec rec = Text(row.name, row.size);
      rec.words = row.words;
      rec.julian_date = row.julian;
      rec.wanted = row.wanted;
      rec.contents_kind = row.kind;
      ASSERT_TRUE(list.AddedAFile(rec, row.folder));
    }
    // Three levels are always set; the third breaks ties left by the first two.
    list.SetSortTo({c.level1, c.level2, Sort::chosen_tamanho});
    list.DoASort(c.ascending);
    EXPECT_EQ(Names(list), c.order);
    // HasSorted becomes true after DoASort.
    EXPECT_TRUE(list.HasSorted());
  }
}

// A random order must be a permutation: sorting both lists must give equal lists.
TEST(ChosenTextsSortTest, RandomOrderKeepsEveryText) {
  TSharedChosenFilesClass list(true, {}, 0);
  std::vector<std::u16string> names;
  for (int i = 0; i < 50; ++i) {
    names.push_back(u"t" + ToU16(i) + u".txt");
    ASSERT_TRUE(list.AddedAFile(Text(names.back()), u"/corpus"));
  }
  list.SetSortTo({Sort::chosen_randomico, Sort::chosen_nome_arquivo, Sort::chosen_tamanho});
  list.DoASort(true);
  std::vector<std::u16string> shuffled = Names(list);
  EXPECT_NE(shuffled, names);  // 1 chance in 50! of a false alarm
  std::sort(shuffled.begin(), shuffled.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(shuffled, names);
}

// The callback receives the bad index and the text count.
TEST(ChosenTextsDetailsTest, FolderFlagsAndBadIndexes) {
  std::vector<std::pair<std::int32_t, std::int32_t>> errors;
  TSharedChosenFilesClass list(
      true, [&](std::int32_t index, std::int32_t count) { errors.emplace_back(index, count); }, 0);
  ASSERT_TRUE(list.AddedAFile(Text(u"a.txt", 1), u"/one"));
  ASSERT_TRUE(list.AddedAFile(Text(u"b.txt", 2), u"/one"));
  ASSERT_TRUE(list.AddedAFile(Text(u"c.txt", 3), u"/two"));

  struct Expected {
    bool starting;
    bool finishing;
  };
  // Text 0 starts /one, text 1 ends it, and text 2 is the only text in /two, so it both starts and
  // ends it.
  const Expected kFlags[] = {{true, false}, {false, true}, {true, true}};
  for (std::int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    const TChosenFileDetailsFullRec details = list.GetFullFileDetails(i);
    EXPECT_EQ(details.file.size, i + 1);
    EXPECT_EQ(details.folder_name, i < 2 ? u"/one" : u"/two");
    EXPECT_EQ(details.FullName(), list.FullFilename(i));
    EXPECT_EQ(list.starting_a_folder, kFlags[i].starting);
    EXPECT_EQ(list.finishing_a_folder, kFlags[i].finishing);
  }

  // Each bad index gives empty details with both flags cleared; the other accessors return empty
  // or zero values, SetWords and Delete change nothing, and only File throws.
  for (const std::int32_t bad : {-1, 3, INT32_MIN}) {
    SCOPED_TRACE("index " + std::to_string(bad));
    const TChosenFileDetailsFullRec details = list.GetFullFileDetails(bad);
    EXPECT_EQ(details.file.size, 0);
    EXPECT_EQ(details.file.words, 0);
    EXPECT_TRUE(details.file.filename.empty());
    EXPECT_TRUE(details.folder_name.empty());
    EXPECT_FALSE(list.starting_a_folder);
    EXPECT_FALSE(list.finishing_a_folder);
    EXPECT_EQ(errors.back(), std::make_pair(bad, 3));
    EXPECT_EQ(list.FullFilename(bad), u"");
    EXPECT_EQ(list.TextDate(bad), 0);
    EXPECT_EQ(list.FirstJumpPosition(bad), 0);
    list.SetWords(bad, 9);
    list.Delete(bad);
    EXPECT_THROW((void)list.File(bad), std::out_of_range);
  }
  // Only GetFullFileDetails reports, once per bad index, so three bad indexes give three reports.
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(list.GetFileCount(), 3);
}

TEST(ChosenTextsDetailsTest, FirstJumpPositionIsAtLeastOne) {
  struct Case {
    std::vector<std::int32_t> positions;
    std::int32_t first;
  };
  // The smallest position is taken, raised to at least 1 (0 and -4 give 1); an empty list gives 0.
  const Case kCases[] = {{{}, 0}, {{50, 7}, 7}, {{50, 0, 7}, 1}, {{-4}, 1}};
  TSharedChosenFilesClass list(true, {}, 0);
  ASSERT_TRUE(list.AddedAFile(Text(u"a.txt"), u"/one"));
  for (const Case& c : kCases) {
    list.SetJumpPositions(0, c.positions);
    EXPECT_EQ(list.FirstJumpPosition(0), c.first);
    // Positions are stored sorted whatever order they were set in.
    EXPECT_TRUE(
        std::is_sorted(list.File(0).jump_positions.begin(), list.File(0).jump_positions.end()));
  }
}

TEST(ChosenTextsDuplicatesTest, CheckComparesDatesRemoveDoesNot) {
  // AddedAFile does no duplicate check, so all five additions go in.
  auto fill = [](TSharedChosenFilesClass& list) {
    TChosenFileRec first = Text(u"a.txt", 10);
    first.date_time = 100;
    TChosenFileRec later = first;
    later.date_time = 200;
    ASSERT_TRUE(list.AddedAFile(first, u"/one"));
    ASSERT_TRUE(list.AddedAFile(Text(u"b.txt", 10), u"/one"));
    ASSERT_TRUE(list.AddedAFile(later, u"/one"));
    ASSERT_TRUE(list.AddedAFile(first, u"/one"));
    ASSERT_TRUE(list.AddedAFile(Text(u"a.txt", 10), u"/two"));
  };
  TSharedChosenFilesClass checked(true, {}, 0);
  fill(checked);
  // CheckDuplicates drops only the exact repeat at index 3; the date-200 copy stays, leaving four
  // texts of 10 bytes, total 40.
  checked.CheckDuplicates();
  EXPECT_EQ(checked.GetFileCount(), 4);
  EXPECT_EQ(checked.ExtraStats().total_bytes, 40);

  TSharedChosenFilesClass removed(true, {}, 0);
  fill(removed);
  // RemoveDuplicates ignores dates, so the date-200 and date-100 repeats both go, leaving 30
  // bytes.
  removed.RemoveDuplicates();
  EXPECT_EQ(removed.GetFileCount(), 3);
  EXPECT_EQ(removed.File(0).date_time, 100);  // the first of the equal texts stays
  EXPECT_EQ(removed.ExtraStats().total_bytes, 30);
}

TEST_F(ChosenTextsFilesTest, FolderContentsAddedOnceInWalkOrder) {
  Write("b.txt", "bb");
  Write("a.txt", "a");
  Write("skip.doc", "d");
  Write("sub/c.txt", "ccc");
  TSharedChosenFilesClass list(true, {}, 0);
  // The mask keeps out skip.doc, and the recursive walk gives a.txt and b.txt by name, then
  // sub/c.txt; total bytes 1 + 2 + 3 = 6.
  EXPECT_EQ(list.AddedFolderContents(Root(), u"*.txt", true, false), 3);
  EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"a.txt", u"b.txt", u"c.txt"}));
  EXPECT_EQ(list.FolderName(2), Root() + u"/sub");
  EXPECT_EQ(list.File(1).size, 2);
  EXPECT_EQ(list.File(1).julian_date, *FileDateTime(Path("b.txt")) + 2415018.5);
  EXPECT_EQ(list.ExtraStats().total_bytes, 6);

  // Reading a known folder again adds nothing new.
  EXPECT_EQ(list.AddedFolderContents(Root() + u"/", u"*.*", false, false), 1);
  EXPECT_EQ(list.GetFileCount(), 4);
  EXPECT_EQ(list.GetFolderCount(), 2);

  // CheckFilesExist returns how many listed texts are still on disk.
  EXPECT_EQ(list.CheckFilesExist(), 4);
  std::filesystem::remove(fRoot / "b.txt");
  EXPECT_EQ(list.CheckFilesExist(), 3);
}

// Entries a folder walk or a named file cannot make texts of are kept with
// the reason, for the run to report; the texts beside them are added.
TEST_F(ChosenTextsFilesTest, EntriesThatCannotBeTextsAreKeptWithTheReason) {
  // The walk adds empty files, but ToolAddAFile refuses one; a name that is not valid UTF-8 is
  // reported with its byte escaped as \xFF.
  Write("a.txt", "a");
  Write(std::string("bad\xff.txt"), "b");
  Write("empty.txt", "");
  std::filesystem::create_symlink(fRoot / "nowhere.txt", fRoot / "dangling.txt");
  ASSERT_EQ(::mkfifo((fRoot / "pipe.txt").c_str(), 0644), 0);
  std::filesystem::create_directory(fRoot / "folder.txt");
  TSharedChosenFilesClass list(true, {}, 0);
  EXPECT_EQ(list.AddedFolderContents(Root(), u"*.txt", false, false), 2);  // a.txt, empty.txt
  EXPECT_FALSE(list.ToolAddAFile(Path("folder.txt")));
  EXPECT_FALSE(list.ToolAddAFile(Path("missing.txt")));
  EXPECT_FALSE(list.ToolAddAFile(Path("empty.txt")));
  const std::vector<std::pair<std::u16string, TNotReadReason>> expected = {
      {Root() + u"/bad\\xFF.txt", TNotReadReason::kBadName},
      {Root() + u"/dangling.txt", TNotReadReason::kMissing},
      {Root() + u"/pipe.txt", TNotReadReason::kNotAFile},
      {Path("folder.txt"), TNotReadReason::kNotAFile},
      {Path("missing.txt"), TNotReadReason::kMissing},
      {Path("empty.txt"), TNotReadReason::kEmpty},
  };
  std::vector<std::pair<std::u16string, TNotReadReason>> got;
  for (const TTextNotRead& t : list.NotChosen()) got.emplace_back(t.name, t.reason);
  // The last three entries come from the three ToolAddAFile calls, in call order, so they are left
  // unsorted.
  std::sort(got.begin(), got.end() - 3);  // the walk's order within a folder is by name
  EXPECT_EQ(got, expected);
  // ClearThem empties the list of names not read.
  list.ClearThem();
  EXPECT_TRUE(list.NotChosen().empty());
}

// A plain-text list: a line naming no existing text is kept as missing.
TEST_F(ChosenTextsFilesTest, PlainTextListKeepsLinesThatNameNoText) {
  // The name is resolved against the list's folder; the missing name is recorded as written,
  // without the date after the tab.
  Write("a.txt", "a");
  Write("list.txt", "a.txt\ngone.txt\t2020-01-02\n");
  TTXFileDetails list(true, 0);
  EXPECT_EQ(list.ReadChosenFromPlainTextFile(Path("list.txt")), TVLFileReadMode::tvl_txt);
  EXPECT_EQ(list.GetFileCount(), 1);
  ASSERT_EQ(list.NotChosen().size(), 1u);
  EXPECT_EQ(list.NotChosen()[0].name, u"gone.txt");
  EXPECT_EQ(list.NotChosen()[0].reason, TNotReadReason::kMissing);
}

TEST(TextsNotReadTest, BinaryHeads) {
  struct Case {
    std::string head;
    bool binary;
  };
  // PDF, zip, ELF and GIF heads and a NUL inside the first kBinaryCheckBytes make a head binary; a
  // NUL just past that block, a UTF-8 mark and an empty head do not.
  const Case kCases[] = {
      {"plain words", false},
      {"%PDF-1.7 rest", true},
      {std::string("PK\x03\x04rest", 8), true},
      {"\x7f"
       "ELF rest",
       true},
      {std::string("text\0more", 9), true},
      {std::string(kBinaryCheckBytes, 'a') + std::string(1, '\0'), false},  // after the block
      {"\xef\xbb\xbfUTF-8 with its mark", false},
      {"GIF89a", true},
      {"", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.head.substr(0, 20));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.head.data());
    EXPECT_EQ(LooksBinary({bytes, c.head.size()}), c.binary);
  }
}

// The yield callback stops the walk after the first text is added.
TEST_F(ChosenTextsFilesTest, StopCollectingFromTheYieldEndsTheWalk) {
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) Write(name, "x");
  TSharedChosenFilesClass list(true, {}, 0);
  SetYieldCallback(
      {[](void* context) { static_cast<TSharedChosenFilesClass*>(context)->StopCollecting(); },
       &list});
  const std::int32_t added = list.AddedFolderContents(Root(), u"*.txt", false, false);
  // The callback is cleared before the list it points to goes out of scope.
  SetYieldCallback({});
  EXPECT_EQ(added, 1);
  EXPECT_FALSE(list.ProcessingFiles());
}

TEST_F(ChosenTextsFilesTest, ByteDivisionsShareTheTotalEqually) {
  TSharedChosenFilesClass list(true, {}, 0);
  ASSERT_TRUE(list.AddedAFile(Text(u"a.txt", 100), u"/one"));
  ASSERT_TRUE(list.AddedAFile(Text(u"b.txt", 200), u"/one"));
  // Divisions are cumulative even shares of the byte total: 300 / 3 = 100 per share, 300 / 4 = 75.
  EXPECT_EQ(list.ComputedByteDivisions(3), (std::vector<std::int64_t>{100, 200, 300}));
  EXPECT_EQ(list.ComputedByteDivisions(4), (std::vector<std::int64_t>{75, 150, 225, 300}));
  EXPECT_TRUE(list.ComputedByteDivisions(0).empty());
  // A text added without its size is measured.
  const std::u16string name = Write("c.txt", std::string(60, 'x'));
  ASSERT_TRUE(list.AddIfNotInAlready(AsTheInterfaceBuildsIt(list, name), ExtractFilePath(name)));
  // The 60-byte text added with size 0 is measured, so the total becomes 360 and two shares give
  // 180 and 360.
  EXPECT_EQ(list.ComputedByteDivisions(2), (std::vector<std::int64_t>{180, 360}));
}

TEST_F(ChosenTextsFilesTest, PlainTextListReadAndWritten) {
  const std::u16string a = Write("texts/a.txt", "alpha");
  const std::u16string b = Write("texts/sub/b.txt", "beta");
  // Covers leading spaces, a date after a tab, a blank CRLF line, a path relative to the list's
  // folder, a missing file and a date-first line naming a text already in; only two texts result.
  const std::string list_text = "  " + ToUtf8(a) + "\t2001-02-03 04:05\r\n\r\n" + "sub/b.txt\n" +
                                ToUtf8(Path("texts/missing.txt")) + "\n" + "17/05/1999\t" +
                                ToUtf8(a) + "\n";
  const std::u16string list_name = Write("texts/list.TXT", list_text);

  TTXFileDetails list(true, 0);
  ASSERT_EQ(list.ReadChosenFromFile(list_name), TVLFileReadMode::tvl_txt);
  ASSERT_EQ(list.GetFileCount(), 2);
  EXPECT_EQ(list.FullFilename(0), a);
  EXPECT_EQ(list.FullFilename(1), b);  // relative to the list's folder
  // 2001-02-03 is Julian day 2451943.5, plus 4 hours (4/24) and 5 minutes (5/1440).
  EXPECT_DOUBLE_EQ(list.TextDate(0), 2451943.5 + 4.0 / 24 + 5.0 / 1440);
  EXPECT_EQ(list.TextDate(1), *FileDateTime(b) + 2415018.5);
  EXPECT_EQ(list.File(1).size, 4);
  ASSERT_EQ(list.fNotes.size(), 1u);
  EXPECT_NE(list.fNotes[0].find(u"2"), std::u16string::npos);

  const std::u16string written = Path("back.txt");
  ASSERT_TRUE(list.WriteAllChosenToFileAsPlainText(written));
  const auto bytes = ReadWholeFile(written, 1 << 20);
  ASSERT_TRUE(bytes && bytes->size() > 2);
  // The plain-text list is written as UTF-16 little-endian with a byte order mark.
  EXPECT_EQ((*bytes)[0], 0xFF);
  EXPECT_EQ((*bytes)[1], 0xFE);
  TTXFileDetails again(true, 0);
  // ReadChosenFromFile picks the format from the content, reading this one back as a plain-text
  // list.
  ASSERT_EQ(again.ReadChosenFromFile(written), TVLFileReadMode::tvl_txt);
  EXPECT_EQ(again.FullFilename(0), a);
  EXPECT_EQ(again.FullFilename(1), b);

  TTXFileDetails nothing(true, 0);
  // A plain-text list whose only line names no text fails.
  EXPECT_EQ(nothing.ReadChosenFromFile(Write("none.txt", "missing.txt\n")),
            TVLFileReadMode::tvl_failed);
}

TEST_F(ChosenTextsFilesTest, PlainTextListDates) {
  const std::u16string a = Write("a.txt", "alpha");
  const double date_time = *FileDateTime(a) + 2415018.5;
  struct Case {
    const char* written;
    double julian;  // 0: not a date, the file's own date is used
  };
  // Accepted: year-month-day with or without padding, day/month/year, and optional hours, minutes
  // and seconds; 12:00 on 2000-01-01 is 2451545.0. Impossible dates, hour 24, year-first slashes,
  // month-first order and trailing text fall back to the file's date.
  const Case kCases[] = {
      {"2000-01-01", 2451544.5},
      {"2000-1-1", 2451544.5},
      {"31/12/1999", 2451543.5},
      {"2000-01-01 12:00", 2451545.0},
      {"2000-01-01 18:00:36", 2451544.5 + (18 * 3600 + 36) / 86400.0},
      {"29/02/2000", 2451603.5},
      {"1899-12-30", 2415018.5},
      {"2001-02-29", 0},
      {"2000-13-01", 0},
      {"2000-01-01 24:00", 0},
      {"1999/12/31", 0},
      {"12/31/1999", 0},
      {"2000-01-01x", 0},
      {"yesterday", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.written);
    TTXFileDetails list(true, 0);
    const std::u16string list_name = Write("list.txt", "a.txt\t" + std::string(c.written) + "\n");
    ASSERT_EQ(list.ReadChosenFromFile(list_name), TVLFileReadMode::tvl_txt);
    EXPECT_NEAR(list.TextDate(0), c.julian != 0 ? c.julian : date_time, 1e-6);
  }
}

TEST_F(ChosenTextsFilesTest, TemporaryFileRoundTrip) {
  // The value is copied because setenv may overwrite the string getenv returned.
  const char* old_tmpdir = std::getenv("TMPDIR");
  const std::string saved_tmpdir = old_tmpdir != nullptr ? old_tmpdir : "";
  ::setenv("TMPDIR", fRoot.c_str(), 1);

  TTXFileDetails saved(true, 2);
  ASSERT_TRUE(saved.AddedAFile(Text(u"a.txt", 3), u"/one"));
  saved.fNotes.push_back(u"note");
  // With TMPDIR pointing at the test root, the temporary file is made there.
  const std::u16string temp_name = saved.TempFilename();
  EXPECT_EQ(ExtractFileName(temp_name), u"KeyWords.chosen_texts");
  EXPECT_EQ(temp_name.rfind(Root(), 0), 0u);
  EXPECT_TRUE(saved.SavedToTempFile());

  TTXFileDetails loaded(true, 2);
  EXPECT_TRUE(loaded.LoadedChosenFromTempFile());
  EXPECT_EQ(loaded.FullFilename(0), u"/one/a.txt");
  EXPECT_EQ(loaded.fNotes, saved.fNotes);
  TTXFileDetails other_tool(true, 0);
  // A list made with 0 as its second argument does not load the temporary file saved by one made
  // with 2.
  EXPECT_FALSE(other_tool.LoadedChosenFromTempFile());

  // TMPDIR is put back as it was, or removed if it was unset.
  if (old_tmpdir != nullptr) {
    ::setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace tx
