#include "texts/separated_tags.h"

#include <algorithm>

namespace tx {
namespace {

// A character that ends a stretch: a space, a blank, a control character,
// the zero class (the chunk's end) or markup.
bool EndsStretch(std::uint16_t cls) {
  return cls == 0 || IsMarkupClass(cls) || (cls & (kC1Space | kC1Blank | kC1Cntrl)) != 0;
}

}  // namespace

std::size_t MarkSeparatedTags(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                              char16_t separator) {
  const std::size_t n = std::min(text.size(), classes.size());
  std::size_t marked = 0;
  std::size_t i = 0;
  while (i < n) {
    if (EndsStretch(classes[i])) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t last_separator = n;
    for (; i < n && !EndsStretch(classes[i]); ++i)
      if (text[i] == separator) last_separator = i;
    // A separator first or last in the stretch joins nothing.
    if (last_separator == n || last_separator == start || last_separator + 1 == i) continue;
    std::fill(classes.begin() + static_cast<std::ptrdiff_t>(last_separator),
              classes.begin() + static_cast<std::ptrdiff_t>(i), kClassSeparatedTag);
    ++marked;
  }
  return marked;
}

}  // namespace tx
