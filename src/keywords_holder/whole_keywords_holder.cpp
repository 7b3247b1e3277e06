// T_WholeKeywordsHolder: creation and accessors.
#include "keywords_holder/whole_keywords_holder.h"

#include <utility>

#include "keywords/keyword_list.h"
#include "keywords/kw_cluster_list.h"
#include "keywords/kw_link_list.h"
#include "keywords/kw_plot_list.h"
#include "settings/settings_store.h"
#include "texts/text_tag_handler.h"

namespace tx {

T_WholeKeywordsHolder::T_WholeKeywordsHolder(
    const TTextsett_rec32& text_settings, std::uint8_t list_type, bool using_stoplist,
    bool using_lemmalist, std::shared_ptr<TTextTagHandler> tag_handler,
    std::shared_ptr<TTagsToTranslateList> translate_tag_handler)
    : TTextorinholder(text_settings, list_type, using_stoplist, using_lemmalist,
                      std::move(tag_handler), std::move(translate_tag_handler)) {
  const TX_keywords_settings_type32 kw_settings = Settings().GetKeywordsSettings();
  fmin_link_span = kw_settings.min_link_distance;
  fmax_link_span = kw_settings.max_link_distance;
  if (!TextTagHandler)
    TextTagHandler = std::make_shared<TTextTagHandler>(
        ftextsettings.lcid, static_cast<std::uint16_t>(ftextsettings.codepage));
  const std::uint32_t lcid = ftextsettings.lcid;
  const auto codepage = static_cast<std::int32_t>(ftextsettings.codepage);
  CreateKWList(lcid, codepage, false);
  fPlots = std::make_unique<TKWPlotList>(this, lcid, codepage, false);
  fKWLinks = std::make_unique<TKWLinkList>(this, lcid, codepage, false);
  fKWLinks->fPlots = fPlots.get();
  fClusterList = std::make_unique<TKWClusterList>(this, lcid, codepage, false);
  // Every list starts with its standard headings, as a read one has them,
  // so that saving a list that was read gives the bytes it was read from.
  fPlots->GridHeadings().LoadStandardSet(fPlots->ListType());
  fKWLinks->GridHeadings().LoadStandardSet(fKWLinks->ListType());
  fClusterList->GridHeadings().LoadStandardSet(fClusterList->ListType());
  AddList(fPlots.get());
  AddList(fKWLinks.get());
  AddList(fClusterList.get());
}

T_WholeKeywordsHolder::~T_WholeKeywordsHolder() = default;

void T_WholeKeywordsHolder::CreateKWList(std::uint32_t lcid, std::int32_t codepage, bool unicode) {
  fKWList = std::make_unique<TKeyWordList>(this, lcid, codepage, unicode);
  fKWList->GridHeadings().LoadStandardSet(kKeyWordListType);
  fKWList->fKWStats->GridHeadings().LoadStandardSet(fKWList->fKWStats->ListType());
  fKWList->Settings.AssignFrom(Settings().GetKeywordsSettings());
  // Not registered with AddList: the list can be handed over to another
  // owner (ReleaseKWList), and the registry keeps what it is given.
}

void T_WholeKeywordsHolder::AfterReadWhole(bool success) {
  TTextorinholder::AfterReadWhole(success);
  fKWList->ListModified = 0;
  fKWList->fKWStats->ListModified = 0;
}

void T_WholeKeywordsHolder::ChangeAllToUnicode() {
  TTextorinholder::ChangeAllToUnicode();
  fKWList->ConvertToUnicode();
}

std::unique_ptr<TKeyWordList> T_WholeKeywordsHolder::ReleaseKWList() {
  std::unique_ptr<TKeyWordList> released = std::move(fKWList);
  CreateKWList(released->Lcid(), released->Codepage(), released->OperatingInUnicode());
  // The released list no longer belongs to this holder.
  released->SetPatrao(nullptr);
  released->fKWStats->SetPatrao(nullptr);
  return released;
}

std::int32_t T_WholeKeywordsHolder::MainListCount() const { return fKWList->Count(); }

}  // namespace tx
