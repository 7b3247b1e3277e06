// The markup handler over small chunks: default tags, tag-file tags,
// text markers, sentence ends, translation tags, punctuation, parts of texts.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "tag_test_support.h"
#include "texts/character_classes.h"
#include "texts/kwix_text_tag_handler.h"
#include "texts/tag_wildcards.h"
#include "texts/text_selection_entry.h"
#include "texts/text_tag_handler.h"

namespace tx {
namespace {

// Tests for the tag handler's chunk routines. Each test builds a ChunkFixture that holds a text
// and its classes, hands f.Chunk() to a handler routine that rewrites both in place, then checks
// the text, the returned counts and ClassMap strings. kBlanked is the class that blanking and
// marking give to tag characters, and ClassMap shows with '^' where one exact class lies. A
// handler's lists must be filled and prepared (AddItemFromText then Prepare..., or settings then
// LoadCurrentTextMarkers or RefreshFromSettings) before its Check... routines can find anything.
// The last tests cover wildcard sections, text-selection entries and character classes, including
// surrogates at every place of a block.
constexpr std::uint16_t kBlanked = kClassMarkup;

// "^" under each position expected to hold cls, "." elsewhere.
std::string ClassMap(const ChunkFixture& f, std::uint16_t cls) {
  std::string map;
  // The comparison is exact, so a class with extra bits, such as kClassMarkup | kC1Alpha, does not
  // show as '^'.
  for (std::size_t i = 0; i < f.text.size(); ++i) map += f.classes[i] == cls ? '^' : '.';
  return map;
}

class TagHandlerTest : public TagFilesTest {
 protected:
  TTextTagHandler fHandler{1033, 1252};
};

// ---- Default tags ---------------------------------------------------------

TEST_F(TagHandlerTest, BlanksDefaultTags) {
  struct Case {
    const char16_t* text;
    std::int32_t limit;
    const char16_t* result;
    const char* blanked;  // positions of class 0x0800
    std::int32_t count;
  };
  // The limit is the longest tag length accepted: "<abc>" is 5 units and is blanked at limit 5,
  // while "<abcd>" is 6 and is left. A second '<' restarts the tag, so in "a <b <c> d" only "<c>"
  // at 5 to 7 is blanked.
  const Case kCases[] = {
      {u"a <b>c</b> d", 100, u"a    c     d", "..^^^.^^^^..", 2},
      {u"a <b <c> d", 100, u"a <b     d", ".....^^^..", 1},  // a second "<" cancels the first
      {u"x < y", 100, u"x < y", ".....", 0},                 // never closed
      {u"<abc>", 5, u"     ", "^^^^^", 1},                   // exactly the limit
      {u"<abcd>", 5, u"<abcd>", "......", 0},                // one over it
      {u"<>", 100, u"  ", "^^", 1},
      // "less than": a "<" before white space, a digit or "=" opens no tag.
      {u"x < y and a > b", 100, u"x < y and a > b", "...............", 0},
      {u"x <\ny > z", 100, u"x <\ny > z", ".........", 0},
      {u"1 <2 and 3> 0", 100, u"1 <2 and 3> 0", ".............", 0},
      {u"a <= b >= c", 100, u"a <= b >= c", "...........", 0},
      {u"a < b <i>c</i> d", 100, u"a < b    c     d", "......^^^.^^^^..", 2},
      {u"<?xml v?><!-- c --></p>", 100, u"                       ", "^^^^^^^^^^^^^^^^^^^^^^^", 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ChunkFixture f(c.text);
    // The return value counts the tags handled; text and classes change in place through the
    // chunk.
    EXPECT_EQ(TTextTagHandler::BlankUnwantedTags(u'<', u'>', f.Chunk(), c.limit), c.count);
    EXPECT_EQ(f.text, c.result);
    EXPECT_EQ(ClassMap(f, kBlanked), c.blanked);
  }
}

TEST_F(TagHandlerTest, MarkupInsideADefaultTagCancelsIt) {
  // A kept tag (or a marker) inside: Blank leaves it; Mark also, except
  // for a sentence end, which Mark passes over.
  for (const std::uint16_t inner :
       {std::uint16_t{0x0801}, kClassSentenceEnd, std::uint16_t{0x8810}}) {
    SCOPED_TRACE(inner);
    ChunkFixture blank(u"<a.b>");
    blank.classes[2] = inner;
    // With markup inside it, the tag is left whole: the count is 0 and the text is unchanged.
    EXPECT_EQ(TTextTagHandler::BlankUnwantedTags(u'<', u'>', blank.Chunk(), 100), 0);
    EXPECT_EQ(blank.text, u"<a.b>");
    ChunkFixture mark(u"<a.b>");
    mark.classes[2] = inner;
    EXPECT_EQ(TTextTagHandler::MarkUnwantedTags(u'<', u'>', mark.Chunk(), 100),
              inner == kClassSentenceEnd ? 1 : 0);
  }
}

TEST_F(TagHandlerTest, MarksDefaultTagsKeepingTheirText) {
  ChunkFixture f(u"a <b>c</b> d");
  // Marking keeps the tag's letters but puts \x19 and \x18 where '<' and '>' were, and gives every
  // unit of the tag the blanked class.
  EXPECT_EQ(TTextTagHandler::MarkUnwantedTags(u'<', u'>', f.Chunk(), 100), 2);
  EXPECT_EQ(f.text,
            u"a \x19"
            u"b\x18"
            u"c\x19"
            u"/b\x18"
            u" d");
  EXPECT_EQ(ClassMap(f, kBlanked), "..^^^.^^^^..");
  // Units 6 to 9 hold the marked "</b>", and Above32PointerToWide turns them back into the written
  // tag.
  EXPECT_EQ(TTextTagHandler::Above32PointerToWide(std::u16string_view(f.text).substr(6, 4)),
            u"</b>");
}

// ---- Tag-file tags --------------------------------------------------------

TEST_F(TagHandlerTest, BlanksExcludedTagsAndStretches) {
  struct Case {
    const char* name;
    std::vector<std::u16string> tags;
    const char16_t* text;
    const char16_t* result;
    std::int32_t count;
  };
  // Every unit from the opening tag through its closing tag is blanked. With a second opening
  // before the close, as in "<n><n>x</n>", the whole stretch from the first opening is one
  // stretch.
  const Case kCases[] = {
      {"opening, star, closing",
       {u"<note>*</note>"},
       u"a <note>x y</note> b",
       u"a                  b",
       1},
      {"written without the star",
       {u"<note></note>"},
       u"a <note>x</note> b",
       u"a                b",
       1},
      {"two stretches", {u"<n>*</n>"}, u"<n>a</n>b<n>c</n>", u"        b        ", 2},
      {"never closed", {u"<note>*</note>"}, u"a <note> x", u"a <note> x", 0},
      {"no closing part", {u"<br/>"}, u"a<br/>b", u"a<br/>b", 0},
      {"digits wildcard",
       {u"<w n=#>*</w>"},
       u"<w n=12>x</w> <w n=ab>y</w>",
       u"              <w n=ab>y</w>",
       1},
      {"prefix", {u"<note *>*</note>"}, u"<note a=1>x</note>.", u"                  .", 1},
      {"second opening before the close", {u"<n>*</n>"}, u"<n><n>x</n>", u"           ", 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case has its own handler, so the exclude lists of the cases do not add up.
    TTextTagHandler handler(1033, 1252);
    for (const auto& tag : c.tags) handler.ExcludeTagList().AddItemFromText(tag);
    // The exclude list must be prepared after its items are added and before the buffer check.
    handler.PrepareExcludeTags();
    ChunkFixture f(c.text);
    EXPECT_EQ(handler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_exclude, false,
                                                  f.Chunk(), 100),
              c.count);
    EXPECT_EQ(f.text, c.result);
    // Every unit whose text changed must carry the blanked class.
    for (std::size_t i = 0; i < f.text.size(); ++i)
      if (f.text[i] != c.text[i]) {
        EXPECT_EQ(f.classes[i], kBlanked) << i;
      }
  }
}

// Each kept tag gets kClassKeptTagBase plus its place in the list: "<b>" 0, "</b>" 1, "<p*>" 2 and
// "<s n=#>" 3. "<s n=x>" fails the digits wildcard and is not kept.
TEST_F(TagHandlerTest, MarksKeptTagsWithTheirNumber) {
  fHandler.AddItemFromText(u"<b>");
  fHandler.AddItemFromText(u"</b>");
  fHandler.AddItemFromText(u"<p*>");     // every tag beginning "<p"
  fHandler.AddItemFromText(u"<s n=#>");  // digits only
  fHandler.PrepareKeepTags();
  // All four tags begin with '<', so it is the only starter character.
  EXPECT_EQ(fHandler.TagStarterChars(TTagHandlerOperation::ttho_keep), u"<");
  struct Case {
    std::int32_t limit;
    std::int32_t count;
    const char* kept[4];
  };
  const std::u16string text = u"<b>x</b> <p class=a>y <s n=3>z <s n=x>";
  // At limit 7, "<p class=a>" is 11 units long and is dropped, while "<s n=3>" is exactly 7 and is
  // kept, so the count falls from 4 to 3.
  const Case kCases[] = {
      {100,
       4,
       {"^^^.....................................", "....^^^^..............................",
        ".........^^^^^^^^^^^..................", "......................^^^^^^^........."}},
      // Tags longer than the limit are left alone.
      {7,
       3,
       {"^^^.....................................", "....^^^^..............................",
        "......................................", "......................^^^^^^^........."}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.limit);
    ChunkFixture f(text);
    EXPECT_EQ(fHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_keep, false,
                                                   f.Chunk(), c.limit),
              c.count);
    EXPECT_EQ(f.text, text);  // kept tags keep their text
    for (std::uint16_t n = 0; n < 4; ++n)
      EXPECT_EQ(ClassMap(f, static_cast<std::uint16_t>(kClassKeptTagBase + n)),
                std::string(c.kept[n]).substr(0, text.size()))
          << "tag " << n;
  }
}

TEST_F(TagHandlerTest, StoresSectionAndMediaTagPositions) {
  fHandler.AddItemFromText(u"<b>");
  fHandler.AddItemFromText(u"<sec*> /description \"section\"");
  fHandler.AddItemFromText(u"<m> /play media");
  fHandler.PrepareKeepTags();
  EXPECT_TRUE(fHandler.HasSectionTags());
  EXPECT_TRUE(fHandler.HasMediaTags());
  fHandler.SetUseUnicode(true);
  ChunkFixture f(u"<m>a<b>b<sec n=1>c<m>");
  std::vector<TSectionStart> starts;
  // With the second argument true only section and media tags are looked at. Each start is
  // reported as 1000, the value given to Chunk, plus two per unit: "<sec n=1>" at unit 8 gives
  // 1016.
  EXPECT_EQ(fHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_keep, true,
                                                 f.Chunk(1000), 100, &starts),
            3);
  EXPECT_EQ(ClassMap(f, kClassKeptTagBase), ".....................");  // <b> not looked at
  const std::vector<TSectionStart> expected = {
      {u"<m>", 1000}, {u"<sec n=1>", 1000 + 2 * 8}, {u"<m>", 1000 + 2 * 18}};
  EXPECT_EQ(starts, expected);

