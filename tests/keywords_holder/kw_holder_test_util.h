#ifndef TX_TESTS_KEYWORDS_HOLDER_KW_HOLDER_TEST_UTIL_H_
#define TX_TESTS_KEYWORDS_HOLDER_KW_HOLDER_TEST_UTIL_H_

// Shared pieces of the key-words holder tests: a fixture with a private
// folder and default settings, word-list result files made from tables of
// words, and the key-word statistics computed here from their formulas.

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/file_util.h"
#include "base/utf16.h"
#include "keywords/keyword_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

// One word of a word list: the word, its frequency, the texts it is in.
struct TestWord {
  const char16_t* w;
  std::int32_t f;
  std::int32_t texts = 1;
};

// What a word list result holds besides its words.
struct TestListFacts {
  std::int32_t tokens = 1000;  // the statistics' running words
  std::int32_t n_texts = 1;    // statistics entries, "<name>_<i>.txt"
  std::uint32_t lcid = 1033;
};

// The statistics of a key word from the two-corpus log-likelihood, written
// out here: a, b the frequencies in the text and the reference, c, d their
// token totals. 0 ln 0 counts 0.
struct ExpectedStats {
  double keyness = 0;  // signed: negative below the expected frequency
  double bic = 0;      // |log-likelihood| - ln(c + d)
  double log_ratio = 0;
  bool negative = false;
};

inline ExpectedStats ExpectedKeyWordStats(std::int64_t a, std::int64_t b, std::int64_t c,
                                          std::int64_t d) {
  const long double n = static_cast<long double>(c + d);
  const long double e1 = static_cast<long double>(c) * static_cast<long double>(a + b) / n;
  const long double e2 = static_cast<long double>(d) * static_cast<long double>(a + b) / n;
  long double ll = 0;
  if (a > 0) ll += static_cast<long double>(a) * std::log(static_cast<long double>(a) / e1);
  if (b > 0) ll += static_cast<long double>(b) * std::log(static_cast<long double>(b) / e2);
  ll *= 2;
  ExpectedStats s;
  s.negative = static_cast<long double>(a) / static_cast<long double>(c) <
               static_cast<long double>(a + b) / n;
  s.keyness = static_cast<double>(s.negative ? -ll : ll);
  s.bic = static_cast<double>(ll - std::log(n));
  // Each relative frequency as a single; an absent word gets the smallest
  // single above zero.
  const float ra =
      a > 0 ? static_cast<float>(static_cast<double>(a) / static_cast<double>(c)) : 0x1p-149f;
  const float rb =
      b > 0 ? static_cast<float>(static_cast<double>(b) / static_cast<double>(d)) : 0x1p-149f;
  s.log_ratio = std::log2(static_cast<double>(ra) / static_cast<double>(rb));
  return s;
}

// The upper tail of chi-square with one degree of freedom.
inline double ChiSquareOneP(double x) { return std::erfc(std::sqrt(std::fabs(x) / 2)); }

class KeyWordsHolderTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetAll();
  }
  void TearDown() override {
    ResetAll();
    TempFolderTest::TearDown();
  }
  static void ResetAll() {
    ResetSettingsToDefaults();
    ResetProcessControl();
    SetCurrentTool(kToolKeyWords);
  }

  // Saves a word-list result of the words as `name` in the folder.
  std::u16string SaveWordList(const std::string& name, const std::vector<TestWord>& words,
                              const TestListFacts& facts = {}) {
    TTextsett_rec32 settings = Settings().GetTextSettings();
    settings.lcid = facts.lcid;
    T_WholeWordlistHolder h(settings, 0);
    for (const TestWord& w : words)
      h.WordList().AddCollectedEntry(TWordlist_entry_rec{w.texts, w.f, 0, w.w, u"", u""});
    h.WordList().DoAlphabeticalAscendingSort();
    const std::string stem = name.substr(0, name.find('.'));
    for (std::int32_t i = 0; i < facts.n_texts; ++i) {
      TOne_text_stats_rec rec;
      rec.filename = Path(stem + "_" + std::to_string(i + 1) + ".txt");
      h.Stats().AddTextStats(rec);
    }
    h.Stats().Overall_stats.tokens = facts.tokens;
    h.Stats().SetOverallEntries(h.WordList().Count());
    const std::u16string path = Path(name);
    SetCurrentTool(kToolWordList);
    EXPECT_TRUE(h.SaveToFile(path));
    SetCurrentTool(kToolKeyWords);
    return path;
  }

  // Sets the filters of the key-word settings.
  struct Filters {
    float max_p = 0.001f;
    std::int16_t min_frequency = 3;
    std::int32_t max_keywords = 500;
    float min_percent_of_texts = 5;
    float min_log_ratio = 1.5f;
    float min_bic = 2.5f;
    bool exclude_negative = false;
  };
  static void SetFilters(const Filters& f) {
    TX_keywords_settings_type32 s = Settings().GetKeywordsSettings();
    s.max_p_value = f.max_p;
    s.min_kw_frequency = f.min_frequency;
    s.max_keywords = f.max_keywords;
    s.min_percent_of_texts = f.min_percent_of_texts;
    s.min_log_ratio = f.min_log_ratio;
    s.min_bic_score = f.min_bic;
    s.exclude_negative_kws = f.exclude_negative;
    Settings().SetKeywordsSettings(s);
  }

  static std::unique_ptr<T_WholeKeywordsHolder> NewHolder() {
    return std::make_unique<T_WholeKeywordsHolder>(Settings().GetTextSettings(), kKeyWordListType);
  }

  // Runs an interactive computation of the texts against the reference.
  static bool Compute(T_WholeKeywordsHolder& h, const std::vector<std::u16string>& texts,
                      std::u16string_view ref, std::uint8_t handle_amount = 0,
                      bool* zip_failure = nullptr) {
    bool zip = false;
    const bool ok = h.ComputeKWs(texts, ref, u"", kKeyWordsInteractive, handle_amount,
                                 kKeyWordListType, false, zip);
    if (zip_failure != nullptr) *zip_failure = zip;
    return ok;
  }

  static std::vector<std::u16string> Words(const TKeyWordList& list) {
    std::vector<std::u16string> words;
    for (std::int32_t row = 0; row < list.Count(); ++row)
      words.push_back(list.KeyWordEntry(row).data.word);
    return words;
  }

  // Writes a zip archive of (entry name, bytes) pairs.
  void WriteZip(const std::u16string& archive_name,
                const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(ToUtf8(archive_name).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
      zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
      ASSERT_NE(source, nullptr);
      ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
  }
};

}  // namespace tx

#endif  // TX_TESTS_KEYWORDS_HOLDER_KW_HOLDER_TEST_UTIL_H_
