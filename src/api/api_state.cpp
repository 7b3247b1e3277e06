/*
 * Keeps the library's state between export calls and hands out its one instance through Api().
 * Per-tool chosen texts and per-kind search-word lists are made on first need, and the three tag
 * objects are held in shared pointers so holders can share them. The three result holders are
 * owned outright. PrepareTagObjects must run before RefreshedTagHandler. ReleaseAll frees the
 * holders before the tag objects, and the destructor runs it, so ResetApiState releases everything
 * by destroying the old instance.
 */
#include "api/api_state.h"

#include <stdexcept>

#include "base/utf16.h"
#include "concord/whole_kwix_holder.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

// Releasing explicitly sets the order of frees instead of leaving it to the reverse order in which
// the members are declared.
TApiState::~TApiState() { ReleaseAll(); }

void SetApiName(TApiNameBuffer& buffer, std::u16string_view name) {
  CopyToBuffer(name, buffer.data(), buffer.size());
}

TTXFileDetails* TApiState::CurrentChosenTexts() {
  const std::uint8_t tool = CurrentTool();
  // A tool at or past kToolSlots gets null instead of indexing outside the array.
  return tool < kToolSlots ? fChosenTexts[tool].get() : nullptr;
}

TTXFileDetails& TApiState::CurrentChosenTextsCreated() {
  const std::uint8_t tool = CurrentTool();
  // Unlike CurrentChosenTexts, a tool without a slot is an error here, since a reference cannot be
  // null.
  if (tool >= kToolSlots)
    throw std::out_of_range("tool " + std::to_string(tool) + " has no chosen texts");
  // Made with the 3-letter extension restriction, the tool's own number and no error callback.
  if (!fChosenTexts[tool])
    fChosenTexts[tool] =
        std::make_unique<TTXFileDetails>(/*ARestrictTo3LetterExtensions=*/true, tool,
                                         /*AOnError=*/nullptr);
  return *fChosenTexts[tool];
}

void TApiState::PrepareTagObjects() {
  const TTextsett_rec32 text = Settings().GetTextSettings();
  const auto codepage = static_cast<std::uint16_t>(text.codepage);
  // Each object is made only when absent: one that already exists keeps the language and code page
  // it was made with, even after the settings change.
  if (!fTagsToTranslate)
    fTagsToTranslate = std::make_shared<TTagsToTranslateList>(text.lcid, codepage);
  if (!fKwixTagHandler)
    fKwixTagHandler = std::make_shared<TKwixTextTagHandler>(text.lcid, codepage);
  if (!fTagHandler) fTagHandler = std::make_shared<TTextTagHandler>(text.lcid, codepage);
}

std::shared_ptr<TTextTagHandler> TApiState::RefreshedTagHandler() {
  const TTextsett_rec32 text = Settings().GetTextSettings();
  // Both objects are used below, so calling this before PrepareTagObjects is a logic error rather
  // than a null dereference.
  if (!fTagsToTranslate || !fTagHandler) throw std::logic_error("tag objects not prepared");
  // The handler's language is fixed when it is made; a language changed
  // since then (settings read again) gets a handler of its own.
  if (fTagHandler->Lcid() != text.lcid)
    fTagHandler =
        std::make_shared<TTextTagHandler>(text.lcid, static_cast<std::uint16_t>(text.codepage));
  // The refresh runs on every call, also for a handler just made.
  fTagHandler->RefreshFromSettings(*fTagsToTranslate);
  // Returned as shared ownership, so a caller still holds the handler if FreeFilesToProcess resets
  // the state's pointer.
  return fTagHandler;
}

void TApiState::SetWordlistHolder(std::unique_ptr<T_WholeWordlistHolder> holder) {
  fWordlistHolder = std::move(holder);
}

void TApiState::FreeWordlistHolder() { fWordlistHolder.reset(); }

void TApiState::SetKeywordsHolder(std::unique_ptr<T_WholeKeywordsHolder> holder) {
  fKeywordsHolder = std::move(holder);
}

void TApiState::FreeKeywordsHolder() { fKeywordsHolder.reset(); }

void TApiState::SetKwixHolder(std::unique_ptr<T_WholeKwixHolder> holder) {
  fKwixHolder = std::move(holder);
}

void TApiState::FreeKwixHolder() { fKwixHolder.reset(); }

void TApiState::FreeFilesToProcess() {
  fTagsToTranslate.reset();
  fKwixTagHandler.reset();
  fTagHandler.reset();
  const std::uint8_t tool = CurrentTool();
  // Only the current tool's chosen texts go; other tools keep theirs until ReleaseAll.
  if (tool < kToolSlots) fChosenTexts[tool].reset();
}

TBaseSearchItems* TApiState::SearchWords(int kind) {
  if (kind < 0 || kind >= kSearchWordKinds) return nullptr;
  return fSearchWords[static_cast<std::size_t>(kind)].get();
}

void TApiState::PrepareSearchWordList(int kind) {
  if (kind < 0 || kind >= kSearchWordKinds) return;
  auto& slot = fSearchWords[static_cast<std::size_t>(kind)];
  // An existing list is kept as it is, even if the markup flags or language in the settings have
  // changed since it was made.
  if (slot) return;
  const TTextsett_rec32 text = Settings().GetTextSettings();
  const TSearchMarkupFlags markup = text.markup_flags;
  const std::uint32_t lcid = text.lcid;
  switch (static_cast<SearchWordKind>(kind)) {
    case SearchWordKind::kSearchWords:
      slot = std::make_unique<TSearchWordItems>(markup, lcid, true);
      break;
    case SearchWordKind::kTagContextWords:
      slot = std::make_unique<TTagContextWordItems>(markup, lcid, true);
      break;
    case SearchWordKind::kExclusionWords:
      slot = std::make_unique<TExclusionWordItems>(markup, lcid, true);
      break;
    case SearchWordKind::kContextWords:
      slot = std::make_unique<TContextWordItems>(markup, lcid, true);
      break;
  }
}

void TApiState::ReleaseAll() {
  // Key words holder, word list holder, concordance holder, then what
  // FreeFilesToProcess frees.
  fKeywordsHolder.reset();
  fWordlistHolder.reset();
  fKwixHolder.reset();
  FreeFilesToProcess();
  // These loops clear the chosen texts of every tool and all search-word lists, which
  // FreeFilesToProcess leaves.
  for (auto& list : fChosenTexts) list.reset();
  for (auto& list : fSearchWords) list.reset();
}

namespace {
std::unique_ptr<TApiState>& StateSlot() {
  // Made on the first call to StateSlot.
  static std::unique_ptr<TApiState> state = std::make_unique<TApiState>();
  return state;
}
}  // namespace

TApiState& Api() { return *StateSlot(); }

// The assignment destroys the old instance, whose destructor runs ReleaseAll; references taken
// from Api() before this no longer point to a live state.
void ResetApiState() { StateSlot() = std::make_unique<TApiState>(); }

}  // namespace tx
