#ifndef TX_SUITE_COREKIT1_RESOURCE_TEXTS_H_
#define TX_SUITE_COREKIT1_RESOURCE_TEXTS_H_

// Resource texts of the general routines: texts that name settings-file keys
// and values, and the messages the settings file reader shows. The settings
// file spells its keys and values with these, so changing one changes what a
// settings file must say.
//
// Messages with %s take texts, in the order given in their comments.

#include <initializer_list>
#include <string>
#include <string_view>

namespace tx {

// The message with each "%s" replaced by the next text, in order ("%%" gives
// "%"). A "%s" without a text left stays as written; texts left over are
// ignored.
std::u16string FormatResource(std::u16string_view pattern,
                              std::initializer_list<std::u16string_view> texts);

// Names used as keys, values and defaults in the settings file.
inline constexpr std::u16string_view TXTexts = u"texts";               // FOLDERS key of the texts folder
inline constexpr std::u16string_view TXFilename = u"filename";         // TAGS key of the tag file
inline constexpr std::u16string_view TXTagsToIgnore = u"tags to ignore";  // TAGS key of the default tags
inline constexpr std::u16string_view TXWeekly = u"weekly";             // "check for updates" values
inline constexpr std::u16string_view TXMonthly = u"monthly";
inline constexpr std::u16string_view TXNever = u"never";
inline constexpr std::u16string_view TX_TMSStyleSilverAndYellow = u"Silver and Yellow";  // display style 7
inline constexpr std::u16string_view TXRectangle = u"rectangle";       // word cloud background shapes
inline constexpr std::u16string_view TXRoundedRectangle = u"rounded rectangle";
inline constexpr std::u16string_view TXCircle = u"circle";
// The name of the mutual information measure (relationship name 1).
inline constexpr std::u16string_view TXSpecificMutualInfo = u"Mutual Information";

// Messages.
// A horizons or cluster-size value that is not two whole numbers: the key,
// then the value as written.
inline constexpr std::u16string_view TXTwoNumbersAndComma =
    u"The setting \"%s\" should be two whole numbers separated by a comma (or, for cluster "
    u"sizes, by a hyphen), such as 5,5 or 2-5, but it is \"%s\".";
// A file could not be written: its name.
inline constexpr std::u16string_view TXFailedToSave = u"Failed to save %s.";
// Replacing a user file with the installed copy: the file, the installed
// copy, the name the present file is kept under.
inline constexpr std::u16string_view TXReplaceExistingFile =
    u"%s already exists. Replace it with %s? Its present content will be kept as %s.";
// An empty folder found where the index file should be: the folder.
inline constexpr std::u16string_view TXEmptyIndexFolder =
    u"the empty folder %s wrongly created by an earlier version of Textorin";

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_RESOURCE_TEXTS_H_
