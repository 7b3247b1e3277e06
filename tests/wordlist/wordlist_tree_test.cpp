// The word-list tree's tokenising and counting, driven directly with
// chunks and their classes: tokens across the 64-character blocks and the
// pieces the tree reads a chunk in, tokens at a chunk's end, long keys,
// upper-casing in the tree, dispersion divisions, markers and markup
// among tokens, and a growing type table.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "texts/character_classes.h"
#include "texts/shared_chosen_files.h"
#include "texts/text_case.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/wordlist_tree.h"
#include "wordlist_job_test_base.h"

namespace tx {
namespace {

struct Counted {
  std::int32_t f = 0;
  std::int32_t n_files = 0;
  std::vector<std::int32_t> divisions;
  friend bool operator==(const Counted&, const Counted&) = default;
};
// Word (and tag, after a '|') -> counts.
using Listing = std::map<std::u16string, Counted>;

// A tree with the figures it reports into.
struct TreeRun {
  explicit TreeRun(TWordlistRules rules = {}, std::vector<std::int64_t> divisions = {})
      : tree(std::move(rules), std::move(divisions), overall, spreads) {
    tree.SeedWords();
    tree.StartFileCounts(1);
  }
  // One chunk: its classes as the text's own, then `edits` (position,
  // class) over them.
  void Chunk(std::u16string text,
             const std::vector<std::pair<std::size_t, std::uint16_t>>& edits = {},
             std::int64_t byte_pos = 0, bool upper_case_ascii = false,
             TextMarkerCounts markers = {}) {
    std::vector<std::uint16_t> classes(text.size() + 2, 0);
    ClassifyCharacters(text, classes);
    for (const auto& [at, cls] : edits) classes[at] = cls;
    tree.Processed_Buffer(text, classes, byte_pos, 1, markers, upper_case_ascii);
    last_text = std::move(text);
  }
  Listing Types() {
    Listing listing;
    tree.Traverse([&](const TWordlistTreeType& t) {
      if (t.f == 0) return;  // the seeds
      std::u16string key(t.w);
      if (!t.prefixo_or_tag.empty()) key += u"|" + std::u16string(t.prefixo_or_tag);
      listing[key] = Counted{t.f, t.n_files, {t.division_freqs.begin(), t.division_freqs.end()}};
    });
    return listing;
  }
  TOne_text_stats_rec End(std::int64_t bytes) {
    TOne_text_stats_rec stats;
    tree.EndFileCounts(bytes, stats);
    return stats;
  }

