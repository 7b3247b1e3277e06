#include "texts/tags_to_keep_list.h"

#include <unordered_map>
#include <vector>

#include "base/file_util.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/colour_names.h"
#include "suite/corekit1/process_control.h"
#include "texts/tag_list_texts.h"

namespace tx {
namespace {

constexpr std::u16string_view kColourKeywords[] = {u" /colour=\"", u" /color=\""};
constexpr std::u16string_view kDescriptionKeyword = u" /description \"";
constexpr std::u16string_view kPlayMediaKeyword = u" /play media";
constexpr std::u16string_view kTagStringOnlyKeyword = u" /tagstring_only";

// The word-handling item whose colours are the tags' (0: text, 1: background).
constexpr int kTagsWordHandlingItem = 0;
// A medium grey: the web colours have none, so "Medium Grey" takes the
// suite's traditional one.
constexpr ColourRef kMediumGrey = 0xA4A0A0;
constexpr std::int32_t kMaxPartnerIndex = 32767;

std::u16string UpperAscii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

std::u16string WithoutSpaces(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u' ') out += c;
  return out;
}

// Removes the first occurrence of keyword; true when there was one, with
// at the place where it stood.
bool RemoveKeyword(std::u16string& text, std::u16string_view keyword, std::size_t& at) {
  at = text.find(keyword);
  if (at == std::u16string::npos) return false;
  text.erase(at, keyword.size());
  return true;
}

// The quoted value that starts at at (its opening mark already removed), up
// to the closing mark; both are removed. nullopt when no closing mark follows.
std::optional<std::u16string> TakeQuotedValue(std::u16string& text, std::size_t at) {
  const std::size_t close = text.find(u'"', at);
  if (close == std::u16string::npos) return std::nullopt;
  std::u16string value = text.substr(at, close - at);
  text.erase(at, close - at + 1);
  return value;
}

}  // namespace

std::optional<ColourRef> TagColourOfName(std::u16string_view name) {
  struct Special {
    std::u16string_view name;
    std::u16string_view web;  // empty: the colour below
    ColourRef colour;
  };
  static constexpr Special kSpecial[] = {
      {u"Cream", u"Ivory", 0},
      {u"Dollar Green", u"", 0xC0DCC0},
      {u"Grey-Green", u"DarkSeaGreen", 0},
      {u"Light Purple", u"Orchid", 0},
      {u"Grey", u"Gray", 0},
      {u"Dark Grey", u"DarkGray", 0},
      {u"Medium Grey", u"", kMediumGrey},
  };
  for (const Special& s : kSpecial) {
    if (!EqualIgnoringCase(s.name, name)) continue;
    if (s.web.empty()) return s.colour;
    return ColourOfAMyColourArrayName(s.web);
  }
  // "Light Blue", "Sky Blue" and every other name: the web colour of the
  // name without its spaces.
  return ColourOfAMyColourArrayName(WithoutSpaces(name));
}

ColourRef BaseTagTextColour() {
  return Settings().GetWordHandling(kTagsWordHandlingItem).colours[0];
}
ColourRef BaseTagBackgroundColour() {
  return Settings().GetWordHandling(kTagsWordHandlingItem).colours[1];
}
ColourRef BaseBackgroundColour() { return kColourWhite; }

TTagsToKeepList::TTagsToKeepList(std::uint32_t lcid, std::uint16_t codepage)
    : TTagStringList(lcid, codepage) {
  fCurrentTagType = kTXTags;
}

std::u16string TTagsToKeepList::TempFilename() const {
  return PrivateTempFolder() + std::u16string(kTagsToKeepFileName);
}

void TTagsToKeepList::AddItemFromText(std::u16string_view text) {
  TStoredTagRec rec;
  rec.tag_type = TTag_OnOffUnique::unique_tag;
  rec.partner = -1;
  rec.foreground_colour = BaseTagTextColour();
  rec.background_colour = BaseTagBackgroundColour();
  std::u16string s(text);
  std::size_t at = 0;

  for (std::u16string_view keyword : kColourKeywords) {
    if (!RemoveKeyword(s, keyword, at)) continue;
    if (const auto value = TakeQuotedValue(s, at)) {
      const std::u16string upper = UpperAscii(*value);
      const std::size_t on = upper.find(u" ON ");
      if (on != std::u16string::npos) {
        if (auto c = TagColourOfName(Trimmed(std::u16string_view(upper).substr(0, on))))
          rec.foreground_colour = *c;
        if (auto c = TagColourOfName(Trimmed(std::u16string_view(upper).substr(on + 4))))
          rec.background_colour = *c;
      } else {
        if (auto c = TagColourOfName(Trimmed(upper))) rec.foreground_colour = *c;
        rec.background_colour = BaseBackgroundColour();
      }
    }
    // Text the same colour as its background could not be read.
    if (rec.foreground_colour == rec.background_colour) {
      rec.foreground_colour = kColourBlack;
      rec.background_colour = kColourWhite;
    }
  }
  if (RemoveKeyword(s, kDescriptionKeyword, at)) {
    if (auto value = TakeQuotedValue(s, at)) rec.description = std::move(*value);
  }
  if (RemoveKeyword(s, kPlayMediaKeyword, at)) rec.isMediaTag = true;
  if (RemoveKeyword(s, kTagStringOnlyKeyword, at)) rec.added.isTagForTagStringOnlyDisplay = true;
  rec.tag = std::move(s);
  AppendRec(rec);
}

void TTagsToKeepList::ReadFromUserBytes(std::span<const std::uint8_t> bytes,
                                        std::u16string_view file_name) {
  TTagStringList::ReadFromUserBytes(bytes, file_name);
  CheckTagPartners();
}

void TTagsToKeepList::CheckTagPartners() {
  const std::int32_t n = Count();
  // Namesakes, grouped by comparison name in list order: the same pairs as
  // looking at every other item in order, without the quadratic walk.
  std::vector<std::u16string> names(static_cast<std::size_t>(n));
  std::unordered_map<std::u16string, std::vector<std::int32_t>> groups;
  for (std::int32_t i = 0; i < n; ++i) {
    for (char16_t c : Rec(i).tag)
      if (c != u' ' && c != u'*' && c != u'/') names[i] += c;
    groups[names[i]].push_back(i);
  }
  auto kind_of = [this](std::int32_t i) {
    return Rec(i).tag.find(u'/') == std::u16string::npos ? TTag_OnOffUnique::on_tag
                                                         : TTag_OnOffUnique::off_tag;
  };
  for (std::int32_t i = 0; i < n; ++i) {
    ProcessMessages();
    for (const std::int32_t j : groups[names[i]]) {
      if (j == i) continue;
      Rec(i).tag_type = kind_of(i);
      Rec(j).tag_type = kind_of(j);
      if (Rec(i).tag_type == Rec(j).tag_type) continue;
      // A partner is stored in 16 bits: tags beyond that many get none.
      if (Rec(i).partner < 0 && j <= kMaxPartnerIndex)
        Rec(i).partner = static_cast<std::int16_t>(j);
      if (Rec(j).partner < 0 && i <= kMaxPartnerIndex)
        Rec(j).partner = static_cast<std::int16_t>(i);
      break;
    }
  }
}

}  // namespace tx
