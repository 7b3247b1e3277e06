// The plot, link and cluster lists of key words: stream forms current and
// older, link numbers turned into words, truncated and damaged streams,
// columns, sorting and the cluster texts.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "keyword_test_util.h"
#include "keywords/kw_cluster_list.h"
#include "keywords/kw_link_list.h"
#include "keywords/kw_plot_list.h"
#include "suite/corekit1/stream_forms.h"

namespace tx::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// divisions is fixed at 8 and words_in_file at 1000. Each position carries the context "ctx" plus
// its number, e.g. u"ctx17".
TKWPlot_entry_rec PlotRec(std::u16string word, float keyness, float dispersion, std::int32_t hits,
                          std::int32_t link_tokens, std::int32_t number,
                          std::vector<std::int32_t> positions) {
  TKWPlot_entry_rec r;
  r.w = std::move(word);
  r.plot_keyness = keyness;
  r.dispersion = dispersion;
  r.divisions = 8;
  r.link_tokens = link_tokens;
  r.words_in_file = 1000;
  r.hits = hits;
  r.wd_entry_number = number;
  r.plot_positions = TGeneralPlotDataList(1000, 8);
  for (std::int32_t p : positions) r.plot_positions.AddOne(p, u"ctx" + ToU16(p));
  return r;
}

// Floats are compared by bit pattern, so a round trip must keep exact bits. Positions are checked
// one by one after their counts match.
void ExpectSamePlotRec(const TKWPlot_entry_rec& a, const TKWPlot_entry_rec& b) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.plot_keyness),
            std::bit_cast<std::uint32_t>(b.plot_keyness));
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.dispersion), std::bit_cast<std::uint32_t>(b.dispersion));
  EXPECT_EQ(a.divisions, b.divisions);
  EXPECT_EQ(a.link_tokens, b.link_tokens);
  EXPECT_EQ(a.words_in_file, b.words_in_file);
  EXPECT_EQ(a.hits, b.hits);
  EXPECT_EQ(a.IsOverallEntry, b.IsOverallEntry);
  EXPECT_EQ(a.wd_entry_number, b.wd_entry_number);
  EXPECT_EQ(a.w, b.w);
  ASSERT_EQ(a.plot_positions.Count(), b.plot_positions.Count());
  for (std::int32_t i = 0; i < a.plot_positions.Count(); ++i)
    EXPECT_EQ(a.plot_positions.At(i), b.plot_positions.At(i)) << "position " << i;
}

// The three lists of one key-words result, as the holder keeps them.
struct Lists {
  // The links point at this object's own plots. The link list resolves linked words through
  // fPlots, and when reading it uses plots.reliable_Kwlink_numbers.
  explicit Lists(bool unicode = true)
      : clusters(nullptr, 1033, 1252, unicode),
        plots(nullptr, 1033, 1252, unicode),
        links(nullptr, 1033, 1252, unicode) {
    links.fPlots = &plots;
  }
  TKWClusterList clusters;
  TKWPlotList plots;
  TKWLinkList links;
};

// Plot entries carry numbers 1 to 3. The overall entry holds the union of their positions, four
// hits. Link pairs are {number, count}, so alpha links to 2 (béta) and 3 (gamma). The cluster at
// distance 3 becomes "alpha [..] béta". The settings block gets i*7+1 per byte so its contents are
// easy to tell apart.
void Fill(Lists& l) {
  l.clusters.GridHeadings().LoadStandardSet(kKWClusterListType);
  l.plots.GridHeadings().LoadStandardSet(kKWPlotListType);
  l.links.GridHeadings().LoadStandardSet(kKWLinkListType);
  l.plots.AddPlotEntry(PlotRec(u"alpha", 12.5f, 0.75f, 3, 2, 1, {10, 400, 990}));
  l.plots.AddPlotEntry(PlotRec(u"béta", 30.0f, 0.25f, 1, 1, 2, {17}));
  l.plots.AddPlotEntry(PlotRec(u"gamma", 7.0f, 0.0f, 0, 0, 3, {}));
  // Assigned through a reference, so the flag must be set after the assignment; PlotRec leaves it
  // at its default.
  TKWPlot_entry_rec& overall = l.plots.OverallPlotEntry().data;
  overall = PlotRec(u"", 0, 0.5f, 4, 0, 0, {10, 17, 400, 990});
  overall.IsOverallEntry = true;
  l.plots.reliable_Kwlink_numbers = true;
  for (std::size_t i = 0; i < l.plots.plot_settings_block.size(); ++i)
    l.plots.plot_settings_block[i] = static_cast<std::uint8_t>(i * 7 + 1);
  l.links.AddLinkEntry({3, u"alpha", {{2, 4}, {3, 1}}});
  l.links.AddLinkEntry({1, u"béta", {{1, 4}}});
  l.links.AddLinkEntry({0, u"gamma", {}});
  l.clusters.AddCluster({TKWClusterList::ClusterFormattedByDistance(u"alpha", u"béta", 3), 4});
  l.clusters.AddCluster({u"alpha gamma", 2});
}

