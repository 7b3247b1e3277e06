// The notes lines of a key-word result and the p-value text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "keyword_test_util.h"
#include "keywords/keyword_notes.h"

namespace tx {
namespace {

using testing::KeyWordTest;
using testing::MakeList;
using testing::Rec;

TEST(KeyWordNotesTest, PValueText) {
  struct Case {
    double p;
    std::u16string text;
  };
  // The first case passes 1e-7 through float first, so the text must come out as 0.0000001 for the
  // float-widened value too. 0.000123 shows that small values are cut to 0.00012. Zero, negative,
  // NaN and infinite inputs all give "0".
  const Case kCases[] = {
      {static_cast<double>(0.0000001f), u"0.0000001"},
      {0.05, u"0.05"},
      {0.01, u"0.01"},
      {0.5, u"0.5"},
      {1.0, u"1"},
      {0.000123, u"0.00012"},
      {1e-20, u"1e-20"},
      {0.0, u"0"},
      {-1.0, u"0"},
      {std::nan(""), u"0"},
      {std::numeric_limits<double>::infinity(), u"0"},
  };
  for (const Case& c : kCases) {
    // Labels any failure with the input p, since one loop checks every case.
    SCOPED_TRACE(c.p);
    EXPECT_EQ(PValueStr(c.p), c.text);
  }
}

class KeyWordNotesLinesTest : public KeyWordTest {};

// No minimum log ratio, BIC score, p value or minimum frequency is set here. Those expected lines
// come from the defaults that the fixture's SetUp restores. MakeList with false gives the
// "single-byte texts" line.
TEST_F(KeyWordNotesLinesTest, OneTextList) {
  auto list = MakeList({Rec(u"a", 5, 1, 20.0f), Rec(u"b", 4, 1, 10.0f)}, false);
  TKeyWordsSettingsBlock& s = list->Settings;
  s.kw_list_name = u"text.txt";
  s.study_wordlist_name = u"text.lst";
  s.ref_corpus_filename = u"ref.lst";
  s.percent_found_in_rc = 42;
  s.max_keywords = 500;
  // Equal to the two records held, so the line reads "key words found: 2" with no "reduced to"
  // part.
  list->n_actually_obtained = 2;
  TKeyWordNotesFacts facts;
  facts.link_count = 3;
  facts.cluster_count = 1;
  facts.plot_count = 2;
  // The stop-list line takes its count from the list's stoplist_types, not from the facts.
  facts.using_stoplist = true;
  list->stoplist_types = 4;
  const std::vector<std::u16string> lines = KeyWordListNotesLines(*list, facts);
  const std::vector<std::u16string> expected = {
      u"\tCurrent settings for key words:",
      u"\t\tsource text: text.txt",
      u"\t\tstudy word list=text.lst",
      u"\t\treference corpus=ref.lst",
      u"\t\tprocedure: Log Likelihood",
      u"\t\tprocedure: BIC score",
      u"\t\tprocedure: Log Ratio",
      u"\t\tminimum log ratio: 1.50",
      u"\t\tminimum BIC score: 2.50",
      u"\t\tmaximum p value: 0.0000001",
      u"\t\tminimum frequency: 3",
      u"\t\tmaximum wanted: 500",
      u"\t\tnegative key words excluded: false",
      u"\t42% of the text's words were found in the reference corpus***!",
      u"\tsingle-byte texts",
      u"\tkey words found: 2",
      u"\t4 stop-list items found",
      u"\tkey-word links found: 3",
      u"\tclusters found: 1",
      u"\tplots found: 2",
  };
  EXPECT_EQ(lines, expected);
}

// Worked numbers: 10 ignored of 400 examined gives 2.50%. 600 obtained while the list holds one
// record gives "reduced to 1". The 5.00% comes from the default minimum percent of texts. MakeList
// with true gives the "UTF-16" line.
TEST_F(KeyWordNotesLinesTest, SeveralTextsReducedListMinimalProcessing) {
  auto list = MakeList({Rec(u"a", 5, 1, 20.0f)}, true);
  list->Settings.several_texts = true;
  list->n_actually_obtained = 600;
  TKeyWordNotesFacts facts;
  facts.words_examined = 400;
  facts.words_ignored_by_consistency = 10;
  facts.fast_minimal_processing = true;
  const std::vector<std::u16string> lines = KeyWordListNotesLines(*list, facts);
  // Guards the tail below, since lines.end() - 4 is undefined when there are fewer than four
  // lines.
  ASSERT_GE(lines.size(), 4u);
  const std::vector<std::u16string> tail(lines.end() - 4, lines.end());
  EXPECT_EQ(
      tail,
      (std::vector<std::u16string>{
          u"\t2.50% of the words were ignored as they occur in fewer than 5.00% of the texts",
          u"\tUTF-16", u"\t600 key words found, reduced to 1", u"\tfast minimal processing"}));
}

}  // namespace
}  // namespace tx
