#ifndef TX_TEXTS_TAGS_TO_KEEP_LIST_H_
#define TX_TEXTS_TAGS_TO_KEEP_LIST_H_

// The user's tags to keep: tag-file tags that are marked, coloured and
// reported. Temporary file "tags_to_keep.dat".
//
// A tag file item is the tag followed by any of these keywords, each used
// once (the first occurrence, case as written):
//   /colour="fore[ on back]"  or  /color="..."   colour names (see TagColourOfName)
//   /description "text"       "section" makes a section tag
//   /play media               the tag names a media file
//   /tagstring_only           concordance display shows the tag string alone
// Every keyword is written after a space. What remains is the tag.
//   <b> /colour="red on yellow"     <b>, red on yellow
//   <hr>                            <hr>, the display style's tag colours

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "texts/tag_string_list.h"

namespace tx {

inline constexpr std::u16string_view kTagsToKeepFileName = u"tags_to_keep.dat";

// The colour of a colour name of a tag file: a few names of the suite's own
// ("Cream", "Dollar Green", "Grey-Green", "Light Purple", "Medium Grey"...)
// and otherwise the web colour names, ignoring case and spaces. nullopt for
// an unknown name.
std::optional<ColourRef> TagColourOfName(std::u16string_view name);

// The display style's colours for tags (the "tags" text-handling colours of
// the settings: text and background) and the style's base background.
ColourRef BaseTagTextColour();
ColourRef BaseTagBackgroundColour();
ColourRef BaseBackgroundColour();

class TTagsToKeepList : public TTagStringList {
 public:
  TTagsToKeepList(std::uint32_t lcid, std::uint16_t codepage);

  void AddItemFromText(std::u16string_view text) override;
  std::u16string TempFilename() const override;
  // Reads the file and then pairs opening and closing tags (CheckTagPartners).
  void ReadFromUserBytes(std::span<const std::uint8_t> bytes,
                         std::u16string_view file_name) override;

  // Pairs namesakes: tags whose text without spaces, "*" and "/" is equal.
  // A tag without "/" becomes on_tag, one with "/" off_tag; an on_tag and an
  // off_tag namesake become each other's partners (a tag keeps a partner it
  // already has). Tags without namesake are left as they are.
  void CheckTagPartners();

  // REQUIRES for these: 0 <= index < Count() (else std::out_of_range).
  void SetTagType(std::int32_t index, TTag_OnOffUnique kind) { Rec(index).tag_type = kind; }
  std::int16_t GetPartner(std::int32_t index) const { return Rec(index).partner; }
  void SetPartner(std::int32_t index, std::int16_t partner) { Rec(index).partner = partner; }
};

}  // namespace tx

#endif  // TX_TEXTS_TAGS_TO_KEEP_LIST_H_
