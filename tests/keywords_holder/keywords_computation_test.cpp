// ComputeKWs: the key words of text word lists against a reference corpus
// word list, the filters, the two walks, the failures, archives and batch
// results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kw_holder_test_util.h"
#include "lists/stats_list.h"

namespace tx {
namespace {

// The reference corpus: 100000 tokens.
constexpr std::int32_t kRefTokens = 100000;
// The reference words, saved with kRefTokens tokens in the tests below.
const std::vector<TestWord> kReference = {
    {u"alpha", 30},     {u"the", 5000}, {u"gamma", 3000}, {u"delta", 100},
    {u"epsilon", 2000}, {u"zeta", 60},  {u"omega", 3000},
};
// The text: alpha far above its expected frequency, beta absent from the
// reference, gamma far below (negative), delta not significant, epsilon
// significant with a log ratio of 1, zeta significant with a BIC score
// below 2.5, eta absent from the reference but at frequency 2.
const std::vector<TestWord> kText = {
    {u"alpha", 30}, {u"beta", 10},    {u"the", 50}, {u"gamma", 3},
    {u"delta", 3},  {u"epsilon", 40}, {u"zeta", 5}, {u"eta", 2},
};
// Text frequencies by word, so CheckRows can look up each row's expected count.
const std::map<std::u16string, std::int32_t> kTextFreq = {
    {u"alpha", 30}, {u"beta", 10},    {u"the", 50}, {u"gamma", 3},
    {u"delta", 3},  {u"epsilon", 40}, {u"zeta", 5}, {u"eta", 2},
};
// Reference frequencies by word; omega is here and absent from the text.
const std::map<std::u16string, std::int32_t> kRefFreq = {
    {u"alpha", 30},     {u"the", 5000}, {u"gamma", 3000}, {u"delta", 100},
    {u"epsilon", 2000}, {u"zeta", 60},  {u"omega", 3000},
};

// Returns 0 for a word the map lacks, which is how a word absent from one side gets frequency 0.
std::int32_t FreqIn(const std::map<std::u16string, std::int32_t>& m, const std::u16string& w) {
  const auto it = m.find(w);
  return it == m.end() ? 0 : it->second;
}

class ComputeKWsTest : public KeyWordsHolderTest {};

// Every row against the statistics computed here, and the order: signed
// keyness, descending.
void CheckRows(T_WholeKeywordsHolder& h, std::int32_t text_tokens) {
  TKeyWordList& list = h.KWList();
  // Starts at infinity so the first row always passes the descending-order check.
  double previous = INFINITY;
  for (std::int32_t row = 0; row < list.Count(); ++row) {
    const TKeyword_entry_rec& d = list.KeyWordEntry(row).data;
    SCOPED_TRACE(ToUtf8(d.word));
    const std::int32_t a = FreqIn(kTextFreq, d.word);
    const std::int32_t b = FreqIn(kRefFreq, d.word);
    EXPECT_EQ(d.freq, a);
    EXPECT_EQ(d.rc_freq, b);
    // The expected statistics come only from the two frequencies and the two token totals.
    const ExpectedStats e = ExpectedKeyWordStats(a, b, text_tokens, kRefTokens);
    EXPECT_NEAR(d.keyness, e.keyness, std::fabs(e.keyness) * 1e-5);
    EXPECT_NEAR(d.bic_score, e.bic, 1e-3);
    EXPECT_NEAR(d.log_ratio, e.log_ratio, 1e-4);
    EXPECT_EQ(d.is_negative, e.negative);
    EXPECT_TRUE(std::isfinite(d.keyness));
    // Column 10 is the p value of the keyness.
    const double p = list.NumericalData(10, row);
    // The series takes ln(sqrt(pi)) to eight places, which shifts p by a
    // few units in 1e-9.
    if (std::fabs(e.keyness) <= 35) {
      // The p value is compared only for keyness up to 35, with an absolute margin of 1e-8 plus a
      // relative one of 1e-4.
      EXPECT_NEAR(p, ChiSquareOneP(e.keyness), 1e-8 + ChiSquareOneP(e.keyness) * 1e-4);
    }
    // Every filter set used here keeps rows only at p 0.001 or below.
    EXPECT_LE(p, 0.001);
    // The order is checked on signed keyness, so negative words such as gamma and omega must come
    // after every positive one.
    EXPECT_LE(e.keyness, previous);
    previous = e.keyness;
  }
}

TEST_F(ComputeKWsTest, KeepsWhatPassesEveryFilterInSignedKeynessOrder) {
  struct Case {
    const char* name;
    Filters filters;
    std::int32_t text_tokens;
    std::vector<std::u16string> expected;
    std::int32_t obtained;  // n_actually_obtained
  };
  // Each case lists the words kept in output order and n_actually_obtained. Under max_keywords
  // that count stays at the number found before the cut: 3 when 2 or 1 words are kept.
  const Case kCases[] = {
      {"defaults of the test", {}, 1000, {u"alpha", u"beta", u"gamma"}, 3},
      {"negative key words excluded", {.exclude_negative = true}, 1000, {u"alpha", u"beta"}, 2},
      {"no BIC minimum keeps zeta",
       {.min_bic = 0},
       1000,
       {u"alpha", u"beta", u"zeta", u"gamma"},
       4},
      {"a log ratio of 1 is enough for epsilon",
       {.min_log_ratio = 1},
       1000,
       {u"alpha", u"beta", u"epsilon", u"gamma"},
       4},
      {"a strict p keeps the strongest", {.max_p = 1e-12f}, 1000, {u"alpha", u"beta"}, 2},
      {"truncated to the most key", {.max_keywords = 2}, 1000, {u"alpha", u"beta"}, 3},
      {"truncation removes negative ones first", {.max_keywords = 1}, 1000, {u"alpha"}, 3},
      // Below 600 tokens a minimum frequency of 3 becomes 2: eta gets in.
      {"599 tokens lower the minimum frequency",
       {},
       599,
       {u"alpha", u"beta", u"epsilon", u"eta", u"zeta", u"gamma"},
       6},
      {"600 tokens keep it", {}, 600, {u"alpha", u"beta", u"epsilon", u"zeta", u"gamma"}, 5},
      {"a minimum of 2 stays 2",
       {.min_frequency = 2},
       1000,
       {u"alpha", u"beta", u"eta", u"gamma"},
       4},
  };
  // The reference is saved once; only the text's token count changes between cases.
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetFilters(c.filters);
    // The text list is saved again for each case because its token total is part of the case.
    const std::u16string text = SaveWordList("text.lst", kText, {.tokens = c.text_tokens});
    auto h = NewHolder();
    ASSERT_TRUE(Compute(*h, {text}, ref));
    EXPECT_EQ(Words(h->KWList()), c.expected);
    EXPECT_EQ(h->KWList().n_actually_obtained, c.obtained);
    CheckRows(*h, c.text_tokens);
    const TKeyWordsSettingsBlock& s = h->KWList().Settings;
    EXPECT_EQ(s.text_total_tokens, c.text_tokens);
    EXPECT_EQ(s.rc_total_tokens, kRefTokens);
    EXPECT_EQ(s.ref_corpus_filename, ref);
    // The list is named after the saved text as Path("text_1.txt"), not after the .lst file.
    EXPECT_EQ(s.kw_list_name, Path("text_1.txt"));
    EXPECT_FALSE(s.several_texts);
    EXPECT_FALSE(s.plots_computed);
    // The store's minimum frequency is untouched by the 600-token rule.
    EXPECT_EQ(Settings().GetKeywordsSettings().min_kw_frequency, c.filters.min_frequency);
  }
}

// At 1000 tokens the minimum frequency of 3 applies, so eta, at 2, is no candidate.
TEST_F(ComputeKWsTest, CountsCandidatesFoundInTheReference) {
  SetFilters({});
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  const std::u16string text = SaveWordList("text.lst", kText, {.tokens = 1000});
  auto h = NewHolder();
  ASSERT_TRUE(Compute(*h, {text}, ref));
  // Candidates (frequency 3 or more): all but eta; all but beta are in
  // the reference.
  EXPECT_EQ(h->temp_wds_found_this_file, 6);
  EXPECT_EQ(h->temp_wds_not_found_this_file, 1);
  // All eight text words are examined, eta included, though only seven are candidates.
  EXPECT_EQ(h->temp_words_examined, 8);
  // 6 found out of 7 candidates is 85.7%, stored as 86.
  EXPECT_EQ(h->KWList().Settings.percent_found_in_rc, 86);
  // The text has seven candidates, and all seven reference words reach frequency 3.
  EXPECT_EQ(h->KWList().wds_considered_for_Dice, (std::array<std::int32_t, 2>{7, 7}));
  // 6/7 equals 2 × 6 shared words over 7 + 7 considered.
  EXPECT_FLOAT_EQ(h->KWList().DiceCoefficient, 6.0f / 7.0f);
  // One statistics entry per text read.
  EXPECT_EQ(h->KWList().fKWStats->Count(), 1);
  EXPECT_EQ(h->TextsCompleted(), 1);
  EXPECT_EQ(h->ProducedNames(), (std::vector<std::u16string>{u"text_1.txt"}));
  // The notes name the list and what it is based on.
  ASSERT_FALSE(h->fNotes.empty());
  EXPECT_NE(std::find(h->fNotes.begin(), h->fNotes.end(), u"based on 1 texts"), h->fNotes.end());
}

TEST_F(ComputeKWsTest, SecondWalkAddsWordsTheTextLacks) {
  SetFilters({});
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  const std::u16string text = SaveWordList("text.lst", kText, {.tokens = 1000});
  auto h = NewHolder();
  // The extra argument 1 asks for the second walk over the reference, which
  // Settings.second_pass_wanted records.
  ASSERT_TRUE(Compute(*h, {text}, ref, 1));
  // omega (3000 in the reference, none in the text) ends the list; gamma,
  // found by both walks, is there once.
  EXPECT_EQ(Words(h->KWList()),
            (std::vector<std::u16string>{u"alpha", u"beta", u"gamma", u"omega"}));
  CheckRows(*h, 1000);
  const TKeyword_entry_rec omega = h->KWList().KeywordData(3);
  EXPECT_EQ(omega.freq, 0);
  EXPECT_EQ(omega.rc_freq, 3000);
  EXPECT_TRUE(omega.is_negative);
  EXPECT_TRUE(h->KWList().Settings.second_pass_wanted);
  // Reference candidates (3 or more): all seven; all but omega are in
  // the text.
  EXPECT_EQ(h->KWList().wds_considered_for_Dice, (std::array<std::int32_t, 2>{7, 7}));
  // The reference walk finds six of its seven candidates in the text, which with the text walk's
  // six gives 12 over 7 + 7.
  EXPECT_FLOAT_EQ(h->KWList().DiceCoefficient, 12.0f / 14.0f);
}

TEST_F(ComputeKWsTest, EqualKeynessComesOutAlphabeticallyAndACutKeepsTheFirst) {
  // Seven words absent from the reference at frequency 10 share their
  // keyness; alpha is more key, mu (frequency 4) less, and a minimum
  // frequency of 5 drops mu, which moves the others in the list sorted.
  const std::u16string ref = SaveWordList(
      "ref.lst", {{u"alpha", 30}, {u"the", 5000}, {u"omega", 3000}}, {.tokens = kRefTokens});
  const std::u16string text = SaveWordList("text.lst",
                                           {{u"theta", 10},
                                            {u"alpha", 30},
                                            {u"kappa", 10},
                                            {u"mu", 4},
                                            {u"beta", 10},
                                            {u"zeta", 10},
                                            {u"the", 50},
                                            {u"iota", 10},
                                            {u"chi", 10},
                                            {u"eta", 10}},
                                           {.tokens = 1000});
  // Expected order: alpha first as most key, the seven tied words alphabetically, then mu as least
  // key.
  const std::vector<std::u16string> all = {u"alpha", u"beta",  u"chi",  u"eta", u"iota",
                                           u"kappa", u"theta", u"zeta", u"mu"};
  // first(n) is the first n words of that order, which is what any cut at n must keep.
  const auto first = [&](std::size_t n) {
    return std::vector<std::u16string>(all.begin(), all.begin() + n);
  };
  struct Case {
    const char* name;
    std::uint8_t tool;  // the key-words tool cuts by signed keyness, others by absolute keyness
    std::int16_t min_frequency;
    std::int32_t max_keywords;
    std::vector<std::u16string> expected;
  };
  // A minimum frequency of 5 removes only mu, so an uncut list is then first(8). Every cut keeps
  // the alphabetically first of the tied words, under both tools.
  const Case kCases[] = {
      {"all", kToolKeyWords, 3, 500, all},
      {"without mu", kToolKeyWords, 5, 500, first(8)},
      {"cut after the first tie", kToolKeyWords, 3, 2, first(2)},
      {"cut inside the ties", kToolKeyWords, 3, 4, first(4)},
      {"cut inside the ties, without mu", kToolKeyWords, 5, 4, first(4)},
      {"cut before the last tie", kToolKeyWords, 5, 7, first(7)},
      {"cut after the ties", kToolKeyWords, 3, 8, first(8)},
      {"another tool: cut inside the ties", kToolConcordance, 3, 4, first(4)},
      {"another tool: cut before the last tie, without mu", kToolConcordance, 5, 7, first(7)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SetFilters({.min_frequency = c.min_frequency, .max_keywords = c.max_keywords});
    // The tool is current only while computing and is then restored, so later cases and the save
    // below use the key-words tool.
    SetCurrentTool(c.tool);
    auto h = NewHolder();
    ASSERT_TRUE(Compute(*h, {text}, ref));
    SetCurrentTool(kToolKeyWords);
    EXPECT_EQ(Words(h->KWList()), c.expected);
  }

  // The list's sort settings say so, and travel with the result file.
  SetFilters({});
  auto h = NewHolder();
  ASSERT_TRUE(Compute(*h, {text}, ref));
  // Saving and reading back checks that the list's order and its sort settings survive the result
  // file.
  const std::u16string name = Path("ties.kws");
  ASSERT_TRUE(h->SaveToFile(name));
  T_WholeKeywordsHolder back(Settings().GetTextSettings(), kKeyWordListType);
  ASSERT_TRUE(back.ReadWholeFromFile(name, kToolKeyWords));
  EXPECT_EQ(Words(back.KWList()), all);
  // Level 0 is keyness descending, level 1 alphabetical ascending, both for the computed list and
  // the one read back.
  for (const TKeyWordList* list : {&h->KWList(), &back.KWList()}) {
    const TSortSettings& s = list->TXSortSettings;
    EXPECT_EQ(s.SortLevelsAvailable, 1);
    EXPECT_EQ(s.true_column_sort_nums[0], static_cast<std::int32_t>(TKeyWordSortKey::kKeyness));
    EXPECT_FALSE(s.ascending_orders[0]);
    EXPECT_EQ(s.true_column_sort_nums[1],
              static_cast<std::int32_t>(TKeyWordSortKey::kAlphabetical));
    EXPECT_TRUE(s.ascending_orders[1]);
  }
}

// With 40 texts a word must occur in at least 2 of them; with 39 or fewer, 1 is enough. beta
// occurs in 40 texts and is kept in every case.
TEST_F(ComputeKWsTest, MinimumTextsRuleByNumberOfTexts) {
  struct Case {
    const char* name;
    std::int32_t n_texts;
    std::int32_t word_texts;
    bool kept;
  };
  const Case kCases[] = {
      {"one text: every word passes", 1, 1, true},
      {"40 texts need 2", 40, 1, false},
      {"40 texts, in 2", 40, 2, true},
      {"39 texts need 1", 39, 1, true},
  };
  SetFilters({});
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::u16string text =
        SaveWordList("many.lst", {{u"alpha", 30, c.word_texts}, {u"beta", 10, 40}},
                     {.tokens = 1000, .n_texts = c.n_texts});
    auto h = NewHolder();
    ASSERT_TRUE(Compute(*h, {text}, ref));
    const std::vector<std::u16string> words = Words(h->KWList());
    EXPECT_EQ(std::find(words.begin(), words.end(), u"alpha") != words.end(), c.kept);
    // A word dropped by the minimum-texts rule is counted in temp_words_ignored_by_consistency.
    EXPECT_EQ(h->temp_words_ignored_by_consistency, c.kept ? 0 : 1);
    const TKeyWordsSettingsBlock& s = h->KWList().Settings;
    EXPECT_EQ(s.several_texts, c.n_texts > 1);
    // A list based on several texts is named by the first stem plus " etc" instead of a file name.
    EXPECT_EQ(s.kw_list_name, c.n_texts > 1 ? Path("many_1") + u" etc" : Path("many_1.txt"));
    // One statistics entry per text of the list, here n_texts.
    EXPECT_EQ(h->KWList().fKWStats->Count(), c.n_texts);
  }
}

// A first run makes a key-words result file, used below as a result of a tool other than the word
// list.
TEST_F(ComputeKWsTest, FailsWhenNoTextCompletes) {
  SetFilters({});
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  const std::u16string text = SaveWordList("text.lst", kText, {.tokens = 1000});
  const std::u16string german = SaveWordList("german.lst", kText, {.tokens = 1000, .lcid = 1031});
  const std::u16string british = SaveWordList("british.lst", kText, {.tokens = 1000, .lcid = 2057});
  const std::u16string plain = Write("plain.txt", "alpha beta gamma");
  // A key-words result is a result file, but not of the word list tool.
  std::u16string kws;
  {
    auto h = NewHolder();
    ASSERT_TRUE(Compute(*h, {text}, ref));
    kws = Path("result.kws");
    ASSERT_TRUE(h->SaveToFile(kws));
  }
  struct Case {
    const char* name;
    std::vector<std::u16string> texts;
    std::u16string ref;
    bool ok;
    bool message;  // a failure message explains it
  };
  // Only a bad reference or a language mismatch sets a failure message; bad texts fail without
  // one. A run with one good text among bad ones succeeds and still reports a message. A text
  // differing only in country is accepted.
  const Case kCases[] = {
      {"no text", {}, ref, false, false},
      {"missing text", {Path("missing.lst")}, ref, false, false},
      {"missing reference", {text}, Path("missing.lst"), false, false},
      {"reference not a word list", {text}, plain, false, true},
      {"reference of another tool", {text}, kws, false, true},
      {"text not a word list", {plain}, ref, false, false},
      {"text of another tool", {kws}, ref, false, false},
      {"languages differ", {german}, ref, false, true},
      {"same language, another country", {british}, ref, true, false},
      {"one good text among bad ones", {plain, german, text}, ref, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto h = NewHolder();
    EXPECT_EQ(Compute(*h, c.texts, c.ref), c.ok);
    EXPECT_EQ(!h->LastFailureMessage().empty(), c.message) << ToUtf8(h->LastFailureMessage());
    if (!c.ok) {
      // A failed run leaves the holder's list empty.
      EXPECT_EQ(h->KWList().Count(), 0);
    }
  }
}

// The odd list has 100 words, zz0 to zz99, each at frequency 5, and none of them is in the
// reference.
TEST_F(ComputeKWsTest, TextWithNoWordInTheReferenceStopsTheRun) {
  SetFilters({});
  std::vector<std::u16string> storage;
  std::vector<TestWord> foreign;
  for (int i = 0; i < 100; ++i) storage.push_back(u"zz" + ToU16(i));
  for (const std::u16string& w : storage) foreign.push_back({w.c_str(), 5});
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  const std::u16string odd = SaveWordList("odd.lst", foreign, {.tokens = 1000});
  const std::u16string text = SaveWordList("text.lst", kText, {.tokens = 1000});
  auto h = NewHolder();
  // The odd list comes first, so the mismatch ends the run with ref_corpus_and_KW_mismatch set,
  // and the good text after it is never reached.
  EXPECT_FALSE(Compute(*h, {odd, text}, ref));
  EXPECT_EQ(h->ref_corpus_and_KW_mismatch, 1);
  EXPECT_FALSE(h->LastFailureMessage().empty());
  // The run stopped before the second text.
  EXPECT_EQ(h->TextsCompleted(), 1);
}

// cut holds the first half of a good word list's bytes, so it is a damaged entry.
TEST_F(ComputeKWsTest, ReadsTheWordListsOfAnArchive) {
  SetFilters({});
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  const auto good = ReadWholeFile(SaveWordList("text.lst", kText, {.tokens = 1000}), 1 << 20);
  ASSERT_TRUE(good);
  std::vector<std::uint8_t> cut(good->begin(),
                                good->begin() + static_cast<std::ptrdiff_t>(good->size() / 2));
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;
    bool ok;
    bool zip_failure;
  };
  // zip_failure is set whenever some entry cannot be read, even when another entry lets the run
  // succeed.
  const Case kCases[] = {
      {"one word list", {{"a.lst", *good}}, true, false},
      {"a cut entry among good ones",
       {{"a.lst", *good}, {"b.lst", cut}, {"c.lst", *good}},
       true,
       true},
      {"nothing readable", {{"b.lst", cut}, {"x.lst", {1, 2, 3}}}, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::u16string archive = Path("lists.zip");
    WriteZip(archive, c.entries);
    auto h = NewHolder();
    bool zip_failure = false;
    EXPECT_EQ(Compute(*h, {archive}, ref, 0, &zip_failure), c.ok);
    EXPECT_EQ(zip_failure, c.zip_failure);
    if (c.ok) {
      EXPECT_EQ(Words(h->KWList()), (std::vector<std::u16string>{u"alpha", u"beta", u"gamma"}));
    }
  }
  // An archive that is not one.
  const std::u16string not_zip = Write("broken.zip", "PK but no archive");
  auto h = NewHolder();
  bool zip_failure = false;
  EXPECT_FALSE(Compute(*h, {not_zip}, ref, 0, &zip_failure));
  EXPECT_TRUE(zip_failure);
}

// In batch mode each text's key words go to its own result file, and the holder keeps none of
// them.
TEST_F(ComputeKWsTest, BatchSavesEachTextsKeyWords) {
  SetFilters({});
  const std::u16string ref = SaveWordList("ref.lst", kReference, {.tokens = kRefTokens});
  const std::u16string one = SaveWordList("one.lst", kText, {.tokens = 1000});
  const std::u16string two = SaveWordList("two.lst", kText, {.tokens = 1000});
  struct Case {
    const char* name;
    bool zip;
    std::vector<std::string> files;  // in the batch folder afterwards
  };
  const Case kCases[] = {
      {"kept as files", false, {"one_1.kws", "two_1.kws"}},
      {"zipped", true, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Settings().SetZipAllResults(kToolKeyWords, c.zip);
    auto h = NewHolder();
    // Each case writes into its own folder, so the zipped case cannot find the files the other
    // case left.
    h->batch.folder = Path(std::string("batch_") + (c.zip ? "zip" : "files"));
    bool zip_failure = false;
    const std::u16string zip_name = Path("batch.zip");
    ASSERT_TRUE(
        h->ComputeKWs({one, two}, ref, zip_name, 1, 0, kKeyWordListType, false, zip_failure));
    EXPECT_EQ(h->ProducedNames(), (std::vector<std::u16string>{u"one_1.txt", u"two_1.txt"}));
    // Each saved result is read back and must hold that text's key words.
    for (const std::string& f : c.files) {
      const std::u16string saved = h->batch.folder + u"/" + FromUtf8(f);
      ASSERT_TRUE(FileExists(saved)) << f;
      T_WholeKeywordsHolder back(Settings().GetTextSettings(), kKeyWordListType);
      ASSERT_TRUE(back.ReadWholeFromFile(saved, kToolKeyWords));
      EXPECT_EQ(Words(back.KWList()), (std::vector<std::u16string>{u"alpha", u"beta", u"gamma"}));
    }
    // The batch zip is written only when zipping is on, and then no loose result files are listed.
    EXPECT_EQ(FileExists(zip_name), c.zip);
    // Each result went to its file: the holder keeps none.
    EXPECT_EQ(h->KWList().Count(), 0);
  }
}

}  // namespace
}  // namespace tx
