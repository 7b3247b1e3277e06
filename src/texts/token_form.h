#ifndef TX_TEXTS_TOKEN_FORM_H_
#define TX_TEXTS_TOKEN_FORM_H_

// The form of a token that holds markup (see texts/token_masks.h for what a
// token is), as the word list lists it and the search engines match it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tx {

// Whether a token is made of kept tags' characters alone (a tag before
// punctuation, say): it holds no word, unless the tags are the words.
bool IsTagOnlyToken(std::span<const std::uint16_t> token_classes);

// The word of token [start, limit) of a chunk: its characters without the
// blanked markup ("dog</hi>s" is "dogs": markup inside a word neither
// splits it nor is part of it), up to the tag of a word/TAG text, into
// `joined`. Returns that tag (after its separator; empty when none) and
// sets has_digit when a word character is a digit.
std::u16string_view JoinMarkedToken(const char16_t* text, const std::uint16_t* classes,
                                    std::size_t start, std::size_t limit, std::u16string& joined,
                                    bool& has_digit);

// Takes the tag out of a word of a tagged text: the separated tag of a
// word/TAG text (held as "<TAG>" in tag_scratch), else a leading "<TAG>",
// else everything from a later '<'. `word` keeps the rest.
void SplitTokenTag(std::u16string_view& word, std::u16string_view& tag,
                   std::u16string_view separated_tag, std::u16string& tag_scratch);

}  // namespace tx

#endif  // TX_TEXTS_TOKEN_FORM_H_