  TOne_text_stats_rec overall;
  TTextStatsAccumulator spreads;
  TWordlistTree tree;
  std::u16string last_text;
};

// A text of words (letters, now and then digits, 1 to 70 units, mostly
// short) and separators, so that tokens start and end anywhere in the
// tree's blocks and pieces.
std::u16string RandomText(std::uint32_t seed, std::size_t length, bool ascii_only) {
  std::mt19937 engine(seed);
  auto random = [&] { return static_cast<std::uint32_t>(engine()); };
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::u16string others = u"\u00E9\u00DF\u00C9";  // é ß É
  const std::u16string separators[] = {u" ", u" ", u" ", u". ", u", ", u"\n", u"--", u" (", u") "};
  std::u16string text;
  while (text.size() < length) {
    const std::uint32_t kind = random() % 100;
    std::size_t n = 1 + random() % 7;
    if (kind < 5) n = 8 + random() % 63;  // long: up to 70
    for (std::size_t k = 0; k < n; ++k) {
      const std::uint32_t pick = random() % 100;
      if (pick < 4) {
        text += static_cast<char16_t>(u'0' + random() % 10);
      } else if (pick < 6 && !ascii_only) {
        text += others[random() % others.size()];
      } else {
        text += letters[random() % letters.size()];
      }
    }
    text += separators[random() % std::size(separators)];
  }
  return text;
}

// The types of a text of letters, digits and separators the plain way: a
// token is a run of letters and digits; a number is "#" when numbers are
// left out; a token longer than the maximum keeps max - 1 units and a '+'.
Listing SplitTypes(const std::u16string& text, const TWordlistRules& rules,
                   std::int64_t& running_words) {
  Listing listing;
  running_words = 0;
  const std::int32_t max_length = std::max(rules.max_word_length, 2);
  for (std::size_t i = 0; i < text.size();) {
    const auto is_word = [&](std::size_t k) {
      return (CharacterClassOf(text[k]) & (kC1Alpha | kC1Digit)) != 0;
    };
    if (!is_word(i)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    bool digit = false;
    for (; end < text.size() && is_word(end); ++end)
      if ((CharacterClassOf(text[end]) & kC1Digit) != 0) digit = true;
    std::u16string word = text.substr(i, end - i);
    auto length = static_cast<std::int32_t>(word.size());
    i = end;
    if (digit && !rules.numbers_included) {
      word = u"#";
    } else if (length > max_length && !rules.exact_word_length) {
      word = word.substr(0, static_cast<std::size_t>(max_length - 1)) + u"+";
      length = max_length;
    }
    if (length < rules.min_word_length) continue;
    ++running_words;
    Counted& c = listing[word];
    ++c.f;
    c.n_files = 1;
  }
  return listing;
}

Listing WithoutDivisions(Listing listing) {
  for (auto& [word, counted] : listing) counted.divisions.clear();
  return listing;
}

TEST(WordlistTreeTest, TokensMatchAPlainSplitWhereverTheyFall) {
  struct Rules {
    const char* name;
    bool numbers_included;
    std::int32_t max_word_length;
    std::int32_t min_word_length;
    bool exact_word_length;
  } const cases[] = {
      {"defaults", true, 50, 1, false},
      {"numbers left out", false, 50, 1, false},
      {"short maximum and minimum", true, 8, 3, false},
      {"exact length", true, 50, 1, true},
      {"maximum below two", false, 1, 1, false},
  };
  for (const Rules& r : cases) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      TWordlistRules rules;
      rules.numbers_included = r.numbers_included;
      rules.max_word_length = r.max_word_length;
      rules.min_word_length = r.min_word_length;
      rules.exact_word_length = r.exact_word_length;
      const std::u16string text = RandomText(seed, 5000 + seed * 777, false);
      TreeRun run(rules);
      run.Chunk(text);
      std::int64_t running_words = 0;
      EXPECT_EQ(WithoutDivisions(run.Types()), SplitTypes(text, rules, running_words))
          << r.name << ", seed " << seed;
      EXPECT_EQ(run.tree.RunningWords(), running_words) << r.name << ", seed " << seed;
    }
  }
}

TEST(WordlistTreeTest, WordLengthsCountEachTokenOnce) {
  // Tokens of 1 to 70 units, one each, end to end across blocks.
  std::u16string text;
  for (std::size_t n = 1; n <= 70; ++n)
    text += std::u16string(n, u'a' + static_cast<char16_t>(n % 26)) + u" ";
  TreeRun run;
  run.Chunk(text);
  const TOne_text_stats_rec stats = run.End(static_cast<std::int64_t>(text.size()));
  for (std::size_t n = 1; n < 50; ++n) EXPECT_EQ(stats.word_lengths[n], 1) << n;
  // Tokens over 50 units are cut to 50 (49 and a '+').
  EXPECT_EQ(stats.word_lengths[50], 21);
  EXPECT_EQ(run.Types().count(std::u16string(49, u'a' + 51 % 26) + u"+"), 1u);
}

TEST(WordlistTreeTest, ChunkBoundariesDoNotChangeTheTypes) {
  const std::u16string text = RandomText(99, 9000, false);
  TreeRun whole;
  whole.Chunk(text);
  // The same text in 2 and 7 chunks, cut after a space (as the text
  // reader cuts), the last chunk ending inside a token when it can.
  for (const std::size_t pieces : {std::size_t{2}, std::size_t{7}}) {
    TreeRun split;
    std::size_t from = 0;
    for (std::size_t k = 1; k <= pieces; ++k) {
      std::size_t to = k == pieces ? text.size() : text.find(u' ', text.size() * k / pieces) + 1;
      split.Chunk(text.substr(from, to - from), {}, static_cast<std::int64_t>(from));
      from = to;
    }
    EXPECT_EQ(split.Types(), whole.Types()) << pieces;
    EXPECT_EQ(split.tree.RunningWords(), whole.tree.RunningWords()) << pieces;
  }
  // A token that ends with the chunk (no space after it) counts, at every
  // length near the tree's block size.
  for (std::size_t n = 1; n <= 70; ++n) {
    TreeRun run;
    run.Chunk(u"x " + std::u16string(n, u'q'));
    const std::u16string listed =
        n <= 50 ? std::u16string(n, u'q') : std::u16string(49, u'q') + u"+";
    const Listing types = run.Types();
    ASSERT_EQ(types.count(listed), 1u) << n;
    EXPECT_EQ(types.at(listed).f, 1) << n;
  }
}

TEST(WordlistTreeTest, LongWordsSharingTheirFirstUnitsStayApart) {
  const std::u16string words[] = {u"abcdefgh",
                                  u"abcdefghi",
                                  u"abcdefghij",
                                  u"abcdefghijkl",
                                  u"abcdefghijklm",
                                  u"abcdefghijkln",
                                  u"abcdefghijklmnop",
                                  u"abcdefghijklmnoq",
                                  u"abcdefghijklmnopqrstuvwx",
                                  u"abcdefghijklmnopqrstuvwy",
                                  u"abcdefghijklmnopqrstuvwxy"};
  std::u16string text;
  for (int round = 0; round < 3; ++round)
    for (const std::u16string& w : words) text += w + u" ";
  TreeRun run;
  run.Chunk(text);
  const Listing types = run.Types();
  ASSERT_EQ(types.size(), std::size(words));
  for (const std::u16string& w : words) EXPECT_EQ(types.at(w).f, 3) << ToUtf8(w);
}

TEST(WordlistTreeTest, UpperCasingInTheTreeIsUpperCasingTheChunk) {
  // For every length of chunk end after a token, and long and short words:
  // the tree upper-casing tokens as it takes them lists exactly what it
  // lists from a chunk upper-cased beforehand.
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    std::u16string text = RandomText(seed, 700 + seed * 37, true);
    text.resize(text.size() - seed % 9);  // may end inside a token
    TreeRun in_tree;
    in_tree.Chunk(text, {}, 0, true);
    std::u16string upper = text;
    CapitaliseUtf16(upper, 1033);
    TreeRun beforehand;
    beforehand.Chunk(upper);
    EXPECT_EQ(in_tree.Types(), beforehand.Types()) << seed;
    EXPECT_EQ(in_tree.tree.RunningWords(), beforehand.tree.RunningWords()) << seed;
  }
}

