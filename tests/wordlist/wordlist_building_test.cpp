#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/file_util.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "suite/lemmatiser/lemmatiser.h"
#include "texts/shared_chosen_files.h"
#include "texts/text_tag_handler.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {
namespace {

struct Listed {
  std::int32_t f = 0;
  std::int32_t texts = 0;
};

class WordlistBuildingTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetSettingsToDefaults();
    SetCurrentTool(kToolWordList);
    SetStopLevel(0);
  }
  void TearDown() override {
    ResetSettingsToDefaults();
    TempFolderTest::TearDown();
  }

  // Builds the word list of the texts (name, content) with the settings in
  // force; returns word -> (f, texts) and keeps the holder.
  std::map<std::u16string, Listed> Build(
      const std::vector<std::pair<std::string, std::string>>& texts, bool using_stoplist = false,
      std::shared_ptr<TTextTagHandler> tags = nullptr) {
    TSharedChosenFilesClass chosen(false, {}, kToolWordList);
    for (const auto& [name, content] : texts)
      EXPECT_TRUE(chosen.ToolAddAFile(Write(name, content)));
    holder = std::make_unique<T_WholeWordlistHolder>(Settings().GetTextSettings(), 0,
                                                     using_stoplist, false, tags);
    std::int32_t converted = 0;
    EXPECT_TRUE(holder->MakeWordlist(chosen, 0, 0, converted));
    std::map<std::u16string, Listed> words;
    for (std::int32_t row = 0; row < holder->WordList().Count(); ++row) {
      const TWordlist_entry_rec& d = holder->WordList().WordEntry(row).data;
      words[d.prefix_or_tag + d.w] = Listed{d.f, d.n_files};
    }
    return words;
  }

  std::unique_ptr<T_WholeWordlistHolder> holder;
};

TEST_F(WordlistBuildingTest, CountsWordsAcrossTextsCaseInsensitively) {
  const auto words =
      Build({{"a.txt", "The cat saw the dog. THE end."}, {"b.txt", "A cat, the cat."}});
  EXPECT_EQ(words.at(u"THE").f, 4);
  EXPECT_EQ(words.at(u"THE").texts, 2);
  EXPECT_EQ(words.at(u"CAT").f, 3);
  EXPECT_EQ(words.at(u"CAT").texts, 2);
  EXPECT_EQ(words.at(u"DOG").texts, 1);
  EXPECT_EQ(words.count(u"The"), 0u);
  // Seeds never appear.
  for (const auto& [word, listed] : words) EXPECT_EQ(word.find(u"_8z"), std::u16string::npos);
  // The list is in alphabetical order.
  const TTXWordList& list = holder->WordList();
  for (std::int32_t row = 1; row < list.Count(); ++row)
    EXPECT_LT(list.WordEntry(row - 1).data.w, list.WordEntry(row).data.w);
  // Statistics: one entry per text, overall figures.
  EXPECT_EQ(holder->Stats().Count(), 2);
  EXPECT_EQ(holder->Stats().Overall_stats.tokens_used, 11);
  EXPECT_EQ(holder->Stats().Overall_stats.types, list.Count());
}

TEST_F(WordlistBuildingTest, NumbersLengthsAndCaseSettings) {
  struct Case {
    const char* name;
    void (*configure)();
    const char* text;
    std::u16string word;
    std::int32_t f;
    bool listed;
  } const cases[] = {
      {"numbers under #",
       [] {
         TTextsett_rec32 t = Settings().GetTextSettings();
         t.numbers_included = false;
         Settings().SetTextSettings(t);
       },
       "In 1999 and 42 BC", u"#", 2, true},
      {"numbers kept", [] {}, "In 1999 and 42 BC", u"1999", 1, true},
      {"long word cut",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         w.max_word_length = 5;
         Settings().SetWordlistSettings(w);
       },
       "a wonderful day", u"WOND+", 1, true},
      {"case sensitive",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         w.case_sensitive = true;
         Settings().SetWordlistSettings(w);
       },
       "The THE the", u"The", 1, true},
      {"minimum frequency 2",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         w.min_word_frequency = 2;
         Settings().SetWordlistSettings(w);
       },
       "one two two", u"ONE", 0, false},
      {"minimum length 4",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         w.min_word_length = 4;
         Settings().SetWordlistSettings(w);
       },
       "cat and horse", u"CAT", 0, false},
  };
  for (const Case& c : cases) {
    ResetSettingsToDefaults();
    c.configure();
    const auto words = Build({{"t.txt", c.text}});
    const auto found = words.find(c.word);
    EXPECT_EQ(found != words.end(), c.listed) << c.name;
    if (c.listed && found != words.end()) {
      EXPECT_EQ(found->second.f, c.f) << c.name;
    }
  }
}

