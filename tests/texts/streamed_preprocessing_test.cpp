// The steps run together block by block give what they give one after the
// other over the whole chunk, whatever the blocks.
#include "texts/streamed_preprocessing.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "texts/character_classes.h"
#include "texts/text_tag_handler.h"
#include "texts/word_characters.h"

namespace tx {
namespace {

// Output from one run, kept so the step-after-step run and the streamed run can be compared field
// by field: ends is the count of sentence ends returned.
struct Outcome {
  std::u16string text;
  std::vector<std::uint16_t> classes;
  std::int32_t ends = 0;
};

// The steps one after the other, each over the whole chunk.
Outcome OneAfterTheOther(const std::u16string& text, const TStreamedSteps& steps) {
  // Sets the reference order: classify everything, mark sentence ends, handle each default tag
  // pair in list order (marking or blanking), then run allowables and mid-word punctuation.
  Outcome out{text, std::vector<std::uint16_t>(text.size()), 0};
  ClassifyCharacters(out.text, out.classes);
  // The steps work through this chunk on out's own text and classes, so their changes are what the
  // function returns.
  const TTextChunk chunk{out.text, out.classes, 0};
  if (steps.sentence_ends)
    out.ends = TTextTagHandler::AutoMarkSentenceEnds(chunk, steps.tag_clearing_max);
  for (const auto& [on, off] : steps.default_tags) {
    if (steps.marking_default_tags) {
      TTextTagHandler::MarkUnwantedTags(on, off, chunk, steps.tag_clearing_max);
    } else {
      TTextTagHandler::BlankUnwantedTags(on, off, chunk, steps.tag_clearing_max);
    }
  }
  HandleAllowablesAndMidWordPunctuation(out.text, out.classes, steps.number_option, steps.allowed,
                                        steps.may_start, steps.may_end, steps.unwanted,
                                        steps.surrounded);
  return out;
}

Outcome Streamed(const std::u16string& text, TStreamedSteps steps, std::size_t block) {
  // Classes start at 0xFFFF, so a character the streamed run never classifies shows up as a
  // mismatch instead of a zero that might happen to equal the expected class.
  Outcome out{text, std::vector<std::uint16_t>(text.size(), 0xFFFF), 0};
  std::size_t classified = 0;
  // Replaces the classifier step: each range must start where the last one stopped, so characters
  // are classified in order and only once, and each range is classified alone.
  steps.classify = [&](std::size_t start, std::size_t limit) {
    EXPECT_EQ(start, classified) << "classified in order, once";
    classified = limit;
    ClassifyCharacters(std::u16string_view(out.text).substr(start, limit - start),
                       std::span<std::uint16_t>(out.classes).subspan(start, limit - start));
  };
  out.ends = RunStreamedPreprocessing(TTextChunk{out.text, out.classes, 0}, steps, block);
  // After the run, the classified end must have reached the text's end; for the empty text it
  // stays at 0.
  EXPECT_EQ(classified, text.size());
  return out;
}

// Concatenates times copies of piece; a times of 0 gives the empty string.
std::u16string Repeat(std::u16string_view piece, std::size_t times) {
  std::u16string out;
  for (std::size_t k = 0; k < times; ++k) out += piece;
  return out;
}

TEST(StreamedPreprocessingTest, BlockByBlockAsStepAfterStep) {
  // Texts whose tags, sentence ends and words straddle blocks of any size,
  // among them: a terminator whose look-ahead runs far past the classes
  // made so far, tags longer than the tag limit, surrogate pairs (a capital
  // and a small letter beyond the BMP) and punctuation that is a letter.
  std::vector<std::u16string> texts = {
      u"",
      u"A.",
      u"It is 3.14 now. Then <b>we</b> went on. well-known, don't; 1,000. Why?! <i>Because</i>",
      u"End." + Repeat(u" 1 2 3 ", 60) + u"Next one. <" + Repeat(u"x", 300) + u"> Then",
      Repeat(u"Go. <a href=x.Y>Stop</a>! e.g. the end... What? [b]x[/b] ", 12),
      u"Mid \U0001D400. \U00010428-a \u24D0.\u24D0 x\u3002Y <<a>> <a <b>c> 2.5-3,7",
      Repeat(u"a-", 70) + u"<" + Repeat(u".", 40) + u">" + Repeat(u"?A", 30),
  };
  // A fixed-seed linear congruential generator, so the 60 random texts are the same on every run;
  // the high bits are used, reduced modulo the limit.
  std::uint32_t seed = 7;
  const auto random = [&seed](std::uint32_t limit) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % limit;
  };
  // 'a' appears four times, so letters are most frequent; spaces, sentence terminators, brackets
  // for both tag pairs, a hyphen, a comma, an apostrophe and two non-ASCII characters fill the
  // rest.
  const std::u16string alphabet = u"aaaaAZ09  .?!<>[]-,'\u3002\u24D0";
  for (int k = 0; k < 60; ++k) {
    std::u16string text;
    // Lengths run from 0 to 399.
    for (std::size_t i = random(400); i > 0; --i)
      text += alphabet[random(static_cast<std::uint32_t>(alphabet.size()))];
    texts.push_back(text);
  }

