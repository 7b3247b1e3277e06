// The concordance run end to end on small texts: which hits become lines
// (limits, context and exclusion words, close hits), what each line records
// (word numbers, unit lengths, midpoints, byte positions checked against
// the file's own bytes) and how the run treats texts it cannot read.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../texts/temp_folder.h"
#include "base/utf16.h"
#include "concord/whole_kwix_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "texts/shared_chosen_files.h"
#include "texts/text_tag_handler.h"

namespace tx {
namespace {

// A text to write into the test folder: its file name and its bytes, held as raw bytes so a case
// can give any encoding.
struct Text {
  std::string name;
  std::string bytes;
};

// What a test changes in the concordance settings.
struct RunSettings {
  // 2147483647 is the largest int32, so by default no per-word limit is met.
  std::int32_t wanted = 2147483647;
  std::int16_t context_left = 5;
  std::int16_t context_right = 5;
  std::uint8_t stop_at = 0;
  // -1 keeps every hit; so does 0, as the avoid-within-0 case shows with three neighbouring hits.
  std::int32_t avoid_within = -1;
  std::uint16_t chars_to_save = 1000;
  // A nonzero gap asks for the context word at exactly that many words from the hit, to the right
  // when positive and to the left when negative.
  std::int32_t exact_gap = 0;
};

class KwixRunTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Settings are reset before and after each test so a value one test sets, such as randomising
    // or tags, does not reach the next.
    ResetSettingsToDefaults();
    SetCurrentTool(kToolConcordance);
    SetStopLevel(0);
  }
  void TearDown() override {
    ResetSettingsToDefaults();
    TempFolderTest::TearDown();
  }

