#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/utf16.h"
#include "prepared_text.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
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

}  // namespace
}  // namespace tx
