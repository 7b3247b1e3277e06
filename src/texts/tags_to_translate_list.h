#ifndef TX_TEXTS_TAGS_TO_TRANSLATE_LIST_H_
#define TX_TEXTS_TAGS_TO_TRANSLATE_LIST_H_

// The user's tags to translate: long character entities of texts, each
// replaced by one character. Temporary file "entity_tags.dat".
//
// A tag file item is the entity, a space, and the character: written as
// itself, or as a code after "#" or "{" (decimal, or hexadecimal after "x"
// or "$"; a final ";" after "#" or "}" after "{" is allowed):
//   &eacute; é      &eacute; #233      &eacute; #xE9      &eacute; {xE9}
// Codes 1 to 0xFFFF only (the character is one UTF-16 unit). An item
// without a space, or with a bad code, is a format error.
//
// Stored item (little-endian), every version:
//   offset 0  u16     short_form
//   offset 2  u16     short_C1
//   offset 4  AString long_form (suite/corekit1/stream_forms.h)

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "texts/base_swap_list.h"

namespace tx {

inline constexpr std::u16string_view kEntityTagsFileName = u"entity_tags.dat";

// The code written after "#" or "{" (text starts with that character);
// -1 when it is not a valid code of 1 to 0xFFFF.
std::int32_t CharacterCodeOfNotation(std::u16string_view text);

class TTagsToTranslateList : public TBaseSwapList {
 public:
  TTagsToTranslateList(std::uint32_t lcid, std::uint16_t codepage);

  void AddItemFromText(std::u16string_view text) override;
  std::u16string TempFilename() const override;

  // A copy of the item's record; the all-zero record beyond the list.
  TTranslateTagRec GetTranslateTag(std::int32_t index) const;
  // The first index whose record equals tag in all three fields, else -1.
  std::int32_t IndexOf(const TTranslateTagRec& tag) const;

 protected:
  std::unique_ptr<TTagListObj> CreateBlank() const override {
    return std::make_unique<TTranslateTagStringItem>();
  }
  std::size_t MinItemBytes(std::int32_t) const override { return 8; }
  bool ReadItem(ByteReader& in, TTagListObj& item, std::int32_t version) const override;
  void WriteItem(ByteWriter& out, const TTagListObj& item) const override;

 private:
  TTranslateTagRec& Rec(std::int32_t index) const {
    return static_cast<TTranslateTagStringItem&>(ItemAt(index)).data;
  }
};

}  // namespace tx

#endif  // TX_TEXTS_TAGS_TO_TRANSLATE_LIST_H_