Bytes Save(TTXBaseDataClass& list) {
  ByteWriter out;
  EXPECT_TRUE(list.SaveToStream(out));
  return out.TakeBytes();
}

class KWListsTest : public KeyWordTest {};

// ---- Round trips ------------------------------------------------------------------------

TEST_F(KWListsTest, EachListReadsBackFieldForFieldAndResavesToTheSameBytes) {
  // For both text forms, each list must consume its whole stream, match field by field, and save
  // again to identical bytes.
  for (bool unicode : {true, false}) {
    SCOPED_TRACE(unicode ? "UTF-16" : "single-byte");
    Lists saved(unicode);
    Fill(saved);
    const Bytes cluster_bytes = Save(saved.clusters);
    const Bytes plot_bytes = Save(saved.plots);
    const Bytes link_bytes = Save(saved.links);

    Lists read(unicode);
    ByteReader cin(cluster_bytes);
    ByteReader pin(plot_bytes);
    ByteReader lin(link_bytes);
    ASSERT_TRUE(read.clusters.ReadFromStream(cin));
    ASSERT_TRUE(read.plots.ReadFromStream(pin));
    ASSERT_TRUE(read.links.ReadFromStream(lin));
    EXPECT_EQ(cin.Remaining(), 0u);
    EXPECT_EQ(pin.Remaining(), 0u);
    EXPECT_EQ(lin.Remaining(), 0u);

    ASSERT_EQ(read.plots.Count(), saved.plots.Count());
    // The loop uses <= because PlotData counts the overall entry as row 0: three entries plus
    // overall are rows 0 to 3.
    for (std::int32_t row = 0; row <= saved.plots.Count(); ++row) {
      SCOPED_TRACE("plot row " + std::to_string(row));
      ExpectSamePlotRec(read.plots.PlotData(row), saved.plots.PlotData(row));
    }
    EXPECT_TRUE(read.plots.PlotData(0).IsOverallEntry);
    EXPECT_TRUE(read.plots.reliable_Kwlink_numbers);
    EXPECT_EQ(read.plots.plot_settings_block, saved.plots.plot_settings_block);
    EXPECT_GE(read.plots.StoredListInfo.fdata.version_number, kKWPlotListSavedVersion);

    ASSERT_EQ(read.links.Count(), saved.links.Count());
    for (std::int32_t row = 0; row < saved.links.Count(); ++row)
      EXPECT_EQ(read.links.LinkData(row), saved.links.LinkData(row));
    ASSERT_EQ(read.clusters.Count(), saved.clusters.Count());
    for (std::int32_t row = 0; row < saved.clusters.Count(); ++row)
      EXPECT_EQ(read.clusters.ClusterData(row), saved.clusters.ClusterData(row));

    EXPECT_EQ(Save(read.clusters), cluster_bytes);
    EXPECT_EQ(Save(read.plots), plot_bytes);
    EXPECT_EQ(Save(read.links), link_bytes);
  }
}

// The stream stores hits as -7, while the entry keeps 7 and a read gives 7 back.
TEST_F(KWListsTest, LinkHitsAreStoredNegativeAndReadBackPositive) {
  Lists l;
  l.links.AddLinkEntry({7, u"x", {{1, 2}}});
  const Bytes bytes = Save(l.links);
  EXPECT_EQ(l.links.LinkData(0).hits, 7) << "saving leaves the entry's hits alone";
  ByteWriter record;
  ASSERT_TRUE(l.links.KWLinkEntry(0).SaveToStream(record, true));
  ByteReader first(record.Bytes());
  EXPECT_EQ(first.ReadI32(), -7);

  Lists read;
  // Reading links consults this flag through fPlots; it is set true here so the pairs are kept.
  read.plots.reliable_Kwlink_numbers = true;
  ByteReader in(bytes);
  ASSERT_TRUE(read.links.ReadFromStream(in));
  EXPECT_EQ(read.links.LinkData(0).hits, 7);
}

// ---- Older forms ------------------------------------------------------------------------

// An entry that writes the record it was given: builds list streams of
// older versions.
class RawEntry : public TTXBaseListObject {
 public:
  // Writes its bytes verbatim, so a real list stream can carry records in any older layout.
  RawEntry(TTXBaseDataClass* parent, Bytes record)
      : TTXBaseListObject(parent, true), fRecord(std::move(record)) {}
  bool SaveToStream(ByteWriter& out, bool /*unicode*/) const override {
    out.WriteBytes(fRecord);
    return true;
  }

 private:
  Bytes fRecord;
};

