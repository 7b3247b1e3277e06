#ifndef TX_TEXTS_WORD_CHARACTERS_H_
#define TX_TEXTS_WORD_CHARACTERS_H_

// Routines that decide, through the character classes of a chunk, which
// characters belong to words. They change classes only, never the text.
//
// A word character is a character whose class is below the markup values
// and has the alphabetic or digit bit. Classes from kClassMarkup up are
// markup or markers: never letters, whatever bits their value happens to
// have.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace tx {

// Allowed symbols ("symbols treated as characters"): an occurrence of one of
// them that stands between two word characters becomes a word character
// (alphabetic and defined; its punctuation, space and control bits go);
// with may_start also one that starts a word (a word character follows, none
// precedes), with may_end one that ends a word. The neighbours are judged by
// their classes before this routine ran, so a run of symbols is not joined
// up by its own members.
// REQUIRES: classes.size() >= text.size().
void HandleMiddleChars(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                       std::u16string_view allowed, bool may_start, bool may_end);

// Separators inside numbers, by the text settings' number-separator option:
//   0  '.' and ',' between two digits become part of the number (3.14, 1,000);
//   1  as 0, and also the apostrophe, U+2019 and the no-break, narrow
//      no-break and thin spaces (Swiss and French thousands separators);
//   2 and above: separators split numbers (nothing changes).
// A joined separator gets the class digit and defined.
inline constexpr std::uint8_t kNumberSeparatorsDotComma = 0;
inline constexpr std::uint8_t kNumberSeparatorsAll = 1;
void HandleMiddleCharsInNumbers(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                                std::uint8_t option);

// Both of the above in one pass over the chunk, with the same result as
// HandleMiddleCharsInNumbers followed by HandleMiddleChars.
void HandleAllowableCharacters(std::span<const char16_t> text, std::span<std::uint16_t> classes,
                               std::uint8_t number_option, std::u16string_view allowed,
                               bool may_start, bool may_end);

// Mid-word punctuation: every character but the chunk's first and last
// whose class has an `unwanted` bit and is not markup, between two
// characters whose classes are not markup and have a `surrounded` bit,
// becomes a space (its class stays). Changes the text only.
// REQUIRES: classes.size() >= text.size().
void BlankMidWordPunctuation(std::span<char16_t> text, std::span<const std::uint16_t> classes,
                             std::uint16_t unwanted, std::uint16_t surrounded);

// HandleAllowableCharacters and then BlankMidWordPunctuation, in one pass
// over the chunk with the same result (the blanking looks at the classes
// the allowed symbols and number separators were given).
void HandleAllowablesAndMidWordPunctuation(std::span<char16_t> text,
                                           std::span<std::uint16_t> classes,
                                           std::uint8_t number_option, std::u16string_view allowed,
                                           bool may_start, bool may_end, std::uint16_t unwanted,
                                           std::uint16_t surrounded);

// The same as a walk that can stop at any position and go on, so that it
// can follow other steps closely, block by block (see
// texts/streamed_preprocessing.h). REQUIRES: text and classes outlive it.
class TWordCharacterWalk {
 public:
  TWordCharacterWalk(std::span<char16_t> text, std::span<std::uint16_t> classes,
                     std::uint8_t number_option, std::u16string_view allowed, bool may_start,
                     bool may_end, std::uint16_t unwanted, std::uint16_t surrounded);
  ~TWordCharacterWalk();
  TWordCharacterWalk(const TWordCharacterWalk&) = delete;
  TWordCharacterWalk& operator=(const TWordCharacterWalk&) = delete;

  // Takes the characters before `limit`: their allowables, and the
  // punctuation of those before limit - 1. REQUIRES: the classes up to
  // `limit` (the last one's right neighbour) are as the earlier steps
  // leave them.
  void WalkTo(std::size_t limit);

 private:
  class Impl;
  std::unique_ptr<Impl> fImpl;
};

// Words that begin with a lower-case letter lose their leading run of
// lower-case letters: a character whose class is alphabetic and lower case
// and that starts the chunk or follows a separator (a blank, space, control
// or punctuation character, markup, or a blanked character of class 0)
// starts a run; it and the following alphabetic lower-case characters get
// the class space (0x0008).
void CutLowerCaseWords(std::span<std::uint16_t> classes);

}  // namespace tx

#endif  // TX_TEXTS_WORD_CHARACTERS_H_
