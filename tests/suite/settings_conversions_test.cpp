// The general routines' conversions between settings-file texts and values,
// and their name tables.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "suite/corekit1/name_tables.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/settings_conversions.h"

namespace tx {
namespace {

TEST(SettingsConversionsTest, UserFolderPlaceholder) {
  struct Case {
    const char16_t* name;
    const char16_t* folder;
    const char16_t* expected;
  };
  // Each exact, case-sensitive "%USER_FOLDER%" becomes the folder, gaining a delimiter when the
  // folder lacks one; an empty folder adds nothing, not even a delimiter, and names without the
  // placeholder pass through.
  const Case cases[] = {
      {u"%USER_FOLDER%text", u"/home/ann/tx/", u"/home/ann/tx/text"},
      {u"%USER_FOLDER%text", u"/home/ann/tx", u"/home/ann/tx/text"},  // the delimiter is added
      {u"/abs/name", u"/home/ann/tx/", u"/abs/name"},
      {u"%USER_FOLDER%a;%USER_FOLDER%b", u"/u/", u"/u/a;/u/b"},
      {u"%USER_FOLDER%", u"", u""},
      {u"%user_folder%x", u"/u/", u"%user_folder%x"},  // the placeholder is exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EXPECT_EQ(ConvertedUserFolderInFilename(c.name, c.folder), c.expected);
  }
}

TEST(SettingsConversionsTest, SearchWordsAreTrimmedAndCut) {
  // Spaces and tabs around the text are trimmed, and the rest is cut to 80 code units.
  EXPECT_EQ(StringToSearch_word_type32(u"  in spite of\t"), u"in spite of");
  EXPECT_EQ(StringToSearch_word_type32(std::u16string(100, u'a')), std::u16string(80, u'a'));
  // A surrogate pair across the limit is dropped whole.
  std::u16string pairs = std::u16string(79, u'a') + u"\U0001F600";
  // 79 units plus a two-unit pair would reach 81, splitting the pair at the limit of 80, so the
  // whole pair goes and 79 remain.
  EXPECT_EQ(StringToSearch_word_type32(pairs), std::u16string(79, u'a'));
}

TEST(SettingsConversionsTest, IgnoreTags) {
  struct Case {
    const char16_t* text;
    const char16_t* open;   // opening characters, in order
    const char16_t* close;  // closing characters, in order
  };
  // A tag is exactly three characters, opening, "*", closing, separated by commas or spaces; "<>",
  // "<**>" and "x" have the wrong length and are skipped, and only six pairs fit, so "m*n" is
  // dropped.
  const Case cases[] = {
      {u"<*>", u"<", u">"},
      {u"<*>,[*]", u"<[", u">]"},
      {u"<*> [*]  {*}", u"<[{", u">]}"},
      {u"", u"", u""},
      {u"<>,<**>,x,[*]", u"[", u"]"},                          // wrong shapes are skipped
      {u"a*b,c*d,e*f,g*h,i*j,k*l,m*n", u"acegik", u"bdfhjl"},  // at most six
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    const IgnoreTagChars tags = StringToIgnoreTag_Type(c.text);
    const std::u16string open(c.open);
    const std::u16string close(c.close);
    // Opening characters fill the first kIgnoreTagPairs slots and closing ones the next as many,
    // with 0 in unused slots.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kIgnoreTagPairs); ++i) {
      EXPECT_EQ(tags[i], i < open.size() ? open[i] : 0);
      EXPECT_EQ(tags[kIgnoreTagPairs + i], i < close.size() ? close[i] : 0);
    }
    // Converting back to text and parsing again must give the same slots.
    EXPECT_EQ(StringToIgnoreTag_Type(IgnoreTag_TypeToString(tags)), tags);
  }
  // Pairs are written comma-separated without spaces, whatever separators were read.
  EXPECT_EQ(IgnoreTag_TypeToString(StringToIgnoreTag_Type(u"<*> [*]")), u"<*>,[*]");
}

TEST(SettingsConversionsTest, EncodedLineEndsAndTabs) {
  struct Case {
    std::u16string encoded;
    std::u16string text;
  };
  // "\r", "\n" and "\t" escapes decode, a doubled backslash gives one backslash, and any other
  // backslash, even a trailing one, stays as written.
  const Case cases[] = {
      {u"\\r\\n", u"\r\n"},
      {u"</p>\\t", u"</p>\t"},
      {u"a\\\\nb", u"a\\nb"},  // an escaped backslash
      {u"\\x\\", u"\\x\\"},    // other backslashes stay
      {u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.encoded));
    EXPECT_EQ(EncodedCRLFTAB(c.encoded), c.text);
  }
  // The readable form is the inverse: it has no raw CR, LF or tab, and decodes back to the input,
  // literal backslashes included.
  for (const std::u16string text : {u"\r\n\r\n", u"a\\nb", u"\\", u"\t\\t", u"plain"}) {
    SCOPED_TRACE(ToUtf8(text));
    const std::u16string readable = EncodedCRLFTABToReadableStr(text);
    EXPECT_EQ(readable.find_first_of(u"\r\n\t"), std::u16string::npos);
    EXPECT_EQ(EncodedCRLFTAB(readable), text);
  }
}

