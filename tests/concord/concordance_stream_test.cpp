// Stream forms of a concordance line and of the list: the current form,
// older forms (positive tag count, list versions 21 and 22), corrupt input
// refused with its message, and the list's round trip.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "concord/kwix_entry_rec_codec.h"
#include "concord_list_test_util.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {
namespace {

using testing::ConcordTest;
using testing::FakeSources;
using testing::LineRec;
using testing::MakeList;

// Builds a line in which every variable part is non-empty: a tag context, one context word, one
// left and two right collocates, two tags and a percentage. Each list in the entry's stream form
// therefore has something to carry.
TKwixEntryRec RichRec() {
  TKwixEntryRec r = LineRec({u"one", u"two", u"three", u"four", u"five"}, u"cat",
                            {u"six", u"seven", u"eight", u"nine", u"ten"});
  r.tag_context = u"<p>";
  // Sort-info records here hold a start, a length and a barrier, the same three fields as each
  // fixed sort position.
  r.other_context_words = {{-8, 4, Tcollocates_stop_at_type::kNoLimit}};
  r.other_left_collocs = {{-40, 3, Tcollocates_stop_at_type::kSentence}};
  r.other_right_collocs = {{40, 3, Tcollocates_stop_at_type::kNoLimit},
                           {44, 2, Tcollocates_stop_at_type::kParagraph}};
  r.tag_positions_in_line.centre_sw_position = r.midpoint;
  // The checks below read tags[1].tag_position as 10 and tags[0].tag_colours[1] as 0x20, so the
  // second field of a tag is its position and the third its colours.
  r.tag_positions_in_line.tags = {{3, 0, {0x10, 0x20}, 2}, {4, 10, {0x30, 0x40}, 0}};
  r.percent_of_file = 33.5f;
  r.has_percent = true;
  r.byte_size_of_file = 1000;
  return r;
}

// An entry written the way older files did: a positive tag count and no
// extra record for the tags.
std::vector<std::uint8_t> OldEntryBytes(const TKwixEntryRec& r, bool unicode) {
  // Writes the fixed record, then the line and the tag context, then the context words, tags, left
  // collocates and right collocates, each list led by its int32 count.
  ByteWriter w;
  WriteKwixEntryRec(w, r);
  WriteUnknownLengthPointer(w, r.conc_line, unicode);
  WriteUnknownLengthPointer(w, r.tag_context, unicode);
  w.WriteI32(static_cast<std::int32_t>(r.other_context_words.size()));
  for (const TSortInfoRec& s : r.other_context_words) WriteSortInfoRec(w, s);
  // A positive tag count marks the older form. The test below expects search_word_started_with_Tag
  // and centre_sw_position to be set on reading, although this form writes no record for them.
  w.WriteI32(static_cast<std::int32_t>(r.tag_positions_in_line.tags.size()));
  for (const TTagPositionRec& t : r.tag_positions_in_line.tags) WriteTagPositionRec(w, t);
  w.WriteI32(static_cast<std::int32_t>(r.other_left_collocs.size()));
  for (const TSortInfoRec& s : r.other_left_collocs) WriteSortInfoRec(w, s);
  w.WriteI32(static_cast<std::int32_t>(r.other_right_collocs.size()));
  for (const TSortInfoRec& s : r.other_right_collocs) WriteSortInfoRec(w, s);
  return w.TakeBytes();
}

// Writes a line through TConcordanceEntry; unicode chooses UTF-16 strings over single-byte ones. A
// failed save fails the calling test, and the bytes written so far are still returned.
std::vector<std::uint8_t> EntryBytes(const TKwixEntryRec& r, bool unicode = true) {
  TConcordanceEntry e(r);
  ByteWriter w;
  EXPECT_TRUE(e.SaveToStream(w, unicode));
  return w.TakeBytes();
}

// Each width is checked on its own copy of RichRec, and the read-back entry must reproduce the
// saved bytes exactly.
TEST(ConcordanceEntryStream, CurrentFormRoundTripsInBothWidths) {
  for (bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "UTF-16" : "single-byte");
    TKwixEntryRec r = RichRec();
    // Holds é, so both widths must carry a character beyond ASCII there and back.
    r.conc_line = u"caf\u00e9 one two three four five cat six";  // a non-ASCII letter
    // The reader sets conc_line_chars from the line it reads (see the older-form test), so a stale
    // count here would make the re-encoded bytes differ.
    r.conc_line_chars = static_cast<std::int32_t>(r.conc_line.size());
    // Sentinel and ExtraKwixEntryDatNum are zeroed so the checks below show that the writer sets
    // them itself.
    r.sentinel = 0;
    r.ExtraKwixEntryDatNum = 0;
    const std::vector<std::uint8_t> bytes = EntryBytes(r, unicode);
    // The writer stamps the sentinel and the statistics marker.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 500);
    // Byte 30 of the stored record is ExtraKwixEntryDatNum. The sentinel starts at offset 0, and
    // 500 needs only the two low bytes that the check above reads.
    EXPECT_EQ(bytes[30], 2);
    ByteReader in(bytes);
    // Reading into an empty record means every value checked must come from the bytes.
    TConcordanceEntry back(TKwixEntryRec{});
    ASSERT_TRUE(back.ReadFromStream(in, unicode, kConcordanceListSavedVersion))
        << back.ReadProblem();
    // The entry must consume exactly the bytes it wrote, with none left over.
    EXPECT_EQ(in.Remaining(), 0u);
    const TKwixEntryRec& d = back.Data();
    EXPECT_EQ(d.conc_line, r.conc_line);
    EXPECT_EQ(d.tag_context, u"<p>");
    ASSERT_EQ(d.tag_positions_in_line.tags.size(), 2u);
    EXPECT_EQ(d.tag_positions_in_line.tags[1].tag_position, 10);
    EXPECT_EQ(d.tag_positions_in_line.tags[0].tag_colours[1], 0x20);
    EXPECT_EQ(d.other_right_collocs.size(), 2u);
    EXPECT_EQ(d.other_left_collocs[0].barrier, Tcollocates_stop_at_type::kSentence);
    EXPECT_EQ(d.percent_of_file, 33.5f);
    // Writing the read-back record again must give the same bytes, which covers every field not
    // checked one by one.
    EXPECT_EQ(EntryBytes(d, unicode), bytes);
  }
}