  // Runs a concordance of the texts; the lines come back in text order.
  bool Run(const std::vector<Text>& texts, const std::vector<std::u16string>& search,
           const RunSettings& setup = {}, const std::vector<std::u16string>& context = {},
           const std::vector<std::u16string>& exclusion = {}) {
    // Run starts from the stored concordance settings and changes only the fields RunSettings
    // holds.
    TConcSettingsRec32 conc = Settings().GetConcSaveRec();
    conc.entries_wanted_per_sw = setup.wanted;
    conc.context_horizon_left = setup.context_left;
    conc.context_horizon_right = setup.context_right;
    conc.stop_at_level = setup.stop_at;
    conc.avoid_hits_within_words = setup.avoid_within;
    conc.characters_to_save = setup.chars_to_save;
    conc.exact_context_gap = setup.exact_gap;
    // Context and exclusion are switched on only when their word lists are not empty.
    conc.context_active = !context.empty();
    conc.exclusion_active = !exclusion.empty();
    conc.sort = {TConcSortLevel{30, true, false}, TConcSortLevel{18, true, false},
                 TConcSortLevel{18, true, false}};
    Settings().SetConcSaveRec(conc);
    const TSearchMarkupFlags markup{};
    const std::uint32_t lcid = Settings().GetTextSettings().lcid;
    search_words = std::make_unique<TSearchWordItems>(markup, lcid, true);
    context_words = std::make_unique<TContextWordItems>(markup, lcid, true);
    exclusion_words = std::make_unique<TExclusionWordItems>(markup, lcid, true);
    for (const auto& w : search) search_words->AddedSearchWords(w);
    for (const auto& w : context) context_words->AddedSearchWords(w);
    for (const auto& w : exclusion) exclusion_words->AddedSearchWords(w);
    chosen = std::make_unique<TSharedChosenFilesClass>(false, ChosenErrorEvent{}, kToolConcordance);
    // Files are removed or emptied only after they are chosen, so the run meets texts that were
    // there when chosen but cannot be read when it reaches them.
    for (const Text& t : texts) EXPECT_TRUE(chosen->ToolAddAFile(Write(t.name, t.bytes)));
    for (const std::string& gone : removed_after_choosing) std::filesystem::remove(fRoot / gone);
    for (const std::string& emptied : emptied_after_choosing)
      std::filesystem::resize_file(fRoot / emptied, 0);
    // tag_handler stays null unless a test builds one before calling Run.
    holder = std::make_unique<T_WholeKwixHolder>(Settings().GetTextSettings(), kConcordanceListType,
                                                 tag_handler);
    const bool ok = holder->MakeConcordance(
        *chosen, {search_words.get(), context_words.get(), exclusion_words.get(), nullptr});
    // Lines are copied out of the holder and stable-sorted by text row, then by word number, which
    // gives text order for the checks below.
    lines.clear();
    for (std::int32_t row = 0; row < holder->LineCount(); ++row)
      lines.push_back(holder->LineRec(row));
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TKwixEntryRec& a, const TKwixEntryRec& b) {
                       return a.filename_num_original != b.filename_num_original
                                  ? a.filename_num_original < b.filename_num_original
                                  : a.word_num < b.word_num;
                     });
    return ok;
  }

  std::vector<std::int32_t> WordNumbers() const {
    std::vector<std::int32_t> numbers;
    for (const TKwixEntryRec& d : lines) numbers.push_back(d.word_num);
    return numbers;
  }
  // The hit is the hit_characters characters from midpoint on, so one comparison checks both
  // midpoint and hit length.
  static std::u16string Hit(const TKwixEntryRec& d) {
    return d.conc_line.substr(static_cast<std::size_t>(d.midpoint),
                              static_cast<std::size_t>(d.hit_characters));
  }
  std::string FileBytes(const TKwixEntryRec& d) const {
    // filename_num_original counts texts with lines from 1, hence the - 1.
    const std::u16string name =
        holder->TextsWithLines().At(d.filename_num_original - 1).fData.full_filename;
    // Read in binary so no newline translation shifts the offsets compared with byte_position.
    std::ifstream in(ToUtf8(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::unique_ptr<TSearchWordItems> search_words;
  std::unique_ptr<TContextWordItems> context_words;
  std::unique_ptr<TExclusionWordItems> exclusion_words;
  std::unique_ptr<TSharedChosenFilesClass> chosen;
  std::unique_ptr<T_WholeKwixHolder> holder;
  std::vector<TKwixEntryRec> lines;
  // Names of files to delete or truncate to zero between choosing and running.
  std::vector<std::string> removed_after_choosing;
  std::vector<std::string> emptied_after_choosing;
  std::shared_ptr<TTextTagHandler> tag_handler;
};

TEST_F(KwixRunTest, WhichHitsBecomeLines) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::u16string> search;
    RunSettings setup;
    std::vector<std::u16string> context;
    std::vector<std::u16string> exclusion;
    std::vector<std::int32_t> word_numbers;
  };
  RunSettings horizons_3;
  horizons_3.context_left = 3;
  horizons_3.context_right = 3;
  RunSettings stop_at_sentence;
  stop_at_sentence.stop_at = 2;
  RunSettings avoid_1;
  avoid_1.avoid_within = 1;
  RunSettings avoid_0;
  avoid_0.avoid_within = 0;
  RunSettings avoid_3;
  avoid_3.avoid_within = 3;
  RunSettings gap_2;
  gap_2.exact_gap = 2;
  RunSettings gap_left_2;
  gap_left_2.exact_gap = -2;
  // Word numbers count from 1. With horizons of 3 the first cat (1) has dog 3 words on, at 4, and
  // is kept; the cat at 13 has dog 4 words on and is not. With gap 2, cat 1 with dog at 3 is kept,
  // while cat 10 with dog at 11 and cat 18 with dog at 21 are not. Avoiding within 1 drops cat 2
  // beside cat 1 but keeps cats 4 and 6; within 3, dog 3 falls beside cat 1 and dog 9 stays.
  const Case kCases[] = {
      {"a plain word", "The cat sat. The dog ran. A cat.", {u"cat"}, {}, {}, {}, {2, 8}},
      {"a phrase across a line break",
       "a black\ncat and a black dog",
       {u"black cat"},
       {},
       {},
       {},
       {2}},
      {"context word inside its horizons",
       "cat a b dog x x x x x x x x cat a b c dog",
       {u"cat"},
       horizons_3,
       {u"dog"},
       {},
       {1}},
      {"context word to the left", "dog a b cat", {u"cat"}, horizons_3, {u"dog"}, {}, {4}},
      {"context word at the exact gap",
       "cat a dog x x x x x x cat dog x x x x x x cat a b dog",
       {u"cat"},
       gap_2,
       {u"dog"},
       {},
       {1}},
      {"context word at the exact gap to the left",
       "dog a cat x x x x x x x dog cat",
       {u"cat"},
       gap_left_2,
       {u"dog"},
       {},
       {3}},
      {"the hit is no context for itself", "cat a b", {u"cat"}, horizons_3, {u"cat"}, {}, {}},
      {"exclusion inside and outside",
       "cat a b dog x x x x x x cat a b c d e f dog",
       {u"cat"},
       horizons_3,
       {},
       {u"dog"},
       {11}},
      {"context in the next sentence does not count",
       "The cat sat. Dog ran.",
       {u"cat"},
       stop_at_sentence,
       {u"dog"},
       {},
       {}},
      {"context in the same sentence counts",
       "The cat sat with a dog. Yes.",
       {u"cat"},
       stop_at_sentence,
       {u"dog"},
       {},
       {2}},
      {"avoid hits within 1 word", "cat cat dog cat x cat", {u"cat"}, avoid_1, {}, {}, {1, 4, 6}},
      {"avoid hits within 3 words across search words",
       "cat a dog x x x x x dog",
       {u"cat", u"dog"},
       avoid_3,
       {},
       {},
       {1, 9}},
      {"avoid hits within 3 words: an earlier hit of the later word",
       "dog a cat x x x x x x",
       {u"cat", u"dog"},
       avoid_3,
       {},
       {},
       {3}},
      {"avoid hits within 0 words keeps neighbours",
       "cat cat cat",
       {u"cat"},
       avoid_0,
       {},
       {},
       {1, 2, 3}},
      {"off: every hit", "cat cat cat", {u"cat"}, {}, {}, {}, {1, 2, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case writes one file a.txt; a context word equal to the search word does not count the
    // hit itself, so cat a b with context cat gives no line.
    EXPECT_TRUE(Run({{"a.txt", c.text}}, c.search, c.setup, c.context, c.exclusion));
    EXPECT_EQ(WordNumbers(), c.word_numbers);
  }
}

// Chunks of a text end at a line break: two hits that close stand in two
// chunks and must still be seen as close.
TEST_F(KwixRunTest, CloseHitsAcrossAChunkBoundary) {
  // The prefix of "a " pairs stops about 5000 bytes short of the 2 MiB chunk size and the 6000 z's
  // carry the text past it, so the line break in the middle is the only one before that mark and
  // the two close hits fall into two chunks.
  constexpr std::size_t kChunkBytes = 2 * 1024 * 1024;
  std::string prefix;
  while (prefix.size() < kChunkBytes - 5000) prefix += "a ";
  // Each "a " pair is two bytes, so halving the prefix size counts its words.
  const std::int32_t words_before = static_cast<std::int32_t>(prefix.size() / 2);
  struct Case {
    const char* name;
    std::string middle;
    std::vector<std::u16string> search;
    std::vector<std::int32_t> word_numbers;
  };
  // In every case only the first word of the middle keeps its line, at words_before + 1, and its
  // close neighbour across the break is dropped.
  const Case kCases[] = {
      {"the same word", "cat\ncat,", {u"cat"}, {words_before + 1}},
      {"two search words", "cat\ndog,", {u"cat", u"dog"}, {words_before + 1}},
      {"two search words, the later word first", "dog\ncat,", {u"cat", u"dog"}, {words_before + 1}},
  };
  RunSettings avoid_1;
  avoid_1.avoid_within = 1;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(
        Run({{"a.txt", prefix + c.middle + std::string(6000, 'z') + " end"}}, c.search, avoid_1));
    EXPECT_EQ(WordNumbers(), c.word_numbers);
  }
}

// Keeping one hit in N: all of them for N = 1, about one in N otherwise.
TEST_F(KwixRunTest, KeepingOneHitInN) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "cat ";
  Settings().SetRandomising(true);
  // A range of 1 keeps every one of the 400 hits; with 4 about 100 are expected, and the bounds 60
  // to 140 leave room for the random choice.
  Settings().SetRandomRange(1);
  ASSERT_TRUE(Run({{"a.txt", text}}, {u"cat"}));
  EXPECT_EQ(holder->LineCount(), 400);
  Settings().SetRandomising(true);
  Settings().SetRandomRange(4);
  ASSERT_TRUE(Run({{"a.txt", text}}, {u"cat"}));
  EXPECT_GT(holder->LineCount(), 60);
  EXPECT_LT(holder->LineCount(), 140);
}

