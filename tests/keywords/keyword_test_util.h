/*
 * MakeList loads the key-word grid headings into a new list before it adds the records in the
 * order given. KeyWordTest resets both the settings store and process control before each test,
 * and resets the settings again afterwards. Because of that, tests can rely on the default
 * settings, and a test's changes to the settings never reach the next test.
 */
#ifndef TX_TESTS_KEYWORDS_KEYWORD_TEST_UTIL_H_
#define TX_TESTS_KEYWORDS_KEYWORD_TEST_UTIL_H_

// Small helpers shared by the key-word tests: a record maker, a fixture that
// resets the settings store, and a list filled with records.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "keywords/keyword_list.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx::testing {

inline TKeyword_entry_rec Rec(std::u16string word, std::int32_t freq, std::int32_t rc_freq,
                              float keyness, std::int32_t n_texts = 1, float bic = 0,
                              float log_ratio = 0, std::u16string prefix = {},
                              std::u16string suffix = {}) {
  TKeyword_entry_rec r;
  r.word = std::move(word);
  r.freq = freq;
  r.rc_freq = rc_freq;
  r.keyness = keyness;
  r.n_texts = n_texts;
  r.bic_score = bic;
  r.log_ratio = log_ratio;
  // Derived from the sign of keyness alone: -3 marks the record negative, while 0 and positive
  // values do not.
  r.is_negative = keyness < 0;
  r.prefix = std::move(prefix);
  r.suffix = std::move(suffix);
  return r;
}

inline std::unique_ptr<TKeyWordList> MakeList(const std::vector<TKeyword_entry_rec>& records,
                                              bool unicode = true) {
  // Has no parent, fixed locale and code-page numbers, and the unicode flag. The notes test shows
  // that false yields the single-byte wording.
  auto list = std::make_unique<TKeyWordList>(nullptr, 1033, 1252, unicode);
  list->GridHeadings().LoadStandardSet(kKeyWordListType);
  for (const TKeyword_entry_rec& r : records) list->AddKeyWord(r);
  return list;
}

inline std::vector<std::u16string> Words(const TKeyWordList& list) {
  return list.GetKWSAsStringList();
}

class KeyWordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsToDefaults();
    ResetProcessControl();
  }
  // Only the settings are reset on the way out; process control is reset only in SetUp.
  void TearDown() override { ResetSettingsToDefaults(); }
};

}  // namespace tx::testing

#endif  // TX_TESTS_KEYWORDS_KEYWORD_TEST_UTIL_H_
