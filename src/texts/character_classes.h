#ifndef TX_TEXTS_CHARACTER_CLASSES_H_
#define TX_TEXTS_CHARACTER_CLASSES_H_

// Character classes: one 16-bit value per character of a chunk.
//
// The low bits are the basic character-type flags (kC1...), the same for
// every language; values from kClassMarkup up mark markup and text markers,
// written by the markup steps over the basic flags:
//
//   0x0800          blanked markup (excluded tag or stretch, default tag,
//                   tail of a translation tag)
//   0x0801 + n      a character of kept tag n of the tags-to-keep list
//   0x8800 + m      first character of text marker m (14 to 21);
//                   0x880F also marks a sentence end found automatically
//   0x8800          the other characters of a text marker
//
// A class is markup when its value is kClassMarkup or more (not when it has
// the 0x0800 bit: kept-tag numbers from 0x07FF on clear that bit).

#include <cstdint>
#include <span>
#include <string_view>

namespace tx {

inline constexpr std::uint16_t kC1Upper = 0x0001;
inline constexpr std::uint16_t kC1Lower = 0x0002;
inline constexpr std::uint16_t kC1Digit = 0x0004;
inline constexpr std::uint16_t kC1Space = 0x0008;
inline constexpr std::uint16_t kC1Punct = 0x0010;
inline constexpr std::uint16_t kC1Cntrl = 0x0020;
inline constexpr std::uint16_t kC1Blank = 0x0040;
inline constexpr std::uint16_t kC1Xdigit = 0x0080;
inline constexpr std::uint16_t kC1Alpha = 0x0100;
inline constexpr std::uint16_t kC1Defined = 0x0200;

inline constexpr std::uint16_t kClassMarkup = 0x0800;
inline constexpr std::uint16_t kClassKeptTagBase = 0x0801;
inline constexpr std::uint16_t kClassMarker = 0x8800;
inline constexpr std::uint16_t kClassSentenceEnd = 0x880F;
// Kept tags are numbered so that 0x0801 + n stays below the marker values.
inline constexpr std::int32_t kMaxKeptTagNumber = kClassMarker - kClassKeptTagBase - 1;

inline constexpr bool IsMarkupClass(std::uint16_t cls) { return cls >= kClassMarkup; }

// The basic class of one UTF-16 code unit (a surrogate alone: defined only).
// ASCII classifies exactly as the platform's string-type query does: for
// example 'A' 0x0381, 'a' 0x0382, '0' 0x0284, ' ' 0x0248, TAB 0x0268,
// LF 0x0228, '.' 0x0210.
std::uint16_t CharacterClassOf(char16_t c);

// Classes of a text, one per code unit; a surrogate pair gets the class of
// its code point on both halves. REQUIRES: classes.size() >= text.size().
void ClassifyCharacters(std::u16string_view text, std::span<std::uint16_t> classes);

}  // namespace tx

#endif  // TX_TEXTS_CHARACTER_CLASSES_H_
