// The four search-word lists: search words, tag-context words, exclusion
// words and context words.
#include "api/api_state.h"
#include "api/run_guard.h"
#include "base/file_util.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "tx7api.h"

namespace tx {
namespace {
// A kind arrives as a byte in a 32-bit argument.
int KindOf(int32_t kind) { return kind & 0xFF; }
}  // namespace
}  // namespace tx

extern "C" {

tx_bool SetupSearchWords(int32_t kind) {
  return tx::GuardedOutsideRun("SetupSearchWords", tx::kNo, [&] {
    tx::Api().PrepareSearchWordList(tx::KindOf(kind));
    return tx::kYes;
  });
}

tx_bool AddASearchWord(const tx_char16* word, int32_t kind) {
  return tx::GuardedOutsideRun("AddASearchWord", tx::kNo, [&] {
    tx::TBaseSearchItems* list = tx::Api().SearchWords(tx::KindOf(kind));
    // A list never set up (or a kind above 3) is not an error: nothing to do.
    if (list == nullptr) return tx::kYes;
    return tx::YesNo(!list->AddedSearchWords(tx::FromHost(word)).empty());
  });
}

tx_bool LoadSearchWordsFromFile(const tx_char16* name, int32_t n) {
  return tx::GuardedOutsideRun("LoadSearchWordsFromFile", tx::kNo, [&] {
    tx::TBaseSearchItems* list = tx::Api().SearchWords(0);
    const std::u16string file = tx::FromHost(name);
    if (list == nullptr || !tx::FileExists(file)) return tx::kNo;
    return tx::YesNo(list->LoadFromFile(file, n));
  });
}

tx_bool ClearSearchWords(int32_t kind) {
  return tx::GuardedOutsideRun("ClearSearchWords", tx::kNo, [&] {
    if (tx::TBaseSearchItems* list = tx::Api().SearchWords(tx::KindOf(kind)); list != nullptr)
      list->Clear();
    return tx::kYes;
  });
}

}  // extern "C"
