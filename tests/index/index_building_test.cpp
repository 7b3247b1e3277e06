/*
 * Tests building a word index from in-memory texts and reading it back. BuildIndex from
 * IndexTestBase writes the files, optionally adding to an existing index, and Open loads them or
 * reports fOpenError. The tests check token records (type, link to the same type's next token,
 * file number, byte position, text end and sentence boundary), type records, word and phrase
 * searches with their text, word and sentence numbers, and agreement with a word list made
 * straight from the texts under several settings. They also check that an extended index matches
 * one built at once, that a failed build leaves the old files as they were, backing up and
 * deleting, and refusing a tokens file whose types file is missing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/file_util.h"
#include "base/utf16.h"
#include "index/index_file_ops.h"
#include "index/index_files.h"
#include "index/index_wordlist.h"
#include "index_test_base.h"
#include "settings/settings_store.h"

namespace tx {
namespace {

class IndexBuildingTest : public IndexTestBase {};

// Keeps only the text and word number of each hit, so searches can be compared in (text, word)
// form.
std::vector<std::pair<std::int32_t, std::int32_t>> TextsAndWords(
    const std::vector<TIndexOccurrence>& found) {
  std::vector<std::pair<std::int32_t, std::int32_t>> out;
  for (const TIndexOccurrence& o : found) out.emplace_back(o.text, o.word);
  return out;
}

TEST_F(IndexBuildingTest, TokensTypesAndChainsOfABA) {
  ASSERT_TRUE(BuildIndex({{"t.txt", "a b a"}}, "x")) << fBuildError;
  const auto index = Open("x");
  ASSERT_NE(index, nullptr) << fOpenError;
  ASSERT_EQ(index->TotalTokensInIndex(), 3);
  const std::int32_t types[] = {0, 1, 0};
  // Token 0 (A) links to token 2, the next A; the last token of each type has -1.
  const std::int32_t next[] = {2, -1, -1};
  for (std::int32_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    const TTokensFileRec rec = index->IndexTokenRecFromN(n);
    EXPECT_EQ(rec.Type(), types[n]);
    EXPECT_EQ(rec.next_known_token, next[n]);
    EXPECT_EQ(rec.file_number, 1);
    // In "a b a" the words start at bytes 0, 2 and 4, so each token's position is 2n.
    EXPECT_EQ(rec.file_byte_position, 2 * n);
    EXPECT_EQ(rec.EndsText(), n == 2);
  }
  const TIndexTypeRec& a = index->Types().at(0);
  // Under the default case-insensitive settings, type words are stored in upper case.
  EXPECT_EQ(a.w, u"A");
  EXPECT_EQ(a.freq, 2);
  EXPECT_EQ(a.n_texts, 1);
  EXPECT_EQ(a.first_token_place, 0);
  EXPECT_EQ(a.last_token_place, 2);
  EXPECT_EQ(index->WordNumberFromWord(u"b"), 1);
  EXPECT_EQ(index->WordNumberFromWord(u"absent"), -1);
  // Token 3 is one past the three tokens, so the lookup throws.
  EXPECT_THROW(index->IndexTokenRecFromN(3), std::runtime_error);
}

TEST_F(IndexBuildingTest, SentenceBoundariesAndTextEnds) {
  ASSERT_TRUE(
      BuildIndex({{"a.txt", "One two. Three four five. Six"}, {"b.txt", "Seven. Eight"}}, "x"));
  const auto index = Open("x");
  ASSERT_NE(index, nullptr) << fOpenError;
  // A word first met after a sentence end keeps its plain type number in
  // the type file; the boundary is on the token.
  EXPECT_EQ(index->Types().at(2).w, u"THREE");
  EXPECT_EQ(index->Types().at(2).word_type_num, 2u);
  // Token 2 ("Three") opens the second sentence and carries the boundary flag; token 1 ("two")
  // does not.
  EXPECT_EQ(index->IndexTokenRecFromN(2).Boundary(), 1);
  EXPECT_EQ(index->IndexTokenRecFromN(1).Boundary(), 0);
  // Text a holds tokens 0 to 5, so token 5 ("Six") ends it, and token 7 ("Eight") ends text b.
  EXPECT_TRUE(index->IndexTokenRecFromN(5).EndsText());
  EXPECT_TRUE(index->IndexTokenRecFromN(7).EndsText());
  EXPECT_FALSE(index->IndexTokenRecFromN(6).EndsText());
  const auto five = index->AllContextsOf(u"five");
  ASSERT_EQ(five.size(), 1u);
  // Word and sentence numbers count from 1 within a text: "five" is word 5 of sentence 2 of text
  // 0.
  EXPECT_EQ(five[0].word, 5);
  EXPECT_EQ(five[0].sentence, 2);
  const auto eight = index->AllContextsOf(u"EIGHT");
  ASSERT_EQ(eight.size(), 1u);
  // Text numbers count from 0, so b.txt is text 1; "Eight" is its word 2, in sentence 2.
  EXPECT_EQ(eight[0].text, 1);
  EXPECT_EQ(eight[0].word, 2);
  EXPECT_EQ(eight[0].sentence, 2);
  EXPECT_EQ(index->SentenceOfToken(3, 50), u"THREE FOUR FIVE");
  EXPECT_EQ(index->Texts().at(1).name, Path("b.txt"));
}

TEST_F(IndexBuildingTest, WordsAndPhrasesAreFoundWhereTheyAre) {
  ASSERT_TRUE(BuildIndex({{"a.txt", "The united states. United we stand, states apart."},
                          {"b.txt", "In the United\nStates of America united"},
                          {"c.txt", "States are united states"}},
                         "x"));
  const auto index = Open("x");
  ASSERT_NE(index, nullptr) << fOpenError;
  struct Case {
    std::u16string search;
    std::vector<std::pair<std::int32_t, std::int32_t>> expected;  // (text, word)
  };
  const Case cases[] = {
      {u"united", {{0, 2}, {0, 4}, {1, 3}, {1, 7}, {2, 3}}},
      {u"united states", {{0, 2}, {1, 3}, {2, 3}}},
      // The phrase never joins the end of one text to the start of the next.
      {u"united states are", {}},
      {u"  STATES   of ", {{1, 4}}},
      {u"united nobody", {}},
      {u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.search));
    EXPECT_EQ(TextsAndWords(index->AllContextsOf(c.search)), c.expected);
  }
  // Every token of a word, in corpus order.
  const auto states = index->ListOfAllContextsToAWord(u"states");
  ASSERT_EQ(states.size(), 5u);
  for (std::size_t k = 1; k < states.size(); ++k)
    EXPECT_LT(states[k - 1].index_place, states[k].index_place);
}

TEST_F(IndexBuildingTest, WordListOfTheIndexEqualsTheWordListOfTheTexts) {
  // The bundled sample, and settings that change what a token is.
  TTexts sample;
  // The sample folder must hold exactly three files, and digits.txt is added as a fourth text with
  // numbers and mixed case.
  for (const auto& entry : std::filesystem::directory_iterator(TX_TEST_DATA_DIR "/sample")) {
    std::ifstream in(entry.path(), std::ios::binary);
    sample.emplace_back(entry.path().filename().string(),
                        std::string(std::istreambuf_iterator<char>(in), {}));
  }
  ASSERT_EQ(sample.size(), 3u);
  struct Case {
    const char* name;
    bool case_sensitive;
    bool numbers;
    std::uint8_t max_length;
  };
  const Case cases[] = {{"defaults", false, true, 50},
                        {"case-sensitive", true, true, 50},
                        {"no numbers, short words", false, false, 5}};
  sample.push_back({"digits.txt", "In 1999 and 2001 the 42 Apples cost 3.50; THE end."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSettingsToDefaults();
    wordlist_settings_rec wl = Settings().GetWordlistSettings();
    wl.case_sensitive = c.case_sensitive;
    wl.max_word_length = c.max_length;
    Settings().SetWordlistSettings(wl);
    Settings().SetTextSettingsNumbersIncluded(c.numbers);
    std::int32_t direct_tokens = 0;
    // DirectWordList counts words straight from the texts under the current settings, as the
    // reference for the index's word list.
    const auto direct = DirectWordList(sample, &direct_tokens);
    ASSERT_TRUE(BuildIndex(sample, "x")) << fBuildError;
    T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
    std::string why;
    ASSERT_TRUE(OpenAnIndexAndLoadWords(holder, Path("x"), why)) << why;
    EXPECT_EQ(Listed(holder), direct);
    EXPECT_EQ(holder.Stats().Overall_stats.tokens_used, direct_tokens);
    // Four texts were indexed, so the statistics list holds four entries.
    EXPECT_EQ(holder.Stats().Count(), 4);
    const auto index = Open("x");
    ASSERT_NE(index, nullptr);
    // Every token the word list counts is in the index (numbers left out
    // of the running words still count under "#").
    std::int64_t counted = 0;
    // The frequencies of all listed words add up to the index's token count, which includes the
    // numbers counted under "#".
    for (const auto& [word, listed] : direct) counted += listed.f;
    EXPECT_EQ(index->TotalTokensInIndex(), counted);
  }
}

TEST_F(IndexBuildingTest, ExtendingEqualsBuildingAtOnce) {
  const TTexts first = {{"a.txt", "the cat sat on the mat. the end"}};
  const TTexts second = {{"b.txt", "a cat and the dog. mat"}, {"c.txt", "dog days"}};
  TTexts all = first;
  all.insert(all.end(), second.begin(), second.end());
  ASSERT_TRUE(BuildIndex(all, "whole")) << fBuildError;
  ASSERT_TRUE(BuildIndex(first, "grown")) << fBuildError;
  // The third argument adds the second group of texts to the existing "grown" index instead of
  // replacing it.
  ASSERT_TRUE(BuildIndex(second, "grown", true)) << fBuildError;
  const auto whole = Open("whole");
  const auto grown = Open("grown");
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(grown, nullptr) << fOpenError;
  ASSERT_EQ(grown->TotalTokensInIndex(), whole->TotalTokensInIndex());
  ASSERT_EQ(grown->Texts().size(), 3u);
  // Every token record must agree by word (type numbers may differ between the two), by link, by
  // file number and by byte position.
  for (std::int64_t n = 0; n < whole->TotalTokensInIndex(); ++n) {
    SCOPED_TRACE(n);
    const TTokensFileRec a = whole->IndexTokenRecFromN(n);
    const TTokensFileRec b = grown->IndexTokenRecFromN(n);
    EXPECT_EQ(whole->WordFromWordType(a.Type()), grown->WordFromWordType(b.Type()));
    EXPECT_EQ(a.next_known_token, b.next_known_token);
    EXPECT_EQ(a.file_number, b.file_number);
    EXPECT_EQ(a.file_byte_position, b.file_byte_position);
  }
  for (const char16_t* word : {u"the", u"cat", u"mat", u"dog", u"the cat"}) {
    SCOPED_TRACE(ToUtf8(word));
    EXPECT_EQ(TextsAndWords(grown->AllContextsOf(word)), TextsAndWords(whole->AllContextsOf(word)));
  }
  T_WholeWordlistHolder a(Settings().GetTextSettings(), 0);
  T_WholeWordlistHolder b(Settings().GetTextSettings(), 0);
  std::string why;
  ASSERT_TRUE(OpenAnIndexAndLoadWords(a, Path("whole"), why));
  ASSERT_TRUE(OpenAnIndexAndLoadWords(b, Path("grown"), why));
  EXPECT_EQ(Listed(a), Listed(b));
  // The extended index counts three texts, like the one built at once.
  EXPECT_EQ(b.Stats().Count(), 3);
  EXPECT_EQ(a.Stats().Overall_stats.tokens_used, b.Stats().Overall_stats.tokens_used);

  // Texts are added only with the settings the index was made with.
  wordlist_settings_rec wl = Settings().GetWordlistSettings();
  wl.case_sensitive = true;
  Settings().SetWordlistSettings(wl);
  // Case sensitivity now differs from the settings the index was built with, so adding is refused
  // with a message saying so.
  EXPECT_FALSE(BuildIndex({{"d.txt", "more"}}, "grown", true));
  EXPECT_NE(fBuildError.find("settings it was made with"), std::string::npos) << fBuildError;
}

TEST_F(IndexBuildingTest, AFailedBuildLeavesTheEarlierIndexAsItWas) {
  ASSERT_TRUE(BuildIndex({{"a.txt", "one two three"}}, "x"));
  const TIndexFileNames names = IndexFileNames(Path("x"));
  auto bytes_of = [&] {
    std::vector<std::string> all;
    for (const std::u16string* f : {&names.types, &names.tokens, &names.stats, &names.markup}) {
      std::ifstream in(ToUtf8(*f), std::ios::binary);
      all.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
  };
  const auto before = bytes_of();
  // The types file cannot be written (a folder stands where its temporary
  // file would go): nothing of the old index changes.
  const std::string blocker = ToUtf8(names.types) + ".tmp" + std::to_string(::getpid());
  std::filesystem::create_directory(blocker);
  EXPECT_FALSE(BuildIndex({{"b.txt", "four five six seven"}}, "x"));
  EXPECT_FALSE(fBuildError.empty());
  std::filesystem::remove(blocker);
  // None of the four old files has changed after the failed build.
  EXPECT_EQ(bytes_of(), before);
  // No temporary file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(fRoot))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  const auto index = Open("x");
  ASSERT_NE(index, nullptr);
  // The earlier index still opens with its three tokens.
  EXPECT_EQ(index->TotalTokensInIndex(), 3);
}

TEST_F(IndexBuildingTest, BackingUpAndDeletingIndexFiles) {
  ASSERT_TRUE(BuildIndex({{"a.txt", "one two three"}}, "x"));
  // Giving the tokens file's name backs up all four files of the index as .bak copies.
  ASSERT_TRUE(TryToBackupIndexFiles(Path("x.tokens")));
  const TIndexFileNames names = IndexFileNames(Path("x"));
  for (const std::u16string* f : {&names.types, &names.tokens, &names.stats, &names.markup})
    EXPECT_TRUE(FileExists(*f + u".bak")) << ToUtf8(*f);
  // A new index replaces the files; the backup keeps the old bytes.
  const auto old_size = FileSize(names.tokens + u".bak");
  ASSERT_TRUE(BuildIndex({{"a.txt", "one two three four five"}}, "x"));
  // Rebuilding changes the tokens file but leaves its .bak copy at the old size.
  EXPECT_EQ(FileSize(names.tokens + u".bak"), old_size);
  EXPECT_NE(FileSize(names.tokens), old_size);
  ASSERT_TRUE(TryToDeleteIndexFiles(Path("x")));
  for (const std::u16string* f : {&names.types, &names.tokens, &names.stats, &names.markup})
    EXPECT_FALSE(FileExists(*f)) << ToUtf8(*f);
  EXPECT_EQ(Open("x"), nullptr);
  // After deletion the open fails with a message that names the missing tokens file.
  EXPECT_NE(fOpenError.find("x.tokens"), std::string::npos) << fOpenError;
}

TEST_F(IndexBuildingTest, ATokenFileWithoutItsTypeFileIsRefused) {
  ASSERT_TRUE(BuildIndex({{"a.txt", "one two three"}}, "x"));
  std::filesystem::remove(ToPath(IndexFileNames(Path("x")).types));
  // The tokens file is still there, but without its types file, opening in add mode fails with a
  // "not found or faulty" message.
  TIndexHandler adding(nullptr, Path("x"), kIndexModeAdd);
  EXPECT_FALSE(adding.LoadedTheFiles());
  EXPECT_NE(adding.LastError().find("not found or faulty"), std::string::npos)
      << adding.LastError();
}

}  // namespace
}  // namespace tx
