/*
 * Checks how a prepared line splits into words around a hit: each word's offset from the hit, its
 * length without markup and the barrier after it, windows cut at a stop level, the map from a
 * character back to its word, and the cutting of a saved line. Prepare classifies a text and marks
 * each '|' as a sentence end, so every barrier comes from the text alone. The hit word takes index
 * 50, with lower indexes to its left and higher ones to its right.
 */
#include "concord/kwix_line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/character_classes.h"

namespace tx {
namespace {

// A prepared text: its classes as the buffer gives them, with a sentence
// end marker on every '|' (the marker's character stays in the text).
struct Prepared {
  std::u16string text;
  std::vector<std::uint16_t> classes;
};

Prepared Prepare(std::u16string text) {
  Prepared p{std::move(text), {}};
  // The class vector is two entries longer than the text and starts zeroed before
  // ClassifyCharacters fills it.
  p.classes.assign(p.text.size() + 2, 0);
  ClassifyCharacters(p.text, p.classes);
  // The '|' marks are written after ClassifyCharacters, so they are the classes the words see.
  for (std::size_t k = 0; k < p.text.size(); ++k)
    if (p.text[k] == u'|') p.classes[k] = kClassSentenceEnd;
  return p;
}

TEST(KwixLineWordsTest, PositionsAndBoundaries) {
  //                    0123456789012345678901234567890123456
  const Prepared p = Prepare(u"one two, three FOUR five| six seven");
  // The hit is FOUR at 15; one, two, three, five, six and seven start at 0, 4, 9, 20, 26 and 30,
  // giving offsets -15, -11, -6, 5, 11 and 15.
  const std::int32_t hit = 15;
  const TKwixLineWords words(p.text, p.classes, hit, 4, /*line_ends_text=*/true);
  struct Case {
    int index;
    int start;
    int length;
    Tcollocates_stop_at_type barrier;
  };
  using B = Tcollocates_stop_at_type;
  // Each barrier sits on the word the mark follows: the comma after two, the '|' after five, and
  // the text's end after seven. Indexes 46 and 54 lie past the three words on each side and come
  // back empty.
  const Case kCases[] = {
      {47, -15, 3, B::kNoLimit},  {48, -11, 3, B::kPunctuation}, {49, -6, 5, B::kNoLimit},
      {50, 0, 4, B::kNoLimit},    {51, 5, 4, B::kSentence},      {52, 11, 3, B::kNoLimit},
      {53, 15, 5, B::kEndOfText}, {54, 0, 0, B::kNoLimit},       {46, 0, 0, B::kNoLimit},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.index);
    const TSortInfoRec r = words.At(c.index);
    EXPECT_EQ(r.start_position, c.start);
    EXPECT_EQ(r.coll_length, c.length);
    EXPECT_EQ(r.barrier, c.barrier);
    EXPECT_EQ(words.Reaches(c.index), c.length > 0);
  }
}

TEST(KwixLineWordsTest, WindowsStopAtTheirLevel) {
  const Prepared p = Prepare(u"one two, three FOUR five| six seven");
  const TKwixLineWords words(p.text, p.classes, 15, 4, true);
  struct Case {
    const char* name;
    int left;
    int right;
    std::uint8_t stop_at;
    std::u16string window;
  };
  // Level 1 stops at the comma and also at the '|'; level 2 stops only at the '|', so its left
  // side still runs back to one.
  const Case kCases[] = {
      {"whole horizons", 45, 55, 0, u"one two, three FOUR five| six seven"},
      {"one each side", 49, 51, 0, u"three FOUR five"},
      {"sentence stops the right side", 45, 55, 2, u"one two, three FOUR five"},
      {"punctuation stops both sides", 45, 55, 1, u"three FOUR five"},
      {"hit alone", 50, 50, 0, u"FOUR"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto [first, limit] = words.Window(c.left, c.right, c.stop_at);
    EXPECT_EQ(p.text.substr(first, limit - first), c.window);
  }
}

TEST(KwixLineWordsTest, IndexOfCharacterCountsWordStarts) {
  const Prepared p = Prepare(u"one two, three FOUR five| six seven");
  const TKwixLineWords words(p.text, p.classes, 15, 4, true);
  // Each character maps to the word that holds it: 10 is inside three, 31 inside seven.
  EXPECT_EQ(words.IndexOfCharacter(0), 47);
  EXPECT_EQ(words.IndexOfCharacter(10), 49);  // inside "three"
  EXPECT_EQ(words.IndexOfCharacter(16), 50);
  EXPECT_EQ(words.IndexOfCharacter(20), 51);
  EXPECT_EQ(words.IndexOfCharacter(31), 53);
}

TEST(KwixLineWordsTest, MarkupInsideAWordNeitherSplitsNorCounts) {
  Prepared p = Prepare(u"big dog</hi>s bark");
  for (std::size_t k = 7; k < 12; ++k) p.classes[k] = kClassMarkup;
  const TKwixLineWords words(p.text, p.classes, 14, 4, false);
  // dogs spans characters 4 to 12, ten before bark; its length 4 leaves out the five markup
  // characters, while LimitChar 13 ends the whole span.
  EXPECT_EQ(words.At(49).start_position, -10);
  EXPECT_EQ(words.At(49).coll_length, 4);  // "dogs"
  EXPECT_EQ(words.At(48).coll_length, 3);
  EXPECT_EQ(words.LimitChar(49), 13);
  EXPECT_FALSE(words.Reaches(51));
}

TEST(KwixLineWordsTest, SavedLineNearTheStartAndEnd) {
  const Prepared p = Prepare(u"alpha beta gamma delta epsilon");
  struct Case {
    const char* name;
    std::size_t hit;
    std::int32_t chars;
    std::size_t start;
    std::int32_t midpoint;
    bool ends_text;
  };
  // In the middle the line starts at 17 - 10/2 = 12, so the midpoint is 5; at the start 6 - 10
  // falls below zero, so the line starts at 0; at the end 23 - 10 = 13 leaves 17 characters, under
  // 20, so the line ends with the text.
  const Case kCases[] = {
      {"near the start: the line starts at the text", 6, 20, 0, 6, false},
      {"in the middle", 17, 10, 12, 5, false},
      {"near the end: the line ends with the text", 23, 20, 13, 10, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const TKwixSavedLine line = CutSavedLine(p.text, p.classes, c.hit, c.chars, true);
    EXPECT_EQ(line.start, c.start);
    EXPECT_EQ(line.midpoint, c.midpoint);
    EXPECT_EQ(line.ends_text, c.ends_text);
    EXPECT_EQ(line.text, p.text.substr(c.start, line.text.size()));
    EXPECT_LE(line.text.size(), static_cast<std::size_t>(c.chars));
    EXPECT_EQ(line.classes.size(), line.text.size());
  }
}

}  // namespace
}  // namespace tx
