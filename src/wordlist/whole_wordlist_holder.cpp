#include "wordlist/whole_wordlist_holder.h"

#include "settings/settings_store.h"
#include "texts/text_tag_handler.h"
#include "wordlist/detailed_consistency_list.h"

namespace tx {

namespace {

// The key-words list type, carried empty inside a word-list result.
constexpr std::uint8_t kKeyWordsListType = 1;

}  // namespace

T_WholeWordlistHolder::T_WholeWordlistHolder(
    const TTextsett_rec32& text_settings, std::uint8_t list_type, bool using_stoplist,
    bool using_lemmalist, std::shared_ptr<TTextTagHandler> tag_handler,
    std::shared_ptr<TTagsToTranslateList> translate_tag_handler)
    : TTextorinholder(text_settings, list_type, using_stoplist, using_lemmalist,
                      std::move(tag_handler), std::move(translate_tag_handler)),
      WordlistSettings(Settings().GetWordlistSettings()) {
  if (!TextTagHandler)
    TextTagHandler = std::make_shared<TTextTagHandler>(
        ftextsettings.lcid, static_cast<std::uint16_t>(ftextsettings.codepage));
  CreateLists(ftextsettings.lcid, static_cast<std::int32_t>(ftextsettings.codepage),
              ftextsettings.must_use_unicode);
}

T_WholeWordlistHolder::~T_WholeWordlistHolder() = default;

void T_WholeWordlistHolder::CreateLists(std::uint32_t lcid, std::int32_t codepage, bool unicode) {
  fKeywordsList = std::make_unique<TTXBaseLemmaMatchCapableList>(this, 0, lcid, codepage, unicode,
                                                                 kKeyWordsListType, 0);
  fDetailedConsistencyList =
      std::make_unique<TDetailedConsistencyList>(this, lcid, codepage, unicode);
  fWLWords = std::make_unique<TTXWordList>(this, lcid, codepage, unicode, 0);
  fWLWords->GridHeadings().LoadStandardSet(0);
  fStats = std::make_unique<TTXStatsList>(this, lcid);
  // Every list starts with its standard headings, as a read one has them, so
  // that saving a list that was read gives the file it was read from.
  fStats->GridHeadings().LoadStandardSet(fStats->ListType());
  fKeywordsList->GridHeadings().LoadStandardSet(kKeyWordsListType);
  fWLWords->fOnOverallFigures = [this] {
    return TWordListOverallFigures{static_cast<double>(fStats->Overall_stats.tokens_used),
                                   fStats->Count()};
  };
  fWLWords->fOnRelativeEntropyBasis = [this] { return GetRelativeEntropyBasis(); };
  AddList(fWLWords.get());
  AddList(fKeywordsList.get());
  AddList(fStats.get());
  AddList(fDetailedConsistencyList.get());
  AddList(&fDetailedConsistencyList->Relations());
}

std::int32_t T_WholeWordlistHolder::MainListCount() const { return fWLWords->Count(); }

}  // namespace tx
