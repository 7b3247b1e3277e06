// The chunk routines the buffer processor runs: allowed symbols, numbers,
// lower-case cutting, header cutting, text selection and upper-casing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "texts/character_classes.h"
#include "texts/header_cutting.h"
#include "texts/text_case.h"
#include "texts/text_selection.h"
#include "texts/word_characters.h"

namespace tx {
namespace {

// Tests for the character-class and text-preparation routines. Each test builds a UTF-16 text and
// gets one class per UTF-16 unit from ClassifyCharacters through ClassesOf. It then runs one
// routine over the text and its classes in place and compares the result with short expected
// strings. WordMap reduces a class array to 'w' and '.', so which units count as word characters
// can be written beside the text. The longest test checks the one-walk routine, and the two
// separate steps, against the unit-by-unit model ModelAllowablesThenPunctuation over planned and
// pseudo-random texts.
std::vector<std::uint16_t> ClassesOf(std::u16string_view text) {
  std::vector<std::uint16_t> classes(text.size());
  ClassifyCharacters(text, classes);
  return classes;
}

// The characters whose class is a word character, as a string of 'w' and '.'.
std::string WordMap(const std::vector<std::uint16_t>& classes) {
  std::string map;
  for (std::uint16_t c : classes)
    map += (c < kClassMarkup && (c & (kC1Alpha | kC1Digit))) ? 'w' : '.';
  return map;
}

TEST(TextPreparationTest, AsciiClassesAreThoseOfThePlatformQuery) {
  struct Case {
    char16_t c;
    std::uint16_t cls;
  };
  // The bits differ in small ways: tab has the blank bit and newline does not, 'A' has the
  // hexadecimal bit and 'g' does not, and 0x7F and 0x01 are only control and defined.
  const Case kCases[] = {
      {u'\t', kC1Cntrl | kC1Space | kC1Blank | kC1Defined},
      {u'\n', kC1Cntrl | kC1Space | kC1Defined},
      {u' ', kC1Space | kC1Blank | kC1Defined},
      {u'!', kC1Punct | kC1Defined},
      {u'0', kC1Digit | kC1Xdigit | kC1Defined},
      {u'A', kC1Upper | kC1Xdigit | kC1Alpha | kC1Defined},
      {u'g', kC1Lower | kC1Alpha | kC1Defined},
      {0x7F, kC1Cntrl | kC1Defined},
      {0x01, kC1Cntrl | kC1Defined},
  };
  for (const Case& c : kCases) {
    // The code is traced as an integer so that a failing control character shows up readably.
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(CharacterClassOf(c.c), c.cls);
  }
}

// Texts are classified many units at a time: a surrogate pair takes the
// class of its code point on both halves at every place (U+1D400, a
// mathematical capital A), a lone half is just defined, and the units
// around them keep their own classes.
TEST(TextPreparationTest, ClassesOfSurrogatesAtEveryPlace) {
  // at runs from 0 to 38, so both halves of the pair fit in the 40 units; replace() overwrites two
  // 'x's, so the length stays 40 and every other position keeps its own class.
  for (std::size_t at = 0; at + 1 < 40; ++at) {
    SCOPED_TRACE(at);
    std::u16string text(40, u'x');
    text.replace(at, 2, u"\U0001D400");
    std::vector<std::uint16_t> classes = ClassesOf(text);
    EXPECT_EQ(classes[at], classes[at + 1]);
    EXPECT_EQ(classes[at] & (kC1Upper | kC1Alpha), kC1Upper | kC1Alpha);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i != at && i != at + 1) {
        // ASSERT returns at the first wrong neighbour instead of reporting up to 38 failures for
        // one placement.
        ASSERT_EQ(classes[i], CharacterClassOf(u'x')) << i;
      }
    }
    std::u16string lone(40, u'x');
    // A lead half followed by 'x' is not a pair, so it must get only the defined bit, with no
    // letter bits.
    lone[at] = u'\xD835';
    EXPECT_EQ(ClassesOf(lone)[at], kC1Defined);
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
  // A symbol joins when it has word characters on both sides, or on one side when may_start or
  // may_end allows that side: in "ab- c" with may_end, '-' follows 'b' and precedes a space, so it
  // becomes 'w'. In "a--b" each '-' has another '-' as one neighbour, so neither joins.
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
  // Joining replaces the punctuation bit with the alpha bit, so the joined unit is exactly alpha |
  // defined.
  EXPECT_EQ(classes[1], kC1Alpha | kC1Defined);
}

TEST(TextPreparationTest, SeparatorsInsideNumbers) {
  struct Case {
    const char* name;
    std::u16string text;
    std::uint8_t option;
    std::string expected;
  };
  // A separator counts only between two digits: in "42. Then" the '.' precedes a space and stays
  // non-word. With option 2 no separator is joined, so "3.14" is split at its point.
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

// The allowables and the mid-word punctuation as the rules state them, one
// character at a time, one step after the other: the model the chunk pass
// (which looks at many characters at once, and does both in one walk) must
// match.
void ModelAllowablesThenPunctuation(std::u16string& text, std::vector<std::uint16_t>& classes,
                                    std::uint8_t number_option, std::u16string_view allowed,
                                    bool may_start, bool may_end, std::uint16_t unwanted,
                                    std::uint16_t surrounded) {
  // has() treats every class at or above kClassMarkup as having none of the bits, so markup is
  // never a word character, a digit or unwanted punctuation.
  const auto has = [](std::uint16_t cls, std::uint16_t bits) {
    return cls < kClassMarkup && (cls & bits) != 0;
  };
  const auto word = [&](std::uint16_t cls) { return has(cls, kC1Alpha | kC1Digit); };
  std::u16string separators;
  // '.' and ',' are separators for every option up to kNumberSeparatorsAll; that option adds the
  // apostrophe, right single quote, no-break space, narrow no-break space and thin space; larger
  // options leave no separators.
  if (number_option <= kNumberSeparatorsAll) separators = u".,";
  if (number_option == kNumberSeparatorsAll) separators += u"'\u2019\u00A0\u202F\u2009";
  const std::size_t n = text.size();
  // n is an index no unit has, so nothing counts as just joined before the first unit.
  std::size_t changed = n;  // the last symbol joined: not a word character for the next one
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint16_t cls = classes[i];
    // Word characters and markup are never changed by the first pass.
    if (word(cls) || cls >= kClassMarkup) continue;
    // The number rule runs before the allowed list, so a '.' between digits becomes a digit even
    // when '.' is also allowed. In "1.2.3" both dots pass, because each one sits between original
    // digits.
    if (separators.find(text[i]) != std::u16string::npos && i > 0 && i + 1 < n &&
        has(classes[i - 1], kC1Digit) && has(classes[i + 1], kC1Digit)) {
      classes[i] = kC1Digit | kC1Defined;
      continue;
    }
    if (allowed.find(text[i]) == std::u16string_view::npos) continue;
    // A symbol joined at i - 1 does not count as a word on the left, which stops a run of allowed
    // symbols from chaining. A separator turned into a digit at i - 1 does count, because changed
    // is set only by a join.
    const bool prev_word = i > 0 && changed != i - 1 && word(classes[i - 1]);
    const bool next_word = i + 1 < n && word(classes[i + 1]);
    if ((prev_word && next_word) || (may_start && next_word && !prev_word) ||
        (may_end && prev_word && !next_word)) {
      // Only the punctuation, space, blank and control bits are dropped; any other bits of the
      // symbol's class are kept.
      classes[i] = static_cast<std::uint16_t>((cls & ~(kC1Punct | kC1Space | kC1Blank | kC1Cntrl)) |
                                              kC1Alpha | kC1Defined);
      changed = i;
    }
  }
  // The blanking pass reads the classes left by the first pass, so a joined symbol counts as a
  // surrounding word character. The first and last units are never blanked, only text changes, and
  // with unwanted 0 has() is false, so nothing is blanked.
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (has(classes[i], unwanted) && has(classes[i - 1], surrounded) &&
        has(classes[i + 1], surrounded))
      text[i] = u' ';
}

// Every rule at every place of chunks long enough to be looked at many
// characters at a time, at their edges too: random texts of letters,
// digits, separators, symbols, spaces and punctuation that is a letter too
// (circled a), with markup classes here and there.
TEST(TextPreparationTest, WordCharactersInOneWalkFollowTheRules) {
  struct Rules {
    std::uint8_t number_option;
    std::u16string allowed;
  };
  // The last rule set allows '.' and ',', which are also number separators, and circled a, which
  // is already a letter, so the rule order matters.
  const Rules kRules[] = {{kNumberSeparatorsDotComma, u"-"},
                          {kNumberSeparatorsAll, u"-'"},
                          {2, u""},
                          {kNumberSeparatorsDotComma, u"\u20AC-\uFF0C"},
                          {2, u"-'.,!?<\u24D0abcdefghijk"}};  // more than are compared side by side
  // Runs that join or not at every place of a line of words, then random
  // texts with markup classes here and there.
  const std::u16string kRuns[] = {u"a--b", u"a-'b",          u"1.,2", u"1.2.3",
                                  u"a.-b", u"\u24D0.\u24D0", u"-a-"};
  // Each run is written over the line at every offset where it fits, so it meets letters, spaces
  // and both ends of the line.
  const std::u16string line = u"one two three four five six seven eight";
  std::vector<std::u16string> texts;
  for (const std::u16string& run : kRuns)
    for (std::size_t at = 0; at + run.size() <= line.size(); ++at)
      texts.push_back(std::u16string(line).replace(at, run.size(), run));
  // Texts up to this index are the planned ones; the random texts added after them are the only
  // ones that get markup classes.
  const std::size_t planned = texts.size();
  const std::u16string alphabet = u"aZ09-.,'\u2019\u00A0 !?<\u24D0\u20AC\uFF0C\u012E";
  // These are a plain markup class, a sentence end, and a kept tag whose bits would look like word
  // bits if markup were not excluded.
  const std::uint16_t kMarkup[] = {kClassMarkup, kClassSentenceEnd,
                                   0x0904 /* kept tag with digit and letter bits */};
  std::uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed gives the same texts and markup positions on
  // every run; its higher bits are used.
  const auto random = [&seed](std::uint32_t limit) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % limit;
  };
  for (int k = 0; k < 300; ++k) {
    std::u16string text;
    // Lengths run from 0 to 79, so the empty text is among the cases.
    for (std::size_t i = random(80); i > 0; --i)
      text += alphabet[random(static_cast<std::uint32_t>(alphabet.size()))];
    texts.push_back(text);
  }
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const std::u16string& text = texts[t];
    std::vector<std::uint16_t> classes = ClassesOf(text);
    // Each unit of a random text becomes markup with a chance of 1 in 12, at one of the three
    // markup classes.
    for (std::size_t i = 0; i < text.size() && t >= planned; ++i)
      if (random(12) == 0) classes[i] = kMarkup[random(3)];
    // Each rule set runs in 8 variants: bit 0 of variant sets may_start, bit 1 may_end, and bit 2
    // chooses punctuation or nothing as unwanted. For example, variant 13 uses kRules[1] with
    // may_start on, may_end off and punctuation unwanted.
    for (std::size_t variant = 0; variant < std::size(kRules) * 8; ++variant) {
      const Rules& rules = kRules[variant / 8];
      const bool may_start = variant % 2 == 1;
      const bool may_end = variant / 2 % 2 == 1;
      const std::uint16_t unwanted = variant / 4 % 2 == 1 ? kC1Punct : 0;
      SCOPED_TRACE("text " + ToUtf8(text) + ", variant " + std::to_string(variant));
      std::u16string expected_text = text;
      std::vector<std::uint16_t> expected_classes = classes;
      ModelAllowablesThenPunctuation(expected_text, expected_classes, rules.number_option,
                                     rules.allowed, may_start, may_end, unwanted,
                                     kC1Alpha | kC1Digit);
      std::u16string walked_text = text;
      std::vector<std::uint16_t> walked_classes = classes;
      HandleAllowablesAndMidWordPunctuation(walked_text, walked_classes, rules.number_option,
                                            rules.allowed, may_start, may_end, unwanted,
                                            kC1Alpha | kC1Digit);
      ASSERT_EQ(walked_classes, expected_classes);
      // The strings are compared with == and the failure message carries the text as UTF-8.
      ASSERT_TRUE(walked_text == expected_text) << ToUtf8(walked_text);
      // The two steps on their own give the same.
      std::u16string stepped_text = text;
      std::vector<std::uint16_t> stepped_classes = classes;
      // The allowables step followed by blanking, as two calls in that order, must give exactly
      // the same text and classes as the one walk.
      HandleAllowableCharacters(stepped_text, stepped_classes, rules.number_option, rules.allowed,
                                may_start, may_end);
      BlankMidWordPunctuation(stepped_text, stepped_classes, unwanted, kC1Alpha | kC1Digit);
      ASSERT_EQ(stepped_classes, expected_classes);
      ASSERT_TRUE(stepped_text == expected_text) << ToUtf8(stepped_text);
    }
  }
}

