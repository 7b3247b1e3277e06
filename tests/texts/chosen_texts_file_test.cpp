// The binary chosen-texts file: layout, round trip, foreign and corrupt input.
#include "texts/chosen_texts_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/utf16.h"
#include "temp_folder.h"
#include "texts/tx_file_details.h"

namespace tx {
namespace {

// The header is four 32-bit integers (16 bytes), one length byte and a 40-byte identifying string,
// so the totals begin at 16 + 1 + 40 = 57.
constexpr std::size_t kTotalsAt = 57;
// From 57: an 8-byte total, 4 unchecked bytes, a 4-byte lists version and 24 zero bytes, so 57 + 8
// + 4 + 4 + 24 = 97.
constexpr std::size_t kCountAt = 97;
// The first record follows the 4-byte text count, at 97 + 4.
constexpr std::size_t kFirstRecordAt = 101;

// The folder index and zip entry are left at -1 because the folder name goes to AddedAFile beside
// the record, and the words count is -1 until set.
TChosenFileRec Text(const char16_t* name, std::int64_t size, double date_time) {
  TChosenFileRec rec;
  rec.folder_index = -1;
  rec.zip_entry = -1;
  rec.date_time = date_time;
  rec.size = size;
  rec.words = -1;
  rec.filename = name;
  return rec;
}

// Three texts in two folders, with everything the tools write back.
void FillSample(TSharedChosenFilesClass& list) {
  // "/corpus/one" and "/corpus/one/" must end up as one folder, so the first and third texts share
  // folder 0.
  ASSERT_TRUE(list.AddedAFile(Text(u"a.txt", 100, 40000.25), u"/corpus/one"));
  ASSERT_TRUE(list.AddedAFile(Text(u"b\u00e9\u4e2d.txt", 200, 40001.5), u"/corpus/two/"));
  ASSERT_TRUE(list.AddedAFile(Text(u"c.txt", 0, 0), u"/corpus/one/"));
  list.SetWords(0, 1234);
  list.SetWanted(0, 1);
  list.SetContentsKind(0, 3);
  list.SetConcordanceLines(0, 7);
  // Positions are given out of order; the read-back test expects them ascending.
  list.SetJumpPositions(0, {20, 10});
  list.SetJumpPositions(1, {5});
  // The empty last note is kept, and in the stored notes text it shows as a bare line break.
  list.fNotes = {u"first note", u"\tindented", u""};
}

// The saved sample in memory, the valid baseline that the layout and corruption tests cut or
// patch.
std::vector<std::uint8_t> SampleBytes() {
  TSharedChosenFilesClass list(true, {}, 0);
  FillSample(list);
  ByteWriter out;
  // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
  // returning void.
  EXPECT_TRUE(list.SaveToStream(out));
  return out.TakeBytes();
}

// Checks every record field one by one, then the full names, the folders, the notes and the byte
// total, so a field lost in saving shows up by name.
void ExpectSameTexts(const TSharedChosenFilesClass& a, const TSharedChosenFilesClass& b) {
  ASSERT_EQ(a.GetFileCount(), b.GetFileCount());
  for (std::int32_t i = 0; i < a.GetFileCount(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    const TChosenFileRec& x = a.File(i);
    const TChosenFileRec& y = b.File(i);
    EXPECT_EQ(x.folder_index, y.folder_index);
    EXPECT_EQ(x.zip_entry, y.zip_entry);
    EXPECT_EQ(x.date_time, y.date_time);
    EXPECT_EQ(x.size, y.size);
    EXPECT_EQ(x.words, y.words);
    EXPECT_EQ(x.wanted, y.wanted);
    EXPECT_EQ(x.contents_kind, y.contents_kind);
    EXPECT_EQ(x.julian_date, y.julian_date);
    EXPECT_EQ(x.conc_lines, y.conc_lines);
    EXPECT_EQ(x.jump_positions, y.jump_positions);
    EXPECT_EQ(x.filename, y.filename);
    EXPECT_EQ(a.FullFilename(i), b.FullFilename(i));
  }
  EXPECT_EQ(a.Folders(), b.Folders());
  EXPECT_EQ(a.fNotes, b.fNotes);
  EXPECT_EQ(a.ExtraStats().total_bytes, b.ExtraStats().total_bytes);
}

// Writes little-endian, low byte first; the cast to unsigned makes the shifts defined for negative
// values, and at() throws rather than writing past the end.
void PutI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  for (std::size_t i = 0; i < 4; ++i)
    bytes.at(at + i) = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// A list holding one known text: a failed read must leave it exactly so.
void FillSentinel(TSharedChosenFilesClass& list) {
  // Gives the list earlier content, so a read that appends or partly replaces can be told apart
  // from one that keeps the list as it was.
  ASSERT_TRUE(list.AddedAFile(Text(u"sentinel.txt", 1, 1), u"/keep"));
}
bool HoldsOnlySentinel(const TSharedChosenFilesClass& list) {
  return list.GetFileCount() == 1 && list.FullFilename(0) == u"/keep/sentinel.txt";
}

using ChosenTextsFileTest = TempFolderTest;

// The read starts from the sentinel, and the equal comparison below shows a good read replaces it
// rather than adding to it.
TEST_F(ChosenTextsFileTest, SavedListReadsBackEqual) {
  TTXFileDetails saved(true, 1);
  FillSample(saved);
  const std::u16string name = Path("list.chosen_texts");
  ASSERT_TRUE(saved.SaveAllChosenToFile(name));

  TTXFileDetails read(true, 1);
  FillSentinel(read);
  ASSERT_EQ(read.ReadChosenFromFile(name), TVLFileReadMode::tvl_TX_Format);
  ExpectSameTexts(saved, read);
  // Folder names are kept without their trailing delimiter.
  EXPECT_EQ(read.Folders(), (std::vector<std::u16string>{u"/corpus/one", u"/corpus/two"}));
  EXPECT_EQ(read.File(0).jump_positions, (std::vector<std::int32_t>{10, 20}));
  // 100 + 200 + 0 bytes over the three texts.
  EXPECT_EQ(read.ExtraStats().total_bytes, 300);
}

TEST(ChosenTextsLayoutTest, FieldsSitAtTheirOffsets) {
  const std::vector<std::uint8_t> bytes = SampleBytes();
  ByteReader at(bytes);
  // The same number 7000 also appears in the identifying string.
  EXPECT_EQ(at.ReadI32(), 7000);
  EXPECT_EQ(at.ReadI32(), 0);
  EXPECT_EQ(at.ReadI32(), kChosenTextsListVersion);
  EXPECT_EQ(at.ReadI32(), 0);
  const std::string ident = "TEXTORIN_CHOSEN_TEXTS_(7000)";
  // The length byte counts only the 28 characters; the 40-byte field is padded with NULs.
  EXPECT_EQ(at.ReadU8(), ident.size());
  EXPECT_EQ(at.ReadBytes(40), ident + std::string(40 - ident.size(), '\0'));
  EXPECT_EQ(at.Position(), kTotalsAt);
  EXPECT_EQ(at.ReadI64(), 300);  // total bytes
  at.Skip(4);
  // The lists version sits at kTotalsAt + 12 (after the 8-byte total and 4 skipped bytes), the
  // offset the corrupt-field cases patch.
  EXPECT_GE(at.ReadI32(), 2);  // lists version
  EXPECT_EQ(at.ReadBytes(24), std::string(24, '\0'));
  EXPECT_EQ(at.ReadI32(), 3);  // texts
  EXPECT_EQ(at.Position(), kFirstRecordAt);

  // Texts 0 and 2 are in folder 0 (stored -1) and text 1 in folder 1 (stored -2).
  const std::vector<std::int32_t> stored_folders = {-1, -2, -1};  // -(index + 1)
  for (std::int32_t stored : stored_folders) {
    // Record layout relative to start: folder field at 0, 32 bytes to 36, form at 36, 20 bytes to
    // 60, zero slot at 60, name length at 64, then the name as UTF-16, then a jump count and 4
    // bytes per position.
    const std::size_t start = at.Position();
    EXPECT_EQ(at.ReadI32(), stored);
    at.Skip(32);
    EXPECT_GE(at.ReadI32(), 2) << "form at " << start + 36;
    at.Skip(20);
    EXPECT_EQ(at.ReadI32(), 0) << "reference slot at " << start + 60;
    at.ReadUtf16(static_cast<std::size_t>(at.ReadCount(2)));
    at.Skip(4 * static_cast<std::size_t>(at.ReadCount(4)));
  }
  // Every folder is followed by CRLF, the last one included.
  EXPECT_EQ(at.ReadUtf16(static_cast<std::size_t>(at.ReadCount(2))),
            u"/corpus/one\r\n/corpus/two\r\n");
  EXPECT_EQ(at.ReadUtf16(static_cast<std::size_t>(at.ReadCount(2))),
            u"first note\r\n\tindented\r\n\r\n");
  EXPECT_TRUE(at.Ok());
  // The notes text must be the very last thing in the file.
  EXPECT_EQ(at.Remaining(), 0u);
}

// Input that does not start like a chosen-texts file is reported as read in TX format, but the
// list comes back empty, the sentinel cleared.
TEST_F(ChosenTextsFileTest, ForeignHeaderReadsAsDoneWithAnEmptyList) {
  const std::vector<std::uint8_t> valid = SampleBytes();
  struct Case {
    const char* name;
    std::size_t length;
    std::size_t patch_at;  // byte xored with 0x20, or npos
  };
  // npos marks a case that only truncates and patches nothing.
  constexpr std::size_t kNone = std::string::npos;
  const Case kCases[] = {
      {"empty file", 0, kNone},
      {"56 bytes", 56, kNone},
      {"other signature", valid.size(), 1},
      {"other string", valid.size(), 20},
      {"other string length", valid.size(), 16},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes(valid.begin(),
                                    valid.begin() + static_cast<std::ptrdiff_t>(c.length));
    if (c.patch_at != kNone) bytes[c.patch_at] ^= 0x20;
    const std::u16string name = Write("foreign.bin", std::string(bytes.begin(), bytes.end()));
    TTXFileDetails list(true, 0);
    FillSentinel(list);
    // Byte 1 is inside the first integer, byte 16 is the length byte, and byte 20 falls inside the
    // string that starts at 17; 56 bytes is one short of the totals.
    EXPECT_EQ(list.ReadChosenFromFile(name), TVLFileReadMode::tvl_TX_Format);
    EXPECT_EQ(list.GetFileCount(), 0);
  }
  TTXFileDetails list(true, 0);
  // Only a file that cannot be opened gives tvl_failed here.
  EXPECT_EQ(list.ReadChosenFromFile(Path("absent.bin")), TVLFileReadMode::tvl_failed);
}

// ReadFromStream must refuse each bad field and keep the earlier list untouched.
TEST_F(ChosenTextsFileTest, CorruptFieldsFailAndLoadNothing) {
  const std::vector<std::uint8_t> valid = SampleBytes();
  // The notes text is last: a 4-byte length and 2 bytes per unit, here 12 + 11 + 2 = 25 units, 54
  // bytes from the end; the folders text (26 units) sits just before it.
  const std::size_t notes_at =
      valid.size() - 4 - 2 * std::u16string(u"first note\r\n\tindented\r\n\r\n").size();
  const std::size_t folders_at =
      notes_at - 4 - 2 * std::u16string(u"/corpus/one\r\n/corpus/two\r\n").size();
  struct Case {
    const char* name;
    std::size_t at;
    std::int32_t value;
  };
  // Folder field -3 means index 2 with only two folders; INT32_MIN is the one value whose negation
  // does not fit in int32; 64 + 4 + 10 skips the name length and the five units of "a.txt" to
  // reach the jump count; 40 and 26 lengths run past the 26-unit folders text and the 25-unit
  // notes text.
  const Case kCases[] = {
      {"newer list version", 8, kChosenTextsListVersion + 1},
      {"newer lists version", kTotalsAt + 12, kChosenListsVersion + 1},
      {"negative lists version", kTotalsAt + 12, -1},
      {"huge text count", kCountAt, 0x7fffffff},
      {"negative text count", kCountAt, -1},
      {"text count one too many", kCountAt, 4},
      {"older record form (folder field not negative)", kFirstRecordAt, 0},
      {"folder index past the folders", kFirstRecordAt, -3},
      {"lowest folder field", kFirstRecordAt, INT32_MIN},
      {"record form below 2", kFirstRecordAt + 36, 1},
      {"negative size", kFirstRecordAt + 20, -1},
      {"huge name length", kFirstRecordAt + 64, 0x7fffffff},
      {"huge jump list", kFirstRecordAt + 64 + 4 + 10, 0x40000000},
      {"huge folder text", folders_at, 0x7fffffff},
      {"folder text into the notes", folders_at, 40},
      {"huge notes text", notes_at, 0x7fffffff},
      {"notes text one unit too long", notes_at, 26},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = valid;
    PutI32(bytes, c.at, c.value);
    TSharedChosenFilesClass list(true, {}, 0);
    FillSentinel(list);
    ByteReader in(bytes);
    // Every case must fail outright, and the list must still hold only the sentinel.
    EXPECT_FALSE(list.ReadFromStream(in));
    EXPECT_TRUE(HoldsOnlySentinel(list));
  }
  SCOPED_TRACE("a truncated file, read by name");
  TTXFileDetails from_file(true, 0);
  FillSentinel(from_file);
  // Cutting the last byte leaves the notes text one byte short.
  const std::u16string truncated = Write("cut.bin", std::string(valid.begin(), valid.end() - 1));
  EXPECT_EQ(from_file.ReadChosenFromFile(truncated), TVLFileReadMode::tvl_failed);
  // Unlike ReadFromStream, reading by name clears the list when the read fails.
  EXPECT_EQ(from_file.GetFileCount(), 0);
}

// The stored inputs were written by a separate encoder of the layout, so this
// also checks that reader and layout table agree.
TEST(ChosenTextsStoredInputTest, SeedLoadsAndItsCorruptionsFail) {
  // TX_TEST_DATA_DIR names the folder of stored inputs.
  const std::string folder = std::string(TX_TEST_DATA_DIR) + "/corrupt/";
  TTXFileDetails seed(true, 0);
  ASSERT_EQ(seed.ReadChosenFromFile(FromUtf8(folder + "chosen_texts_valid.bin")),
            TVLFileReadMode::tvl_TX_Format);
  ASSERT_EQ(seed.GetFileCount(), 2);
  EXPECT_EQ(seed.FullFilename(0), u"/corpus/one/a.txt");
  EXPECT_EQ(seed.FullFilename(1), u"/corpus/two/b.txt");
  EXPECT_EQ(seed.File(0).size, 3);
  EXPECT_EQ(seed.File(0).words, -1);
  EXPECT_EQ(seed.File(0).wanted, 1);
  // The seed holds a Julian date directly, not a date-time to convert.
  EXPECT_EQ(seed.File(0).julian_date, 2455000.5);
  EXPECT_EQ(seed.FirstJumpPosition(0), 4);
  EXPECT_EQ(seed.fNotes, std::vector<std::u16string>{u"a note"});
  for (const char* name : {"chosen_texts_truncated.bin", "chosen_texts_huge_count.bin",
                           "chosen_texts_huge_name.bin"}) {
    SCOPED_TRACE(name);
    TTXFileDetails list(true, 0);
    EXPECT_EQ(list.ReadChosenFromFile(FromUtf8(folder + name)), TVLFileReadMode::tvl_failed);
    EXPECT_EQ(list.GetFileCount(), 0);
  }
}

// Run under AddressSanitizer in CI: every prefix and every flipped byte must
// give a clean result, never a half-loaded list.
TEST(ChosenTextsCorruptionTest, EveryTruncationAndByteFlipFailsCleanly) {
  // Every prefix shorter than the whole file is tried, from zero bytes up.
  const std::vector<std::uint8_t> valid = SampleBytes();
  for (std::size_t length = 0; length < valid.size(); ++length) {
    SCOPED_TRACE("length " + std::to_string(length));
    TSharedChosenFilesClass list(true, {}, 0);
    FillSentinel(list);
    // The reader sees only the first length bytes of the valid file.
    ByteReader in(std::span(valid.data(), length));
    // Too short for a header reads as "not a chosen-texts file"; any longer
    // prefix is a truncated one.
    EXPECT_EQ(list.ReadFromStream(in), length < kChosenTextsHeaderBytes);
    // Neither result may change the list.
    EXPECT_TRUE(HoldsOnlySentinel(list));
  }
  for (std::size_t at = 0; at < valid.size(); ++at) {
    // Each byte gets its lowest bit, its top bit and all eight bits flipped.
    for (const int mask : {0x01, 0x80, 0xFF}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(mask));
      std::vector<std::uint8_t> bytes = valid;
      bytes[at] = static_cast<std::uint8_t>(bytes[at] ^ mask);
      TSharedChosenFilesClass list(true, {}, 0);
      FillSentinel(list);
      ByteReader in(bytes);
      // A flip inside data such as a name or date can still read; a failed read must keep the
      // sentinel.
      if (!list.ReadFromStream(in) || HoldsOnlySentinel(list)) {
        EXPECT_TRUE(HoldsOnlySentinel(list));
        continue;
      }
      // A read that succeeds may hold no more than the three texts saved.
      ASSERT_LE(list.GetFileCount(), 3);
      for (std::int32_t i = 0; i < list.GetFileCount(); ++i) {
        // Folder indexes come back as zero-based indexes, never in the stored negative form, and
        // each must name an existing folder.
        EXPECT_GE(list.File(i).folder_index, 0);
        EXPECT_LT(list.File(i).folder_index, list.GetFolderCount());
      }
    }
  }
}

}  // namespace
}  // namespace tx
