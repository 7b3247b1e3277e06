#include "texts/separated_tags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf16.h"
#include "texts/character_classes.h"

namespace tx {
namespace {

// Each case: a text, the separator, and the characters marked as a tag
// ('T') or left alone ('.'), as a string as long as the text.
TEST(SeparatedTagsTest, MarksTheTagAfterTheLastSeparatorOfEachStretch) {
  const struct Case {
    const char* text;
    char16_t separator;
    const char* marks;
    std::size_t count;
  } cases[] = {
      {"The/at cat/nn", u'/', "...TTT ...TTT", 2},
      {"1/2/cd", u'/', "...TTT", 1},
      {"./. ,/,", u'/', ".TT .TT", 2},
      {"Atlanta's/np$", u'/', ".........TTTT", 1},
      {"a/ /b c//d", u'/', ".. .. ..TT", 1},
      {"work_VV0 you_PPY", u'_', "....TTTT ...TTTT", 2},
      {"work/nn", u'_', ".......", 0},
      {"line\none/cd\ttwo/cd", u'/', "........TTT....TTT", 2},
      {"", u'/', "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::u16string text = FromUtf8(c.text);
    std::vector<std::uint16_t> classes(text.size());
    ClassifyCharacters(text, classes);
    const std::vector<std::uint16_t> before = classes;
    EXPECT_EQ(MarkSeparatedTags(text, classes, c.separator), c.count);
    std::string marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (classes[i] == kClassSeparatedTag) {
        marks += 'T';
      } else {
        EXPECT_EQ(classes[i], before[i]) << "at " << i;
        marks += text[i] == u' ' ? ' ' : '.';
      }
    }
    EXPECT_EQ(marks, c.marks);
  }
}

TEST(SeparatedTagsTest, MarkupEndsAStretch) {
  // Blanked markup between word and tag: the tag joins nothing.
  const std::u16string text = u"word<x>/nn";
  std::vector<std::uint16_t> classes(text.size());
  ClassifyCharacters(text, classes);
  for (std::size_t i = 4; i < 7; ++i) classes[i] = kClassMarkup;
  EXPECT_EQ(MarkSeparatedTags(text, classes, u'/'), 0u);
}

}  // namespace
}  // namespace tx
