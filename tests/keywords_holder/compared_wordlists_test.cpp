// ComparedWordlists: the key words of one word list against another, kept
// by a word-list result.
#include "keywords_holder/compared_wordlists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kw_holder_test_util.h"

namespace tx {
namespace {

class ComparedWordlistsTest : public KeyWordsHolderTest {
 protected:
  // SetUp saves a study list of 1000 tokens and a reference list of 100000 tokens, and makes the
  // word-list tool current again after saving, so each test starts with that tool.
  void SetUp() override {
    KeyWordsHolderTest::SetUp();
    SetCurrentTool(kToolWordList);
    SetFilters({});
    fText =
        SaveWordList("study.lst", {{u"alpha", 30}, {u"beta", 10}, {u"the", 50}}, {.tokens = 1000});
    fRef = SaveWordList("reference.lst", {{u"alpha", 30}, {u"the", 5000}}, {.tokens = 100000});
    SetCurrentTool(kToolWordList);
  }
  std::u16string fText;
  std::u16string fRef;
};

TEST_F(ComparedWordlistsTest, KeepsTheKeyWordsAndRestoresFastMinimalProcessing) {
  // Both starting values are tried, because ComparedWordlists must put the fast-minimal-processing
  // setting back to whatever it found.
  for (const bool fast_before : {false, true}) {
    SCOPED_TRACE(fast_before);
    Settings().SetFastMinimalProcessing(fast_before, kToolWordList);
    T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
    const std::size_t notes_before = holder.fNotes.size();
    ASSERT_TRUE(ComparedWordlists(holder, fText, fRef, 0));
    EXPECT_EQ(Settings().GetFastMinimalProcessing(kToolWordList), fast_before);
    const TKeyWordList& list = holder.KeywordsList();
    // Only alpha and beta are key: alpha is 30 in 1000 against 30 in 100000, beta is absent from
    // the reference, and "the" has the same rate in both (50/1000 = 5000/100000 = 5%).
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.KeywordData(0).word, u"alpha");
    EXPECT_EQ(list.KeywordData(1).word, u"beta");
    EXPECT_EQ(list.Settings.ref_corpus_filename, fRef);
    // The grid headings name each side by its file's stem, study for the text and reference for
    // the reference.
    EXPECT_EQ(list.GridHeadings().Caption(2), u"frequency in study");
    EXPECT_EQ(list.GridHeadings().Caption(5), u"frequency in reference");
    // One note is added on success, and it is the Dice line.
    ASSERT_EQ(holder.fNotes.size(), notes_before + 1);
    const std::u16string& line = holder.fNotes.back();
    EXPECT_NE(line.find(u"\tDice coefficient (3 and 3 words considered): "), std::u16string::npos)
        << ToUtf8(line);
  }
}

// One call has a missing text and the other a reference that is not a word list; both must return
// false without touching the holder or the setting.
TEST_F(ComparedWordlistsTest, FailureLeavesTheHolderAndTheSetting) {
  Settings().SetFastMinimalProcessing(false, kToolWordList);
  T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
  const TKeyWordList* before = &holder.KeywordsList();
  EXPECT_FALSE(ComparedWordlists(holder, Path("missing.lst"), fRef, 0));
  EXPECT_FALSE(ComparedWordlists(holder, fText, Write("plain.txt", "not a word list"), 0));
  // The holder still owns the same list object, so a failed comparison does not replace it.
  EXPECT_EQ(&holder.KeywordsList(), before);
  EXPECT_TRUE(holder.fNotes.empty());
  EXPECT_FALSE(Settings().GetFastMinimalProcessing(kToolWordList));
}

}  // namespace
}  // namespace tx