TEST_F(WordlistBuildingTest, NumbersDoNotCountAmongTheTextsWords) {
  TTextsett_rec32 t = Settings().GetTextSettings();
  t.numbers_included = false;
  Settings().SetTextSettings(t);
  Build({{"t.txt", "In 1999 and 42 BC"}});
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  EXPECT_EQ(stats.tokens_used, 3);
  EXPECT_EQ(stats.numbers_removed, 2);
}

TEST_F(WordlistBuildingTest, TypeTokenSegmentsCloseOnlyWhenFull) {
  std::string text;
  for (int i = 0; i < 2500; ++i) text += "w" + std::to_string(i % 700) + "x ";
  Build({{"t.txt", text}});
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  EXPECT_EQ(stats.ttr_segments, 2);
  EXPECT_EQ(stats.tokens, 2500);
}

TEST_F(WordlistBuildingTest, ContinuousStopListDropsWordsBeforeCounting) {
  ASSERT_TRUE(Lemmatiser().SetListText(kToolWordList, TLinguisticListKind::kStop, u"the\na\n"));
  Settings().SetContinuousStopListProcessing(kToolWordList, true);
  const auto words = Build({{"t.txt", "the cat and a dog"}}, true);
  EXPECT_EQ(words.count(u"THE"), 0u);
  EXPECT_EQ(words.count(u"A"), 0u);
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  EXPECT_EQ(stats.tokens_used, 3);
  EXPECT_EQ(stats.tokens, 5);
  Lemmatiser().SetListText(kToolWordList, TLinguisticListKind::kStop, u"");
}

TEST_F(WordlistBuildingTest, KeptTagsBecomeTheEntriesTags) {
  Settings().SetTagsWanted(true);
  auto tags = std::make_shared<TTextTagHandler>(1033, 1252);
  tags->AddItemFromText(u"<*>");
  tags->PrepareKeepTags();
  const auto words =
      Build({{"t.txt", "<at>The <nn>cat <vbd>saw <at>the <nn>dog <.>."}}, false, tags);
  EXPECT_EQ(words.at(u"<AT>THE").f, 2);
  EXPECT_EQ(words.at(u"<NN>CAT").f, 1);
  EXPECT_EQ(holder->WordList().WordEntry(0).data.prefix_or_tag.empty(), false);
  // The tag before the full stop holds no word: five running words.
  EXPECT_EQ(holder->Stats().StatsData(0).tokens, 5);
  EXPECT_TRUE(holder->WordList().StoredListInfo.fdata.has_affixes);
}

TEST_F(WordlistBuildingTest, SavedListReadsBackEntryForEntry) {
  Build({{"a.txt", "The cat saw the dog."}, {"b.txt", "A cat, the cat."}});
  const std::u16string first = Path("first.lst");
  ASSERT_TRUE(holder->SaveToFile(first));
  T_WholeWordlistHolder read(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(read.ReadWholeFromFile(first, kToolWordList));
  ASSERT_EQ(read.WordList().Count(), holder->WordList().Count());
  for (std::int32_t row = 0; row < read.WordList().Count(); ++row)
    EXPECT_EQ(read.WordList().WordEntry(row).data, holder->WordList().WordEntry(row).data);
  EXPECT_EQ(read.Stats().Count(), 2);
  EXPECT_EQ(read.fNotes, holder->fNotes);
}

TEST_F(WordlistBuildingTest, SentencesAreCountedFromTheirEnds) {
  Build({{"t.txt", "One two three. Four five. Six"}});
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  EXPECT_EQ(stats.Unit(TTextUnit::kSentence).count, 3);
  EXPECT_FLOAT_EQ(stats.Unit(TTextUnit::kSentence).mean, 2.0f);
}

}  // namespace
}  // namespace tx