// Kept tags inside a line are recorded with their place and length, and
// the nearest tag before the hit becomes its tag context.
TEST_F(KwixRunTest, TagsInTheLineAndTheTagContext) {
  Settings().SetTagsWanted(true);
  tag_handler = std::make_shared<TTextTagHandler>(1033, 1252);
  tag_handler->AddItemFromText(u"<*>");
  tag_handler->PrepareKeepTags();
  // In the text <NN> stands at 4 and <VB> at 16, each 4 characters long; R1 sat starts at 12,
  // eight characters after the hit <NN>cat at 4.
  ASSERT_TRUE(Run({{"a.txt", "the <NN>cat sat <VB>ran"}}, {u"cat"}));
  ASSERT_EQ(lines.size(), 1u);
  const TKwixEntryRec& d = lines[0];
  EXPECT_EQ(Hit(d), u"<NN>cat");  // a word with its tag, as the word list takes it
  const std::vector<TTagPositionRec>& tags = d.tag_positions_in_line.tags;
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].tag_position, 4);
  EXPECT_EQ(tags[0].used_length, 4);
  EXPECT_EQ(tags[0].tag_number, 1);
  EXPECT_EQ(tags[1].tag_position, 16);
  EXPECT_EQ(d.tag_positions_in_line.centre_sw_position, d.midpoint);
  EXPECT_EQ(d.tag_context, u"<NN>");
  EXPECT_EQ(d.tag_context_distance_from_SW, d.midpoint - 4);
  // A tag alone is no word: R1 is "sat", R2 "ran".
  EXPECT_EQ(d.fixed_sort_positions[6].start_position, 8);
  // The R2 length 3 counts ran without its <VB> tag.
  EXPECT_EQ(d.fixed_sort_positions[7].coll_length, 3);
}

