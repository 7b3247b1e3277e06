// The strong check of the search engine: over a corpus, for every type of
// the word list, the engine finds as many occurrences of it as the word
// list counts, and counts the same running words and units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/utf16.h"
#include "prepared_text.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "texts/shared_chosen_files.h"
#include "texts/text_tag_handler.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {
namespace {

struct Listed {
  std::u16string typed;  // the type as a search word
  std::int32_t f = 0;
};

// A type that a search word cannot spell (its characters are syntax).
bool Spellable(std::u16string_view word) {
  if (word == u"#") return true;
  return word.find_first_of(u"*?/# ") == std::u16string_view::npos;
}

class WordlistAgreementTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetSettingsToDefaults();
    SetStopLevel(0);
  }
  void TearDown() override {
    ResetSettingsToDefaults();
    TempFolderTest::TearDown();
  }

  // Builds the word list of the files with the settings in force, then
  // seeks the chosen types with the engine and compares. `choose` picks
  // the types to seek (all when empty).
  void CheckAgreement(const std::vector<std::u16string>& files, bool case_sensitive,
                      const std::function<bool(std::size_t rank, const Listed&)>& choose = {},
                      std::shared_ptr<TTextTagHandler> tags = nullptr) {
    SetCurrentTool(kToolWordList);
    TSharedChosenFilesClass chosen(false, {}, kToolWordList);
    for (const auto& f : files) ASSERT_TRUE(chosen.ToolAddAFile(f));
    T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0, false, false, tags);
    std::int32_t converted = 0;
    ASSERT_TRUE(holder.MakeWordlist(chosen, 0, 0, converted));
    std::vector<Listed> types;
    for (std::int32_t row = 0; row < holder.WordList().Count(); ++row) {
      const TWordlist_entry_rec& d = holder.WordList().WordEntry(row).data;
      types.push_back(Listed{d.prefix_or_tag + d.w, d.f});
    }
    std::sort(types.begin(), types.end(),
              [](const Listed& a, const Listed& b) { return a.f > b.f; });
    std::vector<Listed> sought;
    for (std::size_t rank = 0; rank < types.size(); ++rank)
      if (Spellable(types[rank].typed) && (!choose || choose(rank, types[rank])))
        sought.push_back(types[rank]);
    ASSERT_FALSE(sought.empty());

    SetCurrentTool(kToolConcordance);
    std::vector<PreparedText> texts;
    for (const auto& f : files) texts.push_back(Prepare(f, tags));
    std::vector<std::u16string> typed;
    for (const Listed& l : sought) typed.push_back(l.typed);
    SearchOptions options;
    options.case_sensitive = case_sensitive;
    const SearchRun run = RunSearch(texts, typed, options);

    std::vector<std::int32_t> hits(sought.size());
    for (const FoundHit& h : run.hits) ++hits.at(static_cast<std::size_t>(h.found.sw_index));
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < sought.size(); ++i) {
      if (hits[i] == sought[i].f) continue;
      if (++wrong <= 10)
        ADD_FAILURE() << ToUtf8(sought[i].typed) << ": engine " << hits[i] << ", word list "
                      << sought[i].f;
    }
    EXPECT_EQ(wrong, 0u) << "of " << sought.size() << " types";

    // Running words and units, as the word list counts them. The unit ends
    // come once per search word's pass: those of the first word's passes
    // (the first chunk's, once per text) are counted here through a
    // separate one-word run.
    const SearchRun one = RunSearch(texts, {sought.front().typed}, options);
    std::int64_t words = 0;
    for (std::int64_t w : one.words) words += w;
    const TOne_text_stats_rec& overall = holder.Stats().Overall_stats;
    EXPECT_EQ(words, overall.tokens);
    std::array<std::int64_t, kSearchUnits> count{};
    std::array<double, kSearchUnits> length{};
    for (const UnitEnd& u : one.unit_ends) {
      ++count[u.unit];
      length[u.unit] += u.length;
    }
    for (int u = kUnitSentence; u < kSearchUnits; ++u) {
      SCOPED_TRACE(u);
      const TUnitStats& listed = overall.units[static_cast<std::size_t>(u - 1)];
      EXPECT_EQ(count[u], listed.count);
      if (count[u] > 0) {
        EXPECT_NEAR(length[u] / static_cast<double>(count[u]), listed.mean, 1e-3 * listed.mean);
      }
    }
  }
};

