/*
 * Builds the exclude list from tag-file lines. Each line becomes an on_middle_and_off_again_tag
 * record with no partner. An optional quoted description is cut out of the line, and the rest is
 * kept as the tag only when it contains a slash.
 */
#include "texts/tags_to_delete_list.h"

#include "base/file_util.h"
#include "base/utf16.h"
#include "texts/tag_list_texts.h"

namespace tx {

namespace {
constexpr std::u16string_view kDescriptionKeyword = u" /description \"";
}  // namespace

TTagsToDeleteList::TTagsToDeleteList(std::uint32_t lcid, std::uint16_t codepage)
    : TTagStringList(lcid, codepage) {
  fCurrentTagType = kTXTags;
}

std::u16string TTagsToDeleteList::TempFilename() const {
  return PrivateTempFolder() + std::u16string(kTagsToExcludeFileName);
}

void TTagsToDeleteList::AddItemFromText(std::u16string_view text) {
  TStoredTagRec rec;
  rec.tag_type = TTag_OnOffUnique::on_middle_and_off_again_tag;
  rec.partner = -1;
  std::u16string s(text);
  const std::size_t at = s.find(kDescriptionKeyword);
  if (at != std::u16string::npos) {
    s.erase(at, kDescriptionKeyword.size());
    // Without a closing quote, no description is taken and the text after the keyword stays in the
    // tag.
    const std::size_t close = s.find(u'"', at);
    if (close != std::u16string::npos) {
      rec.description = s.substr(at, close - at);
      // This removes the description and its closing quote. For <note>*</note> /description "x",
      // only <note>*</note> remains after trimming.
      s.erase(at, close - at + 1);
    }
    s = std::u16string(Trimmed(s));
  }
  // The slash is looked for in the tag itself, not in the keyword.
  if (s.find(u'/') == std::u16string::npos) return;
  rec.tag = std::move(s);
  AppendRec(rec);
}

}  // namespace tx