  // Clear empties the list and with it the section and media flags.
  fHandler.Clear();  // emptying the list clears what it had
  EXPECT_FALSE(fHandler.HasSectionTags());
  EXPECT_FALSE(fHandler.HasMediaTags());
}

TEST_F(TagHandlerTest, TagFoundHandlerIsClampedToTheChunk) {
  fHandler.AddItemFromText(u"<b>");
  fHandler.PrepareKeepTags();
  std::int32_t answer = 0;
  // The handler's answer is the length to keep from the tag's start, and it is limited to the
  // chunk: 0 or a negative value keeps nothing, 2 keeps "<b", and 1000 keeps the four units to the
  // chunk's end.
  fHandler.SetTagFoundHandler([&](std::u16string_view chunk, std::int32_t where,
                                  std::int32_t length, const TextTagRec& tag) {
    EXPECT_EQ(chunk.substr(static_cast<std::size_t>(where), static_cast<std::size_t>(length)),
              u"<b>");
    EXPECT_EQ(tag.compare_stringW, u"<b>");
    return answer;
  });
  struct Case {
    std::int32_t answer;
    const char* kept;
  };
  for (const Case& c :
       {Case{0, "......"}, Case{-5, "......"}, Case{2, "..^^.."}, Case{1000, "..^^^^"}}) {
    SCOPED_TRACE(c.answer);
    answer = c.answer;
    ChunkFixture f(u"x <b>y");
    fHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_keep, false, f.Chunk(), 100);
    EXPECT_EQ(ClassMap(f, kClassKeptTagBase), c.kept);
    // The class slot just past the text must stay 0 even when the answer runs far beyond it.
    EXPECT_EQ(f.classes[6], 0);  // nothing past the chunk
  }
}

