/*
 * Tests TFileAndDirIterator against a real folder tree in a fresh temporary folder per test, and
 * its static mask matcher on its own. The fixture's Walk hooks both callbacks and records each
 * visit as a "D:" or "F:" line relative to the root, so one expected vector pins down visiting
 * order, mask filtering, recursion, hidden names and link handling together. The remaining tests
 * call Run, Stop and ForEachFile directly to check the reported size and date, the returned counts
 * and early stopping.
 */
#include "suite/filekit/folder_iterator.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// A private folder tree that lives as long as the test.
class FolderIteratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tx_iter_XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must sit in a writable buffer;
    // a null result means no folder was made, and the test stops here.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fRoot = pattern;
  }
  void TearDown() override {
    // The error_code overload keeps TearDown from throwing even if the tree is already partly
    // gone.
    std::error_code ec;
    fs::remove_all(fRoot, ec);
  }
  void Write(const std::string& relative, const std::string& content) {
    const fs::path path = fRoot / relative;
    // Parent folders are made first, so nested names such as "sub1/deep/x.txt" need only one call.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // The root with a trailing "/", the prefix every reported name is expected to start with; Walk
  // cuts names after its length, so the root itself shows as "D:".
  std::u16string Root() const { return FromUtf8(fRoot.string()) + u"/"; }

  // The walk as "D:<folder>" and "F:<file>" lines, names relative to the root.
  std::vector<std::string> Walk(TFileAndDirIterator& it) {
    std::vector<std::string> events;
    const std::size_t root_length = Root().size();
    it.SetOnFolder([&](const std::u16string& folder) {
      events.push_back("D:" + ToUtf8(folder.substr(root_length)));
    });
    it.SetOnFile([&](const FoundFile& file) {
      // Each found file must keep full_name equal to folder plus name.
      EXPECT_EQ(file.full_name, file.folder + file.name);
      events.push_back("F:" + ToUtf8(file.full_name.substr(root_length)));
    });
    it.Run();
    return events;
  }

  fs::path fRoot;
};

TEST(FolderIteratorMaskTest, WindowsStyleMasks) {
  struct Case {
    const char16_t* name;
    const char16_t* mask;
    bool matches;
  };
  // The cases show matching ignores case, even beyond ASCII (É against é); "*" spans any run, "?"
  // exactly one character; the extension must match whole, so "*.htm" rejects "a.html"; "*.*"
  // accepts a name without a dot; an empty mask accepts everything.
  const Case kCases[] = {
      {u"a.txt", u"*.txt", true},      {u"A.TXT", u"*.txt", true},
      {u"a.txt.bak", u"*.txt", false}, {u"a.htm", u"*.html", false},
      {u"a.html", u"*.htm", false},    {u"README", u"*.*", true},
      {u"README", u"*", true},         {u"readme", u"READ*.*", true},
      {u"a.txt", u"?.txt", true},      {u"ab.txt", u"?.txt", false},
      {u"aXbXc", u"a*b*c", true},      {u"abcabd", u"*abd", true},
      {u"abc", u"a*d", false},         {u"\u00c9t\u00e9.txt", u"\u00e9T\u00c9.*", true},
      {u"notes", u"*.txt", false},     {u"x.txt", u"", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.name) + " ~ " + ToUtf8(c.mask));
    EXPECT_EQ(TFileAndDirIterator::MatchesMask(c.name, c.mask), c.matches);
  }
}

