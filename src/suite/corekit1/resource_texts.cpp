/*
 * Expands message patterns in one left-to-right scan that copies each character and puts the next
 * text at each "%s".
 */
#include "suite/corekit1/resource_texts.h"

namespace tx {

std::u16string FormatResource(std::u16string_view pattern,
                              std::initializer_list<std::u16string_view> texts) {
  std::u16string out;
  out.reserve(pattern.size());
  auto next = texts.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A '%' at the very end, or before any other character, is copied as is. For example, "%s of
    // %s%%" with {"3","5"} gives "3 of 5%".
    if (pattern[i] == u'%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == u'%') {
        out += u'%';
        ++i;
        continue;
      }
      if (pattern[i + 1] == u's' && next != texts.end()) {
        out += *next++;
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace tx