TEST_F(TagHandlerTest, TranslationTags) {
  TTagsToTranslateList translate(1033, 1252);
  translate.AddItemFromText(u"&eacute; #233");
  translate.AddItemFromText(u"&amp; &");
  // TakeTranslationTags must be called before the buffer check for the entities to be known.
  fHandler.TakeTranslationTags(translate);
  ChunkFixture f(u"caf&eacute; &amp; x&amp;");
  EXPECT_EQ(fHandler.CheckBufferForTranslationTags(f.Chunk()), 3);
  // The first unit of each entity takes the translated character and the rest become spaces, so
  // the text keeps its length.
  EXPECT_EQ(f.text, u"caf\u00e9        &     x&    ");
  // The translated unit gets the class of the character it now holds and not the blanked class.
  EXPECT_EQ(f.classes[3], CharacterClassOf(u'\u00e9'));
  EXPECT_EQ(ClassMap(f, kBlanked), "....^^^^^^^..^^^^...^^^^");
}

TEST_F(TagHandlerTest, EmptyTranslationTagIsSkipped) {
  // A temporary file may hold an entity of no characters, which would
  // match everywhere.
  TTagsToTranslateList translate(1033, 1252);
  translate.AddItemFromText(u"&a; b");
  std::vector<std::uint8_t> bytes = translate.SaveToBytes();
  // The bytes are changed so that the loaded entry has an empty long form, which the load must
  // accept.
  bytes.resize(bytes.size() - 6);  // "&a;" becomes ""
  bytes[bytes.size() - 4] = 0;
  TTagsToTranslateList loaded(1033, 1252);
  ASSERT_TRUE(loaded.LoadFromBytes(bytes));
  ASSERT_EQ(loaded.GetTranslateTag(0).long_form, u"");
  fHandler.TakeTranslationTags(loaded);
  ChunkFixture f(u"abc");
  // The empty entry is skipped: nothing is counted and the text is unchanged.
  EXPECT_EQ(fHandler.CheckBufferForTranslationTags(f.Chunk()), 0);
  EXPECT_EQ(f.text, u"abc");
}

// ---- Text markers and sentence ends --------------------------------------------

