#ifndef TX_API_API_STATE_H_
#define TX_API_API_STATE_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "suite/corekit1/search_word_items.h"
#include "suite/corekit1/tools.h"
#include "texts/kwix_text_tag_handler.h"
#include "texts/tags_to_translate_list.h"
#include "texts/text_tag_handler.h"
#include "texts/texts_not_read.h"
#include "texts/tx_file_details.h"

namespace tx {

class T_WholeWordlistHolder;
class T_WholeKeywordsHolder;
class T_WholeKwixHolder;

// A file name buffer of the state record: 260 characters and a zero.
inline constexpr std::size_t kApiNameCapacity = 261;
using TApiNameBuffer = std::array<char16_t, kApiNameCapacity>;

// The buffers and counts the host reads back through the query exports.
// Returned names point into these buffers.
struct TAPI_rec {
  TApiNameBuffer temp_filename{};
  TApiNameBuffer conc_filename{};
  TApiNameBuffer wordlist_index_moving_window_filename{};
  TApiNameBuffer wordlist_index_filename{};
  TApiNameBuffer wordlist_filename{};
  TApiNameBuffer wordlist_saveAsTXT_Filename{};
  TApiNameBuffer reference_Corpus_filename{};
  TApiNameBuffer keywords_filename{};
  std::int32_t wordlist_count = 0;
  std::int32_t keywordlist_count = 0;
  std::int32_t collocate_count = 0;
  std::int32_t concordance_count = 0;
};

// Copies a name into a state buffer (cut to 260 characters, zero-filled).
void SetApiName(TApiNameBuffer& buffer, std::u16string_view name);

// Host callbacks for progress: the function gets its context first.
struct TShowProgressCallback {
  void (*fn)(void* context, std::int32_t n, std::int32_t out_of, char16_t* msg) = nullptr;
  void* context = nullptr;
};
struct TProgressBarCallback {
  void (*fn)(void* context, std::int32_t position, std::uint8_t flag) = nullptr;
  void* context = nullptr;
};

// Everything the exports keep between calls: one instance per loaded
// library, created empty at load and released at unload.
class TApiState {
 public:
  TApiState() = default;
  TApiState(const TApiState&) = delete;
  TApiState& operator=(const TApiState&) = delete;
  ~TApiState();

  // The chosen texts of the current tool; null when it has none.
  TTXFileDetails* CurrentChosenTexts();
  // The same, created (restricted to short extensions, for the current tool)
  // when absent.
  TTXFileDetails& CurrentChosenTextsCreated();
  // Frees the shared tag objects and the current tool's chosen texts.
  void FreeFilesToProcess();

  // Creates, each only when absent and in this order, the tags-to-translate
  // list, the concordance tag handler and the general tag handler, with the
  // language and code page of the text settings.
  void PrepareTagObjects();
  // The shared tag objects (null until prepared). Holders share ownership,
  // so freeing the chosen texts never pulls them from under a live holder.
  const std::shared_ptr<TTagsToTranslateList>& TagsToTranslate() const { return fTagsToTranslate; }
  const std::shared_ptr<TKwixTextTagHandler>& KwixTagHandler() const { return fKwixTagHandler; }
  const std::shared_ptr<TTextTagHandler>& TagHandler() const { return fTagHandler; }
  // The general tag handler brought up to date for a computation: replaced
  // by a new one when its language is no longer that of the text settings,
  // then refreshed from the settings with the tags-to-translate list.
  // REQUIRES: PrepareTagObjects() has run.
  std::shared_ptr<TTextTagHandler> RefreshedTagHandler();

  // The word list holder: the result of ComputeWordList (null when none).
  T_WholeWordlistHolder* WordlistHolder() const { return fWordlistHolder.get(); }
  void SetWordlistHolder(std::unique_ptr<T_WholeWordlistHolder> holder);
  // Frees the word list holder when there is one.
  void FreeWordlistHolder();

  // The key words holder: the result of ComputeKeyWords (null when none).
  T_WholeKeywordsHolder* KeywordsHolder() const { return fKeywordsHolder.get(); }
  void SetKeywordsHolder(std::unique_ptr<T_WholeKeywordsHolder> holder);
  // Frees the key words holder when there is one.
  void FreeKeywordsHolder();

  // The concordance holder: the result of ComputeConcordance (null when
  // none).
  T_WholeKwixHolder* KwixHolder() const { return fKwixHolder.get(); }
  void SetKwixHolder(std::unique_ptr<T_WholeKwixHolder> holder);
  // Frees the concordance holder when there is one.
  void FreeKwixHolder();

  // The search-word list of a kind (0..3), null when absent or out of range.
  TBaseSearchItems* SearchWords(int kind);
  // Creates the list of that kind from the text settings when absent; kinds
  // outside 0..3 are ignored.
  void PrepareSearchWordList(int kind);

  // Frees, in this order, the key words holder, the word list holder, the
  // concordance holder, then what FreeFilesToProcess frees.
  void ReleaseAll();

  TAPI_rec rec;
  // The texts the last word-list computation did not read (chosen-time
  // and read-time), for TX7GetTextNotRead.
  std::vector<TTextNotRead> texts_not_read;
  TShowProgressCallback show_progress;
  TProgressBarCallback progress_bar;

 private:
  std::array<std::unique_ptr<TTXFileDetails>, kToolSlots> fChosenTexts;
  std::array<std::unique_ptr<TBaseSearchItems>, kSearchWordKinds> fSearchWords;
  std::shared_ptr<TTagsToTranslateList> fTagsToTranslate;
  std::shared_ptr<TKwixTextTagHandler> fKwixTagHandler;
  std::shared_ptr<TTextTagHandler> fTagHandler;
  std::unique_ptr<T_WholeWordlistHolder> fWordlistHolder;
  std::unique_ptr<T_WholeKeywordsHolder> fKeywordsHolder;
  std::unique_ptr<T_WholeKwixHolder> fKwixHolder;
};

// The library's state.
TApiState& Api();
// Replaces it with a fresh one, as at load (tests use this).
void ResetApiState();

}  // namespace tx

#endif  // TX_API_API_STATE_H_