TEST(WordlistTreeTest, DivisionCountsFollowTheTokensPositions) {
  // Four divisions of 100 bytes. "cat" at 10, 20 (division 0), 150
  // (division 1) and 390 (division 3); a second chunk goes back to byte 120
  // (division 1) and ends beyond the divisions at 400.
  TreeRun run(TWordlistRules{}, {100, 200, 300, 400});
  std::u16string first(400, u' ');
  for (const std::size_t at : {10u, 20u, 150u, 390u}) first.replace(at, 3, u"cat");
  first.replace(250, 3, u"dog");
  run.Chunk(first);
  std::u16string second(300, u' ');
  second.replace(0, 3, u"cat");
  second.replace(290, 3, u"cat");  // byte 410: in no division
  run.Chunk(second, {}, 120);
  const Listing types = run.Types();
  EXPECT_EQ(types.at(u"cat").f, 6);
  EXPECT_EQ(types.at(u"cat").divisions, (std::vector<std::int32_t>{2, 2, 0, 1}));
  EXPECT_EQ(types.at(u"dog").divisions, (std::vector<std::int32_t>{0, 0, 1, 0}));
}

TEST(WordlistTreeTest, MarkersBetweenTokensKeepTheirPlaces) {
  // Sentence ends (markers on the full stops) before, between and after
  // tokens, at block boundaries and in blocks with markup.
  struct Case {
    const char* name;
    std::size_t padding;  // spaces before the text
    bool kept_tag;        // a kept tag's character in the text's block
  } const cases[] = {{"start of a block", 0, false},
                     {"across a block boundary", 58, false},
                     {"across a piece boundary", 1018, false},
                     {"with markup", 58, true}};
  for (const Case& c : cases) {
    const std::u16string sentences = u"One two three. Four five. Six seven eight nine. Ten";
    const std::u16string text = std::u16string(c.padding, u' ') + sentences + u" x";
    std::vector<std::pair<std::size_t, std::uint16_t>> edits;
    for (std::size_t at = text.find(u'.'); at != std::u16string::npos; at = text.find(u'.', at + 1))
      edits.emplace_back(at, kClassSentenceEnd);
    if (c.kept_tag)
      edits.emplace_back(text.size() - 1, kClassKeptTagBase);  // "x" a tag's character
    TextMarkerCounts markers{};
    markers[1] = 3;  // the chunk has sentence ends (marker 15)
    TreeRun run;
    run.Chunk(text, edits, 0, false, markers);
    const TOne_text_stats_rec stats = run.End(static_cast<std::int64_t>(text.size()));
    // Sentences of 3, 2, 4 and (at the end) 1 or 2 words.
    EXPECT_EQ(stats.Unit(TTextUnit::kSentence).count, 4) << c.name;
    EXPECT_FLOAT_EQ(stats.Unit(TTextUnit::kSentence).mean, c.kept_tag ? 10.0f / 4 : 11.0f / 4)
        << c.name;
  }
}