TEST_F(TagHandlerTest, MarksTextMarkersAtEachOccurrence) {
  struct Case {
    const char* name;
    int marker;
    const char16_t* written;
    const char16_t* text;
    std::int32_t count;
    const char* first;  // positions of class 0x8800 + marker
    const char* rest;   // positions of class 0x8800
  };
  // The first unit of each occurrence gets kClassMarker plus the marker number and the other units
  // get kClassMarker. In "<h1>a<hx>b<h22>", "<hx>" fails the digits check and stays unmarked. A
  // marker starting with a wildcard has no text to search for and finds nothing.
  const Case kCases[] = {
      {"paragraph with a wildcard", 16, u"<p*>", u"<p>a<p class=x>b<p>", 3, "^...^...........^..",
       ".^^..^^^^^^^^^^..^^"},
      {"digits wildcard, failed check in between", 18, u"<h#>", u"<h1>a<hx>b<h22>", 2,
       "^.........^....", ".^^^.......^^^^"},
      {"plain", 14, u"[s]", u"[s]a [s]", 2, "^....^..", ".^^...^^"},
      {"line breaks", 17, u"\n\n", u"a\n\nb\n\n", 2, ".^..^.", "..^..^"},
      {"wildcard first: nothing to search for", 20, u"*x", u"axbx", 0, "....", "...."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetSettingsToDefaults();
    Settings().SetStandardTextMarkers(15, u"");  // no automatic sentence ends here
    Settings().SetStandardTextMarkers(c.marker, c.written);
    // The handler reads the markers from the settings only when LoadCurrentTextMarkers runs, so it
    // comes after the settings are changed.
    fHandler.LoadCurrentTextMarkers();
    ChunkFixture f(c.text);
    const TextMarkerCounts counts = fHandler.CheckBufferForTextMarkerTags(f.Chunk(), 100);
    // The counts are indexed by marker number minus kFirstTextMarker.
    EXPECT_EQ(counts[static_cast<std::size_t>(c.marker - kFirstTextMarker)], c.count);
    // The handler keeps the last counts, and TextMarkersFound returns them unchanged.
    EXPECT_EQ(fHandler.TextMarkersFound(), counts);
    EXPECT_EQ(ClassMap(f, static_cast<std::uint16_t>(kClassMarker + c.marker)),
              std::string(c.first).substr(0, f.text.size()));
    EXPECT_EQ(ClassMap(f, kClassMarker), std::string(c.rest).substr(0, f.text.size()));
  }
}

TEST_F(TagHandlerTest, MarksSentenceEndsAutomatically) {
  struct Case {
    const char16_t* text;
    std::int32_t limit;
    const char* ends;
  };
  // A terminator ends a sentence when, after spaces and tags, a capital or a letter without case
  // follows, or when it reaches the chunk's end. A run of terminators is marked once, at its first
  // unit, and a terminator inside a tag is never an end. "3.14", "e.g. the" and "5? 6" end
  // nothing.
  const Case kCases[] = {
      {u"It is 3.14 now. Then", 100, "..............^....."},
      {u"e.g. the", 100, "........"},
      {u"Why?!<b>Because", 100, "...^..........."},
      {u"The end.", 100, ".......^"},  // end of the chunk
      {u"Wait... what", 100, "............"},
      {u"Wait... What", 100, "....^......."},  // a run counts once
      {u"He said <i>yes</i>. Then", 100, "..................^....."},
      {u"Stop. <b>now</b>", 100, "................"},  // tags skipped looking ahead
      {u"Is it 5? 6 more", 100, "..............."},
      {u"<a href=x.Y>", 100, "............"},      // inside a tag
      {u"<abcdefgh. Then", 5, ".........^....."},  // tag abandoned at the limit
      {u"<abcdefgh. Then", 100, "..............."},
      {u"\u4f60\u597d\u3002\u6211", 100, "..^."},  // no case: an end
      {u"Go! <x", 100, "..^..."},                  // unclosed tag to the end
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.text));
    ChunkFixture f(c.text);
    const std::int32_t count = TTextTagHandler::AutoMarkSentenceEnds(f.Chunk(), c.limit);
    const std::string ends = ClassMap(f, kClassSentenceEnd);
    EXPECT_EQ(ends, c.ends);
    // The count returned must equal the number of units marked as sentence ends.
    EXPECT_EQ(count, static_cast<std::int32_t>(std::count(ends.begin(), ends.end(), '^')));
  }
  // Blanked header text (class 0) after a terminator also ends a sentence.
  ChunkFixture f(u"Ok. rest");
  // Class 0 from a blanked header counts as a sentence end after "Ok.", even though lower-case
  // text follows.
  std::fill(f.classes.begin() + 3, f.classes.end(), std::uint16_t{0});
  EXPECT_EQ(TTextTagHandler::AutoMarkSentenceEnds(f.Chunk(), 100), 1);

  // The default settings find them through marker 15.
  ResetSettingsToDefaults();
  fHandler.LoadCurrentTextMarkers();
  ChunkFixture g(u"One. Two. three");
  // In "One. Two. three" only "One." ends a sentence, because "three" is lower case.
  EXPECT_EQ(fHandler.CheckBufferForTextMarkerTags(g.Chunk(), 100)[1], 1);
}

