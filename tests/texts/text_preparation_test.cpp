// The chunk routines the buffer processor runs: allowed symbols, numbers,
// lower-case cutting, header cutting, text selection and upper-casing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "texts/character_classes.h"
#include "texts/header_cutting.h"
#include "texts/text_case.h"
#include "texts/text_selection.h"
#include "texts/word_characters.h"

namespace tx {
namespace {

std::vector<std::uint16_t> ClassesOf(std::u16string_view text) {
  std::vector<std::uint16_t> classes(text.size());
  ClassifyCharacters(text, classes);
  return classes;
}

// The characters whose class is a word character, as a string of 'w' and '.'.
std::string WordMap(const std::vector<std::uint16_t>& classes) {
  std::string map;
  for (std::uint16_t c : classes) map += (c < kClassMarkup && (c & (kC1Alpha | kC1Digit))) ? 'w' : '.';
  return map;
}

TEST(TextPreparationTest, AsciiClassesAreThoseOfThePlatformQuery) {
  struct Case {
    char16_t c;
    std::uint16_t cls;
  };
  const Case kCases[] = {
      {u'\t', kC1Cntrl | kC1Space | kC1Blank | kC1Defined}, {u'\n', kC1Cntrl | kC1Space | kC1Defined},
      {u' ', kC1Space | kC1Blank | kC1Defined},             {u'!', kC1Punct | kC1Defined},
      {u'0', kC1Digit | kC1Xdigit | kC1Defined},            {u'A', kC1Upper | kC1Xdigit | kC1Alpha | kC1Defined},
      {u'g', kC1Lower | kC1Alpha | kC1Defined},             {0x7F, kC1Cntrl | kC1Defined},
      {0x01, kC1Cntrl | kC1Defined},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(CharacterClassOf(c.c), c.cls);
  }
}

TEST(TextPreparationTest, AllowedSymbols) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string allowed;
    bool may_start;
    bool may_end;
    std::string expected;
  };
  const Case kCases[] = {
      {"inside a word", u"well-known", u"-", false, false, "wwwwwwwwww"},
      {"not at the start", u"-ish", u"-", false, false, ".www"},
      {"at the start when allowed", u"-ish", u"-", true, false, "wwww"},
      {"not at the end", u"ab- c", u"-", false, false, "ww..w"},
      {"at the end when allowed", u"ab- c", u"-", false, true, "www.w"},
      {"a run of symbols is not joined", u"a--b", u"-", false, false, "w..w"},
      {"other symbols stay", u"a'b a-b", u"-", false, false, "w.w.www"},
      {"nothing allowed", u"a-b", u"", false, false, "w.w"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto classes = ClassesOf(c.text);
    HandleMiddleChars(c.text, classes, c.allowed, c.may_start, c.may_end);
    EXPECT_EQ(WordMap(classes), c.expected);
  }
  // A joined symbol is alphabetic and no longer punctuation.
  auto classes = ClassesOf(u"a-b");
  HandleMiddleChars(std::u16string_view(u"a-b"), classes, u"-", false, false);
  EXPECT_EQ(classes[1], kC1Alpha | kC1Defined);
}

TEST(TextPreparationTest, SeparatorsInsideNumbers) {
  struct Case {
    const char* name;
    std::u16string text;
    std::uint8_t option;
    std::string expected;
  };
  const Case kCases[] = {
      {"decimal point", u"3.14", kNumberSeparatorsDotComma, "wwww"},
      {"thousands comma", u"1,000", kNumberSeparatorsDotComma, "wwwww"},
      {"not after a letter", u"a.1", kNumberSeparatorsDotComma, "w.w"},
      {"a full stop after a number", u"42. Then", kNumberSeparatorsDotComma, "ww..wwww"},
      {"apostrophe only with option 1", u"1'000", kNumberSeparatorsDotComma, "w.www"},
      {"apostrophe with option 1", u"1'000", kNumberSeparatorsAll, "wwwww"},
      {"option 2 splits numbers", u"3.14", 2, "w.ww"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto classes = ClassesOf(c.text);
    HandleMiddleCharsInNumbers(c.text, classes, c.option);
    EXPECT_EQ(WordMap(classes), c.expected);
  }
}

TEST(TextPreparationTest, LowerCaseCutting) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string expected;  // 's' where the class became space
  };
  const Case kCases[] = {
      {"the, Cat and sat: only Cat stays", u"the Cat sat", "sss     sss"},
      {"after punctuation", u"(dog) Dog", " sss     "},
      {"the start of the chunk", u"x", "s"},
      {"inside a capitalised word", u"McDonald", "        "},
      {"after a digit", u"3rd", "   "},
      {"accented lower case", u"\u00E9t\u00E9 \u00C9t\u00E9", "sss    "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto classes = ClassesOf(c.text);
    const auto before = classes;
    CutLowerCaseWords(classes);
    std::string cut;
    for (std::size_t i = 0; i < classes.size(); ++i) {
      if (classes[i] != before[i]) {
        EXPECT_EQ(classes[i], kC1Space);
        cut += 's';
      } else {
        cut += ' ';
      }
    }
    EXPECT_EQ(cut, c.expected);
  }
  // After blanked markup (class 0x0800) a lower-case word is also cut.
  std::vector<std::uint16_t> classes = ClassesOf(u"xxxthe");
  classes[0] = classes[1] = classes[2] = kClassMarkup;
  CutLowerCaseWords(classes);
  EXPECT_EQ(classes[3], kC1Space);
  EXPECT_EQ(classes[5], kC1Space);
}

TEST(TextPreparationTest, HeaderMarkers) {
  struct Case {
    const char* name;
    std::u16string setting;
    std::vector<std::u16string> markers;
  };
  const Case kCases[] = {
      {"one", u"</header>", {u"</header>"}},
      {"two", u"</header>;*** START", {u"</header>", u"*** START"}},
      {"a final ; belongs to the last marker", u"a;b;", {u"a", u"b;"}},
      {"a lone ;", u";", {u";"}},
      {"empty markers dropped", u";;x", {u"x"}},
      {"none", u"", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitHeaderMarkers(c.setting), c.markers);
  }
}

TEST(TextPreparationTest, HeaderCutAtTheSecondMarkerInCapitals) {
  std::u16string text = u"Title\nBy someone\n*** START OF TEXT ***\nIt was a dark night.";
  auto classes = ClassesOf(text);
  const auto markers = SplitHeaderMarkers(u"</header>;*** start of text ***");
  const std::size_t marker_end = text.find(u"***\n") + 3;
  const std::size_t cut = CutHeader(text, classes, markers, 1033);
  ASSERT_EQ(cut, marker_end);
  EXPECT_EQ(text.substr(0, cut), std::u16string(cut, u' '));
  EXPECT_EQ(text.substr(cut), u"\nIt was a dark night.");
  for (std::size_t i = 0; i < cut; ++i) ASSERT_EQ(classes[i], 0) << i;
  EXPECT_NE(classes[cut + 1], 0);

  std::u16string untouched = u"no marker here";
  auto untouched_classes = ClassesOf(untouched);
  EXPECT_EQ(CutHeader(untouched, untouched_classes, markers, 1033), 0u);
  EXPECT_EQ(untouched, u"no marker here");
}

TEST(TextPreparationTest, TurkishUpperCaseOfI) {
  std::u16string text = u"istanbul ılık";
  CapitaliseUtf16(text, 1055);  // Turkish
  EXPECT_EQ(text, u"İSTANBUL ILIK");
  std::u16string english = u"istanbul stra\u00DFe \U00010428";
  CapitaliseUtf16(english, 1033);
  EXPECT_EQ(english, u"ISTANBUL STRA\u00DFE \U00010400");  // same length always
}

TSelectTextFile_RecW Entry(std::u16string search, std::u16string pattern = u"",
                           std::u16string follow = u"") {
  TSelectTextFile_RecW e;
  e.search = std::move(search);
  e.pattern = std::move(pattern);
  e.follow = std::move(follow);
  e.check_pattern = !e.pattern.empty();
  return e;
}

TEST(TextPreparationTest, TextSelection) {
  using Entries = std::array<TSelectTextFile_RecW, kTextSelectionEntries>;
  const auto with = [](std::vector<std::pair<int, TSelectTextFile_RecW>> set) {
    Entries entries{};
    for (auto& [number, entry] : set) entries[static_cast<std::size_t>(number - 1)] = entry;
    return TTextSelection(entries);
  };
  struct Case {
    const char* name;
    TTextSelection selection;
    std::u16string text;
    bool passes;
  };
  const Case kCases[] = {
      {"nothing set", with({}), u"anything", true},
      {"entries 1 and 4 both found", with({{1, Entry(u"Author:")}, {4, Entry(u"Year:")}}),
       u"Author: X\nYear: 1999", true},
      {"entry 4 missing", with({{1, Entry(u"Author:")}, {4, Entry(u"Year:")}}), u"Author: X", false},
      {"an alternative of group 1", with({{1, Entry(u"Author:")}, {2, Entry(u"By:")}, {4, Entry(u"Year:")}}),
       u"By: X\nYear: 1999", true},
      {"exclusion entry 13", with({{13, Entry(u"DRAFT")}}), u"a DRAFT text", false},
      {"exclusion entry 13 absent", with({{13, Entry(u"DRAFT")}}), u"a final text", true},
      {"included but excluded", with({{1, Entry(u"Author:")}, {13, Entry(u"DRAFT")}}),
       u"Author: X DRAFT", false},
      {"pattern of digits", with({{1, Entry(u"Year: ", std::u16string(1, u'\x1B'))}}), u"Year: 1999", true},
      {"pattern fails at the first occurrence, fits a later one",
       with({{1, Entry(u"Year: ", std::u16string(1, u'\x1B'))}}), u"Year: unknown; Year: 1999", true},
      {"pattern never fits", with({{1, Entry(u"Year: ", std::u16string(1, u'\x1B'))}}), u"Year: unknown",
       false},
      {"follow string after the search string", with({{1, Entry(u"<title>", u"", u"</title>")}}),
       u"<title>x</title>", true},
      {"follow string only before it", with({{1, Entry(u"<title>", u"", u"</title>")}}),
       u"</title> <title>x", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.selection.Passes(std::span<const char16_t>(c.text.data(), c.text.size())), c.passes);
  }
}

}  // namespace
}  // namespace tx