TEST(TextPreparationTest, LowerCaseCutting) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string expected;  // 's' where the class became space
  };
  // Lower-case words are cut and capitalised ones are kept. A word counts as lower case only if
  // its first letter starts it after a space, punctuation or the chunk's start: "McDonald" and
  // "3rd" stay whole.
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
      // Every changed class must have become exactly kC1Space; unchanged positions are marked with
      // a space.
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
  // Blanked markup before "the" acts as a word boundary, so units 3 to 5 are cut.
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
  // The setting is split at ';' and empty pieces are dropped, but a ';' ending the setting stays
  // on the last marker, and a lone ';' is itself a marker.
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
  // The second marker is given in lower case and still matches the capitals in the text, so the
  // match ignores case.
  const auto markers = SplitHeaderMarkers(u"</header>;*** start of text ***");
  // find() stops at the "***" that closes the marker line, so marker_end is the index of the
  // newline right after the marker.
  const std::size_t marker_end = text.find(u"***\n") + 3;
  const std::size_t cut = CutHeader(text, classes, markers, 1033);
  ASSERT_EQ(cut, marker_end);
  EXPECT_EQ(text.substr(0, cut), std::u16string(cut, u' '));
  EXPECT_EQ(text.substr(cut), u"\nIt was a dark night.");
  // Everything before the cut becomes spaces with class 0, while the text after the newline keeps
  // its classes.
  for (std::size_t i = 0; i < cut; ++i) ASSERT_EQ(classes[i], 0) << i;
  EXPECT_NE(classes[cut + 1], 0);

  std::u16string untouched = u"no marker here";
  auto untouched_classes = ClassesOf(untouched);
  // Without a marker CutHeader returns 0 and leaves the text as it was.
  EXPECT_EQ(CutHeader(untouched, untouched_classes, markers, 1033), 0u);
  EXPECT_EQ(untouched, u"no marker here");
}