TEST(WordlistTreeTest, MarkupInsideATokenIsLeftOutOfItsWord) {
  // Blanked markup inside a token (each "<...>" here, as an inline tag
  // is): the word is the token's other characters, joined, wherever the
  // markup falls (across the tree's 64-character blocks too); its length
  // counts them alone.
  struct Case {
    const char* name;
    std::u16string text;
    const char16_t* word;  // the marked token's word
  } const cases[] = {
      {"in the middle", u"wo<b>rd", u"word"},
      {"at the end", u"word</b>", u"word"},
      {"a tag and a digit", u"dog<x>s2", u"dogs2"},
      {"across a block", std::u16string(60, u' ') + u"dog</hi>s", u"dogs"},
      {"several", u"a<i>b</i>c<i>d", u"abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string text = u"x " + c.text + u" word";
    std::vector<std::pair<std::size_t, std::uint16_t>> edits;
    bool in_tag = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
      in_tag = in_tag || text[at] == u'<';
      if (in_tag) edits.emplace_back(at, kClassMarkup);
      in_tag = in_tag && text[at] != u'>';
    }
    TreeRun run;
    run.Chunk(text, edits);
    const Listing types = run.Types();
    const bool same_as_last = std::u16string(c.word) == u"word";
    ASSERT_EQ(types.count(c.word), 1u) << ToUtf8(c.word);
    EXPECT_EQ(types.at(c.word).f, same_as_last ? 2 : 1);
    EXPECT_EQ(types.size(), same_as_last ? 2u : 3u);
    EXPECT_EQ(run.tree.RunningWords(), 3);
    const TOne_text_stats_rec stats = run.End(static_cast<std::int64_t>(text.size()));
    const std::size_t length = std::char_traits<char16_t>::length(c.word);
    // "x", the marked token and "word".
    EXPECT_EQ(stats.word_lengths[length], 1 + (length == 1) + (length == 4));
  }
}

TEST(WordlistTreeTest, ManyTypesKeepTheirCountsAsTheTableGrows) {
  std::u16string text;
  for (int round = 0; round < 2; ++round)
    for (int k = 0; k < 20000; ++k) text += u"w" + ToU16(k * 7919 % 20000) + u" ";
  TreeRun run;
  run.Chunk(text);
  const Listing types = run.Types();
  EXPECT_EQ(types.size(), 20000u);
  for (const auto& [word, counted] : types) {
    EXPECT_EQ(counted.f, 2) << ToUtf8(word);
    EXPECT_EQ(counted.n_files, 1) << ToUtf8(word);
  }
}

// Whole word lists, through the text reader.
class WordlistTreeReadingTest : public WordlistJobTestBase {
 protected:
  std::map<std::u16string, std::int32_t> Frequencies(const std::string& content) {
    TSharedChosenFilesClass chosen(false, {}, kToolWordList);
    EXPECT_TRUE(chosen.ToolAddAFile(Write("t.txt", content)));
    T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
    std::int32_t converted = 0;
    EXPECT_TRUE(holder.MakeWordlist(chosen, 0, 0, converted));
    std::map<std::u16string, std::int32_t> words;
    for (std::int32_t row = 0; row < holder.WordList().Count(); ++row)
      words[holder.WordList().WordEntry(row).data.w] = holder.WordList().WordEntry(row).data.f;
    return words;
  }
};

TEST_F(WordlistTreeReadingTest, AsciiAndOtherTextsAreUpperCasedAlike) {
  // An ASCII text (upper-cased by the tree) and texts with other letters,
  // among them a pair of surrogates (upper-cased with the whole chunk).
  const auto ascii = Frequencies("The cat and the Cat. THE end");
  EXPECT_EQ(ascii.at(u"THE"), 3);
  EXPECT_EQ(ascii.at(u"CAT"), 2);
  const auto other = Frequencies(
      "The \xC3\xA9"
      "cole and the \xC3\x89"
      "COLE \xF0\x90\x90\xA8\xF0\x90\x90\xA9 the end");
  EXPECT_EQ(other.at(u"THE"), 3);
  EXPECT_EQ(other.at(u"\u00C9COLE"), 2);
  EXPECT_EQ(other.at(u"\U00010400\U00010401"), 1);  // Deseret long i and long e, upper case
  // The ASCII text again as UTF-16 (little-endian, with its mark).
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("The cat and the Cat. THE end")) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_EQ(Frequencies(utf16), ascii);
}

TEST_F(WordlistTreeReadingTest, DefaultTagsInsideWordsMeetPlainWords) {
  // "<b>" is a default tag: blanked markup inside the token.
  const auto words = Frequencies("word wo<b>rd word <i>word</i> the <hi>dog</hi>s");
  EXPECT_EQ(words.at(u"WORD"), 4);
  EXPECT_EQ(words.at(u"DOGS"), 1);
  EXPECT_EQ(words.count(u"WO"), 0u);
  EXPECT_EQ(words.count(u"DOG"), 0u);
}

}  // namespace
}  // namespace tx