// Long chunks: what follows a terminator is looked at only as far as it
// decides, and each look is remembered, so runs of terminators, of spaces
// or of tags cost linear time; the answers stay those of the rule above.
TEST_F(TagHandlerTest, SentenceEndsInLongChunks) {
  // run() repeats a piece so that runs of 50000 to 100000 units can be built.
  auto run = [](std::u16string_view piece, std::size_t times) {
    std::u16string out;
    for (std::size_t k = 0; k < times; ++k) out += piece;
    return out;
  };
  struct Case {
    const char* name;
    std::u16string text;
    std::int32_t limit;
    std::int32_t count;  // ends expected at first, first + step, ...
    std::size_t first;
    std::size_t step;
  };
  // first and step give the places of all the ends: with limit 1, "A" followed by "?<b" repeated
  // puts the '?' at 1, 4, 7 and so on. In the capitals case, the '.' at 6 lies in the five units
  // the scan spends on the tag from 4, so the ends begin at 9. In the lower-case case, the ends
  // are the '.' at 2 and the last '.' at 60003, both followed by " Then".
  const Case kCases[] = {
      {"terminators, then lower case", u"Wait" + run(u".", 100000) + u" then", 100, 0, 0, 0},
      {"terminators, then a capital", u"Wait" + run(u".", 100000) + u" Then", 100, 1, 4, 0},
      {"mixed terminators, a tag, a capital", u"Go" + run(u"?!", 50000) + u"<i>Yes", 100, 1, 2, 0},
      {"terminators up to the end of the chunk", u"Go" + run(u"!", 100000), 100, 1, 2, 0},
      {"spaces, then lower case", u"end." + run(u" ", 100000) + u"next", 100, 0, 0, 0},
      {"spaces, then a capital", u"end." + run(u" ", 100000) + u"Next", 100, 1, 3, 0},
      {"spaces and a long tag, then lower case",
       u"end." + run(u" ", 50000) + u"<" + run(u"A", 50000) + u"> next", 100, 0, 0, 0},
      {"a tag never closed", u"end. <" + run(u"a", 100000), 100, 1, 3, 0},
      // No ">" anywhere after: every terminator before a "<" ends a sentence.
      {"terminators before tags never closed", u"A" + run(u"?<b", 30000), 1, 30000, 1, 3},
      // The scan abandons the tag after five characters, but looking ahead
      // skips it whole: inside it, each ". X" ends a sentence, and the last
      // terminator, just before the ">", takes what follows the tag.
      {"inside a tag the scan abandoned, capitals", u"Go. <" + run(u"X. ", 20000) + u"> then", 5,
       19998, 9, 3},
      {"inside a tag the scan abandoned, lower case", u"Go. <" + run(u"x. ", 20000) + u"> Then", 5,
       2, 2, 60001},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ChunkFixture f(c.text);
    EXPECT_EQ(TTextTagHandler::AutoMarkSentenceEnds(f.Chunk(), c.limit), c.count);
    // PositionsOf lists the unit indices that hold the given class, in increasing order.
    const std::vector<std::size_t> ends = f.PositionsOf(kClassSentenceEnd);
    ASSERT_EQ(ends.size(), static_cast<std::size_t>(c.count));
    for (std::size_t k = 0; k < ends.size(); ++k) {
      ASSERT_EQ(ends[k], c.first + k * c.step) << "end " << k;
    }
  }
}

// Chunks are scanned many characters at a time: a terminator ends a
// sentence at every place, among ASCII and among other characters (which
// the scan narrows to bytes: none of them may pass for a stop).
TEST_F(TagHandlerTest, SentenceEndsAtEveryPlaceOfALongChunk) {
  const char16_t kTerminators[] = {u'.', u'?', u'!', u'\u3002', u'\uFF01'};
  const char16_t kFillers[] = {u'a', u'\u00E9', u'\u012E' /* a letter narrowed to 0xFF */};
  for (const char16_t filler : kFillers) {
    for (const char16_t terminator : kTerminators) {
      for (std::size_t at = 0; at + 1 < 70; ++at) {
        SCOPED_TRACE(std::to_string(at) + " " + std::to_string(terminator) + " " +
                     std::to_string(filler));
        std::u16string text(70, u'x');
        // The filler goes seven units after the terminator, wrapping around, so it lands in a
        // different place of each chunk and never overwrites the terminator or the 'Z'.
        text[(at + 7) % 70] = filler;
        text[at] = terminator;
        text[at + 1] = u'Z';
        ChunkFixture f(text);
        EXPECT_EQ(TTextTagHandler::AutoMarkSentenceEnds(f.Chunk(), 100), 1);
        // Only the terminator before 'Z' may end a sentence; the lower-case 'x's and the filler
        // never do.
        EXPECT_EQ(f.PositionsOf(kClassSentenceEnd), std::vector<std::size_t>{at});
      }
    }
  }
}

// ---- Punctuation and parts of texts ---------------------------------------------

TEST_F(TagHandlerTest, BlanksPunctuationInsideWords) {
  ChunkFixture f(u"don't 3.5 a-b -x x- .a");
  f.classes[0] = kClassMarkup;  // markup never counts as a word character
  f.text.insert(0, u"");
  // A unit of the unwanted class between two units of the surrounded classes becomes a space.
  // "-x", "x-" and ".a" keep their symbols because one neighbour is a space.
  TTextTagHandler::BlankOutMidWordPunctuation(f.Chunk(), kC1Punct, kC1Alpha | kC1Digit);
  EXPECT_EQ(f.text, u"don t 3 5 a b -x x- .a");
  // Only the text is changed; the blanked apostrophe keeps its punctuation class.
  EXPECT_EQ(f.classes[3], CharacterClassOf(u'\''));  // the class stays

  ChunkFixture g(u"<b>'s");
  // Markup is never a word character even with those bits, so the apostrophe after '>' is kept.
  g.classes[2] = 0x0904;  // a kept tag whose number sets the alphabetic and digit bits
  TTextTagHandler::BlankOutMidWordPunctuation(g.Chunk(), kC1Punct, kC1Alpha | kC1Digit);
  EXPECT_EQ(g.text, u"<b>'s");
}

