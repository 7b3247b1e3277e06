#ifndef TX_TESTS_WORDLIST_WORDLIST_JOB_TEST_BASE_H_
#define TX_TESTS_WORDLIST_WORDLIST_JOB_TEST_BASE_H_

// A test that builds word lists from texts in a temporary folder: default
// settings, the word-list tool current and no stop request, before and
// after each test.

#include "../texts/temp_folder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"

namespace tx {

class WordlistJobTestBase : public TempFolderTest {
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
};

}  // namespace tx

#endif  // TX_TESTS_WORDLIST_WORDLIST_JOB_TEST_BASE_H_