TEST(SettingsConversionsTest, PrintMargins) {
  EXPECT_DOUBLE_EQ(DefaultPrintMargin(0), 0.75);
  EXPECT_DOUBLE_EQ(DefaultPrintMargin(1), 2.0);
  EXPECT_DOUBLE_EQ(DefaultPrintMargin(2), 54.0);
}

// Every table: names are distinct (ignoring case), each reads back to its
// number, in any case and with spaces around it; numbers outside give "".
TEST(NameTablesTest, NamesReadBackToTheirNumbers) {
  struct Table {
    const char* name;
    int count;
    std::u16string (*name_of)(int);
    std::optional<int> (*number_of)(std::u16string_view);
  };
  // The lambdas adapt lookups that return typed optionals to optional<int>, so all four tables run
  // through one loop.
  const Table tables[] = {
      {"sort kinds", kConcSortKinds, ConcSortKindName,
       [](std::u16string_view n) -> std::optional<int> {
         const auto v = ConcSortKindOfName(n);
         return v ? std::optional<int>(*v) : std::nullopt;
       }},
      {"relationships", kMutualInfoChoices, MutualInfoChoices, MutualInfoChoiceOfName},
      {"display styles", kDisplayStyles, DisplayStyleName,
       [](std::u16string_view n) -> std::optional<int> {
         const auto v = DisplayStyleOfName(n);
         return v ? std::optional<int>(*v) : std::nullopt;
       }},
      {"tag treatments", kTagTreatments, WordListTagTreatmentToString,
       [](std::u16string_view n) -> std::optional<int> { return StringToWordListTagTreatment(n); }},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    std::set<std::u16string> lower;
    for (int i = 0; i < t.count; ++i) {
      const std::u16string name = t.name_of(i);
      SCOPED_TRACE(ToUtf8(name));
      EXPECT_FALSE(name.empty());
      // Names go into the set in lower case, so an insert fails on two names that differ only in
      // case.
      EXPECT_TRUE(lower.insert(ToLowerSimple(name)).second);
      EXPECT_EQ(t.number_of(name), i);
      // Lookup must ignore case and spaces around the name.
      EXPECT_EQ(t.number_of(u" " + ToLowerSimple(name) + u" "), i);
    }
    // Numbers just outside the table on either side give an empty name.
    EXPECT_EQ(t.name_of(-1), u"");
    EXPECT_EQ(t.name_of(t.count), u"");
  }
  EXPECT_EQ(ConcSortKindOfName(u"nonsense"), std::nullopt);
  EXPECT_EQ(MutualInfoChoiceOfName(u"nonsense"), std::nullopt);
  // An unknown treatment name falls back to 1 instead of giving nullopt.
  EXPECT_EQ(StringToWordListTagTreatment(u"nonsense"), 1);  // the standard treatment
}

TEST(NameTablesTest, FixedPositions) {
  // The measures in their fixed order; mutual information is the resource
  // text that the spanlink default names.
  const std::vector<std::u16string> measures = {
      u"Dice",     TXSpecificMutualInfo.data(), u"MI3", u"Z score", u"Log Likelihood", u"T score",
      u"Log Ratio"};
  // Each measure must sit at its fixed index, with the resource text at index 1.
  for (int i = 0; i < kMutualInfoChoices; ++i)
    EXPECT_EQ(MutualInfoChoices(i), measures[static_cast<std::size_t>(i)]);
  EXPECT_EQ(DisplayStyleOfName(TX_TMSStyleSilverAndYellow), 7);
  // Sort codes 0 to 10 are the positions L5 to R5, 5 the search word.
  EXPECT_EQ(ConcSortKindOfName(u"L5"), 0);
  EXPECT_EQ(ConcSortKindOfName(u"search word"), 5);
  EXPECT_EQ(ConcSortKindOfName(u"R5"), 10);
  // Sort codes do not stop at the positional ones: "byte position" is 30.
  EXPECT_EQ(ConcSortKindOfName(u"byte position"), 30);
  EXPECT_EQ(WordListTagTreatmentToString(3), u"tags only");
}

TEST(ResourceTextsTest, FormatResource) {
  // "%s" markers are filled in order and "%%" gives one "%"; a "%s" with no argument left, and a
  // lone trailing "%", stay as written.
  EXPECT_EQ(FormatResource(u"copying %s to %s", {u"a", u"b"}), u"copying a to b");
  EXPECT_EQ(FormatResource(u"100%% of %s", {u"x"}), u"100% of x");
  EXPECT_EQ(FormatResource(u"%s and %s", {u"only"}), u"only and %s");
  EXPECT_EQ(FormatResource(u"trailing %", {}), u"trailing %");
}

}  // namespace
}  // namespace tx
