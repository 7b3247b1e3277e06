// The key-words result file: saved and read back, truncated, its text
// export and its notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_file.h"
#include "keywords/kw_cluster_list.h"
#include "keywords/kw_link_list.h"
#include "keywords/kw_plot_list.h"
#include "kw_holder_test_util.h"
#include "lists/stats_list.h"

namespace tx {
namespace {

// Checks that a computed key-words result survives being saved and read back, and how the holder
// reacts to cut-short files, files of another kind, a fresh computation and a text export. The
// fixture's Computed saves a study word list and a reference word list in the test folder and
// computes key words from them. It then adds one plot row, one link and one cluster by hand and
// sets both computed flags. Each test starts from that holder and reads results into a new holder
// built with the same text settings and list type.
class KeyWordsResultFileTest : public KeyWordsHolderTest {
 protected:
  // A computed result (alpha, beta, gamma from two texts) with one plot
  // row, one link and one cluster, and its file.
  std::unique_ptr<T_WholeKeywordsHolder> Computed() {
    SetFilters({});
    // The reference holds 100000 running words; "the" is in it but not in the study list, and it
    // is not among the expected key words.
    const std::u16string ref = SaveWordList(
        "ref.lst", {{u"alpha", 30}, {u"gamma", 3000}, {u"the", 5000}}, {.tokens = 100000});
    // Two texts give the study list two statistics entries, text_1.txt and text_2.txt, which the
    // round-trip and notes tests check; each word is counted in both texts.
    const std::u16string text =
        SaveWordList("text.lst", {{u"alpha", 30, 2}, {u"beta", 10, 2}, {u"gamma", 3, 2}},
                     {.tokens = 1000, .n_texts = 2});
    auto h = NewHolder();
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a void function and this one
    // returns the holder.
    EXPECT_TRUE(Compute(*h, {text}, ref));
    EXPECT_EQ(Words(h->KWList()), (std::vector<std::u16string>{u"alpha", u"beta", u"gamma"}));
    TKWPlot_entry_rec plot;
    plot.w = u"alpha";
    plot.hits = 30;
    plot.words_in_file = 1000;
    plot.wd_entry_number = 1;
    plot.plot_keyness = h->KWList().KeywordData(0).keyness;
    h->Plots().AddPlotEntry(std::move(plot));
    h->Plots().reliable_Kwlink_numbers = true;
    h->Plots().words_in_file = 1000;
    h->KWLinks().AddLinkEntry(TKWLink_entry_rec{30, u"alpha", {{1, 4}}});
    h->ClusterList().AddCluster(TKWLinkClusterRec{u"alpha beta", 4});
    // The flags are set by hand because the rows above were added directly;
    // ReadFlagsFollowTheLists shows that on reading they are derived from the lists again.
    h->KWList().Settings.plots_computed = true;
    h->KWList().Settings.links_computed = true;
    return h;
  }
};

TEST_F(KeyWordsResultFileTest, SavedAndReadBackIdentically) {
  auto h = Computed();
  const std::u16string name = Path("result.kws");
  ASSERT_TRUE(h->SaveToFile(name));

  T_WholeKeywordsHolder back(Settings().GetTextSettings(), kKeyWordListType);
  ASSERT_TRUE(back.ReadWholeFromFile(name, kToolKeyWords));
  const TKeyWordList& a = h->KWList();
  const TKeyWordList& b = back.KWList();
  ASSERT_EQ(b.Count(), a.Count());
  // Doubles are compared exactly, so the file must keep keyness, BIC score and log ratio without
  // rounding.
  for (std::int32_t row = 0; row < a.Count(); ++row) {
    SCOPED_TRACE(row);
    const TKeyword_entry_rec x = a.KeywordData(row);
    const TKeyword_entry_rec y = b.KeywordData(row);
    EXPECT_EQ(y.word, x.word);
    EXPECT_EQ(y.freq, x.freq);
    EXPECT_EQ(y.rc_freq, x.rc_freq);
    EXPECT_EQ(y.keyness, x.keyness);
    EXPECT_EQ(y.n_texts, x.n_texts);
    EXPECT_EQ(y.bic_score, x.bic_score);
    EXPECT_EQ(y.log_ratio, x.log_ratio);
    EXPECT_EQ(y.is_negative, x.is_negative);
  }
  EXPECT_EQ(b.n_actually_obtained, a.n_actually_obtained);
  // The settings: every field but the text settings, of which the block
  // carries a part (the language among it).
  TX_keywords_settings_type32 sa = a.Settings;
  TX_keywords_settings_type32 sb = b.Settings;
  EXPECT_EQ(sb.text_settings.lcid, sa.text_settings.lcid);
  // After the language is checked, the text settings are blanked on both copies so the rest of the
  // settings can be compared whole.
  sa.text_settings = sb.text_settings = TTextsett_rec32{};
  EXPECT_EQ(sb, sa);
  EXPECT_GT(sb.max_keywords, 0);
  EXPECT_EQ(b.Settings.study_wordlist_name, a.Settings.study_wordlist_name);
  // Statistics, notes, the other lists.
  ASSERT_EQ(b.fKWStats->Count(), 2);
  EXPECT_EQ(b.fKWStats->StatsData(0).filename, u"text_1.txt");
  EXPECT_EQ(b.fKWStats->Overall_stats.tokens, 1000);
  EXPECT_EQ(back.fNotes, h->fNotes);
  EXPECT_EQ(back.Plots().Count(), 1);
  EXPECT_EQ(back.Plots().words_in_file, 1000);
  ASSERT_EQ(back.KWLinks().Count(), 1);
  EXPECT_EQ(back.KWLinks().LinkData(0), (TKWLink_entry_rec{30, u"alpha", {{1, 4}}}));
  ASSERT_EQ(back.ClusterList().Count(), 1);
  EXPECT_EQ(back.ClusterList().ClusterData(0), (TKWLinkClusterRec{u"alpha beta", 4}));

  // Saving what was read gives the same bytes.
  const std::u16string again = Path("again.kws");
  ASSERT_TRUE(back.SaveToFile(again));
  // A difference here points at a field that is written but not read, or read into another place.
  EXPECT_EQ(ReadWholeFile(again, 1 << 24), ReadWholeFile(name, 1 << 24));
}

TEST_F(KeyWordsResultFileTest, ReadFlagsFollowTheLists) {
  auto h = Computed();
  h->Plots().ClearPlots();
  // Links are emptied but the cluster list is left, so only the cluster can make links count as
  // computed.
  h->KWLinks().ClearButNotGridHeadings();
  const std::u16string name = Path("result.kws");
  ASSERT_TRUE(h->SaveToFile(name));
  T_WholeKeywordsHolder back(Settings().GetTextSettings(), kKeyWordListType);
  ASSERT_TRUE(back.ReadWholeFromFile(name, kToolKeyWords));
  // No plot rows: no plots; a cluster remains: links computed.
  EXPECT_FALSE(back.KWList().Settings.plots_computed);
  EXPECT_TRUE(back.KWList().Settings.links_computed);
}

TEST_F(KeyWordsResultFileTest, ANewComputationDropsThePlotsLinksAndClusters) {
  auto h = Computed();
  // The same two files again, since Path gives the names SaveWordList returned. The new run finds
  // three key words and resets the plot, link and cluster lists and both flags that Computed had
  // filled.
  ASSERT_TRUE(Compute(*h, {Path("text.lst")}, Path("ref.lst")));
  EXPECT_EQ(h->KWList().Count(), 3);
  EXPECT_EQ(h->Plots().Count(), 0);
  EXPECT_EQ(h->Plots().words_in_file, 0);
  EXPECT_EQ(h->KWLinks().Count(), 0);
  EXPECT_EQ(h->ClusterList().Count(), 0);
  EXPECT_FALSE(h->KWList().Settings.plots_computed);
  EXPECT_FALSE(h->KWList().Settings.links_computed);
}

TEST_F(KeyWordsResultFileTest, EveryTruncationFailsCleanly) {
  auto h = Computed();
  const std::u16string name = Path("result.kws");
  ASSERT_TRUE(h->SaveToFile(name));
  const auto bytes = ReadWholeFile(name, 1 << 24);
  ASSERT_TRUE(bytes);
  // Every prefix, from 0 bytes to one byte short, is read into a new holder, so no partial state
  // carries from one length to the next; the failing length is streamed out.
  for (std::size_t n = 0; n < bytes->size(); ++n) {
    T_WholeKeywordsHolder back(Settings().GetTextSettings(), kKeyWordListType);
    ASSERT_FALSE(
        back.ReadWholeFromBytes(std::span<const std::uint8_t>(bytes->data(), n), kToolKeyWords))
        << n;
  }
  T_WholeKeywordsHolder whole(Settings().GetTextSettings(), kKeyWordListType);
  // The full bytes still read, so the failures above come from the cut alone.
  EXPECT_TRUE(whole.ReadWholeFromBytes(*bytes, kToolKeyWords));
}

TEST_F(KeyWordsResultFileTest, RefusesOtherResults) {
  auto h = Computed();
  // A word list is not a key-words result.
  const std::u16string word_list = SaveWordList("list.lst", {{u"alpha", 3}});
  EXPECT_FALSE(h->ReadWholeFromFile(word_list, kToolKeyWords));
  SetCurrentTool(kToolWordList);
  // Even with the word-list tool current, the key-words holder refuses a word-list file.
  EXPECT_FALSE(h->ReadWholeFromFile(word_list, kToolWordList));
  SetCurrentTool(kToolKeyWords);
  // The key-words database is not written by this holder.
  T_WholeKeywordsHolder database(Settings().GetTextSettings(), 2);
  EXPECT_FALSE(database.SaveToFile(Path("database.kdb")));
  EXPECT_FALSE(FileExists(Path("database.kdb")));
}

TEST_F(KeyWordsResultFileTest, TextExportAndNotes) {
  auto h = Computed();
  const std::u16string name = Path("result.txt");
  ASSERT_TRUE(h->SaveWholeListAsText(name));
  const auto text = ReadTextFile(name);
  ASSERT_TRUE(text);
  // One line per key word in list order: the word, a tab, its frequency and CRLF.
  EXPECT_EQ(*text, u"alpha\t30\r\nbeta\t10\r\ngamma\t3\r\n");
  // A folder that does not exist makes the export return false.
  EXPECT_FALSE(h->SaveWholeListAsText(Path("no/such/folder/result.txt")));

  const std::vector<std::u16string>& notes = h->fNotes;
  const auto has = [&notes](std::u16string_view line) {
    return std::find(notes.begin(), notes.end(), line) != notes.end();
  };
  EXPECT_TRUE(has(u"based on 2 texts"));
  EXPECT_TRUE(has(u"\t\treference corpus=" + Path("ref.lst")));
  EXPECT_TRUE(has(u"\t\tstudy word list=" + Path("text.lst")));
  // The path of the first statistics entry without .txt, followed by " etc".
  EXPECT_TRUE(has(u"\t\tsource text: " + Path("text_1") + u" etc"));
  EXPECT_TRUE(has(u"\tkey words found: 3"));
}

}  // namespace
}  // namespace tx
