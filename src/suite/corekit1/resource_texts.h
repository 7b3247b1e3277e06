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
inline constexpr std::u16string_view TXTexts = u"texts";        // FOLDERS key of the texts folder
inline constexpr std::u16string_view TXFilename = u"filename";  // TAGS key of the tag file
inline constexpr std::u16string_view TXTagsToIgnore =
    u"tags to ignore";                                      // TAGS key of the default tags
inline constexpr std::u16string_view TXWeekly = u"weekly";  // "check for updates" values
inline constexpr std::u16string_view TXMonthly = u"monthly";
inline constexpr std::u16string_view TXNever = u"never";
inline constexpr std::u16string_view TX_TMSStyleSilverAndYellow =
    u"Silver and Yellow";                                         // display style 7
inline constexpr std::u16string_view TXRectangle = u"rectangle";  // word cloud background shapes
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

// Key words.
// A file that is no result of the word list tool: its name.
inline constexpr std::u16string_view TXInvalidFileForTool =
    u"%s is not a word list made by the word list tool, so it cannot be used here.";
// The minimum number of texts, the number of texts, the percentage.
inline constexpr std::u16string_view TXWillIgnoreEntriesNotInXYPercentOfTexts =
    u"Words found in fewer than %s of the %s texts (%s%%) will be ignored.";
// The percentage of the text's words found in the reference corpus.
inline constexpr std::u16string_view TXKeyWordsFoundLessThanNPercentMatches =
    u"Only %s%% of the text's words were found in the reference corpus word list: check that "
    u"the reference corpus suits the text.";
inline constexpr std::u16string_view TXNotLemmaProcessingButLemmasFound =
    u"The word list holds lemmatised entries, but full lemma processing is off: the lemma "
    u"forms were passed over.";
// Progress messages of the two walks.
inline constexpr std::u16string_view TXFirstPass = u"first pass";
inline constexpr std::u16string_view TXSecondPass = u"second pass";
// The title of a key-word result's notes.
inline constexpr std::u16string_view TXKeyWordList = u"key word list";
// Follows the first text's name when key words come from several texts.
inline constexpr std::u16string_view TXEtc = u" etc";
// The notes line of two compared word lists: the words considered in the
// first and in the second list, the share found in the other list.
inline constexpr std::u16string_view TXDiceCoefficientOfWordLists =
    u"Dice coefficient (%s and %s words considered): %s";

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_RESOURCE_TEXTS_H_