TEST_F(KwixRunTest, ContextWordsFoundAreRecordedWithTheirPlace) {
  RunSettings setup;
  setup.context_left = 5;
  setup.context_right = 5;
  // With horizons of 5 the first cat (word 2) has dog 5 words on, at 7, and is kept; the second
  // cat (15) has dog 6 words on and is not.
  ASSERT_TRUE(Run({{"a.txt", "x cat a b c d dog x x x x x x x cat a b c d e dog"}}, {u"cat"}, setup,
                  {u"dog"}));
  ASSERT_EQ(WordNumbers(), (std::vector<std::int32_t>{2}));
  ASSERT_EQ(lines[0].other_context_words.size(), 1u);
  // dog starts at character 14 of the text, the hit at 2.
  const TSortInfoRec& found = lines[0].other_context_words[0];
  EXPECT_EQ(found.start_position, 12);  // "dog" 12 characters after the hit
  EXPECT_EQ(found.coll_length, 3);
}

TEST_F(KwixRunTest, PerWordAndTotalLimits) {
  RunSettings three;
  three.wanted = 3;
  // Five hits with a limit of 3 keep the first three; the count for the word stands at 4, one more
  // than the lines kept.
  ASSERT_TRUE(Run({{"a.txt", "cat cat cat cat cat"}}, {u"cat"}, three));
  EXPECT_EQ(WordNumbers(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_TRUE(holder->SearchWordLimitReached());
  EXPECT_EQ(holder->HitsPerSearchWord(), (std::vector<std::int32_t>{4}));

  // Three per word, six in all: once six lines exist later texts are skipped.
  ASSERT_TRUE(
      Run({{"a.txt", "cat dog cat dog cat dog cat dog"}, {"b.txt", "cat dog"}, {"c.txt", "dog"}},
          {u"cat", u"dog"}, three));
  // a.txt holds four of each word, so it alone gives three cat and three dog lines; b.txt and
  // c.txt then appear neither among texts with lines nor among texts without.
  EXPECT_EQ(holder->LineCount(), 6);
  EXPECT_EQ(holder->TextsWithLines().Count(), 1);
  EXPECT_EQ(holder->TextsWithoutLines().Count(), 0);

  // The default limit (2147483647 per word) times two words must not wrap.
  ASSERT_TRUE(Run({{"a.txt", "cat"}, {"b.txt", "dog"}}, {u"cat", u"dog"}));
  // 2147483647 times two exceeds the int32 range, yet both hits must still become lines.
  EXPECT_EQ(holder->LineCount(), 2);
  EXPECT_FALSE(holder->SearchWordLimitReached());
}

TEST_F(KwixRunTest, UnitLengthsMidpointsAndWordNumbers) {
  ASSERT_TRUE(Run({{"a.txt", "A cat, a cat and a cat. Then one more cat here."}}, {u"cat"}));
  ASSERT_EQ(WordNumbers(), (std::vector<std::int32_t>{2, 4, 7, 11}));
  // Words run A(1) cat(2) a cat(4) and a cat(7), seven to the first full stop, then Then one more
  // cat(11) here, five more.
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[k].extras.number[kUnitSentence], 1);
    EXPECT_EQ(lines[k].extras.out_of[kUnitSentence], 7);
  }
  EXPECT_EQ(lines[3].extras.number[kUnitSentence], 2);
  EXPECT_EQ(lines[3].extras.out_of[kUnitSentence], 5);
  // Near the text's start the line starts with the text.
  EXPECT_EQ(lines[0].midpoint, 2);
  for (const TKwixEntryRec& d : lines) EXPECT_EQ(Hit(d), u"cat");
  // Far from the start the hit stands half the characters to save in.
  RunSettings short_lines;
  short_lines.chars_to_save = 20;
  ASSERT_TRUE(Run({{"a.txt", "one two three four five six seven cat eight nine ten"}}, {u"cat"},
                  short_lines));
  ASSERT_EQ(lines.size(), 1u);
  // cat starts at 34; going back half of 20 starts the line at 24, six seven cat eight and a
  // space, with midpoint 10, and seven at 28 stands six before the hit.
  EXPECT_EQ(lines[0].midpoint, 10);
  EXPECT_EQ(lines[0].conc_line, u"six seven cat eight ");
  EXPECT_EQ(lines[0].fixed_sort_positions[4].start_position, -6);  // L1 "seven"
  EXPECT_EQ(lines[0].fixed_sort_positions[4].coll_length, 5);
}

