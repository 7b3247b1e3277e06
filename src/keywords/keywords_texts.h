#ifndef TX_KEYWORDS_KEYWORDS_TEXTS_H_
#define TX_KEYWORDS_KEYWORDS_TEXTS_H_

// Resource texts of key-word results: the lines their notes add. The
// placeholders are those of FormatMessageText (corekit2/message_format.h):
// %s a text, %d a whole number, %n a number with two decimals; the comment
// gives their order. Texts shared with other tools are used from where they
// live: TXKeywords (corekit2/message_texts.h), TXUnicode, TXTrue, TXFalse,
// TXSingleByteFormat, TXMinimumXIs and TXFrequency
// (suite/corekit1/note_texts.h).

#include <string_view>

namespace tx {

// The tool whose settings follow (TXKeywords).
inline constexpr std::u16string_view TXCurrentSettingsForX = u"Current settings for %s:";
// The studied text's name.
inline constexpr std::u16string_view TXSourceFilename = u"source text: %s";
// Followed by "=" and a file name.
inline constexpr std::u16string_view TXStudyWordlist = u"study word list";
inline constexpr std::u16string_view TXReferenceCorpus = u"reference corpus";
// A statistical procedure's name.
inline constexpr std::u16string_view TXProcedureEquals = u"procedure: %s";
inline constexpr std::u16string_view TXBIC_Score = u"BIC score";
inline constexpr std::u16string_view TXLogRatio = u"log ratio";
// What is limited (TXLogRatio, TXBIC_Score), the limit.
inline constexpr std::u16string_view TXMinimumFloatIs = u"minimum %s: %n";
// The p value as text (PValueStr).
inline constexpr std::u16string_view TXPValueIs = u"maximum p value: %s";
// The most key words wanted.
inline constexpr std::u16string_view TXMaxWantedIs = u"maximum wanted: %d";
// TXTrue or TXFalse.
inline constexpr std::u16string_view TXNegativeKWsExcludedIs = u"negative key words excluded: %s";
// The percentage.
inline constexpr std::u16string_view TXPercentWordsFoundInRefCorpus =
    u"%d%% of the text's words were found in the reference corpus";
// The share ignored (percent), the minimum percentage of texts.
inline constexpr std::u16string_view TXPercentKWsIgnoredforConsistency =
    u"%n%% of the words were ignored as they occur in fewer than %n%% of the texts";
// What was found (TXKeywords, TXKeywordLinks, TXClusters, TXPlots), how many.
inline constexpr std::u16string_view TXFunctionNFound = u"%s found: %d";
inline constexpr std::u16string_view TXKeywordLinks = u"key-word links";
inline constexpr std::u16string_view TXClusters = u"clusters";
inline constexpr std::u16string_view TXPlots = u"plots";
// Key words found, key words kept.
inline constexpr std::u16string_view TXKeyWordsEntriesReduced =
    u"%d key words found, reduced to %d";
inline constexpr std::u16string_view TXMinimalProcessing = u"fast minimal processing";
// Stop-list types found.
inline constexpr std::u16string_view TXNmanyStopListItemsFound = u"%d stop-list items found";
// Appended to the found-in-reference-corpus line below 50 %.
inline constexpr std::u16string_view TXLowMatchMark = u"***!";

}  // namespace tx

#endif  // TX_KEYWORDS_KEYWORDS_TEXTS_H_