// Long chunks are looked at several characters at a time: the rules hold
// at every place, the chunk's first and last characters included.
TEST_F(TagHandlerTest, PunctuationAndDefaultTagsAtEveryPlaceOfALongChunk) {
  constexpr std::size_t kLength = 40;
  for (std::size_t at = 0; at < kLength; ++at) {
    SCOPED_TRACE(at);
    // Mid-word punctuation: never the first or the last character, and not
    // next to markup.
    ChunkFixture plain(std::u16string(kLength, u'a'));
    plain.text[at] = u'.';
    plain.classes[at] = CharacterClassOf(u'.');
    TTextTagHandler::BlankOutMidWordPunctuation(plain.Chunk(), kC1Punct, kC1Alpha | kC1Digit);
    // The first and last units have only one neighbour, so they are never blanked.
    EXPECT_EQ(plain.text[at], at > 0 && at + 1 < kLength ? u' ' : u'.');
    ChunkFixture beside_markup(std::u16string(kLength, u'a'));
    beside_markup.text[at] = u'.';
    beside_markup.classes[at] = CharacterClassOf(u'.');
    // A markup neighbour blocks blanking even when it carries the alpha bit; at the last place the
    // unit stays because it is the end of the chunk.
    if (at + 1 < kLength) beside_markup.classes[at + 1] = kClassMarkup | kC1Alpha;
    TTextTagHandler::BlankOutMidWordPunctuation(beside_markup.Chunk(), kC1Punct,
                                                kC1Alpha | kC1Digit);
    EXPECT_EQ(beside_markup.text[at], u'.');

    // A default tag starting at `at`, and one cut off by the chunk's end.
    std::u16string text(kLength + 3, u'x');
    text.replace(at, 3, u"<b>");
    ChunkFixture tag(text);
    EXPECT_EQ(TTextTagHandler::BlankUnwantedTags(u'<', u'>', tag.Chunk(), 100), 1);
    EXPECT_EQ(tag.PositionsOf(kBlanked), (std::vector<std::size_t>{at, at + 1, at + 2}));
    ChunkFixture open(std::u16string(at, u'x') + u"<b");
    // An opened tag cut off by the chunk's end is not counted.
    EXPECT_EQ(TTextTagHandler::BlankUnwantedTags(u'<', u'>', open.Chunk(), 100), 0);
  }
}

TEST_F(TagHandlerTest, KeepsOnlySelectedPartsOfTexts) {
  auto entry = [](const char16_t* search) {
    TSelectTextFile_RecW rec;
    rec.search = search;
    return rec;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char16_t*>> entries;
    std::int32_t line_rule;
    const char16_t* text;
    const char16_t* result;
    std::int32_t kept;
    std::int32_t cut;
  };
  // Entries 1 and 2 keep what lies from the opening search string up to the closing one, and every
  // other unit is blanked. Entries 13 and 14 blank from the opening one up to the closing one. A
  // keep pair that finds nothing blanks the whole text and counts a cut. Line rule -2 blanks each
  // line up to its first TAB, -1 up to its first letter, and 2 blanks its first two characters.
  const Case kCases[] = {
      {"keep pair",
       {{1, u"<k>"}, {2, u"</k>"}},
       0,
       u"a<k>b</k>c<k>d</k>",
       u" <k>b     <k>d    ",
       2,
       0},
      {"cut pair", {{13, u"<c>"}, {14, u"</c>"}}, 0, u"a<c>b</c>c", u"a    </c>c", 0, 1},
      {"keep pair finding nothing", {{3, u"<k>"}, {4, u"</k>"}}, 0, u"abc", u"   ", 0, 1},
      {"half a pair is not used", {{1, u"<k>"}}, 0, u"abc", u"abc", 0, 0},
      {"line starts to the first TAB",
       {},
       -2,
       u"A:\tHi\nno tab\r\nB:\tBye",
       u"  \tHi\nno tab\r\n  \tBye",
       0,
       0},
      {"line starts to the first letter", {}, -1, u"12 Abc\n3 d", u"   Abc\n  d", 0, 0},
      {"first characters of each line", {}, 2, u"abcd\nefgh", u"  cd\n  gh", 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ResetSettingsToDefaults();
    Settings().SetTextSelectingWithin(true);
    for (const auto& [number, search] : c.entries)
      Settings().SetTextSelectWithinContext(number, entry(search));
    Settings().SetCutStartOfTextLine(c.line_rule);
    TTextTagHandler handler(1033, 1252);
    // The settings are read by LoadCurrentTextMarkers, so it must run before
    // HandlingOnlyPartsOfText can report the selection as on.
    handler.LoadCurrentTextMarkers();
    EXPECT_TRUE(handler.HandlingOnlyPartsOfText());
    ChunkFixture f(c.text);
    handler.HandleOnlyPartsOfText(f.Chunk());
    EXPECT_EQ(f.text, c.result);
    for (std::size_t i = 0; i < f.text.size(); ++i)
      if (f.text[i] != c.text[i]) {
        // Every blanked unit gets class 0x0020.
        EXPECT_EQ(f.classes[i], 0x0020) << i;
      }
    EXPECT_EQ(handler.PartsOfTextCounts().keep_count, c.kept);
    EXPECT_EQ(handler.PartsOfTextCounts().cut_count, c.cut);
  }
}

// ---- Loading through the settings ------------------------------------------------

TEST_F(TagHandlerTest, RefreshReloadsModifiedListsWithoutDuplicates) {
  {
    // The three lists are saved to temporary files in this block; the flags below tell
    // RefreshFromSettings to load them again.
    TTagsToKeepList keep(1033, 1252);
    keep.AddItemFromText(u"<b>");
    keep.AddItemFromText(u"</b>");
    // CheckTagPartners pairs "<b>" with "</b>", which GetPartner(0) == 1 confirms after loading.
    keep.CheckTagPartners();
    ASSERT_TRUE(keep.SavedToTempfile());
    TTagsToDeleteList exclude(1033, 1252);
    exclude.AddItemFromText(u"<n>*</n>");
    ASSERT_TRUE(exclude.SavedToTempfile());
    TTagsToTranslateList translate(1033, 1252);
    translate.AddItemFromText(u"&a; a");
    ASSERT_TRUE(translate.SavedToTempfile());
  }
  Settings().SetTagModified(true);
  Settings().SetTagsWanted(true);
  Settings().SetTagsExcludeModified(true);
  Settings().SetTagsExcludeWanted(true);
  Settings().SetTagTranslateModified(true);
  Settings().SetTagsTranslateWanted(true);
  TTagsToTranslateList shared(1033, 1252);
  // Three refreshes must leave the same counts, so reloading a modified list replaces its items
  // and does not add duplicates.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    fHandler.RefreshFromSettings(shared);
    EXPECT_EQ(fHandler.Count(), 2);
    EXPECT_EQ(fHandler.GetPartner(0), 1);
    EXPECT_EQ(fHandler.TagfileTags(TTagHandlerOperation::ttho_keep).size(), 2u);
    EXPECT_EQ(fHandler.ExcludeTagList().Count(), 1);
    EXPECT_EQ(shared.Count(), 1);
    EXPECT_EQ(fHandler.TranslationTags().size(), 1u);
  }
  Settings().SetTagsWanted(false);
  Settings().SetTagsExcludeWanted(false);
  Settings().SetTagsTranslateWanted(false);
  // With nothing wanted, the refresh empties all the lists, the shared translation list included,
  // and both buffer checks find nothing.
  fHandler.RefreshFromSettings(shared);
  EXPECT_EQ(fHandler.Count(), 0);
  EXPECT_TRUE(fHandler.TagfileTags(TTagHandlerOperation::ttho_keep).empty());
  EXPECT_EQ(fHandler.ExcludeTagList().Count(), 0);
  EXPECT_EQ(shared.Count(), 0);
  EXPECT_TRUE(fHandler.TranslationTags().empty());
  ChunkFixture f(u"<b><n>x</n>");
  EXPECT_EQ(fHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_exclude, false,
                                                 f.Chunk(), 100),
            0);
  EXPECT_EQ(
      fHandler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_keep, false, f.Chunk(), 100),
      0);
}

