#ifndef TX_TEXTS_TAG_RECORDS_H_
#define TX_TEXTS_TAG_RECORDS_H_

// The records of the three user tag lists (tags to keep, tags to exclude,
// tags to translate). Their stored byte forms are in base_swap_list.h.

#include <array>
#include <cstdint>
#include <string>

#include "settings/settings_records.h"

namespace tx {

// The kind of a tag of the keep or exclude list. Stored as one byte.
enum class TTag_OnOffUnique : std::uint8_t {
  unique_tag = 0,
  on_tag = 1,                       // an opening tag that has a closing partner
  off_tag = 2,                      // a closing tag
  on_middle_and_off_again_tag = 3,  // an exclude tag: opening tag, stretch, closing tag
};
inline constexpr std::uint8_t kLastTagKind = 3;

// Further data of a kept tag: 72 bytes in the stored form.
struct TAddedTagData {
  bool isTagForTagStringOnlyDisplay = false;  // concordance display shows the tag string alone
  std::array<std::uint8_t, 7> bools{};        // further flags, zero
  std::array<std::uint8_t, 64> extras{};      // zero
  bool operator==(const TAddedTagData&) const = default;
};

// A tag of the keep or exclude list. A default-constructed record is the
// all-zero record (partner 0, colours black).
struct TStoredTagRec {
  TTag_OnOffUnique tag_type = TTag_OnOffUnique::unique_tag;
  std::int16_t partner = 0;         // index of the partner tag in the same list, -1 none
  bool isMediaTag = false;          // the tag names a media file to play
  ColourRef foreground_colour = 0;  // 0x00BBGGRR
  ColourRef background_colour = 0;
  TAddedTagData added;
  std::u16string tag;          // as written in the tag file ("*" wildcards allowed)
  std::u16string description;  // "section" makes the tag a section tag
  bool operator==(const TStoredTagRec&) const = default;
};

// A tag of the translate list: a long character entity and the one
// character that replaces it.
struct TTranslateTagRec {
  char16_t short_form = 0;     // the replacing character
  std::uint16_t short_C1 = 0;  // its character class
  std::u16string long_form;    // the entity as written in texts
  bool operator==(const TTranslateTagRec&) const = default;
};

}  // namespace tx

#endif  // TX_TEXTS_TAG_RECORDS_H_
