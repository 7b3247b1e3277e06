#include "texts/token_form.h"

#include "texts/character_classes.h"
#include "texts/separated_tags.h"

namespace tx {

bool IsTagOnlyToken(std::span<const std::uint16_t> token_classes) {
  for (const std::uint16_t c : token_classes)
    if (c <= kClassMarkup || c >= kClassMarker) return false;
  return true;
}

std::u16string_view JoinMarkedToken(const char16_t* text, const std::uint16_t* classes,
                                    std::size_t start, std::size_t limit, std::u16string& joined,
                                    bool& has_digit) {
  joined.clear();
  has_digit = false;
  std::size_t tag_start = limit;
  for (std::size_t k = start; k < limit; ++k) {
    const std::uint16_t c = classes[k];
    if (c == kClassSeparatedTag) {
      tag_start = k;
      break;
    }
    if (c == kClassMarkup) continue;
    joined.push_back(text[k]);
    has_digit = has_digit || (c < kClassMarkup && (c & kC1Digit) != 0);
  }
  if (tag_start + 1 < limit)  // the separator, then the tag
    return std::u16string_view(text + tag_start + 1, limit - tag_start - 1);
  return {};
}

void SplitTokenTag(std::u16string_view& word, std::u16string_view& tag,
                   std::u16string_view separated_tag, std::u16string& tag_scratch) {
  const std::size_t open = word.find(u'<');
  if (!separated_tag.empty()) {
    // Held as the engine writes tags, "<TAG>", so that it reads as kept
    // tags do.
    tag_scratch.assign(u"<").append(separated_tag).append(u">");
    tag = tag_scratch;
  } else if (open == 0) {
    const std::size_t close = word.find(u'>');
    if (close != std::u16string_view::npos) {
      tag = word.substr(0, close + 1);
      word = word.substr(close + 1);
    }
  } else if (open != std::u16string_view::npos) {
    tag = word.substr(open);
    word = word.substr(0, open);
  }
}

}  // namespace tx