  // A compact form of the settings that changes per variant; may_end is always set to the opposite
  // of may_start, and surrounded is the same for every variant.
  struct Variant {
    bool sentence_ends;
    std::int32_t tag_limit;
    std::vector<std::pair<char16_t, char16_t>> default_tags;
    bool marking;
    std::uint8_t number_option;
    std::u16string allowed;
    bool may_start;
    std::uint16_t unwanted;
  };
  const Variant kVariants[] = {
      {true, 200, {{u'<', u'>'}}, false, 0, u"-", false, kC1Punct},  // the usual settings
      {true, 200, {{u'<', u'>'}}, false, 0, u"-", false, 0},         // punctuation kept
      {true, 5, {{u'<', u'>'}, {u'[', u']'}}, true, 1, u"-'", true, kC1Punct},
      {false, 12, {{u'[', u']'}, {u'<', u'>'}}, false, 2, u"", false, kC1Punct},
      {true, 1, {}, false, 0, u"-.", true, 0},
      {false, 200, {}, false, 2, u"", false, 0},                   // classes only
      {true, 12, {{u'a', u'Z'}}, false, 0, u"-", true, kC1Punct},  // tags of letters
  };
  for (const std::u16string& text : texts) {
    for (std::size_t v = 0; v < std::size(kVariants); ++v) {
      const Variant& variant = kVariants[v];
      TStreamedSteps steps;
      steps.sentence_ends = variant.sentence_ends;
      steps.tag_clearing_max = variant.tag_limit;
      steps.default_tags = variant.default_tags;
      steps.marking_default_tags = variant.marking;
      steps.number_option = variant.number_option;
      steps.allowed = variant.allowed;
      steps.may_start = variant.may_start;
      steps.may_end = !variant.may_start;
      steps.unwanted = variant.unwanted;
      steps.surrounded = kC1Alpha | kC1Digit;
      // The expected outcome is computed once per text and variant, and then every block size must
      // reproduce it.
      const Outcome expected = OneAfterTheOther(text, steps);
      // Block sizes range from one character per block up to 1000, so tags, words and look-ahead
      // cross block boundaries at many places.
      for (const std::size_t block : {1, 2, 7, 16, 17, 64, 1000}) {
        SCOPED_TRACE("variant " + std::to_string(v) + ", blocks of " + std::to_string(block) +
                     ", text " + ToUtf8(text));
        const Outcome streamed = Streamed(text, steps, block);
        // ASSERT stops at the first difference, so the trace names the variant, block size and
        // text that failed; text is compared with == and printed as UTF-8 because a u16string does
        // not print readably.
        ASSERT_EQ(streamed.ends, expected.ends);
        ASSERT_EQ(streamed.classes, expected.classes);
        ASSERT_TRUE(streamed.text == expected.text) << ToUtf8(streamed.text);
      }
    }
  }
}

}  // namespace
}  // namespace tx