// The same older bytes are read under four list versions. Versions 21 and 22 take the percentage
// from the one-byte spare_percent_of_file (40); versions 23 and 24 keep the stored float, here 0.
TEST(ConcordanceEntryStream, OlderFormsFollowTheirVersionRules) {
  TKwixEntryRec r = RichRec();
  // The reader replaces this count with the line's length, as the conc_line_chars check below
  // shows.
  r.conc_line_chars = 9999;  // an older count that does not describe the line
  r.spare_percent_of_file = 40;
  r.percent_of_file = 0;
  // The first tag stands at the hit: with a positive count the search word
  // is taken to start with it.
  r.tag_positions_in_line.tags[0].tag_position = r.midpoint;
  struct Case {
    std::int32_t version;
    float percent;
  };
  for (const Case c : {Case{21, 40.0f}, Case{22, 40.0f}, Case{23, 0.0f}, Case{24, 0.0f}}) {
    SCOPED_TRACE(c.version);
    // The bytes are identical in every case; only the version passed to the reader changes.
    const std::vector<std::uint8_t> bytes = OldEntryBytes(r, true);
    ByteReader in(bytes);
    TConcordanceEntry back(TKwixEntryRec{});
    ASSERT_TRUE(back.ReadFromStream(in, true, c.version)) << back.ReadProblem();
    EXPECT_EQ(in.Remaining(), 0u);
    const TKwixEntryRec& d = back.Data();
    EXPECT_EQ(d.conc_line_chars, static_cast<std::int32_t>(r.conc_line.size()));
    EXPECT_EQ(d.percent_of_file, c.percent);
    EXPECT_EQ(d.tag_positions_in_line.tags.size(), 2u);
    EXPECT_TRUE(d.tag_positions_in_line.search_word_started_with_Tag);
    EXPECT_EQ(d.tag_positions_in_line.centre_sw_position, r.midpoint);
    EXPECT_EQ(d.other_right_collocs.size(), 2u);
  }
}

