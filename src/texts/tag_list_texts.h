#ifndef TX_TEXTS_TAG_LIST_TEXTS_H_
#define TX_TEXTS_TAG_LIST_TEXTS_H_

// The texts the tag lists show to the user, and their formatting.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tx {

inline constexpr std::u16string_view kTXTags = u"tags";
inline constexpr std::u16string_view kTXCharacterEntities = u"character entities";
inline constexpr std::u16string_view kTXWarning = u"Warning";
// %s the item as written, %s the kind of list.
inline constexpr std::u16string_view kTXTagFormatWrong =
    u"\"%s\" is not in the right format for a list of %s.";
// %s the byte offset of the first zero byte.
inline constexpr std::u16string_view kTXHasaHoleAtBytes = u"has a hole (a zero byte) at byte %s";
inline constexpr std::u16string_view kTXContinue = u"Continue?";

// Replaces each "%s" of pattern by the next argument, in order; "%s" beyond
// the arguments becomes empty.
inline std::u16string FormatTagText(std::u16string_view pattern,
                                    std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's') {
      if (next != args.end()) out += *next++;
      ++i;
      continue;
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace tx

#endif  // TX_TEXTS_TAG_LIST_TEXTS_H_
