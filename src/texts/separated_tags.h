#ifndef TX_TEXTS_SEPARATED_TAGS_H_
#define TX_TEXTS_SEPARATED_TAGS_H_

// Tagged texts written as word/TAG or word_TAG (as many tagged corpora and
// learner corpora are): the tag and the character that joins it to its word
// are marked in a prepared chunk as a kept tag, so that the tools read the
// word with its tag, as they read kept tags of the tag lists.

#include <cstddef>
#include <cstdint>
#include <span>

#include "texts/character_classes.h"

namespace tx {

// The class of the characters of such a tag, separator included: the last
// kept-tag number, so that the tools treat it as a kept tag.
inline constexpr std::uint16_t kClassSeparatedTag = kClassMarker - 1;

// In each stretch of characters that holds no space and no markup, the last
// `separator` with at least one character before it and one after it
// starts a tag that runs to the end of the stretch: its classes become
// kClassSeparatedTag (the characters stay). So "The/at" gives the word
// "The" and the tag "at"; "1/2/cd" the text "1/2" and the tag "cd"; "/,"
// and "and" no tag. Returns the number of tags marked.
// REQUIRES: classes.size() >= text.size().
std::size_t MarkSeparatedTags(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                              char16_t separator);

}  // namespace tx

#endif  // TX_TEXTS_SEPARATED_TAGS_H_