// A list stream of the given version holding the given entry records,
// followed by `tail`.
Bytes OldListStream(std::uint8_t list_type, std::int32_t version, const std::vector<Bytes>& records,
                    const Bytes& tail) {
  // A generic list of the given type is saved in the current form. Its version field at
  // SavedPosition is then overwritten, and the tail, such as an overall entry or settings block,
  // is appended after the entries.
  TTXBaseLemmaMatchCapableList list(nullptr, 0, 1033, 1252, true, list_type, 0);
  for (const Bytes& r : records) list.Add(std::make_unique<RawEntry>(&list, r));
  ByteWriter out;
  EXPECT_TRUE(list.SaveToStream(out));
  out.PatchI32(static_cast<std::size_t>(list.StoredListInfo.SavedPosition), version);
  out.WriteBytes(tail);
  return out.TakeBytes();
}

Bytes PlotRecord(const TKWPlot_entry_rec& rec) {
  TKWPlotEntry e(nullptr, true, rec);
  ByteWriter out;
  EXPECT_TRUE(e.SaveToStream(out, true));
  return out.TakeBytes();
}

// The 20-byte record of lists before version 15, the word and no positions.
Bytes OldPlotRecord(float keyness, float dispersion, std::int32_t link_tokens, std::int32_t words,
                    std::int32_t hits, std::u16string_view word) {
  ByteWriter out;
  out.WriteF32(keyness);
  out.WriteF32(dispersion);
  out.WriteI32(link_tokens);
  out.WriteI32(words);
  out.WriteI32(hits);
  // The word follows the five 4-byte fields, in the form WriteUnknownLengthPointer writes.
  WriteUnknownLengthPointer(out, word, true);
  out.WriteI32(0);
  return out.TakeBytes();
}

// Version 14 has short records, 15 full ones, and 16 adds the overall entry. At 21 the stored
// numbers 7 and 9 are replaced by 1 and 2, and links are unreliable. Only 22 keeps the numbers and
// reads the settings block. divisions reads as 8 even from short records.
TEST_F(KWListsTest, OlderPlotListsReadWithWhatTheirVersionHas) {
  const TKWPlot_entry_rec first = PlotRec(u"one", 5, 0.5f, 2, 1, 7, {3, 9});
  const TKWPlot_entry_rec second = PlotRec(u"two", 4, 0.25f, 1, 0, 9, {5});
  TKWPlot_entry_rec overall = PlotRec(u"", 0, 0.125f, 3, 0, 0, {3, 5, 9});
  overall.IsOverallEntry = false;  // the reader marks it
  // The list is pre-filled with 0x55 and the block is 0xAB, so the check can tell a read block
  // from a zeroed one or an untouched one.
  const Bytes block(kPlotSettingsBlockSize, 0xAB);
  Bytes overall_and_block = PlotRecord(overall);
  overall_and_block.insert(overall_and_block.end(), block.begin(), block.end());

  struct Case {
    const char* name;
    std::int32_t version;
    std::vector<Bytes> records;
    Bytes tail;
    bool overall_read;
    bool reliable;
    std::vector<std::int32_t> numbers;
  };
  const Case kCases[] = {
      {"version 14: short records, no overall entry",
       14,
       {OldPlotRecord(5, 0.5f, 1, 1000, 2, u"one"), OldPlotRecord(4, 0.25f, 0, 1000, 1, u"two")},
       {},
       false,
       false,
       {1, 2}},
      {"version 15: full records, no overall entry",
       15,
       {PlotRecord(first), PlotRecord(second)},
       {},
       false,
       false,
       {1, 2}},
      {"version 16: the overall entry only",
       16,
       {PlotRecord(first), PlotRecord(second)},
       PlotRecord(overall),
       true,
       false,
       {1, 2}},
      {"version 21: renumbered, links unreliable",
       21,
       {PlotRecord(first), PlotRecord(second)},
       PlotRecord(overall),
       true,
       false,
       {1, 2}},
      {"version 22: numbers kept, plot settings block",
       22,
       {PlotRecord(first), PlotRecord(second)},
       overall_and_block,
       true,
       true,
       {7, 9}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = OldListStream(kKWPlotListType, c.version, c.records, c.tail);
    TKWPlotList list(nullptr, 1033, 1252, true);
    list.plot_settings_block.fill(0x55);
    ByteReader in(bytes);
    ASSERT_TRUE(list.ReadFromStream(in));
    EXPECT_EQ(in.Remaining(), 0u);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.reliable_Kwlink_numbers, c.reliable);
    for (std::int32_t i = 0; i < 2; ++i)
      EXPECT_EQ(list.KWPlotEntry(i).data.wd_entry_number, c.numbers[i]);
    EXPECT_EQ(list.KWPlotEntry(0).data.w, u"one");
    EXPECT_EQ(list.KWPlotEntry(1).data.hits, 1);
    EXPECT_FLOAT_EQ(list.KWPlotEntry(0).data.plot_keyness, 5);
    EXPECT_FLOAT_EQ(list.KWPlotEntry(0).data.dispersion, 0.5f);
    EXPECT_EQ(list.KWPlotEntry(0).data.link_tokens, 1);
    EXPECT_EQ(list.KWPlotEntry(0).data.divisions, 8);
    if (c.version < kFirstKWPlotVersionWithFullRecord) {
      EXPECT_EQ(list.KWPlotEntry(0).data.plot_positions.Count(), 0);
    } else {
      EXPECT_EQ(list.KWPlotEntry(0).data.plot_positions.Count(), 2);
    }
    const TKWPlot_entry_rec& o = list.PlotData(0);
    EXPECT_TRUE(o.IsOverallEntry);
    // Before version 16 no overall entry is read, so it stays marked overall but empty.
    EXPECT_EQ(o.hits, c.overall_read ? 3 : 0);
    EXPECT_EQ(o.plot_positions.Count(), c.overall_read ? 3 : 0);
    if (c.reliable) {
      EXPECT_EQ(Bytes(list.plot_settings_block.begin(), list.plot_settings_block.end()), block);
    } else {
      // When the block is not read, it is zeroed rather than left at 0x55.
      EXPECT_EQ(list.plot_settings_block, (std::array<std::uint8_t, kPlotSettingsBlockSize>{}));
    }
  }
}

