#include "api/concordance_job.h"

#include <exception>
#include <memory>

#include "api/api_state.h"
#include "api/holder_steps.h"
#include "api/linguistic_lists.h"
#include "api/shell_messages.h"
#include "base/log.h"
#include "concord/whole_kwix_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

// The linguistic list a concordance asks for: the stop list.
constexpr int kStopListOnly = 2;

// Prepares the tag objects and the four search-word lists, frees the
// concordance held and makes a new holder with the text settings, the
// concordance tag handler (refreshed from the settings) and the
// tags-to-translate list. False (and no holder) when any of it fails.
bool RenewKwixHolder() {
  TApiState& api = Api();
  try {
    api.PrepareTagObjects();
    for (int kind = 0; kind < kSearchWordKinds; ++kind) api.PrepareSearchWordList(kind);
    api.FreeKwixHolder();
    api.KwixTagHandler()->RefreshFromSettings(*api.TagsToTranslate());
    auto holder =
        std::make_unique<T_WholeKwixHolder>(Settings().GetTextSettings(), kConcordanceListType,
                                            api.KwixTagHandler(), api.TagsToTranslate());
    ConnectHostProgress(*holder);
    api.SetKwixHolder(std::move(holder));
    SetStopLevel(0);
    return true;
  } catch (const std::exception& e) {
    if (LoggingOn()) Log(std::string("concordance holder not made: ") + e.what());
    api.FreeKwixHolder();
    return false;
  }
}

template <typename Items>
const Items* ListOfKind(SearchWordKind kind) {
  return dynamic_cast<const Items*>(Api().SearchWords(static_cast<int>(kind)));
}

// The last line cut for a KWIC table, kept so that its three pieces, asked
// for one by one, are cut once. `run` tells the concordances apart.
struct TCutLine {
  std::uint64_t run = 0;
  std::int32_t index = -1;
  std::int32_t width = -1;
  TConcordanceLineParts parts;
};
TCutLine& LastCutLine() {
  static TCutLine cut;
  return cut;
}
std::uint64_t& RunNumber() {
  static std::uint64_t run = 1;
  return run;
}

// The line at `index` of the concordance held, or null.
const TKwixEntryRec* LineAt(std::int32_t index) {
  T_WholeKwixHolder* holder = Api().KwixHolder();
  if (holder == nullptr || index < 0 || index >= holder->LineCount()) return nullptr;
  return &holder->LineRec(index);
}

}  // namespace

bool ComputeConcordanceJob() {
  TApiState& api = Api();
  ClearLastErrorMessage();
  SetCurrentTool(kToolConcordance);
  TTXFileDetails* texts = api.CurrentChosenTexts();
  if (texts == nullptr || texts->GetFileCount() == 0) {
    api.texts_not_read = texts != nullptr ? texts->NotChosen() : std::vector<TTextNotRead>{};
    return false;
  }
  // Whatever happens now, the previous concordance is gone.
  FreeConcordanceJob();
  api.rec.collocate_count = 0;
  api.texts_not_read.clear();
  if (!RenewKwixHolder()) return false;
  bool ok = false;
  try {
    T_WholeKwixHolder& holder = *api.KwixHolder();
    if (!LoadWantedLinguisticLists(kStopListOnly, kStopListOnly).empty()) {
      FreeConcordanceJob();
      return false;
    }
    const TKwixSearchLists lists{
        ListOfKind<TSearchWordItems>(SearchWordKind::kSearchWords),
        ListOfKind<TContextWordItems>(SearchWordKind::kContextWords),
        ListOfKind<TExclusionWordItems>(SearchWordKind::kExclusionWords),
        ListOfKind<TTagContextWordItems>(SearchWordKind::kTagContextWords)};
    // The host gives context and exclusion words through their lists and has
    // no other way to say it wants them: a list that holds words is used.
    TConcSettingsRec32 conc = Settings().GetConcSaveRec();
    conc.context_active = lists.context_words != nullptr && lists.context_words->Count() > 0;
    conc.exclusion_active = lists.exclusion_words != nullptr && lists.exclusion_words->Count() > 0;
    Settings().SetConcSaveRec(conc);
    holder.case_sensitive = conc.search_words_case_sensitive;
    ok = holder.MakeConcordance(*texts, lists);
    api.texts_not_read = texts->NotChosen();
    api.texts_not_read.insert(api.texts_not_read.end(), holder.texts_not_read.begin(),
                              holder.texts_not_read.end());
    if (ok) api.rec.concordance_count = holder.LineCount();
  } catch (...) {
    FreeConcordanceJob();
    throw;
  }
  if (!ok) {
    FreeConcordanceJob();
    return false;
  }
  if (texts->SavedToTempFile()) NotifyShellTextsSaved(kTextsSavedCode);
  return true;
}

void FreeConcordanceJob() {
  ++RunNumber();
  Api().FreeKwixHolder();
  Api().rec.concordance_count = 0;
}

TKwixLineRecordBytes ConcordanceLineBytes(std::int32_t index) {
  const TKwixEntryRec* line = LineAt(index);
  return line != nullptr ? KwixLineRecord(*line) : TKwixLineRecordBytes{};
}

std::optional<std::u16string> ConcordanceText(std::int32_t index, TConcLinePart part,
                                              std::int32_t width) {
  const TKwixEntryRec* line = LineAt(index);
  if (line == nullptr) return std::nullopt;
  if (part == TConcLinePart::kWhole) return ConcLineText(*line);
  TCutLine& cut = LastCutLine();
  if (cut.run != RunNumber() || cut.index != index || cut.width != width) {
    cut.parts = Api().KwixHolder()->ConcordanceList().LineParts(index, width);
    cut.run = RunNumber();
    cut.index = index;
    cut.width = width;
  }
  switch (part) {
    case TConcLinePart::kLeft:
      return cut.parts.left;
    case TConcLinePart::kHit:
      return cut.parts.hit;
    case TConcLinePart::kRight:
      return cut.parts.right;
    case TConcLinePart::kWhole:
      break;
  }
  return std::nullopt;
}

std::optional<std::u16string> ConcordanceFileName(std::int32_t index) {
  const TKwixEntryRec* line = LineAt(index);
  if (line == nullptr) return std::nullopt;
  TKwixFilenamelist& names = Api().KwixHolder()->TextsWithLines();
  const std::int32_t row = line->filename_num_original - 1;
  if (row < 0 || row >= names.Count()) return std::u16string();
  return names.At(row).fData.full_filename;
}

}  // namespace tx
