#ifndef TX_TESTS_INDEX_INDEX_TEST_BASE_H_
#define TX_TESTS_INDEX_INDEX_TEST_BASE_H_

// Building word-list indexes (and word lists) of texts written into a
// temporary folder, with default settings.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../wordlist/wordlist_job_test_base.h"
#include "index/index_handler.h"
#include "texts/shared_chosen_files.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

using TTexts = std::vector<std::pair<std::string, std::string>>;

struct TListed {
  std::int32_t f = 0;
  std::int32_t texts = 0;
  bool operator==(const TListed&) const = default;
};

class IndexTestBase : public WordlistJobTestBase {
 protected:
  // Builds (or extends) index `name` of the texts; false when the build
  // fails (LastBuildError says why).
  bool BuildIndex(const TTexts& texts, const std::string& name, bool extend = false) {
    TSharedChosenFilesClass chosen(false, {}, kToolWordList);
    for (const auto& [file, content] : texts)
      EXPECT_TRUE(chosen.ToolAddAFile(Write(file, content)));
    T_WholeWordlistHolder holder(Settings().GetTextSettings(), kIndexListType);
    TIndexHandler index(&holder, Path(name), extend ? kIndexModeAdd : kIndexModeCreate);
    fBuildError.clear();
    bool ok = index.LoadedTheFiles() && index.ReadyToStartComputing();
    if (ok) {
      holder.fIndexHandler = &index;
      std::int32_t converted = 0;
      ok = holder.MakeWordlist(chosen, 0, kIndexListType, converted, index.TextsBefore()) &&
           index.ProcessAfterWordHandling(holder.fNotes, chosen.GetFileCount());
    }
    fBuildError = index.LastError();
    return ok;
  }

  // The word list of the texts, made directly: word -> (f, texts).
  std::map<std::u16string, TListed> DirectWordList(const TTexts& texts,
                                                   std::int32_t* tokens = nullptr) {
    TSharedChosenFilesClass chosen(false, {}, kToolWordList);
    for (const auto& [file, content] : texts)
      EXPECT_TRUE(chosen.ToolAddAFile(Write(file, content)));
    T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
    std::int32_t converted = 0;
    EXPECT_TRUE(holder.MakeWordlist(chosen, 0, 0, converted));
    if (tokens != nullptr) *tokens = holder.Stats().Overall_stats.tokens_used;
    return Listed(holder);
  }

  static std::map<std::u16string, TListed> Listed(T_WholeWordlistHolder& holder) {
    std::map<std::u16string, TListed> words;
    for (std::int32_t row = 0; row < holder.WordList().Count(); ++row) {
      const TWordlist_entry_rec& d = holder.WordList().WordEntry(row).data;
      words[d.prefix_or_tag + d.w] = TListed{d.f, d.n_files};
    }
    return words;
  }

  // Index `name` read back (mode 2); null when it cannot be read.
  std::unique_ptr<TIndexHandler> Open(const std::string& name) {
    auto index = std::make_unique<TIndexHandler>(nullptr, Path(name), kIndexModeRead);
    if (!index->LoadedTheFiles()) {
      fOpenError = index->LastError();
      return nullptr;
    }
    return index;
  }

  std::string fBuildError;
  std::string fOpenError;
};

}  // namespace tx

#endif  // TX_TESTS_INDEX_INDEX_TEST_BASE_H_