// The link record of older files: hits (negative when frequencies follow),
// the word, n, n numbers and maybe n frequencies.
Bytes OldLinkRecord(std::int32_t hits, std::u16string_view word,
                    const std::vector<std::int32_t>& numbers,
                    const std::vector<std::int32_t>& freqs) {
  // Frequencies are written only when given; the caller marks their presence by passing negative
  // hits.
  ByteWriter out;
  out.WriteI32(hits);
  WriteUnknownLengthPointer(out, word, true);
  out.WriteI32(static_cast<std::int32_t>(numbers.size()));
  for (std::int32_t n : numbers) out.WriteI32(n);
  for (std::int32_t f : freqs) out.WriteI32(f);
  return out.TakeBytes();
}

// Version 21 with unreliable plot numbers: hits come back as magnitudes (-5, 6, -2 become 5, 6,
// 2). Every entry's links are emptied, since the stored numbers no longer match plot entries.
TEST_F(KWListsTest, OldLinkEntriesAreReadAndTheirLinksEmptied) {
  const Bytes bytes =
      OldListStream(kKWLinkListType, 21,
                    {OldLinkRecord(-5, u"alpha", {1, 2}, {3, 4}),
                     OldLinkRecord(6, u"beta", {1}, {}), OldLinkRecord(-2, u"gamma", {}, {})},
                    {});
  Lists l;
  l.plots.reliable_Kwlink_numbers = false;  // as read from a plot list of version 21
  ByteReader in(bytes);
  ASSERT_TRUE(l.links.ReadFromStream(in));
  EXPECT_EQ(in.Remaining(), 0u);
  ASSERT_EQ(l.links.Count(), 3);
  const std::int32_t hits[] = {5, 6, 2};
  for (std::int32_t row = 0; row < 3; ++row) {
    EXPECT_EQ(l.links.LinkData(row).hits, hits[row]);
    EXPECT_TRUE(l.links.LinkData(row).linked_words_info.empty());
  }
  EXPECT_EQ(l.links.LinkData(1).w, u"beta");

  // One entry alone in the older form keeps what it read.
  TKWLinkEntry entry(nullptr, true);
  const Bytes record = OldLinkRecord(-5, u"alpha", {1, 2}, {3, 4});
  ByteReader rin(record);
  // Read on its own with unreliable numbers, the entry pairs each number with its frequency, {1,3}
  // and {2,4}. The emptying happens at list level.
  ASSERT_TRUE(entry.ReadFromStream(rin, true, false));
  EXPECT_EQ(entry.data, (TKWLink_entry_rec{5, u"alpha", {{1, 3}, {2, 4}}}));
}

// ---- Link numbers and the linked-words column -------------------------------------------

