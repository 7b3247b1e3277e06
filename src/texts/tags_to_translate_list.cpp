/*
 * Turns tag-file lines of the form "entity character" into records. Each record holds the entity
 * as long_form, its single UTF-16 character as short_form, and that character's class in short_C1.
 * ReadItem and WriteItem store a record as two 16-bit values followed by the long form, whatever
 * the file version. CharacterCodeOfNotation parses the "#" and "{" code forms; a line it cannot
 * parse is passed to TryToFuss and dropped.
 */
#include "texts/tags_to_translate_list.h"

#include "base/file_util.h"
#include "suite/corekit1/stream_forms.h"
#include "texts/character_classes.h"
#include "texts/tag_list_texts.h"

namespace tx {

std::int32_t CharacterCodeOfNotation(std::u16string_view text) {
  if (text.size() < 2 || (text[0] != u'#' && text[0] != u'{')) return -1;
  const char16_t closer = text[0] == u'#' ? u';' : u'}';
  std::u16string_view digits = text.substr(1);
  // The text has at least two units here, so digits is never empty. The closer is optional.
  if (digits.back() == closer) digits.remove_suffix(1);
  int base = 10;
  if (!digits.empty() && (digits[0] == u'x' || digits[0] == u'X' || digits[0] == u'$')) {
    base = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty()) return -1;
  std::int32_t code = 0;
  for (const char16_t c : digits) {
    int d = -1;
    if (c >= u'0' && c <= u'9')
      d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      d = c - u'A' + 10;
    if (d < 0) return -1;
    code = code * base + d;
    // The limit is checked after every digit, so code never exceeds 0xFFFF*16+15 and cannot
    // overflow. Example: "#xE9;" drops the ";", switches to base 16 at "x" and gives 14*16+9 =
    // 233.
    if (code > 0xFFFF) return -1;
  }
  // A code of zero, as in "#0", is not a character and gives -1.
  return code == 0 ? -1 : code;
}

TTagsToTranslateList::TTagsToTranslateList(std::uint32_t lcid, std::uint16_t codepage)
    : TBaseSwapList(lcid, codepage) {
  fCurrentTagType = kTXCharacterEntities;
}

std::u16string TTagsToTranslateList::TempFilename() const {
  return PrivateTempFolder() + std::u16string(kEntityTagsFileName);
}

void TTagsToTranslateList::AddItemFromText(std::u16string_view text) {
  const std::size_t space = text.find(u' ');
  // The entity and its character must both be there.
  if (space == std::u16string_view::npos || space == 0 || space + 1 >= text.size()) {
    TryToFuss(text);
    return;
  }
  TTranslateTagRec rec;
  rec.long_form = std::u16string(text.substr(0, space));
  const char16_t first = text[space + 1];
  // A lone "#" or "{" after the space is taken as the character itself. Notation needs at least
  // one more unit after it.
  if ((first == u'#' || first == u'{') && space + 2 < text.size()) {
    const std::int32_t code = CharacterCodeOfNotation(text.substr(space + 1));
    if (code < 0) {
      TryToFuss(text);
      return;
    }
    rec.short_form = static_cast<char16_t>(code);
  } else {
    // Only the first unit after the space is used; anything after it is ignored.
    rec.short_form = first;
  }
  rec.short_C1 = CharacterClassOf(rec.short_form);
  auto item = std::make_unique<TTranslateTagStringItem>();
  item->data = std::move(rec);
  Append(std::move(item));
}

TTranslateTagRec TTagsToTranslateList::GetTranslateTag(std::int32_t index) const {
  // An out-of-range index yields a default-constructed record.
  if (index < 0 || index >= Count()) return TTranslateTagRec{};
  return Rec(index);
}

std::int32_t TTagsToTranslateList::IndexOf(const TTranslateTagRec& tag) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (Rec(i) == tag) return i;
  return -1;
}

bool TTagsToTranslateList::ReadItem(ByteReader& in, TTagListObj& item, std::int32_t) const {
  TTranslateTagRec rec;
  rec.short_form = static_cast<char16_t>(in.ReadLE<std::uint16_t>());
  rec.short_C1 = in.ReadLE<std::uint16_t>();
  if (!in.Ok()) return false;  // the string is not read after a short fixed part
  rec.long_form = ReadAString(in);
  if (!in.Ok()) return false;
  static_cast<TTranslateTagStringItem&>(item).data = std::move(rec);
  return true;
}

void TTagsToTranslateList::WriteItem(ByteWriter& out, const TTagListObj& item) const {
  const TTranslateTagRec& rec = static_cast<const TTranslateTagStringItem&>(item).data;
  out.WriteLE<std::uint16_t>(rec.short_form);
  out.WriteLE<std::uint16_t>(rec.short_C1);
  WriteAString(out, rec.long_form);
}

}  // namespace tx
