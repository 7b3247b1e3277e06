#ifndef TX_TEXTS_KWIX_TEXT_TAG_HANDLER_H_
#define TX_TEXTS_KWIX_TEXT_TAG_HANDLER_H_

// The markup handler used for concordancing. Concordancing marks default
// tags (MarkUnwantedTags: delimiters become 25 and 24) instead of blanking
// them, and finds kept tags in that marked markup afterwards; so after the
// keep tags are (re)loaded their delimiters are converted the same way.

#include <cstdint>

#include "texts/text_tag_handler.h"

namespace tx {

class TKwixTextTagHandler : public TTextTagHandler {
 public:
  using TTextTagHandler::TTextTagHandler;

  // Converts the keep tags for marked markup: a first character that is an
  // opening character of a default tag becomes 25, a final character that is
  // a closing character of one (and the tag's switch-off character) becomes
  // 24, in the search texts and in the keep list's starter and ender
  // characters. Characters of no default tag are left, since marking does
  // not touch them in the text either.
  void ConvertToTag_on_in_sw_symbols();

 protected:
  void KeepTagsRefreshed() override { ConvertToTag_on_in_sw_symbols(); }
};

}  // namespace tx

#endif  // TX_TEXTS_KWIX_TEXT_TAG_HANDLER_H_
