#ifndef TX_TEXTS_TAGS_TO_DELETE_LIST_H_
#define TX_TEXTS_TAGS_TO_DELETE_LIST_H_

// The user's tags to exclude: tags, or tagged stretches, that are blanked
// out of texts. Temporary file "tags_to_exclude.dat".
//
// A tag file item is the tag, optionally followed by /description "text"
// (after a space). A tag without "/" is dropped: an exclude tag names its
// closing part, as in <note>*</note> (both tags and everything between).

#include <cstdint>
#include <string>
#include <string_view>

#include "texts/tag_string_list.h"

namespace tx {

inline constexpr std::u16string_view kTagsToExcludeFileName = u"tags_to_exclude.dat";

class TTagsToDeleteList : public TTagStringList {
 public:
  TTagsToDeleteList(std::uint32_t lcid, std::uint16_t codepage);

  void AddItemFromText(std::u16string_view text) override;
  std::u16string TempFilename() const override;
};

}  // namespace tx

#endif  // TX_TEXTS_TAGS_TO_DELETE_LIST_H_