TEST_F(TagHandlerTest, ConcordanceHandlerFindsKeptTagsInMarkedMarkup) {
  TTagsToKeepList keep(1033, 1252);
  keep.AddItemFromText(u"<b>");
  keep.AddItemFromText(u"</b>");
  keep.AddItemFromText(u"[x]");  // not a default tag: left as written
  keep.CheckTagPartners();
  ASSERT_TRUE(keep.SavedToTempfile());
  Settings().SetTagModified(true);
  Settings().SetTagsWanted(true);
  TKwixTextTagHandler handler(1033, 1252);
  TTagsToTranslateList shared(1033, 1252);
  handler.RefreshFromSettings(shared);
  // The concordance handler stores a kept default tag in its marked form between \x19 and \x18, so
  // its starters are \x19 and '['.
  EXPECT_EQ(handler.TagStarterChars(TTagHandlerOperation::ttho_keep), u"\x19[");
  EXPECT_EQ(handler.TagfileTags(TTagHandlerOperation::ttho_keep)[0].compare_stringW,
            u"\x19"
            u"b\x18");
  EXPECT_EQ(handler.TagfileTags(TTagHandlerOperation::ttho_keep)[2].compare_stringW, u"[x]");

  ChunkFixture f(u"a <b>c</b> [x]");
  // The text is marked first, so "<b>" and "</b>" appear in the marked form that the stored tags
  // match.
  TTextTagHandler::MarkUnwantedTags(u'<', u'>', f.Chunk(), 100);
  EXPECT_EQ(
      handler.CheckBufferForTagFileMarkup(TTagHandlerOperation::ttho_keep, false, f.Chunk(), 100),
      3);
  EXPECT_EQ(ClassMap(f, kClassKeptTagBase), "..^^^.........");
  EXPECT_EQ(ClassMap(f, kClassKeptTagBase + 1), "......^^^^....");
  EXPECT_EQ(ClassMap(f, kClassKeptTagBase + 2), "...........^^^");
}

// ---- Wildcards and classes -------------------------------------------------------

TEST(TagWildcardsTest, SectionsMatchWholeTexts) {
  const std::u16string digits(1, kWildDigits);
  const std::u16string any(1, kWildAnyRun);
  struct Case {
    std::u16string pattern;
    const char16_t* text;
    bool matches;
  };
  // A section must match the whole text. The digits code needs at least one digit, and the any-run
  // code also matches nothing, so "x" + digits + "y" fails on "xy" while any-run matches "".
  const Case kCases[] = {
      {digits, u"12", true},
      {digits, u"", false},
      {digits, u"1a", false},
      {any, u"", true},
      {any, u"anything", true},
      {any + u"b", u"aab", true},
      {any + u"b", u"aba", false},
      {u"x" + digits + u"y", u"x0y", true},
      {u"x" + digits + u"y", u"xy", false},
      {digits + any, u"7 rest", true},
      {u"", u"", true},
      {u"", u"a", false},
      {std::u16string(1, char16_t{28}), u"ab", true},
      {std::u16string(1, char16_t{30}), u"", true},
      {u"\t", u"\t", true},  // control characters other than the codes are literal
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(WildcardSectionMatches(c.pattern, c.text), c.matches);
  }
  // '#' and '*' are turned into the digits and any-run codes.
  EXPECT_EQ(ConvertedTagWildcards(u"<h#*>"), u"<h\x1b\x1d>");
}