TEST_F(KWListsTest, LinkedWordsNameThePlotEntriesCarryingTheirNumbers) {
  Lists l;
  l.plots.AddPlotEntry(PlotRec(u"alpha", 1, 0, 1, 0, 1, {}));
  l.plots.AddPlotEntry(PlotRec(u"beta", 3, 0, 1, 0, 2, {}));
  l.plots.AddPlotEntry(PlotRec(u"gamma", 2, 0, 1, 0, 3, {}));
  // The plot list's default sort (keyness, descending) moves the rows away
  // from their numbers: beta, gamma, alpha.
  l.plots.DoASort(-1, 0, l.plots.Count() - 1);
  ASSERT_EQ(l.plots.KWPlotEntry(0).data.w, u"beta");
  // Numbers 0, 4 and -2 match no plot entry. The text lists only found words, in pair order: 3, 1,
  // 2 give gamma, alpha, beta. The link-types column still counts all six pairs.
  l.links.AddLinkEntry({1, u"delta", {{3, 2}, {1, 1}, {0, 5}, {4, 1}, {-2, 1}, {2, 1}}});

  struct Case {
    std::int32_t number;
    std::u16string word;
  };
  const Case kCases[] = {{1, u"alpha"}, {2, u"beta"}, {3, u"gamma"}, {0, u""}, {-1, u""}, {4, u""}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(l.links.LinkedWord(c.number), c.word);
  }
  EXPECT_EQ(l.links.LinkedWordsText(0), u"gamma,alpha,beta");
  EXPECT_EQ(l.links.KWLinkEntry(0).GetAWordAsString(0, kKWLinkColumnLinkedWords),
            u"gamma,alpha,beta");
  EXPECT_FLOAT_EQ(l.links.NumericalData(kKWLinkColumnLinkTypes, 0), 6);

  // With no plot list, there is nothing to resolve numbers against and the text is empty.
  l.links.fPlots = nullptr;
  EXPECT_EQ(l.links.LinkedWordsText(0), u"");
}

// ---- Damaged streams --------------------------------------------------------------------

struct StreamKind {
  const char* name;
  std::function<Bytes(Lists&)> save;
  std::function<bool(Lists&, ByteReader&)> read;
};

// "links" reads with reliable numbers. "old links" builds a version-21 stream and reads with
// unreliable numbers, taking the older-record path.
std::vector<StreamKind> Kinds() {
  return {
      {"clusters", [](Lists& l) { return Save(l.clusters); },
       [](Lists& l, ByteReader& in) { return l.clusters.ReadFromStream(in); }},
      {"plots", [](Lists& l) { return Save(l.plots); },
       [](Lists& l, ByteReader& in) { return l.plots.ReadFromStream(in); }},
      {"links", [](Lists& l) { return Save(l.links); },
       [](Lists& l, ByteReader& in) {
         l.plots.reliable_Kwlink_numbers = true;
         return l.links.ReadFromStream(in);
       }},
      {"old links",
       [](Lists&) {
         return OldListStream(
             kKWLinkListType, 21,
             {OldLinkRecord(-5, u"alpha", {1, 2}, {3, 4}), OldLinkRecord(6, u"b", {1}, {})}, {});
       },
       [](Lists& l, ByteReader& in) {
         l.plots.reliable_Kwlink_numbers = false;
         return l.links.ReadFromStream(in);
       }},
  };
}

// Every strict prefix, including length 0, must make the read return false.
TEST_F(KWListsTest, TruncatedStreamsFailCleanlyAtEveryLength) {
  for (const StreamKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Lists saved;
    Fill(saved);
    const Bytes bytes = kind.save(saved);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      Lists l;
      ByteReader in(std::span<const std::uint8_t>(bytes.data(), length));
      EXPECT_FALSE(kind.read(l, in)) << "length " << length << " of " << bytes.size();
    }
  }
}

// Each byte is flipped with 0x80 and with 0xFF in turn. A read may succeed or fail, but whatever
// it accepted must save again.
TEST_F(KWListsTest, DamagedStreamsNeverCrash) {
  for (const StreamKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Lists saved;
    Fill(saved);
    const Bytes bytes = kind.save(saved);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      for (std::uint8_t flip : {std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
        Bytes damaged = bytes;
        damaged[i] ^= flip;
        Lists l;
        ByteReader in(damaged);
        if (kind.read(l, in)) {
          ByteWriter out;  // whatever was accepted can be written again
          EXPECT_TRUE(l.clusters.SaveToStream(out) && l.plots.SaveToStream(out) &&
                      l.links.SaveToStream(out));
        }
      }
    }
  }
}

