/*
 * Tests TSearchWordItems, which turns typed text into a list of search words by splitting on "/",
 * trimming and collapsing spaces, then answers lookups by typed text, holds per-word hit counts,
 * plans which words to seek and loads words from files. Each case builds its list with MakeList,
 * so only the input differs.
 */
#include "suite/corekit1/search_word_items.h"

#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "base/utf16.h"

namespace tx {
namespace {

TSearchWordItems MakeList() { return TSearchWordItems(TSearchMarkupFlags{}, 1033, true); }

TEST(SearchWordItemsTest, TypedTextsBecomeSearchWords) {
  struct Case {
    const char16_t* typed;
    std::vector<std::u16string> words;
    std::vector<std::int32_t> spaces;
  };
  // "/" separates words and empty or all-space pieces vanish; runs of spaces inside a word
  // collapse to one, and the space count is the number left, 2 for "in spite of".
  const Case kCases[] = {
      {u"the", {u"the"}, {0}},
      {u"  in  spite   of ", {u"in spite of"}, {2}},
      {u"cat/dog", {u"cat", u"dog"}, {0, 0}},
      {u"a//b/ ", {u"a", u"b"}, {0, 0}},
      {u"", {}, {}},
      {u" / ", {}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    TSearchWordItems list = MakeList();
    // The indices of the new words come back, and the second argument becomes each word's wanted
    // value.
    const std::vector<int> added = list.AddedSearchWords(c.typed, 5);
    ASSERT_EQ(added.size(), c.words.size());
    for (std::size_t i = 0; i < added.size(); ++i) {
      EXPECT_EQ(list.GetSWR(added[i]).typed, c.words[i]);
      EXPECT_EQ(list.GetSpacesInSW(added[i]), c.spaces[i]);
      EXPECT_EQ(list.GetSWR(added[i]).wanted, 5);
    }
  }
}

TEST(SearchWordItemsTest, LookupHitsAndPlanning) {
  TSearchWordItems list = MakeList();
  list.AddedSearchWords(u"Cat/dog/bird", 0);
  // A wanted value of 0 means no limit and is stored as kAllHitsWanted.
  EXPECT_EQ(list.GetSWR(0).wanted, kAllHitsWanted);  // no limit given
  // Lookup ignores case and gives -1 for a word not in the list.
  EXPECT_EQ(list.TypeInIndexOf(u"CAT"), 0);
  EXPECT_EQ(list.TypeInIndexOf(u"bird"), 2);
  EXPECT_EQ(list.TypeInIndexOf(u"fish"), -1);
  // Counts are taken by index, so the fourth, with no word to match, is dropped.
  list.SetHits({4, 5, 6, 7});  // one count too many: ignored
  EXPECT_EQ(list.GetHitsFound(2), 6);
  list.ClearHits();
  EXPECT_EQ(list.GetHitsFound(2), 0);
  EXPECT_EQ(list.SearchesPlannedCount(), 3);
  // One valid index narrows the plan to that word; an index with no word falls back to seeking all
  // of them.
  list.SetOnlyWordToSeek(1);
  EXPECT_EQ(list.SearchesPlannedCount(), 1);
  list.SetOnlyWordToSeek(9);  // no such word: all of them
  EXPECT_EQ(list.SearchesPlannedCount(), 3);
  // The typed words rejoin with "/" in their typed case.
  EXPECT_EQ(list.AllTypedSearchWordsAsOne(), u"Cat/dog/bird");
  // GetSWR checks bounds on both sides and throws instead of reading past the list.
  EXPECT_THROW(list.GetSWR(3), std::out_of_range);
  EXPECT_THROW(list.GetSWR(-1), std::out_of_range);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(SearchWordItemsTest, LoadsFilesInAnyEncoding) {
  const std::string dir = ::testing::TempDir();
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int count;
  };
  // A UTF-8 file without a mark and a UTF-16 little-endian one with FF FE; blank lines add no
  // words, and an empty file adds none and reports failure. The UTF-16 bytes hold NULs, so their
  // length of 8 is given explicitly.
  const Case kCases[] = {
      {"utf8.txt", "caf\xC3\xA9\nthe end\r\n\r\n", true, 2},
      {"utf16.txt",
       std::string("\xFF\xFE"
                   "a\0\n\0b\0",
                   8),
       true, 2},
      {"empty.txt", "", false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    TSearchWordItems list = MakeList();
    EXPECT_EQ(list.LoadFromFile(FromUtf8(path), 3), c.ok);
    EXPECT_EQ(list.Count(), c.count);
  }
  TSearchWordItems list = MakeList();
  list.LoadFromFile(FromUtf8(dir + "/utf8.txt"), 3);
  EXPECT_EQ(list.GetSWR(0).typed, u"caf\u00e9");
  // "the end" holds one space.
  EXPECT_EQ(list.GetSWR(1).spaces, 1);
  EXPECT_FALSE(list.LoadFromFile(FromUtf8(dir + "/no_such_file.txt"), 3));
}

}  // namespace
}  // namespace tx