// A corpus that exercises the tokeniser: punctuation, numbers with
// separators, apostrophes and hyphens, markup inside and between words,
// letters beyond ASCII (also outside the BMP, with case), UTF-8 with a
// mark, UTF-16, a word longer than the longest listed.
std::vector<std::pair<std::string, std::string>> VariedCorpus() {
  std::string utf16 = "\xFF\xFE";
  for (char16_t c :
       std::u16string(u"Caf\u00E9 CAF\u00C9 caf\u00E9, na\u00EFve \u0130stanbul "
                      u"istanbul. \U00010400\U00010428 \U00010428x words 12 twelve\r\n"))
    utf16 += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return {
      {"plain.txt",
       "The cat's whiskers, the well-known CAT. Don't stop: 3.14 and 1,000 cats!\n"
       "THE end? Yes... the END.\n\nA new paragraph; a12b and 42nd and 1999.\n"
       "Supercalifragilisticexpialidociousandevenlongerthanfiftycharacters words.\n"},
      {"utf8.txt",
       "\xEF\xBB\xBFStra\xC3\x9F"
       "e STRASSE stra\xC3\x9F"
       "e. \xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA"
       "\xD0\xB2\xD0\xB0 \xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0 \xC7\x85"
       "emal "
       "na\xC3\xAF"
       "ve caf\xC3\xA9 the cat\n"},
      {"markup.txt",
       "<html><body><p>The <b>dog</b>s barked &amp; the dogs ran.</p>\n"
       "<p>Some <i>words</i> and wo<br/>rds; dog.</p></body></html>\n"},
      {"utf16.txt", utf16},
      {"tabs.txt", "one\ttwo\tthree\n\tone two\f three\x0B four.\n"},
  };
}

TEST_F(WordlistAgreementTest, EveryTypeOfAVariedCorpus) {
  std::vector<std::u16string> files;
  for (const auto& [name, content] : VariedCorpus()) files.push_back(Write(name, content));
  struct Variant {
    const char* name;
    bool case_sensitive;
    void (*configure)();
  } const variants[] = {
      {"default", false, [] {}},
      {"case-sensitive", true,
       [] {
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         w.case_sensitive = true;
         Settings().SetWordlistSettings(w);
       }},
      {"numbers left out, words cut at 5, at least 2 long", false,
       [] {
         TTextsett_rec32 t = Settings().GetTextSettings();
         t.numbers_included = false;
         Settings().SetTextSettings(t);
         wordlist_settings_rec w = Settings().GetWordlistSettings();
         w.max_word_length = 5;
         w.min_word_length = 2;
         Settings().SetWordlistSettings(w);
       }},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    ResetSettingsToDefaults();
    v.configure();
    CheckAgreement(files, v.case_sensitive);
  }
}

// Tagged texts: kept tags before their words (also as the words, and
// left out), and word/TAG texts. A type is sought as "<TAG>WORD".
TEST_F(WordlistAgreementTest, TaggedTexts) {
  const std::string kept =
      "<at>The <np-tl>Fulton <nn-tl>County <vbd>said <at>the <nn>county <.>. <at>THE "
      "<nn>jury<,>, <cs>that <nn>county <vbd>said <cd>12 <nns>times <.>!\n";
  const std::string separated =
      "The_AT county_NN said_VBD the_AT jury_NN ._. Jury_NN said_VBD "
      "12_CD words_NNS\n";
  struct Variant {
    const char* name;
    std::uint8_t tag_treatment;
    bool separated;
  } const variants[] = {
      {"kept tags", 1, false},
      {"tags as words", 3, false},
      {"words without tags", 0, false},
      {"word/TAG text", 1, true},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    ResetSettingsToDefaults();
    TTextsett_rec32 t = Settings().GetTextSettings();
    t.tag_treatment = v.tag_treatment;
    Settings().SetTextSettings(t);
    std::shared_ptr<TTextTagHandler> tags;
    std::vector<std::u16string> files;
    if (v.separated) {
      Settings().SetTaggedTextSeparator(u'_');
      files.push_back(Write("sep.txt", separated));
    } else {
      Settings().SetTagsWanted(true);
      tags = std::make_shared<TTextTagHandler>(1033, 1252);
      tags->AddItemFromText(u"<*>");
      tags->PrepareKeepTags();
      files.push_back(Write("kept.txt", kept));
    }
    CheckAgreement(files, false, {}, tags);
  }
}

// The Brown corpus, when TX_BROWN_DIR names it: the 100 most frequent types
// and every 150th of the others.
TEST_F(WordlistAgreementTest, BrownCorpus) {
  const char* dir = std::getenv("TX_BROWN_DIR");
  if (dir == nullptr || *dir == 0) GTEST_SKIP() << "TX_BROWN_DIR not set";
  std::vector<std::u16string> files;
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(dir) / "plain"))
    files.push_back(FromUtf8(e.path().string()));
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 500u);
  auto choose = [](std::size_t rank, const Listed&) { return rank < 100 || rank % 150 == 0; };
  for (bool case_sensitive : {false, true}) {
    SCOPED_TRACE(case_sensitive ? "case-sensitive" : "default");
    ResetSettingsToDefaults();
    wordlist_settings_rec w = Settings().GetWordlistSettings();
    w.case_sensitive = case_sensitive;
    Settings().SetWordlistSettings(w);
    CheckAgreement(files, case_sensitive, choose);
  }
}

}  // namespace
}  // namespace tx