// Cases: a current record whose pair count is 0x7FFFFFFF, an old record whose number count is
// 0x7FFFFFFF, and hits of INT32_MIN, which has no positive magnitude. Each read fails, and the
// entry keeps its word "kept".
TEST_F(KWListsTest, HugeCountsAreRejectedBeforeAllocating) {
  struct Case {
    const char* name;
    Bytes record;
    bool reliable;
  };
  ByteWriter pairs;
  pairs.WriteI32(-1);
  WriteUnknownLengthPointer(pairs, u"w", true);
  pairs.WriteI32(0x7FFFFFFF);
  ByteWriter old_numbers;
  old_numbers.WriteI32(1);
  WriteUnknownLengthPointer(old_numbers, u"w", true);
  old_numbers.WriteI32(0x7FFFFFFF);
  ByteWriter int_min;
  int_min.WriteI32(INT32_MIN);
  WriteUnknownLengthPointer(int_min, u"w", true);
  int_min.WriteI32(0);
  const Case kCases[] = {
      {"pairs", pairs.TakeBytes(), true},
      {"old numbers", old_numbers.TakeBytes(), false},
      {"hits without a magnitude", int_min.TakeBytes(), true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TKWLinkEntry entry(nullptr, true, {9, u"kept", {{1, 1}}});
    ByteReader in(c.record);
    EXPECT_FALSE(entry.ReadFromStream(in, true, c.reliable));
    EXPECT_EQ(entry.data.w, u"kept");
  }
}

// ---- Columns and sorting ----------------------------------------------------------------

TEST_F(KWListsTest, PlotGridShowsTheOverallRowFirst) {
  // The overall entry adds one grid row: 4 rows for three entries. N is row + 1, and row 0 shows
  // the overall hits, 4. The word, plot and out-of-range columns give 1 here.
  Lists l;
  Fill(l);
  EXPECT_EQ(l.plots.OverallCount(), 1);
  EXPECT_EQ(l.plots.GridRowCount(), 4);
  struct Case {
    std::int32_t column;
    std::int32_t row;
    float value;
  };
  const Case kCases[] = {
      {kKWPlotColumnN, 0, 1},          {kKWPlotColumnN, 2, 3},
      {kKWPlotColumnHits, 0, 4},       {kKWPlotColumnHits, 1, 3},
      {kKWPlotColumnKeyness, 2, 30},   {kKWPlotColumnDispersion, 1, 0.75f},
      {kKWPlotColumnLinkTokens, 1, 2}, {kKWPlotColumnWord, 1, 1},
      {kKWPlotColumnPlot, 1, 1},       {kKWPlotStandardColumns, 1, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << " row " << c.row);
    EXPECT_FLOAT_EQ(l.plots.NumericalData(c.column, c.row), c.value);
    EXPECT_FLOAT_EQ(l.plots.PlotEntry(c.row).GetAValueAsSingle(c.row, c.column), c.value);
  }
  // The overall row's word reads "Overall", and hits are shown as text with two decimals.
  EXPECT_EQ(l.plots.PlotEntry(0).GetAWordAsString(0, kKWPlotColumnWord), u"Overall");
  EXPECT_EQ(l.plots.PlotEntry(2).GetAWordAsString(2, kKWPlotColumnWord), u"béta");
  EXPECT_EQ(l.plots.PlotEntry(2).GetAWordAsString(2, kKWPlotColumnHits), u"1.00");
  // PlotData accepts rows 0 to Count only; 4 and -1 throw TListAssertion.
  EXPECT_THROW(l.plots.PlotData(4), TListAssertion);
  EXPECT_THROW(l.plots.PlotData(-1), TListAssertion);

  // The word column is editable, but setting hits to "99" leaves them at 3. WordLength follows the
  // new word, giving 4 for "alfa".
  l.plots.PlotEntry(1).SetAWordAsString(1, kKWPlotColumnWord, u"alfa");
  l.plots.PlotEntry(1).SetAWordAsString(1, kKWPlotColumnHits, u"99");
  EXPECT_EQ(l.plots.PlotData(1).w, u"alfa");
  EXPECT_EQ(l.plots.PlotData(1).hits, 3);
  EXPECT_EQ(l.plots.PlotEntry(1).WordLength(), 4);
}

TEST_F(KWListsTest, ConvertingAPlotListToUtf16ReachesTheOverallEntry) {
  Lists l(false);
  Fill(l);
  l.plots.ConvertToUnicode();
  EXPECT_TRUE(l.plots.OperatingInUnicode());
  EXPECT_TRUE(l.plots.KWPlotEntry(0).Unicode());
  EXPECT_TRUE(l.plots.OverallPlotEntry().Unicode());
}

// Row 0, alpha, has two link pairs (types 2) and hits 3. Its numbers 2 and 3 resolve to
// "béta,gamma". Cluster text can be set through its column.
TEST_F(KWListsTest, ColumnsOfLinksAndClusters) {
  Lists l;
  Fill(l);
  EXPECT_FLOAT_EQ(l.links.NumericalData(kKWLinkColumnN, 1), 2);
  EXPECT_FLOAT_EQ(l.links.NumericalData(kKWLinkColumnLinkTypes, 0), 2);
  EXPECT_FLOAT_EQ(l.links.NumericalData(kKWLinkColumnHits, 0), 3);
  EXPECT_FLOAT_EQ(l.links.NumericalData(kKWLinkColumnLinkedWords, 0), 1);
  EXPECT_EQ(l.links.KWLinkEntry(0).GetAWordAsString(0, kKWLinkColumnWord), u"alpha");
  EXPECT_EQ(l.links.LinkedWordsText(0), u"béta,gamma");
  EXPECT_FLOAT_EQ(l.clusters.NumericalData(kKWClusterColumnFreq, 0), 4);
  EXPECT_FLOAT_EQ(l.clusters.NumericalData(kKWClusterColumnN, 1), 2);
  EXPECT_EQ(l.clusters.ClusterEntry(0).GetAWordAsString(0, kKWClusterColumnCluster),
            u"alpha [..] béta");
  EXPECT_EQ(l.clusters.ClusterEntry(0).ThisListsMainWord(), u"alpha [..] béta");
  l.clusters.ClusterEntry(1).SetAWordAsString(1, kKWClusterColumnCluster, u"x y");
  EXPECT_EQ(l.clusters.ClusterData(1).cluster, u"x y");
}

// Keys by column index: plots map columns 2 to 6 onto 1 to 5. Links swap columns 2 and 3 (keys 2
// and 1), and column 4 gives 3. All other columns give 0.
TEST_F(KWListsTest, SortKeysOfTheGridColumns) {
  Lists l;
  struct Case {
    const char* list;
    std::function<std::int32_t(std::int32_t)> key_of;
    std::vector<std::int32_t> keys;  // by column 0, 1, 2, ...
  };
  const Case kCases[] = {
      {"plots",
       [&](std::int32_t c) { return l.plots.HeaderColumnToSortNeeded(0, c); },
       {0, 0, 1, 2, 3, 4, 5, 0}},
      {"links",
       [&](std::int32_t c) { return l.links.HeaderColumnToSortNeeded(0, c); },
       {0, 0, 2, 1, 3, 0}},
      {"clusters",
       [&](std::int32_t c) { return l.clusters.HeaderColumnToSortNeeded(0, c); },
       {0, 0, 1, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.list);
    for (std::size_t column = 0; column < c.keys.size(); ++column)
      EXPECT_EQ(c.key_of(static_cast<std::int32_t>(column)), c.keys[column]) << "column " << column;
  }
  // Default sorts: plots by keyness descending, links and clusters by text.
  EXPECT_EQ(l.plots.TXSortSettings.true_column_sort_nums[0], 2);
  EXPECT_FALSE(l.plots.TXSortSettings.ascending_orders[0]);
  EXPECT_EQ(l.links.TXSortSettings.true_column_sort_nums[0], 0);
  EXPECT_TRUE(l.links.TXSortSettings.ascending_orders[0]);
  EXPECT_EQ(l.clusters.TXSortSettings.true_column_sort_nums[0], 0);
}

// Entry(row) skips the plot list's overall entry, so rows 0 to Count-1 are the three real entries,
// unlike PlotData.
std::vector<std::u16string> MainWords(const TTXBaseDataClass& list) {
  std::vector<std::u16string> words;
  for (std::int32_t row = 0; row < list.Count(); ++row)
    words.emplace_back(list.Entry(row).ThisListsMainWord());
  return words;
}

TEST_F(KWListsTest, SortingFindingAndCustomOrder) {
  Lists l;
  Fill(l);
  // The default keyness-descending sort gives béta 30, alpha 12.5, gamma 7.
  l.plots.DoASort(-1, 0, l.plots.Count() - 1);
  EXPECT_EQ(MainWords(l.plots), (std::vector<std::u16string>{u"béta", u"alpha", u"gamma"}));
  EXPECT_TRUE(l.plots.PlotData(0).IsOverallEntry) << "the overall row stays first";
  l.plots.DoAlphabeticalAscendingSort();
  EXPECT_EQ(MainWords(l.plots), (std::vector<std::u16string>{u"alpha", u"béta", u"gamma"}));
  EXPECT_EQ(l.plots.Find_Word(u"gamma"), 2);
  EXPECT_EQ(l.plots.Find_Word(u"delta"), -1);

  // Links by their first linked word: alpha -> béta, béta -> alpha, gamma none.
  l.links.Set1Sort(0, l.links.HeaderColumnToSortNeeded(0, kKWLinkColumnLinkedWords));
  l.links.DoASort(kKWLinkColumnLinkedWords, 0, l.links.Count() - 1);
  EXPECT_EQ(MainWords(l.links), (std::vector<std::u16string>{u"gamma", u"béta", u"alpha"}));
  EXPECT_EQ(l.links.Find_Word(u"alpha"), 2);

  // A custom order puts z before a; the word key becomes the custom key.
  l.clusters.AddCluster({u"zeta alpha", 1});
  l.clusters.CustomSortStringList = {u"z", u"a"};
  l.clusters.Set1Sort(0, 0);
  EXPECT_EQ(l.clusters.TXSortSettings.true_column_sort_nums[0], 2);
  l.clusters.DoASort(-1, 0, l.clusters.Count() - 1);
  EXPECT_EQ(l.clusters.ClusterData(0).cluster, u"zeta alpha");
  l.clusters.CustomSortStringList.clear();
  l.clusters.DoASort(-1, 0, l.clusters.Count() - 1);
  EXPECT_EQ(l.clusters.TXSortSettings.true_column_sort_nums[0], 0);
  EXPECT_EQ(l.clusters.ClusterData(0).cluster, u"alpha [..] béta");
}

// With z before a and other letters after both, zulu sorts first and alpha, beta, gamma follow.
// Each row must then still be found by its word.
TEST_F(KWListsTest, ACustomOrderSortsTheTextAndFindingStillFindsEveryRow) {
  // The lists whose text has a custom order; the order puts z before a and
  // the letters it does not list after both.
  struct Case {
    const char* list;
    std::function<TKWBaseList&(Lists&)> pick;
    std::function<void(Lists&)> fill;
    std::vector<std::u16string> order;
  };
  const Case kCases[] = {
      {"links",
       [](Lists& l) -> TKWBaseList& { return l.links; },
       [](Lists& l) {
         for (const char16_t* w : {u"gamma", u"alpha", u"zulu", u"beta"})
           l.links.AddLinkEntry({1, w, {}});
       },
       {u"zulu", u"alpha", u"beta", u"gamma"}},
      {"clusters",
       [](Lists& l) -> TKWBaseList& { return l.clusters; },
       [](Lists& l) {
         for (const char16_t* c : {u"gamma x", u"alpha x", u"zulu x", u"beta x"})
           l.clusters.AddCluster({c, 1});
       },
       {u"zulu x", u"alpha x", u"beta x", u"gamma x"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.list);
    Lists l;
    c.fill(l);
    TKWBaseList& list = c.pick(l);
    list.CustomSortStringList = {u"z", u"a"};
    list.DoASort(-1, 0, list.Count() - 1);
    EXPECT_EQ(MainWords(list), c.order);
    // Not the locale's order, so finding must not halve the list.
    EXPECT_FALSE(list.TXSortSettings.sort_is_alph_ascending);
    for (std::int32_t row = 0; row < list.Count(); ++row)
      EXPECT_EQ(list.Find_Word(c.order[row]), row);

    // Read back, the sort settings keep the custom order and its comparator.
    ByteWriter out;
    ASSERT_TRUE(list.SaveToStream(out));
    Lists read;
    read.plots.reliable_Kwlink_numbers = true;
    TKWBaseList& back = c.pick(read);
    // The reading list gets the same custom list before the read. After a default sort it must
    // reproduce the custom order.
    back.CustomSortStringList = {u"z", u"a"};
    ByteReader in(out.Bytes());
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_FALSE(back.TXSortSettings.main_sort_is_alphabetical);
    back.DoAlphabeticalAscendingSort();
    back.SetSortSettingsToDefault(false);
    back.DoASort(-1, 0, back.Count() - 1);
    EXPECT_EQ(MainWords(back), c.order);
  }
}

// ---- Cluster texts ----------------------------------------------------------------------

TEST(KWClusterTextTest, FormattedByDistanceAndAsConcordanceSearchWords) {
  // Distance d above 1 puts d-1 dots in the brackets, and search words get d-1 asterisks; 5 gives
  // "[....]" and four "*". Distances 0 and 1 join the words directly.
  struct Case {
    std::int32_t distance;
    std::u16string cluster;
    std::u16string search_words;
  };
  const Case kCases[] = {
      {1, u"cat dog", u"cat dog"},          {2, u"cat [.] dog", u"cat * dog"},
      {3, u"cat [..] dog", u"cat * * dog"}, {5, u"cat [....] dog", u"cat * * * * dog"},
      {0, u"cat dog", u"cat dog"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(TKWClusterList::ClusterFormattedByDistance(u"cat", u"dog", c.distance), c.cluster);
    EXPECT_EQ(TKWClusterList::ClusterAsConcordanceSW(c.cluster), c.search_words);
  }
  struct TextCase {
    std::u16string cluster;
    std::u16string search_words;
  };
  // Only a "[" followed later by "]" is converted, with one "*" per dot: "[]" gives none and
  // "[x.y]" gives one. Leading spaces are trimmed, and lone or reversed brackets stay as text.
  const TextCase kTexts[] = {
      {u"plain text", u"plain text"},   {u"a ] b [ c", u"a ] b [ c"},
      {u"only [ open", u"only [ open"}, {u"  cat [..] dog", u"cat * * dog"},
      {u"cat [] dog", u"cat dog"},      {u"cat [x.y] dog", u"cat * dog"},
  };
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(ToUtf8(c.cluster));
    EXPECT_EQ(TKWClusterList::ClusterAsConcordanceSW(c.cluster), c.search_words);
  }
}

}  // namespace
}  // namespace tx::testing
