#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/utf16.h"
#include "prepared_text.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/search_word_items.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

class SearchEngineTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetSettingsToDefaults();
    SetCurrentTool(kToolConcordance);
    SetStopLevel(0);
  }
  void TearDown() override {
    ResetSettingsToDefaults();
    TempFolderTest::TearDown();
  }
  PreparedText PrepareText(const std::string& content, const std::string& name = "t.txt") {
    return Prepare(Write(name, content));
  }
  static std::vector<std::string> Matched(const SearchRun& run) {
    std::vector<std::string> out;
    for (const FoundHit& h : run.hits) out.push_back(ToUtf8(h.matched));
    return out;
  }
};

using Strings = std::vector<std::string>;

TEST_F(SearchEngineTest, SearchWordSyntax) {
  const std::vector<PreparedText> texts = {
      PrepareText("The colour and the color. Colors differ; HOUSE, home and Home.\n"
                  "Unhappy undo unite houses. Realism, idealism and Ism.\n"
                  "In 1999 we paid 42 dollars for a Stra\xC3\x9F"
                  "e sign.\n")};
  struct Case {
    const char* typed;
    bool case_sensitive;
    Strings matched;
  } const cases[] = {
      {"the", false, {"The", "the"}},
      {"the", true, {"the"}},
      {"The", true, {"The"}},
      {"COLO?R", false, {"colour"}},
      {"COLO*R", false, {"colour", "color"}},
      {"colo*", false, {"colour", "color", "Colors"}},
      {"*ISM", false, {"Realism", "idealism", "Ism"}},
      {"*ISM*", false, {"Realism", "idealism", "Ism"}},
      {"*i*m*", true, {"Realism", "idealism"}},
      {"UN*", false, {"Unhappy", "undo", "unite"}},
      {"HOUSE/HOME", false, {"HOUSE", "home", "Home"}},
      {"home", true, {"home"}},
      {"house*", false, {"HOUSE", "houses"}},
      {"#", false, {"1999", "42"}},
      {"19?9", false, {"1999"}},
      {"STRASSE", false, {}},
      {"stra\xC3\x9F"
       "e",
       false,
       {"Stra\xC3\x9F"
        "e"}},
      {"the colour", false, {"The colour"}},
      {"and the", false, {"and the"}},
      {"color colors", false, {}},  // a sentence end between them
      {"we paid #", false, {"we paid 42"}},
      {"?", false, {"a"}},
      {"dollar", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SearchOptions options;
    options.case_sensitive = c.case_sensitive;
    EXPECT_EQ(Matched(RunSearch(texts, {FromUtf8(c.typed)}, options)), c.matched);
  }
  // '*' alone is every running word.
  const SearchRun all = RunSearch(texts, {u"*"});
  EXPECT_EQ(static_cast<std::int64_t>(all.hits.size()), all.words.at(0));
  EXPECT_EQ(all.words.at(0), 29);
}

// A phrase goes on across line breaks and markup that is no word, and
// stops at punctuation unless the chunk skips it.
TEST_F(SearchEngineTest, PhrasesAcrossLineBreaksAndMarkup) {
  const std::vector<PreparedText> texts = {
      PrepareText("the United\r\nStates and the United <b>States</b> of\n"
                  "united, states; UNITED. STATES!\n")};
  EXPECT_EQ(Matched(RunSearch(texts, {u"united states"})),
            (Strings{"United\r\nStates", "United    States"}));
  SearchOptions skip;
  skip.skip_punctuation = true;
  EXPECT_EQ(Matched(RunSearch(texts, {u"united states"}, skip)),
            (Strings{"United\r\nStates", "United    States", "united, states", "UNITED. STATES"}));
  // (The default tags are blanked in the prepared text.) Markup inside a
  // word neither splits it nor is part of its form.
  const std::vector<PreparedText> split = {PrepareText("a dog</b>s life and dogs\n")};
  EXPECT_EQ(Matched(RunSearch(split, {u"dogs"})), (Strings{"dog    s", "dogs"}));
}

// Each hit's place: its word number in the text (from 1, across chunks),
// its sentence and its position there; the units end as the word list
// closes them (a text's end closes the open sentence, paragraph and
// section).
TEST_F(SearchEngineTest, HitStatisticsAndUnitEnds) {
  const std::vector<PreparedText> texts = {
      PrepareText("One two three. Four five!\nSix seven eight nine.\n"), PrepareText("Ten eleven")};
  const SearchRun run = RunSearch(texts, {u"*"});
  ASSERT_EQ(run.hits.size(), 11u);
  const std::int32_t sentence[] = {1, 1, 1, 2, 2, 3, 3, 3, 3, 1, 1};
  const std::int32_t position[] = {1, 2, 3, 1, 2, 1, 2, 3, 4, 1, 2};
  const std::int32_t word[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2};
  for (std::size_t i = 0; i < run.hits.size(); ++i) {
    SCOPED_TRACE(i);
    const TSearchStatsRec& s = run.hits[i].found.stats;
    EXPECT_EQ(s.number[kUnitWord], word[i]);
    EXPECT_EQ(s.number[kUnitSentence], sentence[i]);
    EXPECT_EQ(s.position[kUnitSentence], position[i]);
    EXPECT_EQ(s.number[kUnitParagraph], 1);
    EXPECT_EQ(s.position[kUnitParagraph], position[i] == 0 ? 0 : word[i]);
  }
  struct End {
    std::size_t text;
    TSearchUnit unit;
    std::int32_t number;
    std::int32_t length;
    bool operator==(const End&) const = default;
  };
  std::vector<End> ends;
  for (const UnitEnd& u : run.unit_ends) ends.push_back(End{u.text, u.unit, u.number, u.length});
  const std::vector<End> expected = {{0, kUnitSentence, 1, 3},  {0, kUnitSentence, 2, 2},
                                     {0, kUnitSentence, 3, 4},  {0, kUnitParagraph, 1, 9},
                                     {0, kUnitSection, 1, 9},   {1, kUnitSentence, 1, 2},
                                     {1, kUnitParagraph, 1, 2}, {1, kUnitSection, 1, 2}};
  EXPECT_TRUE(ends == expected);
  EXPECT_EQ(run.words, (std::vector<std::int64_t>{9, 2}));
}

// Over a text of several chunks, word numbers run on across them, a pass
// stopped by FoundEnough still counts the rest of its chunk, and a chunk in
// which no word is sought is counted all the same.
TEST_F(SearchEngineTest, CountsRunAcrossChunks) {
  std::string text;
  const int kSentences = 200000;  // 3.6 MB: two chunks at least
  for (int i = 0; i < kSentences; ++i) text += "Alpha beta gamma.\n";
  text += "Omega end\n";
  const std::vector<PreparedText> texts = {PrepareText(text)};
  ASSERT_GE(texts[0].chunks.size(), 2u);
  const SearchRun omega = RunSearch(texts, {u"omega"});
  ASSERT_EQ(omega.hits.size(), 1u);
  EXPECT_EQ(omega.hits[0].found.stats.number[kUnitWord], 3 * kSentences + 1);
  EXPECT_EQ(omega.hits[0].found.stats.number[kUnitSentence], kSentences + 1);
  EXPECT_EQ(omega.hits[0].found.stats.position[kUnitSentence], 1);
  EXPECT_EQ(omega.words.at(0), 3 * kSentences + 2);

  SearchOptions first_only;
  first_only.found_enough_after = 1;
  const SearchRun alpha = RunSearch(texts, {u"alpha", u"omega"}, first_only);
  ASSERT_EQ(alpha.hits.size(), texts[0].chunks.size() + 1);
  const FoundHit& second_chunk_first = alpha.hits[1];
  EXPECT_EQ(second_chunk_first.chunk, 1u);
  EXPECT_EQ(second_chunk_first.found.stats.number[kUnitWord] % 3, 1);
  EXPECT_EQ(second_chunk_first.found.word_in_chunk, 0);
  EXPECT_EQ(alpha.hits.back().found.stats.number[kUnitWord], 3 * kSentences + 1);
}

TEST_F(SearchEngineTest, TagsWithWordsAndAlone) {
  Settings().SetTaggedTextSeparator(u'_');
  const std::vector<PreparedText> texts = {
      PrepareText("the_AT dog_NN works_VBZ . the_AT work_NN works_NNS\n")};
  struct Case {
    const char* typed;
    Strings matched;
  } const cases[] = {
      {"<NN*>work*", {"work_NN", "works_NNS"}},
      {"work*<NN*>", {"work_NN", "works_NNS"}},
      {"<VBZ>works", {"works_VBZ"}},
      {"works", {"works_VBZ", "works_NNS"}},
      {"<AT>", {"the_AT", "the_AT"}},
      {"<at> <nn>", {"the_AT dog_NN", "the_AT work_NN"}},
      {"<NN>", {"dog_NN", "work_NN"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Matched(RunSearch(texts, {FromUtf8(c.typed)})), c.matched);
  }
}

// Context and exclusion words within a window of a saved line, and the
// exact gap: only a match starting within one character of the expected
// place counts.
TEST_F(SearchEngineTest, WindowSearchAndExactGap) {
  const PreparedText text = PrepareText("the old grey cat sat on the grey mat\n");
  const PreparedChunk& line = text.chunks.at(0);
  TContextWordItems items({}, 1033, true);
  items.AddedSearchWords(u"grey/mat");  // two records: "grey" and "mat"
  TAdditionalSearchAndDoEngine engine(true, 1033);
  std::vector<std::int32_t> offsets;
  auto collect = [&](const TSearchFound_Rec& f) {
    offsets.push_back(f.offset);
    return false;
  };
  EXPECT_TRUE(engine.SearchWindow(line.text, line.classes, items, 0, collect));
  EXPECT_EQ(offsets, (std::vector<std::int32_t>{8, 28}));
  // Stops at the first match the callback accepts.
  offsets.clear();
  EXPECT_TRUE(
      engine.SearchWindow(line.text, line.classes, items, 0, [&](const TSearchFound_Rec& f) {
        offsets.push_back(f.offset);
        return true;
      }));
  EXPECT_EQ(offsets.size(), 1u);
  // A window that is part of the line.
  const std::u16string_view window = std::u16string_view(line.text).substr(0, 16);
  EXPECT_TRUE(engine.SearchWindow(window, std::span(line.classes).first(16), items, 0, {}));
  EXPECT_FALSE(
      engine.SearchWindow(window.substr(0, 7), std::span(line.classes).first(7), items, 0, {}));
  // The exact gap: grey must start at 27 or 28 or 29.
  engine.SetContext_exact_gap_required(3);
  for (const auto& [expected, found] : std::vector<std::pair<std::int32_t, bool>>{
           {27, true}, {29, true}, {30, false}, {20, false}}) {
    SCOPED_TRACE(expected);
    engine.SetExpectedStart(expected);
    offsets.clear();
    EXPECT_EQ(engine.SearchWindow(line.text, line.classes, items, 0, collect), found);
    EXPECT_EQ(offsets.size(), found ? 1u : 0u);
  }
}

// Word-list entries against search words, by the same rules.
TEST(WLSearchAndDoTest, EntriesMatchAsInTexts) {
  struct Case {
    const char16_t* typed;
    bool case_sensitive;
    const char16_t* entry;
    const char16_t* tag;
    bool matches;
    bool ignoring_tags;
  } const cases[] = {
      {u"colo?r", false, u"COLOUR", u"", true, true},
      {u"colo?r", false, u"COLOR", u"", false, false},
      {u"un*/*ism", false, u"REALISM", u"", true, true},
      {u"the", true, u"THE", u"", false, false},
      {u"#", false, u"1999", u"", true, true},
      {u"#", false, u"#", u"", true, true},
      {u"<NN*>work", false, u"WORK", u"<NN1>", true, true},
      {u"<NN*>work", false, u"WORK", u"<VB>", false, true},
      {u"<NN*>work", false, u"<NN1>WORK", u"", false, true},
      {u"<NN>", false, u"WORK", u"<NN>", true, false},
      {u"united states", false, u"UNITED STATES", u"", true, true},
      {u"united states", false, u"UNITED", u"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(std::u16string(c.typed) + u" / " + c.entry));
    TWLSearchAndDo wl(1033);
    wl.SetSearchWord(c.typed, c.case_sensitive);
    EXPECT_EQ(wl.Matches(c.entry, c.tag), c.matches);
    EXPECT_EQ(wl.QuickSearchFoundIgnoringTags(c.entry), c.ignoring_tags);
  }
}

}  // namespace
}  // namespace tx
