#ifndef TX_SUITE_COREKIT1_NOTE_TEXTS_H_
#define TX_SUITE_COREKIT1_NOTE_TEXTS_H_

// Resource texts of the notes saved with every result: what was done, by
// whom, on which texts and under which settings. Each "%s" takes one text,
// in the order the comment gives (FormatResource, resource_texts.h).

#include <string_view>

namespace tx {

// Who made the result, when, with which version: user, date and time, version.
inline constexpr std::u16string_view TXMadeByOnWith = u"\tMade by %s on %s with %s";
// A note added after the computation: date and time, user.
inline constexpr std::u16string_view TXLaterNoteBy = u"\tNote added on %s by %s";
// The version text of this engine (at most 51 characters).
inline constexpr std::u16string_view TXVersionInfo = u"Textorin engine 7";

// Text formats met.
inline constexpr std::u16string_view TXMixedTextFormats = u"Texts of mixed formats";
inline constexpr std::u16string_view TXHTML = u"HTML or XML texts";
inline constexpr std::u16string_view TXZippedText = u"Texts inside zip archives";
inline constexpr std::u16string_view TXUnicode = u"UTF-16";
// A list that holds single-byte texts (the other of TXUnicode).
inline constexpr std::u16string_view TXSingleByteFormat = u"single-byte texts";
inline constexpr std::u16string_view TXUTF8 = u"UTF-8";
inline constexpr std::u16string_view TXConvertedTo = u"Converted to %s";  // the target format

// Header cutting: the marker; the number of texts cut.
inline constexpr std::u16string_view TXDocumentHeader = u"Text headers cut up to \"%s\"";
inline constexpr std::u16string_view TXCutInNTexts = u"cut in %s texts";

// Tag handling: a kind of tags (TXTagsToIgnore of resource_texts.h), its
// treatment, its span; counts of tags.
inline constexpr std::u16string_view TXXEqualsAndSpan = u"%s = %s, span %s";
inline constexpr std::u16string_view TXTagsToTranslateHandled = u"%s tags to translate handled";
inline constexpr std::u16string_view TXTagsToKeepHandled = u"%s tags to keep handled";
inline constexpr std::u16string_view TXTagsToExcludeHandled = u"%s tags to exclude handled";

// Text selection: a selection entry as text; counts of texts cut and kept.
inline constexpr std::u16string_view TXSelectingWithin = u"Selecting within texts:";
inline constexpr std::u16string_view TXKeepingX = u"keeping %s";
inline constexpr std::u16string_view TXCuttingX = u"cutting %s";
inline constexpr std::u16string_view TXNCut = u"%s texts cut";
inline constexpr std::u16string_view TXNKept = u"%s texts kept";
inline constexpr std::u16string_view TXSelectingBetween = u"Selecting texts between markers";

// Text settings: language; font and size; symbols and where they may stand;
// a switch name and its value; the unit markers; texts to process.
inline constexpr std::u16string_view TXLanguageUsed = u"Language: %s";
inline constexpr std::u16string_view TXFontIsAndSizeIs = u"Font: %s, size %s";
inline constexpr std::u16string_view TXSymbolsTreatedAsCharacters =
    u"Symbols treated as characters: %s";
inline constexpr std::u16string_view TXAllowedAtPosXOfWord = u"allowed %s";
inline constexpr std::u16string_view TXAnywhere = u"anywhere in a word";
inline constexpr std::u16string_view TXStart = u"at the start of a word";
inline constexpr std::u16string_view TXEnd = u"at the end of a word";
inline constexpr std::u16string_view TXMiddle = u"in the middle of a word";
inline constexpr std::u16string_view TXXIncludedTF = u"%s included: %s";
inline constexpr std::u16string_view TXNumbers = u"Numbers";
inline constexpr std::u16string_view TXHyphensSeparateWords = u"Hyphens separate words: %s";
inline constexpr std::u16string_view TXSentenceStartMarkedBy = u"Sentence start marked by %s";
inline constexpr std::u16string_view TXSentenceEndMarkedBy = u"Sentence end marked by %s";
inline constexpr std::u16string_view TXParagraphStartMarkedBy = u"Paragraph start marked by %s";
inline constexpr std::u16string_view TXParagraphEndMarkedBy = u"Paragraph end marked by %s";
inline constexpr std::u16string_view TXHeadingStartMarkedBy = u"Heading start marked by %s";
inline constexpr std::u16string_view TXHeadingEndMarkedBy = u"Heading end marked by %s";
inline constexpr std::u16string_view TXSectionStartMarkedBy = u"Section start marked by %s";
inline constexpr std::u16string_view TXSectionEndMarkedBy = u"Section end marked by %s";
inline constexpr std::u16string_view TXNotMarked = u"(not marked)";
inline constexpr std::u16string_view TXNTotalTextsToProcess = u"%s texts to process";

// Limits of a result: what is limited (TXFrequency, TXTexts of
// resource_texts.h, a tool's own name), the limit.
inline constexpr std::u16string_view TXMinimumXIs = u"minimum %s: %s";
inline constexpr std::u16string_view TXMaximumXIs = u"maximum %s: %s";
inline constexpr std::u16string_view TXFrequency = u"frequency";

// Linguistic lists, kinds 0 to 3.
inline constexpr std::u16string_view TXLemmaListFile = u"Lemma list:";
inline constexpr std::u16string_view TXMatchListFile = u"Match list:";
inline constexpr std::u16string_view TXStopListFile = u"Stop list:";
inline constexpr std::u16string_view TXRelationListFile = u"Relation list:";

// What a word list is based on: the number of texts.
inline constexpr std::u16string_view TXBasedOnNmanyFiles = u"based on %s texts";

// Timing notes: milliseconds; minutes:seconds; seconds.
inline constexpr std::u16string_view TXTookNMs = u"took %s ms";
inline constexpr std::u16string_view TXTookX = u"took %s";
inline constexpr std::u16string_view TXTookNSeconds = u"took %s seconds";

// Truth values in notes.
inline constexpr std::u16string_view TXTrue = u"true";
inline constexpr std::u16string_view TXFalse = u"false";

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_NOTE_TEXTS_H_
