#ifndef TX_SUITE_COREKIT1_SETTINGS_CONVERSIONS_H_
#define TX_SUITE_COREKIT1_SETTINGS_CONVERSIONS_H_

// Conversions of the general routines between the texts of the settings file
// and the values the settings store keeps. Each "to string" form reads back
// to the same value through its "from string" form.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tx {

// ---- The user folder ---------------------------------------------------

// Stands for the user read/write folder, trailing path delimiter included, in
// file and folder names ("%USER_FOLDER%text" is the folder "text" in the
// user's folder).
inline constexpr std::u16string_view kUserFolderPlaceholder = u"%USER_FOLDER%";

// The name with every placeholder replaced by the user folder, which gains a
// trailing delimiter when it has none (an empty user folder stays empty).
std::u16string ConvertedUserFolderInFilename(std::u16string_view name,
                                             std::u16string_view user_folder);

// ---- Search words --------------------------------------------------------

// Length of the search-word field of the concordance settings, in UTF-16
// units.
inline constexpr std::size_t kSearchWordTypeLength = 80;

// The typed text as the concordance settings keep a search, exclusion or
// context word: trimmed, cut to kSearchWordTypeLength units (a surrogate
// pair is never split).
std::u16string StringToSearch_word_type32(std::u16string_view text);

// ---- Default tags (tags to ignore) ---------------------------------------

// Up to six delimiter pairs: opening characters in slots 0 to 5, closing
// characters in slots 6 to 11; the list ends at the first zero opening
// character.
inline constexpr int kIgnoreTagPairs = 6;
using IgnoreTagChars = std::array<char16_t, 2 * kIgnoreTagPairs>;

// Reads the default tags from their written form: items separated by commas
// or spaces, each an opening character, '*' and a closing character ("<*>",
// "[*]"). Items of another shape are skipped; items beyond the sixth are
// ignored. "" gives no default tags.
IgnoreTagChars StringToIgnoreTag_Type(std::u16string_view text);
// The written form of the default tags: "<*>,[*]".
std::u16string IgnoreTag_TypeToString(const IgnoreTagChars& tags);

// ---- Line ends and tabs in markers -----------------------------------------

// Decodes the escapes of a marker written on one line: "\r" carriage return,
// "\n" line feed, "\t" tab, "\\" a backslash. Any other backslash stays as
// written.
std::u16string EncodedCRLFTAB(std::u16string_view text);
// The one-line form of a marker: the reverse of EncodedCRLFTAB (every
// backslash is doubled, so the form always reads back to the same text).
std::u16string EncodedCRLFTABToReadableStr(std::u16string_view text);

// ---- Printing ----------------------------------------------------------------

// Print units: 0 inches, 1 centimetres, 2 points.
// The default page margin in those units (0.75 in, 2 cm, 54 pt).
double DefaultPrintMargin(std::uint8_t units);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_SETTINGS_CONVERSIONS_H_
