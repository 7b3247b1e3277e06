/*
 * Tests that build word lists from small texts written to disk, then check the counts, word
 * splits, statistics and saved files that result. Build adds each text to a chosen-files set and
 * makes a fresh holder from the current text settings. It then turns the holder's list into a map
 * from tag-or-prefix plus word to frequency and number of texts. The holder stays in a field so a
 * test can go on to inspect its statistics or save it. Saved results are checked by reading them
 * back, and by saving what was read again and comparing the two files byte for byte.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../keywords/keyword_test_util.h"
#include "base/file_util.h"
#include "base/utf16.h"
#include "keywords/keywords_settings_block.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "suite/lemmatiser/lemmatiser.h"
#include "texts/shared_chosen_files.h"
#include "texts/text_tag_handler.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist_job_test_base.h"

namespace tx {
namespace {

// Frequency of one list entry and the number of texts it occurs in, copied from the entry's
// record.
struct Listed {
  std::int32_t f = 0;
  std::int32_t texts = 0;
};

class WordlistBuildingTest : public WordlistJobTestBase {
 protected:
  // Builds the word list of the texts (name, content) with the settings in
  // force; returns word -> (f, texts) and keeps the holder.
  std::map<std::u16string, Listed> Build(
      const std::vector<std::pair<std::string, std::string>>& texts, bool using_stoplist = false,
      std::shared_ptr<TTextTagHandler> tags = nullptr) {
    // Every add must succeed; a text that fails to be added is left out, and every count checked
    // later would be off.
    TSharedChosenFilesClass chosen(false, {}, kToolWordList);
    for (const auto& [name, content] : texts)
      EXPECT_TRUE(chosen.ToolAddAFile(Write(name, content)));
    // The settings are taken at this moment, so a test must change them before calling Build;
    // assigning here also drops any holder from an earlier Build.
    holder = std::make_unique<T_WholeWordlistHolder>(Settings().GetTextSettings(), 0,
                                                     using_stoplist, false, tags);
    std::int32_t converted = 0;
    EXPECT_TRUE(holder->MakeWordlist(chosen, 0, 0, converted));
    std::map<std::u16string, Listed> words;
    for (std::int32_t row = 0; row < holder->WordList().Count(); ++row) {
      const TWordlist_entry_rec& d = holder->WordList().WordEntry(row).data;
      // The key puts the tag or prefix in front of the word, so a tagged entry reads as "<AT>THE";
      // two rows giving the same joined key would leave only the later one in the map.
      words[d.prefix_or_tag + d.w] = Listed{d.f, d.n_files};
    }
    return words;
  }

  std::unique_ptr<T_WholeWordlistHolder> holder;
};

TEST_F(WordlistBuildingTest, CountsWordsAcrossTextsCaseInsensitively) {
  const auto words =
      Build({{"a.txt", "The cat saw the dog. THE end."}, {"b.txt", "A cat, the cat."}});
  // a.txt holds The, the and THE, and b.txt holds one more "the": 3 + 1 = 4 in 2 texts; "cat" is 1
  // + 2 = 3.
  EXPECT_EQ(words.at(u"THE").f, 4);
  EXPECT_EQ(words.at(u"THE").texts, 2);
  EXPECT_EQ(words.at(u"CAT").f, 3);
  EXPECT_EQ(words.at(u"CAT").texts, 2);
  EXPECT_EQ(words.at(u"DOG").texts, 1);
  // Words are listed in capitals by default, so no mixed-case form exists.
  EXPECT_EQ(words.count(u"The"), 0u);
  // Seeds never appear.
  for (const auto& [word, listed] : words) EXPECT_EQ(word.find(u"_8z"), std::u16string::npos);
  // The list is in alphabetical order.
  const TTXWordList& list = holder->WordList();
  // Strictly increasing words also prove that no word appears in two rows.
  for (std::int32_t row = 1; row < list.Count(); ++row)
    EXPECT_LT(list.WordEntry(row - 1).data.w, list.WordEntry(row).data.w);
  // Statistics: one entry per text, overall figures.
  EXPECT_EQ(holder->Stats().Count(), 2);
  // Seven running words in a.txt plus four in b.txt give 11.
  EXPECT_EQ(holder->Stats().Overall_stats.tokens_used, 11);
  // One type per list row.
  EXPECT_EQ(holder->Stats().Overall_stats.types, list.Count());
}

TEST_F(WordlistBuildingTest, NumbersLengthsAndCaseSettings) {
  // Each case starts from default settings and applies its own change; when listed is false the
  // word must be absent and f is not checked.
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
         // With numbers excluded, 1999 and 42 are listed together under "#", which gives f 2.
         TTextsett_rec32 t = Settings().GetTextSettings();
         t.numbers_included = false;
         Settings().SetTextSettings(t);
       },
       "In 1999 and 42 BC", u"#", 2, true},
      {"numbers kept", [] {}, "In 1999 and 42 BC", u"1999", 1, true},
      {"long word cut",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         // A word longer than the limit is cut and marked with "+": "wonderful" becomes "WOND+",
         // five characters in all.
         w.max_word_length = 5;
         Settings().SetWordlistSettings(w);
       },
       "a wonderful day", u"WOND+", 1, true},
      {"case sensitive",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         // With case kept, The, THE and the are three entries, each with f 1.
         w.case_sensitive = true;
         Settings().SetWordlistSettings(w);
       },
       "The THE the", u"The", 1, true},
      {"minimum frequency 2",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         // "ONE" occurs once, below the minimum of 2, so it is dropped.
         w.min_word_frequency = 2;
         Settings().SetWordlistSettings(w);
       },
       "one two two", u"ONE", 0, false},
      {"minimum length 4",
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         // "CAT" has three letters, one short of the minimum, so it is not listed.
         w.min_word_length = 4;
         Settings().SetWordlistSettings(w);
       },
       "cat and horse", u"CAT", 0, false},
  };
  for (const Case& c : cases) {
    // Resetting before each case stops one case's change from leaking into the next; "numbers
    // kept" changes nothing and relies on numbers being included by default.
    ResetSettingsToDefaults();
    c.configure();
    const auto words = Build({{"t.txt", c.text}});
    const auto found = words.find(c.word);
    EXPECT_EQ(found != words.end(), c.listed) << c.name;
    // The guard keeps a missing word from dereferencing end(); the listing check above has already
    // reported it.
    if (c.listed && found != words.end()) {
      EXPECT_EQ(found->second.f, c.f) << c.name;
    }
  }
}

// Punctuation inside a word is blanked: apart from the hyphen (joined by
// default) it splits the word, and a symbol that is punctuation and a letter
// at once (a circled letter) becomes a space inside the word. An ASCII text
// and a text beyond ASCII (read as UTF-8) give the same splits.
TEST_F(WordlistBuildingTest, PunctuationInsideWords) {
  // The UTF-8 literal is split after \x90 because a hex escape would otherwise take the following
  // "b" as one more hex digit.
  const auto words = Build({{"ascii.txt", "don't stop well-known 3.5"},
                            {"utf8.txt",
                             "it\xE2\x80\x99s a\xE2\x93\x90"
                             "b caf\xC3\xA9 don't"}});
  for (const std::u16string word :
       {u"DON", u"T", u"STOP", u"WELL-KNOWN", u"3.5", u"IT", u"S", u"A B", u"CAF\u00C9"})
    EXPECT_EQ(words.count(word), 1u) << ToUtf8(word);
  // "don't" occurs in both texts, once each.
  EXPECT_EQ(words.at(u"DON").f, 2);
  // Nine keys: DON, T, STOP, WELL-KNOWN, 3.5, IT, S, "A B" and CAFÉ; nothing else may come from
  // the apostrophes or the circled letter.
  EXPECT_EQ(words.size(), 9u);
}

TEST_F(WordlistBuildingTest, NumbersDoNotCountAmongTheTextsWords) {
  TTextsett_rec32 t = Settings().GetTextSettings();
  t.numbers_included = false;
  Settings().SetTextSettings(t);
  // "In", "and" and "BC" are used; "1999" and "42" are counted as removed numbers instead.
  Build({{"t.txt", "In 1999 and 42 BC"}});
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  EXPECT_EQ(stats.tokens_used, 3);
  EXPECT_EQ(stats.numbers_removed, 2);
}

TEST_F(WordlistBuildingTest, TypeTokenSegmentsCloseOnlyWhenFull) {
  std::string text;
  // 700 different words repeated over 2500 running words, so types stay well below tokens.
  for (int i = 0; i < 2500; ++i) text += "w" + std::to_string(i % 700) + "x ";
  Build({{"t.txt", text}});
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  // Two segments close in 2500 tokens; the unfinished rest does not count as a third.
  EXPECT_EQ(stats.ttr_segments, 2);
  EXPECT_EQ(stats.tokens, 2500);
}

TEST_F(WordlistBuildingTest, ContinuousStopListDropsWordsBeforeCounting) {
  ASSERT_TRUE(Lemmatiser().SetListText(kToolWordList, TLinguisticListKind::kStop, u"the\na\n"));
  Settings().SetContinuousStopListProcessing(kToolWordList, true);
  // The second argument tells the holder to use the stop list set above.
  const auto words = Build({{"t.txt", "the cat and a dog"}}, true);
  EXPECT_EQ(words.count(u"THE"), 0u);
  EXPECT_EQ(words.count(u"A"), 0u);
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  // "the" and "a" are dropped before counting, leaving cat, and and dog as the 3 used of 5 running
  // words.
  EXPECT_EQ(stats.tokens_used, 3);
  EXPECT_EQ(stats.tokens, 5);
  // The stop list is emptied so that later tests do not see it; a failed ASSERT at the start skips
  // this step.
  Lemmatiser().SetListText(kToolWordList, TLinguisticListKind::kStop, u"");
}

TEST_F(WordlistBuildingTest, KeptTagsBecomeTheEntriesTags) {
  Settings().SetTagsWanted(true);
  auto tags = std::make_shared<TTextTagHandler>(1033, 1252);
  // "<*>" keeps every tag, so each word carries the tag written before it.
  tags->AddItemFromText(u"<*>");
  tags->PrepareKeepTags();
  const auto words =
      Build({{"t.txt", "<at>The <nn>cat <vbd>saw <at>the <nn>dog <.>."}}, false, tags);
  // The tag is put in capitals with the word, and "<at>The" and "<at>the" join into one entry.
  EXPECT_EQ(words.at(u"<AT>THE").f, 2);
  EXPECT_EQ(words.at(u"<NN>CAT").f, 1);
  EXPECT_EQ(holder->WordList().WordEntry(0).data.prefix_or_tag.empty(), false);
  // The tag before the full stop holds no word: five running words.
  EXPECT_EQ(holder->Stats().StatsData(0).tokens, 5);
  // A list whose entries carry tags is stored with the affix flag set.
  EXPECT_TRUE(holder->WordList().StoredListInfo.fdata.has_affixes);
}

// The bytes of a file (empty when it cannot be read).
std::vector<std::uint8_t> BytesOf(const std::u16string& name) {
  // A failed read gives no value, and the caller then sees an empty vector.
  auto bytes = ReadWholeFile(name, 1 << 24);
  return bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end())
               : std::vector<std::uint8_t>{};
}

// Reads the saved result `name` and saves it again as `again`: the two files
// must hold the same bytes. Names the first offset that differs.
void ExpectSavedAgainIdentically(const std::u16string& name, const std::u16string& again) {
  // A fresh holder that reads the file, so that nothing from the holder that saved it takes part.
  T_WholeWordlistHolder read(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(read.ReadWholeFromFile(name, kToolWordList));
  ASSERT_TRUE(read.SaveToFile(again));
  const std::vector<std::uint8_t> first = BytesOf(name);
  const std::vector<std::uint8_t> second = BytesOf(again);
  // Without this check, two files that both failed to read would compare equal as empty vectors.
  ASSERT_FALSE(first.empty());
  // The four-iterator mismatch stops at the shorter range, so both iterators reach their ends only
  // when sizes and bytes match.
  const auto [a, b] = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  EXPECT_TRUE(a == first.end() && b == second.end())
      << "sizes " << first.size() << " and " << second.size() << ", first difference at offset "
      << (a - first.begin());
}

TEST_F(WordlistBuildingTest, SavedListReadsBackEntryForEntry) {
  const std::vector<std::vector<std::pair<std::string, std::string>>> kJobs = {
      {{"a.txt", "The cat saw the dog."}, {"b.txt", "A cat, the cat."}},
      {{"one.txt", "Only one text here, one."}},
      {{"x.txt", "Zebras graze. Lions wait!"},
       {"y.txt", "Lions, zebras and 1984 more zebras."},
       {"z.txt", "Wait and graze; graze and wait."}},
  };
  for (std::size_t job = 0; job < kJobs.size(); ++job) {
    SCOPED_TRACE(job);
    // Each job replaces the holder, so every round trip starts from a new list.
    Build(kJobs[job]);
    const std::u16string first = Path("first" + std::to_string(job) + ".lst");
    ASSERT_TRUE(holder->SaveToFile(first));
    T_WholeWordlistHolder read(Settings().GetTextSettings(), 0);
    ASSERT_TRUE(read.ReadWholeFromFile(first, kToolWordList));
    ASSERT_EQ(read.WordList().Count(), holder->WordList().Count());
    for (std::int32_t row = 0; row < read.WordList().Count(); ++row)
      EXPECT_EQ(read.WordList().WordEntry(row).data, holder->WordList().WordEntry(row).data);
    // One statistics entry per text in the job.
    EXPECT_EQ(read.Stats().Count(), static_cast<std::int32_t>(kJobs[job].size()));
    EXPECT_EQ(read.fNotes, holder->fNotes);
    // Saving what was read gives the file it was read from.
    ExpectSavedAgainIdentically(first, Path("again" + std::to_string(job) + ".lst"));
  }
}

// The lists saved one per text in batch mode save again identically too.
TEST_F(WordlistBuildingTest, PerTextSavedListsSaveAgainIdentically) {
  // The holder is built by hand rather than through Build so that batch settings can be set before
  // MakeWordlist runs.
  TSharedChosenFilesClass chosen(false, {}, kToolWordList);
  ASSERT_TRUE(chosen.ToolAddAFile(Write("p.txt", "The cat saw the dog.")));
  ASSERT_TRUE(chosen.ToolAddAFile(Write("q.txt", "A cat, the cat; the end.")));
  holder = std::make_unique<T_WholeWordlistHolder>(Settings().GetTextSettings(), 0);
  holder->batch.folder = Path("batch");
  // Each list is copied when it has been saved, before the batch is zipped.
  std::vector<std::u16string> copies;
  holder->batch.on_batch = [&](std::u16string_view name) {
    // Calls with an empty name are ignored and produce no copy.
    if (name.empty()) return;
    const std::u16string copy = Path("copy" + std::to_string(copies.size()) + ".lst");
    std::filesystem::copy_file(ToPath(name), ToPath(copy));
    copies.push_back(copy);
  };
  std::int32_t converted = 0;
  // Here the second argument is 1 where Build passes 0; two texts must give two saved lists.
  ASSERT_TRUE(holder->MakeWordlist(chosen, 1, 0, converted));
  ASSERT_EQ(copies.size(), 2u);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSavedAgainIdentically(copies[i], Path("copy_again" + std::to_string(i) + ".lst"));
  }
}

// The bytes of a key-words settings block as it would be stored.
std::array<std::uint8_t, kStoredKeyWordsSettingsSize> BlockOf(
    const TKeyWordsSettingsBlock& settings) {
  // Zero-filled first, so bytes the encoder leaves unwritten compare equal between two blocks.
  std::array<std::uint8_t, kStoredKeyWordsSettingsSize> bytes{};
  EncodeKeyWordsSettingsBlock(settings, bytes);
  return bytes;
}

TEST_F(WordlistBuildingTest, KeywordsListReplacedSavedAndReadBack) {
  Build({{"a.txt", "The cat saw the dog."}, {"b.txt", "A cat, the cat."}});
  // The size of the registry before the keywords list is replaced, compared after the swap.
  const std::size_t lists = holder->Lists().size();
  EXPECT_EQ(holder->KeywordsList().Count(), 0);
  auto list = testing::MakeList({testing::Rec(u"CAT", 3, 1, 12.5f, 2, 3.5f, 1.25f),
                                 testing::Rec(u"THE", 3, 40, -4.0f, 2, 0, -0.5f, u"<b>")});
  // One text's statistics are attached, so that the stored statistics list is not empty.
  TOne_text_stats_rec text;
  text.tokens_used = 9;
  text.types = 6;
  list->fKWStats->AddTextStats(text);
  list->Settings.max_keywords = 500;
  list->Settings.kw_list_name = u"study.lst";
  list->Settings.ref_corpus_filename = u"reference.lst";
  list->Settings.several_texts = true;
  // The raw pointer is taken before the move hands ownership to the holder.
  TKeyWordList* given = list.get();
  holder->SetKeywordsList(std::move(list));
  // The new list stands in the registry where the old one stood.
  EXPECT_EQ(&holder->KeywordsList(), given);
  EXPECT_EQ(holder->Lists().size(), lists);
  // The new list appears exactly once, so the old one was replaced in place and not added to.
  EXPECT_EQ(std::count(holder->Lists().begin(), holder->Lists().end(), given), 1);
  EXPECT_EQ(given->Patrao(), holder.get());
  EXPECT_EQ(given->fKWStats->Patrao(), holder.get());
  // A null list is refused with an exception.
  EXPECT_THROW(holder->SetKeywordsList(nullptr), std::invalid_argument);

  const std::u16string name = Path("compared.lst");
  ASSERT_TRUE(holder->SaveToFile(name));
  T_WholeWordlistHolder read(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(read.ReadWholeFromFile(name, kToolWordList));
  const TKeyWordList& back = read.KeywordsList();
  ASSERT_EQ(back.Count(), 2);
  for (std::int32_t row = 0; row < back.Count(); ++row) {
    SCOPED_TRACE(row);
    // Field by field, since the two records come from different lists.
    const TKeyword_entry_rec a = back.KeywordData(row);
    const TKeyword_entry_rec b = given->KeywordData(row);
    EXPECT_EQ(a.word, b.word);
    EXPECT_EQ(a.prefix, b.prefix);
    EXPECT_EQ(a.freq, b.freq);
    EXPECT_EQ(a.rc_freq, b.rc_freq);
    EXPECT_EQ(a.keyness, b.keyness);
    EXPECT_EQ(a.is_negative, b.is_negative);
  }
  ASSERT_EQ(back.fKWStats->Count(), 1);
  EXPECT_EQ(back.fKWStats->StatsData(0).tokens_used, 9);
  EXPECT_EQ(back.Settings.max_keywords, 500);
  EXPECT_EQ(back.Settings.kw_list_name, u"study.lst");
  EXPECT_EQ(back.Settings.ref_corpus_filename, u"reference.lst");
  // Comparing the whole encoded block also covers settings not checked one by one above.
  EXPECT_EQ(BlockOf(back.Settings), BlockOf(given->Settings));
  EXPECT_EQ(read.KeywordsList().Patrao(), &read);
  // The word list around it is untouched.
  EXPECT_EQ(read.WordList().Count(), holder->WordList().Count());
  EXPECT_EQ(read.Stats().Count(), 2);
}

// A result written before the key-words list had its own form (a bare, empty
// list stream) reads as it always did, and saved again takes the new form.
TEST_F(WordlistBuildingTest, ResultWithBareKeywordsListStillReads) {
  const std::u16string stored =
      FromUtf8(std::string(TX_TEST_DATA_DIR) + "/corrupt/wordlist_result_bare_keywords.lst");
  struct Row {
    std::u16string word;
    std::int32_t f;
    std::int32_t texts;
  };
  // Rows in their stored alphabetical order, with "1984" before the letters.
  const Row kRows[] = {{u"1984", 1, 1}, {u"A", 1, 1},    {u"AND", 1, 1},  {u"CAT", 3, 2},
                       {u"CATS", 1, 1}, {u"DOG", 1, 1},  {u"DOGS", 1, 1}, {u"SAW", 1, 1},
                       {u"THE", 3, 2},  {u"ZEBRA", 1, 1}};
  // The same check runs on the old file and on its resaved copy, so both forms must give identical
  // contents.
  const auto check = [&](T_WholeWordlistHolder& h) {
    ASSERT_EQ(h.WordList().Count(), static_cast<std::int32_t>(std::size(kRows)));
    for (std::int32_t row = 0; row < h.WordList().Count(); ++row) {
      const TWordlist_entry_rec& d = h.WordList().WordEntry(row).data;
      const Row& want = kRows[row];
      SCOPED_TRACE(ToUtf8(want.word));
      EXPECT_EQ(d.w, want.word);
      EXPECT_EQ(d.f, want.f);
      EXPECT_EQ(d.n_files, want.texts);
    }
    EXPECT_EQ(h.Stats().Count(), 2);
    // The notes start with the list's title and its text count.
    ASSERT_EQ(h.fNotes.size(), 24u);
    EXPECT_EQ(h.fNotes[0], u"Word list");
    EXPECT_EQ(h.fNotes[1], u"based on 2 texts");
    EXPECT_EQ(h.KeywordsList().Count(), 0);
    EXPECT_EQ(h.KeywordsList().fKWStats->Count(), 0);
    // The bare form carries no settings, so the block encodes the same as a zero-filled array.
    EXPECT_EQ(BlockOf(h.KeywordsList().Settings),
              (std::array<std::uint8_t, kStoredKeyWordsSettingsSize>{}));
  };
  T_WholeWordlistHolder old_form(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(old_form.ReadWholeFromFile(stored, kToolWordList));
  check(old_form);
  const std::u16string resaved = Path("resaved.lst");
  // Saving always writes the keywords list in its own form, whatever form was read.
  ASSERT_TRUE(old_form.SaveToFile(resaved));
  T_WholeWordlistHolder new_form(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(new_form.ReadWholeFromFile(resaved, kToolWordList));
  check(new_form);
}

// A result cut short anywhere in its last part (the end of the statistics
// list, the key-words list in either form, its settings block, the colours)
// fails to read, cleanly.
TEST_F(WordlistBuildingTest, ResultCutShortFailsInEitherKeywordsForm) {
  const std::u16string bare =
      FromUtf8(std::string(TX_TEST_DATA_DIR) + "/corrupt/wordlist_result_bare_keywords.lst");
  T_WholeWordlistHolder old_form(Settings().GetTextSettings(), 0);
  ASSERT_TRUE(old_form.ReadWholeFromFile(bare, kToolWordList));
  const std::u16string own = Path("own_form.lst");
  ASSERT_TRUE(old_form.SaveToFile(own));
  // Every cut length from size - 7000 up to size - 1 is tried, which covers the whole last part.
  constexpr std::size_t kLastPart = 7000;
  for (const std::u16string& name : {bare, own}) {
    SCOPED_TRACE(ToUtf8(name));
    const std::vector<std::uint8_t> bytes = BytesOf(name);
    // Each file must be longer than the cut range for every length to be valid.
    ASSERT_GT(bytes.size(), kLastPart);
    for (std::size_t length = bytes.size() - kLastPart; length < bytes.size(); ++length) {
      T_WholeWordlistHolder read(Settings().GetTextSettings(), 0);
      // Each attempt uses a fresh holder, so an earlier partial read cannot affect the next.
      EXPECT_FALSE(read.ReadWholeFromBytes(std::span(bytes.data(), length), kToolWordList))
          << length;
    }
  }
}

TEST_F(WordlistBuildingTest, SentencesAreCountedFromTheirEnds) {
  Build({{"t.txt", "One two three. Four five. Six"}});
  const TOne_text_stats_rec stats = holder->Stats().StatsData(0);
  // The unfinished "Six" still counts as a sentence: three in all, and six words over three
  // sentences give a mean of 2.0.
  EXPECT_EQ(stats.Unit(TTextUnit::kSentence).count, 3);
  EXPECT_FLOAT_EQ(stats.Unit(TTextUnit::kSentence).mean, 2.0f);
}

}  // namespace
}  // namespace tx