TEST_F(FolderIteratorTest, OrderMaskSubfoldersHiddenAndLinks) {
  Write("b.txt", "bb");
  Write("A.txt", "a");
  Write("c.doc", "c");
  Write(".hidden.txt", "h");
  Write("sub2/z.txt", "z");
  Write("sub1/y.TXT", "y");
  Write("sub1/deep/x.txt", "x");
  Write(".git/objects.txt", "g");
  // A folder link back to the root: the expected walk has no "sub1/loop/" entries, so folder links
  // are not followed and the walk cannot recurse forever.
  fs::create_directory_symlink(fRoot, fRoot / "sub1" / "loop");  // back up to the root
  // A file link, which is reported like a plain file as "F:sub2/link.txt".
  fs::create_symlink(fRoot / "b.txt", fRoot / "sub2" / "link.txt");

  {
    TFileAndDirIterator it(Root(), u"*.txt", true);
    // In each folder the matching files come first, ordered without regard to case (A.txt before
    // b.txt), then each subfolder is walked depth-first in name order; c.doc fails the mask and
    // dot-names are left out.
    const std::vector<std::string> expected = {
        "D:",           "F:A.txt",           "F:b.txt", "D:sub1/",         "F:sub1/y.TXT",
        "D:sub1/deep/", "F:sub1/deep/x.txt", "D:sub2/", "F:sub2/link.txt", "F:sub2/z.txt"};
    EXPECT_EQ(Walk(it), expected);
  }
  {
    SCOPED_TRACE("no subfolders, root given without its delimiter");
    // The root is passed without its delimiter, yet names still cut cleanly at Root().size(), so
    // the iterator adds the delimiter itself.
    TFileAndDirIterator it(FromUtf8(fRoot.string()), u"*.*", false);
    const std::vector<std::string> expected = {"D:", "F:A.txt", "F:b.txt", "F:c.doc"};
    EXPECT_EQ(Walk(it), expected);
  }
  {
    SCOPED_TRACE("hidden names included");
    TFileAndDirIterator it(Root(), u"*.txt", true);
    it.SetIncludeHidden(true);
    const std::vector<std::string> walked = Walk(it);
    // With hidden names included, ".hidden.txt" sorts ahead of "A.txt" at index 1, just after
    // "D:", and the dot-folder ".git" is walked too.
    EXPECT_EQ(walked.at(1), "F:.hidden.txt");
    EXPECT_NE(std::find(walked.begin(), walked.end(), "F:.git/objects.txt"), walked.end());
  }
}

TEST_F(FolderIteratorTest, ReportsSizeAndDateAndStopsFromTheCallback) {
  Write("a.txt", "12345");
  Write("b.txt", "1");
  Write("c.txt", "1");
  TFileAndDirIterator it(Root(), u"*", true);
  std::vector<FoundFile> found;
  it.SetOnFile([&](const FoundFile& file) {
    found.push_back(file);
    // Stop inside the callback ends the walk after the current file, so Run returns 2 although a
    // third file matches.
    if (found.size() == 2) it.Stop();
  });
  EXPECT_EQ(it.Run(), 2);
  EXPECT_TRUE(it.Stopped());
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, u"a.txt");
  EXPECT_EQ(found[0].size, 5);
  // 40000 days is only a lower bound, enough to show a real timestamp rather than zero.
  EXPECT_GT(found[0].date, 40000.0);  // after 2009, in days since 1899-12-30
}

TEST_F(FolderIteratorTest, ForEachFileStopsWhenTheCallbackSaysSo) {
  Write("a.txt", "1");
  Write("sub/b.txt", "1");
  Write("sub/c.txt", "1");
  TFileAndDirIterator it(Root(), u"*.txt", true);
  std::vector<std::u16string> names;
  // The callback returns whether to go on: the first call gives true, the second gives false (2 <
  // 2), so ForEachFile returns 2, having visited the root's a.txt before sub/b.txt.
  EXPECT_EQ(it.ForEachFile([&](const std::u16string& full_name) {
    names.push_back(full_name);
    return names.size() < 2;
  }),
            2);
  EXPECT_EQ(names, (std::vector<std::u16string>{Root() + u"a.txt", Root() + u"sub/b.txt"}));
}

TEST_F(FolderIteratorTest, MissingFolderReportsNothing) {
  // A missing start folder yields not even a "D:" entry.
  TFileAndDirIterator it(Root() + u"absent/", u"*", true);
  EXPECT_TRUE(Walk(it).empty());
}

}  // namespace
}  // namespace tx