TEST(TextPreparationTest, TurkishUpperCaseOfI) {
  std::u16string text = u"istanbul ılık";
  CapitaliseUtf16(text, 1055);  // Turkish
  // Under the Turkish setting, dotted i becomes capital dotted I (U+0130) and dotless i becomes
  // plain I.
  EXPECT_EQ(text, u"İSTANBUL ILIK");
  std::u16string english = u"istanbul stra\u00DFe \U00010428";
  CapitaliseUtf16(english, 1033);
  // Otherwise sharp s stays as it is, since its capital form would take two letters, and a letter
  // outside the Basic Multilingual Plane is changed within its surrogate pair.
  EXPECT_EQ(english, u"ISTANBUL STRA\u00DFE \U00010400");  // same length always
}

TSelectTextFile_RecW Entry(std::u16string search, std::u16string pattern = u"",
                           std::u16string follow = u"") {
  TSelectTextFile_RecW e;
  e.search = std::move(search);
  e.pattern = std::move(pattern);
  e.follow = std::move(follow);
  // Only an entry that has a pattern asks for the pattern to be checked.
  e.check_pattern = !e.pattern.empty();
  return e;
}

TEST(TextPreparationTest, TextSelection) {
  using Entries = std::array<TSelectTextFile_RecW, kTextSelectionEntries>;
  const auto with = [](std::vector<std::pair<int, TSelectTextFile_RecW>> set) {
    Entries entries{};
    // Entries are numbered from 1, so entry number k goes to slot k - 1; slots not given stay
    // default-constructed.
    for (auto& [number, entry] : set) entries[static_cast<std::size_t>(number - 1)] = entry;
    return TTextSelection(entries);
  };
  struct Case {
    const char* name;
    TTextSelection selection;
    std::u16string text;
    bool passes;
  };
  // From these cases, entries 1 and 2 are alternatives and entry 4 is also required, while entry
  // 13 excludes a text even when the others are found. A pattern is tried at each occurrence of
  // the search string, and a follow string counts only after it.
  const Case kCases[] = {
      {"nothing set", with({}), u"anything", true},
      {"entries 1 and 4 both found", with({{1, Entry(u"Author:")}, {4, Entry(u"Year:")}}),
       u"Author: X\nYear: 1999", true},
      {"entry 4 missing", with({{1, Entry(u"Author:")}, {4, Entry(u"Year:")}}), u"Author: X",
       false},
      {"an alternative of group 1",
       with({{1, Entry(u"Author:")}, {2, Entry(u"By:")}, {4, Entry(u"Year:")}}),
       u"By: X\nYear: 1999", true},
      {"exclusion entry 13", with({{13, Entry(u"DRAFT")}}), u"a DRAFT text", false},
      {"exclusion entry 13 absent", with({{13, Entry(u"DRAFT")}}), u"a final text", true},
      {"included but excluded", with({{1, Entry(u"Author:")}, {13, Entry(u"DRAFT")}}),
       u"Author: X DRAFT", false},
      {"pattern of digits", with({{1, Entry(u"Year: ", std::u16string(1, u'\x1B'))}}),
       u"Year: 1999", true},
      {"pattern fails at the first occurrence, fits a later one",
       with({{1, Entry(u"Year: ", std::u16string(1, u'\x1B'))}}), u"Year: unknown; Year: 1999",
       true},
      {"pattern never fits", with({{1, Entry(u"Year: ", std::u16string(1, u'\x1B'))}}),
       u"Year: unknown", false},
      {"follow string after the search string", with({{1, Entry(u"<title>", u"", u"</title>")}}),
       u"<title>x</title>", true},
      {"follow string only before it", with({{1, Entry(u"<title>", u"", u"</title>")}}),
       u"</title> <title>x", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Passes reads the text through a span and does not change it.
    EXPECT_EQ(c.selection.Passes(std::span<const char16_t>(c.text.data(), c.text.size())),
              c.passes);
  }
}

}  // namespace
}  // namespace tx
