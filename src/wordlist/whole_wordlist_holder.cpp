/*
 * Builds and owns the lists of a word-list result. The constructor supplies a tag handler when
 * none was passed, then creates the word list, key-words list, statistics list and consistency
 * lists, and registers each with the holder. The word list's percentage and entropy callbacks are
 * wired to the statistics list and to this holder. SetKeywordsList later swaps the key-words list
 * while keeping registration and ownership in step.
 */
#include "wordlist/whole_wordlist_holder.h"

#include <stdexcept>

#include "settings/settings_store.h"
#include "texts/text_tag_handler.h"
#include "wordlist/detailed_consistency_list.h"

namespace tx {

T_WholeWordlistHolder::T_WholeWordlistHolder(
    const TTextsett_rec32& text_settings, std::uint8_t list_type, bool using_stoplist,
    bool using_lemmalist, std::shared_ptr<TTextTagHandler> tag_handler,
    std::shared_ptr<TTagsToTranslateList> translate_tag_handler)
    : TTextorinholder(text_settings, list_type, using_stoplist, using_lemmalist,
                      std::move(tag_handler), std::move(translate_tag_handler)),
      WordlistSettings(Settings().GetWordlistSettings()) {
  // A handler built from the text settings' language and code page is put in place before
  // CreateLists runs.
  if (!TextTagHandler)
    TextTagHandler = std::make_shared<TTextTagHandler>(
        ftextsettings.lcid, static_cast<std::uint16_t>(ftextsettings.codepage));
  CreateLists(ftextsettings.lcid, static_cast<std::int32_t>(ftextsettings.codepage),
              ftextsettings.must_use_unicode);
}

T_WholeWordlistHolder::~T_WholeWordlistHolder() = default;

void T_WholeWordlistHolder::CreateLists(std::uint32_t lcid, std::int32_t codepage, bool unicode) {
  fKeywordsList = NewKeywordsList();
  fDetailedConsistencyList =
      std::make_unique<TDetailedConsistencyList>(this, lcid, codepage, unicode);
  fWLWords = std::make_unique<TTXWordList>(this, lcid, codepage, unicode, 0);
  // The word list is made with list type 0, so its standard heading set is that of type 0.
  fWLWords->GridHeadings().LoadStandardSet(0);
  fStats = std::make_unique<TTXStatsList>(this, lcid);
  // Every list starts with its standard headings, as a read one has them, so
  // that saving a list that was read gives the file it was read from.
  fStats->GridHeadings().LoadStandardSet(fStats->ListType());
  // Both lambdas capture this and read fStats and the holder; they stay valid because this holder
  // owns fWLWords and fStats together.
  fWLWords->fOnOverallFigures = [this] {
    return TWordListOverallFigures{static_cast<double>(fStats->Overall_stats.tokens_used),
                                   fStats->Count()};
  };
  fWLWords->fOnRelativeEntropyBasis = [this] { return GetRelativeEntropyBasis(); };
  // Five lists are registered, the consistency list's relations list last, as a separate list
  // owned by the consistency list.
  AddList(fWLWords.get());
  AddList(fKeywordsList.get());
  AddList(fStats.get());
  AddList(fDetailedConsistencyList.get());
  AddList(&fDetailedConsistencyList->Relations());
}

std::unique_ptr<TKeyWordList> T_WholeWordlistHolder::NewKeywordsList() {
  auto list = std::make_unique<TKeyWordList>(this, ftextsettings.lcid,
                                             static_cast<std::int32_t>(ftextsettings.codepage),
                                             ftextsettings.must_use_unicode);
  list->GridHeadings().LoadStandardSet(kKeyWordListType);
  // A result that holds no key words carries a block of zeros, which
  // decodes to these settings and encodes back to the same zeros.
  list->Settings =
      DecodeKeyWordsSettingsBlock(std::array<std::uint8_t, kStoredKeyWordsSettingsSize>{});
  return list;
}

void T_WholeWordlistHolder::SetKeywordsList(std::unique_ptr<TKeyWordList> list) {
  if (list == nullptr) throw std::invalid_argument("SetKeywordsList: no list");
  // The registry is updated while the old list is still alive, so its pointer still names the
  // registered slot; the move below then frees it.
  ReplaceList(fKeywordsList.get(), list.get());
  // The statistics list is optional; when present its holder becomes this one.
  if (list->fKWStats) list->fKWStats->SetPatrao(this);
  fKeywordsList = std::move(list);
}

std::int32_t T_WholeWordlistHolder::MainListCount() const { return fWLWords->Count(); }

}  // namespace tx