// The record is written raw so that it keeps a sentinel of -500, which SaveToStream would replace
// with 500; version 24 still accepts it. With sw_contains_a_tag set, a hit length of -1 is read
// back as hit_characters.
TEST(ConcordanceEntryStream, NegativeSentinelAndTaggedHitLength) {
  TKwixEntryRec r = RichRec();
  r.sentinel = -500;
  r.sw_contains_a_tag = true;
  // Index 5 of the fixed sort positions is the hit, between L5..L1 and R1..R5.
  r.fixed_sort_positions[5].coll_length = -1;
  ByteWriter w;
  WriteKwixEntryRec(w, r);
  std::vector<std::uint8_t> bytes = w.TakeBytes();
  const std::vector<std::uint8_t> rest = EntryBytes(r);
  // The remainder of a normal entry, everything after its fixed record, is appended to the raw
  // record.
  bytes.insert(bytes.end(), rest.begin() + kKwixEntryRecStoredBytes, rest.end());
  ByteReader in(bytes);
  TConcordanceEntry back(TKwixEntryRec{});
  ASSERT_TRUE(back.ReadFromStream(in, true, 24)) << back.ReadProblem();
  EXPECT_EQ(back.Data().fixed_sort_positions[5].coll_length, r.hit_characters);
}

TEST(ConcordanceEntryStream, CorruptEntriesAreRefusedWithTheirMessage) {
  const std::vector<std::uint8_t> good = EntryBytes(RichRec());
  // In the current form the record is followed by the line's 4-byte length and 2 bytes per UTF-16
  // character. after_line is therefore where the tag context's length stands.
  const std::size_t after_line = kKwixEntryRecStoredBytes + 4 + 2 * RichRec().conc_line.size();
  // Skips that length and the three characters of <p>, reaching the count of context words.
  const std::size_t context_count = after_line + 4 + 2 * 3;
  // Skips that count and the single 6-byte context word (two int16 values, a barrier byte and a
  // pad byte), reaching the tag count.
  const std::size_t tag_count = context_count + 4 + 6;
  // Returns a copy of the bytes with v stored little-endian at the given offset, the byte order
  // the records use.
  const auto patch32 = [](std::vector<std::uint8_t> b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      b[at + static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  // Sentinels of 0 and 499 give the sentinel message. Counts that ask for more than the bytes hold
  // or are negative, and every cut input, give the general read message.
  std::vector<Case> cases = {
      {"sentinel 499", patch32(good, 0, 499), kConcEntrySentinelProblem},
      {"sentinel 0", patch32(good, 0, 0), kConcEntrySentinelProblem},
      {"no bytes", {}, kConcEntryReadProblem},
      {"half a sentinel", {good.begin(), good.begin() + 2}, kConcEntryReadProblem},
      {"record cut", {good.begin(), good.begin() + 100}, kConcEntryReadProblem},
      {"line length past the end", patch32(good, kKwixEntryRecStoredBytes, 0x7FFFFFF0),
       kConcEntryReadProblem},
      {"context words past the end", patch32(good, context_count, 1 << 28), kConcEntryReadProblem},
      {"negative context words", patch32(good, context_count, -3), kConcEntryReadProblem},
      {"tag count INT_MIN", patch32(good, tag_count, INT_MIN), kConcEntryReadProblem},
      {"tag count past the end", patch32(good, tag_count, -(1 << 27)), kConcEntryReadProblem},
      {"last list cut", {good.begin(), good.end() - 1}, kConcEntryReadProblem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader in(c.bytes);
    // The entry starts from RichRec so that the last check can see a failed read leave the held
    // record as it was.
    TConcordanceEntry back(RichRec());
    EXPECT_FALSE(back.ReadFromStream(in, true, 24));
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(back.ReadProblem(), c.message);
    EXPECT_EQ(back.Data().conc_line, RichRec().conc_line);  // unchanged
  }
}

class ConcordanceListStreamTest : public ConcordTest {
 protected:
  // Saves the whole list and returns its bytes; a failed save also fails the test.
  static std::vector<std::uint8_t> Save(TConcordanceList& list) {
    ByteWriter out;
    EXPECT_TRUE(list.SaveToStream(out));
    return out.TakeBytes();
  }
};

TEST_F(ConcordanceListStreamTest, ListRoundTripKeepsEntriesSortsAndColours) {
  TKwixEntryRec a = RichRec();
  TKwixEntryRec b =
      LineRec({u"a", u"b", u"c", u"d", u"e"}, u"elephant", {u"f", u"g", u"h", u"i", u"j"});
  b.has_percent = true;
  b.filename_num_original = 2;
  b.byte_size_of_file = 4096;
  auto list = MakeList({a, b});
  list->SetSetColumnCategory(1, u"noun");
  // Three sort levels are saved; the read-back checks that the first keeps its code.
  list->Set3Sorts(kConcSortR1, kConcSortL1, kConcSortWordNum);
  // Spare colours are set at indices 0 and 191 so that a shifted or shortened colour block would
  // show.
  list->fSpare_colours[0] = 7;
  list->fSpare_colours[191] = 9;
  const std::vector<std::uint8_t> bytes = Save(*list);

  FakeSources sources;
  sources.files = {u"/x/one.txt", u"/x/two.txt"};
  TConcordanceList back(nullptr, 1033, 1252, true);
  back.SetSources(&sources);
  ByteReader in(bytes);
  ASSERT_TRUE(back.ReadFromStream(in)) << back.ReadProblem();
  EXPECT_EQ(in.Remaining(), 0u);
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.fSpare_colours[0], 7);
  EXPECT_EQ(back.fSpare_colours[191], 9);
  // The widest hit of the two lines: elephant has 8 characters, cat only 3.
  EXPECT_EQ(back.fFattest_hit, 8);
  EXPECT_FALSE(back.Dud_CNC_Filenames_found);
  EXPECT_EQ(back.GetACategoryString(1, kConcColumnSet), u"noun");
  EXPECT_EQ(back.TXSortSettings.true_column_sort_nums[0], kConcSortR1);
  // File numbers resolve against the source list: b's number 2 gives index 1, the second listed
  // file.
  EXPECT_EQ(back.OriginalFileNumbers(), (std::vector<std::int32_t>{0, 1}));
  // Saving the read list must reproduce the first save byte for byte.
  EXPECT_EQ(Save(back), bytes);
}

// When the first line has no percentage, the reader works out percentages again from the source
// list's word counts.
TEST_F(ConcordanceListStreamTest, PercentagesComputedWhenTheFirstLineHasNone) {
  TKwixEntryRec a = RichRec();
  a.has_percent = false;
  a.word_num = 50;
  TKwixEntryRec b = RichRec();
  b.word_num = 7;
  b.filename_num_original = 9;  // outside the file list
  b.byte_size_of_file = 0;      // unknown, and the texts are not in place
  auto list = MakeList({a, b});
  const std::vector<std::uint8_t> bytes = Save(*list);
  FakeSources sources;
  sources.files = {u"/x/one.txt"};
  sources.words = {200};
  TConcordanceList back(nullptr, 1033, 1252, true);
  back.SetSources(&sources);
  ByteReader in(bytes);
  ASSERT_TRUE(back.ReadFromStream(in)) << back.ReadProblem();
  // Line a is word 50 of a 200-word file, which gives 25 percent.
  EXPECT_FLOAT_EQ(back.EntryData(0).percent_of_file, 25.0f);
  // Line b's file number 9 lies outside the one-file list. It gets 0.01, is marked as having a
  // percentage, and sets the dud-file flag.
  EXPECT_FLOAT_EQ(back.EntryData(1).percent_of_file, 0.01f);
  EXPECT_TRUE(back.EntryData(1).has_percent);
  EXPECT_TRUE(back.Dud_CNC_Filenames_found);
  // b's unknown byte size becomes INT32_MAX, while a keeps its stored 1000.
  EXPECT_EQ(back.EntryData(1).byte_size_of_file, 2147483647);
  EXPECT_EQ(back.EntryData(0).byte_size_of_file, 1000);
  // -1 marks the line whose file was not found.
  EXPECT_EQ(back.OriginalFileNumbers(), (std::vector<std::int32_t>{0, -1}));
}

// A stored hit width of INT32_MAX is cut to what the line holds from the hit's start.
TEST_F(ConcordanceListStreamTest, StoredHitWidthsAreBoundByTheirLines) {
  TKwixEntryRec huge = testing::PlainRec(u"a cat sat", 2, 2147483647);
  TKwixEntryRec ok = testing::PlainRec(u"the giraffe", 4, 7);
  auto list = MakeList({huge, ok});
  const std::vector<std::uint8_t> bytes = Save(*list);
  TConcordanceList back(nullptr, 1033, 1252, true);
  ByteReader in(bytes);
  // "a cat sat" from index 2 leaves 7 characters, and giraffe also has 7, so the widest hit read
  // is 7.
  ASSERT_TRUE(back.ReadFromStream(in));
  EXPECT_EQ(back.fFattest_hit, 7);  // "cat sat" is 7 characters too
  back.display.concordance_blanking = true;
  back.display.characters_to_save = 20;
  // The blanked hit ends the line, so the trim takes it.
  EXPECT_EQ(back.LineDisplayText(0, false), u"     a ");
  // Even a width set by hand only widens a blank so far.
  back.fFattest_hit = 2147483647;
  // The blanked line stays within the 20 saved characters plus one, and the hit part stays far
  // under the width set by hand.
  EXPECT_LT(back.LineDisplayText(1, false).size(), 21u);
  EXPECT_LT(back.LineParts(1, 10).hit.size(), 5000u);
}

// Every prefix of a saved two-line list must fail to read: each length up to 400 bytes, then every
// seventh length after that.
TEST_F(ConcordanceListStreamTest, TruncatedAndCorruptListsFailCleanly) {
  auto list = MakeList({RichRec(), RichRec()});
  const std::vector<std::uint8_t> bytes = Save(*list);
  for (std::size_t n = 0; n < bytes.size(); n += (n < 400 ? 1 : 7)) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    ByteReader in(cut);
    TConcordanceList back(nullptr, 1033, 1252, true);
    EXPECT_FALSE(back.ReadFromStream(in)) << n;
  }
  // An entry's broken sentinel reaches the list's message.
  std::vector<std::uint8_t> broken = bytes;
  const std::vector<std::uint8_t> entry = EntryBytes(RichRec());
  // The first 8 bytes of a lone entry are its sentinel and byte position. Both lines are alike, so
  // the first match is the first entry.
  const auto at = std::search(broken.begin(), broken.end(), entry.begin(), entry.begin() + 8);
  // The sentinel 500 is 0x01F4, stored low byte first, so writing 0xF3 over that byte turns it
  // into 499.
  ASSERT_NE(at, broken.end());
  *at = 0xF3;
  ByteReader in(broken);
  TConcordanceList back(nullptr, 1033, 1252, true);
  EXPECT_FALSE(back.ReadFromStream(in));
  // The list reports the entry's own message rather than the general read problem.
  EXPECT_EQ(back.ReadProblem(), kConcEntrySentinelProblem);
}

}  // namespace
}  // namespace tx
