// ComparedWordlists: the key words of one word list against another, kept
// by a word-list result.
#include "keywords_holder/compared_wordlists.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/utf16.h"
#include "corekit2/message_format.h"
#include "keywords/keyword_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"
#include "wordlist/detailed_consistency_texts.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

namespace {

// The key-word list's frequency columns: in the text, in the reference.
constexpr std::int32_t kTextFrequencyHeading = 2;
// Column numbers of the key-word list's grid headings that get renamed after the two word lists.
constexpr std::int32_t kReferenceFrequencyHeading = 5;

// Switches fast minimal processing on for a tool for the length of a
// scope, then puts back what the user had.
class ScopedFastMinimalProcessing {
 public:
  // The user's value is read before the setting is switched on, so that it can be put back.
  explicit ScopedFastMinimalProcessing(std::uint8_t tool)
      : fTool(tool), fOld(Settings().GetFastMinimalProcessing(tool)) {
    Settings().SetFastMinimalProcessing(true, fTool);
  }
  // Restores the setting even when ComputeKWs throws.
  ~ScopedFastMinimalProcessing() { Settings().SetFastMinimalProcessing(fOld, fTool); }
  // Copying would restore the setting twice, so copies are not allowed.
  ScopedFastMinimalProcessing(const ScopedFastMinimalProcessing&) = delete;
  ScopedFastMinimalProcessing& operator=(const ScopedFastMinimalProcessing&) = delete;

 private:
  std::uint8_t fTool;
  bool fOld;
};

}  // namespace

// Each call builds its own key-words holder, so the word-list holder is changed only on success.
bool ComparedWordlists(T_WholeWordlistHolder& holder, std::u16string_view wordlist1,
                       std::u16string_view wordlist2, std::uint8_t handle_amount) {
  T_WholeKeywordsHolder key_words(holder.ftextsettings, kKeyWordListType, holder.Using_Stoplist,
                                  holder.Using_Lemmalist, holder.TextTagHandler,
                                  holder.TextTranslateTagHandler);
  bool computed = false;
  {
    // The inner scope restores the user's setting before the result is handled.
    const ScopedFastMinimalProcessing fast(CurrentTool());
    // ComputeKWs needs a flag to set, but this caller never reads it.
    bool zip_failure = false;
    computed =
        key_words.ComputeKWs({std::u16string(wordlist1)}, wordlist2, u"", kKeyWordsInteractive,
                             handle_amount, kKeyWordListType, false, zip_failure);
  }
  // Nothing has been written to the holder at this point.
  if (!computed) return false;

  // Takes the list out of the temporary holder, which is destroyed on return.
  std::unique_ptr<TKeyWordList> list = key_words.ReleaseKWList();
  // The note gives both walks' candidate counts and the coefficient that Passes derived from them.
  const std::u16string dice = FormatResource(
      TXDiceCoefficientOfWordLists,
      {ToU16(list->wds_considered_for_Dice[0]), ToU16(list->wds_considered_for_Dice[1]),
       FormatMessageText(u"%n", {list->DiceCoefficient})});
  TGridHeaderList& headings = list->GridHeadings();
  // The caption is the first word list's file name without its folder or extension.
  headings.SetCaption(
      kTextFrequencyHeading,
      FormatResource(TXFrequencyInList, {ChangeFileExt(ExtractFileName(wordlist1), u"")}));
  headings.SetCaption(
      kReferenceFrequencyHeading,
      FormatResource(TXFrequencyInList, {ChangeFileExt(ExtractFileName(wordlist2), u"")}));
  // The list's captions are changed before it is moved into the holder.
  holder.SetKeywordsList(std::move(list));
  // The note is the current time and the Dice text, separated by a tab.
  holder.fNotes.push_back(NowAsText() + u"\t" + dice);
  return true;
}

}  // namespace tx