// The byte position of each hit is where the hit's own bytes are in the
// file, in every encoding.
TEST_F(KwixRunTest, BytePositionsAreTheHitsPlaceInTheFile) {
  auto utf16 = [](std::u16string_view text, bool big_endian) {
    // A byte order mark first, then each code unit in the byte order asked for.
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
      const char low = static_cast<char>(c & 0xFF);
      const char high = static_cast<char>(c >> 8);
      bytes += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
  };
  const std::u16string text = u"Ça été déjà vu. Le café, ô café noir! Un café.";
  struct Case {
    const char* name;
    std::string bytes;
    std::string hit_bytes;
  };
  // The UTF-16 hit bytes drop their own two-byte mark with substr(2), since only the file's start
  // carries one.
  const Case kCases[] = {
      {"UTF-8 with letters beyond ASCII", ToUtf8(text), ToUtf8(u"café")},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + ToUtf8(text), ToUtf8(u"café")},
      {"UTF-16 little-endian", utf16(text, false), utf16(u"café", false).substr(2)},
      {"UTF-16 big-endian", utf16(text, true), utf16(u"café", true).substr(2)},
      {"one-byte code page", "Ca ete deja vu. Le caf\xE9, o caf\xE9 noir! Un caf\xE9.", "caf\xE9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Run({{"a.txt", c.bytes}}, {u"café"}));
    ASSERT_EQ(lines.size(), 3u);
    const std::string file = FileBytes(lines[0]);
    // Each hit's bytes are searched from one past the previous hit, so the three lines must be the
    // three occurrences in file order; the file size includes any mark.
    std::size_t from = 0;
    for (const TKwixEntryRec& d : lines) {
      const std::size_t expected = file.find(c.hit_bytes, from);
      EXPECT_EQ(d.byte_position, expected);
      from = expected + 1;
      EXPECT_EQ(d.byte_size_of_file, static_cast<std::int64_t>(file.size()));
    }
  }
}