TEST(TextSelectionEntryTest, FindsEntriesWithPatternAndFollow) {
  auto entry = [](const char16_t* search, std::u16string pattern, const char16_t* follow) {
    TSelectTextFile_RecW rec;
    rec.search = search;
    rec.pattern = std::move(pattern);
    rec.check_pattern = !rec.pattern.empty();
    rec.follow = follow;
    return rec;
  };
  const std::u16string digits(1, kPatternDigits);
  const std::u16string letter(1, kPatternLetter);
  struct Case {
    const char* name;
    TSelectTextFile_RecW entry;
    const char16_t* text;
    std::size_t from;
    std::size_t at;
  };
  constexpr std::size_t kNone = std::u16string_view::npos;
  // The result is the index where the entry matches at or after from, or npos. An empty search
  // string finds nothing. A pattern must fit just after the search string: in "n=x> n=12>" the
  // first "n=" fails and the second, at 5, fits. A follow string counts only after the match.
  const Case kCases[] = {
      {"plain", entry(u"ab", u"", u""), u"xxabab", 0, 2},
      {"from a later place", entry(u"ab", u"", u""), u"xxabab", 3, 4},
      {"empty search", entry(u"", u"", u""), u"abc", 0, kNone},
      {"digits after it", entry(u"n=", digits + u">", u""), u"n=x> n=12>", 0, 5},
      {"digits missing", entry(u"n=", digits, u""), u"n=x", 0, kNone},
      {"a letter after it", entry(u"#", letter, u""), u"#1 #a", 0, 3},
      {"any character", entry(u"a", u"??", u""), u"a", 0, kNone},
      {"follow string after", entry(u"<t>", u"", u"</t>"), u"<t>x</t>", 0, 0},
      {"follow string only before", entry(u"<t>", u"", u"</t>"), u"</t><t>", 0, kNone},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindTextSelectionEntry(c.text, c.from, c.entry), c.at);
  }
  // TextSelectWithinKind gives the kind of an entry number: 1 gives 0, 12 gives 1, 13 gives 2 and
  // 28 gives 3, while 29 is past the entries and gives 0.
  EXPECT_EQ(TextSelectWithinKind(1), 0);
  EXPECT_EQ(TextSelectWithinKind(12), 1);
  EXPECT_EQ(TextSelectWithinKind(13), 2);
  EXPECT_EQ(TextSelectWithinKind(28), 3);
  EXPECT_EQ(TextSelectWithinKind(29), 0);
}

TEST(CharacterClassesTest, ClassesOfCharacters) {
  struct Case {
    char16_t c;
    std::uint16_t cls;
  };
  const Case kCases[] = {
      {u'A', 0x0381},      {u'G', 0x0301},      {u'a', 0x0382},
      {u'g', 0x0302},      {u'0', 0x0284},      {u' ', 0x0248},
      {u'\t', 0x0268},     {u'\n', 0x0228},     {0, 0x0220},
      {0x7F, 0x0220},      {u'.', 0x0210},      {u'$', 0x0210},
      {u'~', 0x0210},      {u'\u00e9', 0x0302}, {u'\u00c9', 0x0301},
      {u'\u00a0', 0x0248}, {u'\u4e2d', 0x0300}, {u'\u0663', 0x0204},
      {u'\u3002', 0x0210}, {u'\u0378', 0x0000},  // unassigned
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.c));
    EXPECT_EQ(CharacterClassOf(c.c), c.cls);
  }
  const std::u16string pair = u"a\U0001F600b";
  std::vector<std::uint16_t> classes(pair.size());
  ClassifyCharacters(pair, classes);
  EXPECT_EQ(classes[1], 0x0210);  // a symbol: both halves
  EXPECT_EQ(classes[2], 0x0210);
  EXPECT_EQ(classes[3], 0x0382);  // 'b' is also a hexadecimal digit
  std::vector<std::uint16_t> short_classes(1);
  // A class array shorter than the text is rejected with std::invalid_argument.
  EXPECT_THROW(ClassifyCharacters(pair, short_classes), std::invalid_argument);
}

// Text is classified in blocks of units; a surrogate pair, a lone surrogate
// or a zero anywhere in a block, or across two blocks, is classified as alone.
TEST(CharacterClassesTest, SurrogatesAtEveryPlaceOfABlock) {
  constexpr std::uint16_t kLetter = 0x0382;     // 'a'
  constexpr std::uint16_t kSymbol = 0x0210;     // U+1F600, on both halves
  constexpr std::uint16_t kSurrogate = 0x0200;  // a half alone: defined only
  struct Case {
    const char* name;
    std::u16string inserted;
    std::vector<std::uint16_t> classes;
  };
  const Case kCases[] = {
      {"pair", u"\U0001F600", {kSymbol, kSymbol}},
      {"lead alone", u"\xD83D", {kSurrogate}},
      {"trail alone", u"\xDE00", {kSurrogate}},
      {"trail before lead", u"\xDE00\xD83D", {kSurrogate, kSurrogate}},
      {"zero", std::u16string(1, u'\0'), {CharacterClassOf(0)}},
  };
  for (const Case& c : kCases) {
    // The inserted units are placed after 0 to 20 letters with 0, 1 or 9 letters after them, so
    // they fall at many places of a block, at the text's end and across two blocks.
    for (std::size_t at = 0; at <= 20; ++at) {
      for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(at) + ", " +
                     std::to_string(after) + " after");
        const std::u16string text =
            std::u16string(at, u'a') + c.inserted + std::u16string(after, u'a');
        // The expected classes are built in the same three parts, so only the inserted units may
        // differ from 'a'.
        std::vector<std::uint16_t> expected(at, kLetter);
        expected.insert(expected.end(), c.classes.begin(), c.classes.end());
        expected.insert(expected.end(), after, kLetter);
        std::vector<std::uint16_t> classes(text.size());
        ClassifyCharacters(text, classes);
        EXPECT_EQ(classes, expected);
      }
    }
  }
}

}  // namespace
}  // namespace tx