TEST_F(KwixRunTest, TextsThatCannotBeReadGiveNoLinesAndTheRunGoesOn) {
  // b.txt is deleted and c.txt emptied after both are chosen; d.txt reads but has no hit, so the
  // three lines come from a.txt and e.txt.
  removed_after_choosing = {"b.txt"};
  emptied_after_choosing = {"c.txt"};
  ASSERT_TRUE(Run({{"a.txt", "a cat"},
                   {"b.txt", "cat"},
                   {"c.txt", "cat"},
                   {"d.txt", "no hit"},
                   {"e.txt", "cat and cat"}},
                  {u"cat"}));
  EXPECT_EQ(holder->LineCount(), 3);
  ASSERT_EQ(holder->texts_not_read.size(), 2u);
  EXPECT_EQ(holder->texts_not_read[0].reason, TNotReadReason::kMissing);
  EXPECT_EQ(holder->texts_not_read[1].reason, TNotReadReason::kEmpty);
  // Lines name their texts by their row in the texts with lines, from 1.
  ASSERT_EQ(holder->TextsWithLines().Count(), 2);
  // a.txt is row 1 and e.txt row 2, since b, c and d have no lines.
  EXPECT_EQ(lines[0].filename_num_original, 1);
  EXPECT_EQ(lines[2].filename_num_original, 2);
  EXPECT_NE(holder->TextsWithLines().At(1).fData.full_filename.find(u"e.txt"),
            std::u16string::npos);
  EXPECT_EQ(holder->TextsWithLines().At(1).fData.hits_this_file, 2);
  ASSERT_EQ(holder->TextsWithoutLines().Count(), 1);
  EXPECT_NE(holder->TextsWithoutLines().At(0).filename.find(u"d.txt"), std::u16string::npos);
  // d.txt's wordcount of 2 is its two words, no and hit.
  EXPECT_EQ(holder->TextsWithoutLines().At(0).wordcount, 2);
}

TEST_F(KwixRunTest, ALineGrowsFromItsSourceText) {
  RunSettings short_lines;
  short_lines.chars_to_save = 20;
  std::string text;
  for (int i = 0; i < 400; ++i) text += "word" + std::to_string(i) + " ";
  text += "été cat ";
  for (int i = 0; i < 400; ++i) text += "more" + std::to_string(i) + " ";
  ASSERT_TRUE(Run({{"a.txt", text}}, {u"cat"}, short_lines));
  ASSERT_EQ(lines.size(), 1u);
  TKwixEntryRec grown = lines[0];
  bool reached_end = true;
  // RereadLine goes back to the text to cut a 200-character line round the same hit, 400 words
  // from either end; reached_end starts true so the test sees it set false. The hit moves to 100,
  // half of 200, the byte position stays, and the old 20-character line lies inside the new one.
  ASSERT_TRUE(holder->RereadLine(grown, 200, reached_end));
  EXPECT_FALSE(reached_end);
  EXPECT_EQ(grown.conc_line.size(), 200u);
  EXPECT_EQ(Hit(grown), u"cat");
  EXPECT_EQ(grown.midpoint, 100);
  EXPECT_EQ(grown.byte_position, lines[0].byte_position);
  EXPECT_EQ(grown.fixed_sort_positions[4].coll_length, 3);  // L1 "été"
  EXPECT_NE(grown.conc_line.find(lines[0].conc_line), std::u16string::npos);
}

// A text whose characters are composed as it is read (here é written as e
// and a combining accent) no longer maps character by character to its
// bytes: its lines' byte positions are found by proportion within the
// chunk, and growing a line finds its hit again.
TEST_F(KwixRunTest, LinesOfTextsThatNoLongerMapByteForByte) {
  // Each cafe plus combining accent is composed into café as the text is read, so a character no
  // longer stands for a fixed number of bytes.
  Settings().SetTextSettingsRequirePrecomposedCharacters(true);
  std::string text;
  for (int i = 0; i < 300; ++i) text += ToUtf8(u"le the\u0301 et le cafe\u0301 ");
  RunSettings short_lines;
  short_lines.chars_to_save = 30;
  ASSERT_TRUE(Run({{"a.txt", text}}, {u"café"}, short_lines));
  ASSERT_EQ(lines.size(), 300u);
  std::uint32_t previous = 0;
  // Every 37th line is checked: its byte position must lie inside the file and never go back, and
  // growing it to 100 characters must find café again.
  for (std::size_t k = 0; k < lines.size(); k += 37) {
    SCOPED_TRACE(k);
    const TKwixEntryRec& d = lines[k];
    EXPECT_EQ(Hit(d), u"café");
    EXPECT_LT(d.byte_position, text.size());
    EXPECT_GE(d.byte_position, previous);
    previous = d.byte_position;
    TKwixEntryRec grown = d;
    bool reached_end = false;
    ASSERT_TRUE(holder->RereadLine(grown, 100, reached_end));
    EXPECT_EQ(Hit(grown), u"café");
    EXPECT_NE(grown.conc_line.find(d.conc_line), std::u16string::npos);
  }
}

}  // namespace
}  // namespace tx
