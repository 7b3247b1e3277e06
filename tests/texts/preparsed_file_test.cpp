/*
 * Checks the preparsed-file format, which is a header carrying a key followed by chunks that each
 * hold text, per-character classes, buffer details and section starts, with the file-handled info
 * stored only in the first chunk. Chunks() builds two chunks covering 0–24 and 24–30. Encode()
 * writes them with the same header and chunk encoders the writer uses, so every test feeds the
 * reader a stream it could meet on disk. The tests then check a round trip, cut and flipped
 * streams, single altered fields and bad headers, and they check that TPreparsedFileWriter creates
 * the target name only on Commit.
 */
#include "texts/preparsed_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "base/utf16.h"
#include "temp_folder.h"

namespace tx {
namespace {

// One chunk as the test hands it to the encoder and expects it back: the classes hold two more
// entries than the text has characters, a rule StructureChecks relies on.
struct StoredChunk {
  std::u16string text;
  std::vector<std::uint16_t> classes;
  TBufferDetailsRec details;
  std::vector<TSectionStart> sections;
};

constexpr TPreparsedKey kKey{0x0123456789ABCDEFULL, 30, 1234567890123};

// File-handled info that is written only with chunk 0; a non-zero tool byte makes the round trip
// prove that the tool bytes are carried too.
TFileHandledInfoRec Info() {
  TFileHandledInfoRec info;
  info.file_size = 30;
  info.is_unicode = true;
  info.tool_bytes[3] = 7;
  return info;
}

// Two chunks whose ranges meet (a ends at 24, b starts at 24) and end at 30, matching the 30 in
// kKey; each ValidBufferCharacters equals its text length.
std::vector<StoredChunk> Chunks() {
  StoredChunk a;
  a.text = u"Hello world.";
  a.classes.assign(a.text.size() + 2, 0x0102);
  // The last class entry differs from the rest, so a reader that loses or reorders the tail
  // entries fails the comparison.
  a.classes.back() = 0;
  a.details.ValidBufferCharacters = static_cast<std::int32_t>(a.text.size());
  a.details.chunk_start = 0;
  a.details.chunk_limit = 24;
  a.details.Arr_OfTextMarkersFound[1] = 2;
  a.details.HasSectionTags = true;
  // A second section start with empty text at 20 checks that empty strings survive the encoding.
  a.sections = {{u"<section 1>", 4}, {u"", 20}};
  StoredChunk b;
  b.text = u"\nEnd";
  b.classes.assign(b.text.size() + 2, 0x0228);
  b.details.ValidBufferCharacters = 4;
  b.details.chunk_start = 24;
  b.details.chunk_limit = 30;
  return {a, b};
}

// Only chunk 0 gets &info, as the writer test below does; the tests that alter chunks or the key
// still encode them, so any refusal comes from the reader.
std::vector<std::uint8_t> Encode(const TPreparsedKey& key, const std::vector<StoredChunk>& chunks) {
  std::vector<std::uint8_t> bytes = EncodePreparsedHeader(key);
  const TFileHandledInfoRec info = Info();
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    const auto& c = chunks[i];
    const auto chunk =
        EncodePreparsedChunk(i == 0 ? &info : nullptr, c.text, c.classes, c.details, c.sections);
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  }
  return bytes;
}

// Each call uses a fresh reader, so no state carries over between the streams tried.
bool Opens(const std::vector<std::uint8_t>& bytes) {
  TPreparsedFileReader reader;
  return reader.Open(std::make_unique<TMemoryByteSource>(bytes));
}

TEST(PreparsedFileTest, RoundTrip) {
  const auto chunks = Chunks();
  const auto bytes = Encode(kKey, chunks);
  TPreparsedFileReader reader;
  ASSERT_TRUE(reader.Open(std::make_unique<TMemoryByteSource>(bytes))) << reader.FailureReason();
  EXPECT_EQ(reader.Key(), kKey);
  EXPECT_EQ(reader.FileHandledInfo(), Info());
  ASSERT_EQ(reader.ChunkCount(), 2u);
  // One output chunk is reused for both reads, so each ReadChunk must replace its fields rather
  // than append to them, or chunk 1's classes would not compare equal.
  TPreparsedChunk out;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(reader.ReadChunk(i, out));
    ASSERT_EQ(out.Length(), chunks[i].text.size());
    EXPECT_EQ(std::u16string(out.text.data(), out.Length()), chunks[i].text);
    EXPECT_EQ(out.text[out.Length()], 0);  // a terminator after the text read back
    EXPECT_EQ(out.classes, chunks[i].classes);
    EXPECT_EQ(out.details, chunks[i].details);
    EXPECT_EQ(out.section_starts, chunks[i].sections);
    // ChunkStart answers by index without a read, matching each chunk's chunk_start.
    EXPECT_EQ(reader.ChunkStart(i), chunks[i].details.chunk_start);
  }
  // The stream size the reader reports is the full encoded length, header included.
  EXPECT_EQ(reader.CurrentStreamSize(), bytes.size());
  // Index 2 is one past the two chunks, so the read must fail.
  EXPECT_FALSE(reader.ReadChunk(2, out));
}

TEST(PreparsedFileTest, EveryTruncationIsRefused) {
  const auto bytes = Encode(kKey, Chunks());
  // Length 0 through one short of the whole, so a stream cut inside any field is tried; together
  // with the extra byte below, the reader accepts only a stream that ends exactly after the last
  // chunk.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(length));
    ASSERT_FALSE(Opens(cut)) << "length " << length;
  }
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(Opens(longer));
}

TEST(PreparsedFileTest, ByteFlipsNeverCrashAndBreakTheStructureFields) {
  const auto bytes = Encode(kKey, Chunks());
  // Only survival is checked: a flipped stream may open or not, and every chunk it claims is read
  // so that any bounds the flip breaks are exercised.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto flipped = bytes;
    flipped[i] ^= 0xFF;
    TPreparsedFileReader reader;
    if (!reader.Open(std::make_unique<TMemoryByteSource>(flipped))) continue;
    TPreparsedChunk out;
    for (std::size_t k = 0; k < reader.ChunkCount(); ++k) (void)reader.ReadChunk(k, out);
  }
}

TEST(PreparsedFileTest, StructureChecks) {
  struct Case {
    const char* name;
    std::function<void(TPreparsedKey&, std::vector<StoredChunk>&)> change;
  };
  // Each case changes one thing; for example, setting chunk 1's start to 25 leaves a gap after
  // chunk 0's limit of 24, and a limit of 31 runs past the 30 the chunks must end at.
  const Case kCases[] = {
      {"class count is not characters + 2",
       [](TPreparsedKey&, std::vector<StoredChunk>& c) { c[0].classes.pop_back(); }},
      {"ValidBufferCharacters differs",
       [](TPreparsedKey&, std::vector<StoredChunk>& c) { c[1].details.ValidBufferCharacters = 3; }},
      {"a gap between chunks",
       [](TPreparsedKey&, std::vector<StoredChunk>& c) { c[1].details.chunk_start = 25; }},
      {"chunks stop before the text's end",
       [](TPreparsedKey&, std::vector<StoredChunk>& c) { c.pop_back(); }},
      {"a chunk past the text's end",
       [](TPreparsedKey&, std::vector<StoredChunk>& c) { c[1].details.chunk_limit = 31; }},
      {"text size differs from the record",
       [](TPreparsedKey& k, std::vector<StoredChunk>&) { k.text_size = 31; }},
      {"negative marker count",
       [](TPreparsedKey&, std::vector<StoredChunk>& c) {
         c[0].details.Arr_OfTextMarkersFound[0] = -1;
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TPreparsedKey key = kKey;
    auto chunks = Chunks();
    c.change(key, chunks);
    EXPECT_FALSE(Opens(Encode(key, chunks)));
  }
}

TEST(PreparsedFileTest, HeaderChecks) {
  const auto bytes = Encode(kKey, Chunks());
  auto bad_signature = bytes;
  // One bit flipped in the signature must be refused.
  bad_signature[835] ^= 1;
  EXPECT_FALSE(Opens(bad_signature));
  auto old_version = bytes;
  // The first byte is read as the format version; the failure reason must name version 1.
  old_version[0] = 1;
  TPreparsedFileReader reader;
  EXPECT_FALSE(reader.Open(std::make_unique<TMemoryByteSource>(old_version)));
  EXPECT_NE(reader.FailureReason().find("version 1"), std::string::npos);
  // A huge character count is refused before anything is allocated.
  auto huge = bytes;
  // The first chunk's character count follows the header and the file-handled info; FF FF FF 7F
  // read low byte first gives 0x7FFFFFFF.
  const std::size_t n_at = kPreparsedHeaderBytes + kFileHandledInfoBytes;
  huge[n_at] = 0xFF, huge[n_at + 1] = 0xFF, huge[n_at + 2] = 0xFF, huge[n_at + 3] = 0x7F;
  EXPECT_FALSE(Opens(huge));
}

class PreparsedWriterTest : public TempFolderTest {};

// The writer writes the chunks under another name until Commit, and a writer destroyed without
// Commit removes what it wrote.
TEST_F(PreparsedWriterTest, CommitRenamesAndAbandonLeavesNothing) {
  const std::u16string target = Path("text.txt.TXpreparsed");
  const auto chunks = Chunks();
  const TFileHandledInfoRec info = Info();
  {
    TPreparsedFileWriter writer;
    ASSERT_TRUE(writer.Begin(target, kKey));
    ASSERT_TRUE(writer.AppendChunk(&info, chunks[0].text, chunks[0].classes, chunks[0].details,
                                   chunks[0].sections));
    // Nothing under the final name until the commit.
    EXPECT_FALSE(FileExists(target));
    ASSERT_TRUE(writer.AppendChunk(nullptr, chunks[1].text, chunks[1].classes, chunks[1].details,
                                   chunks[1].sections));
    ASSERT_TRUE(writer.Commit());
  }
  ASSERT_TRUE(FileExists(target));
  TPreparsedFileReader reader;
  ASSERT_TRUE(reader.Open(TFileByteSource::Open(target))) << reader.FailureReason();
  EXPECT_EQ(reader.ChunkCount(), 2u);
  // The committed file is exactly as long as Encode's bytes for the same chunks, so the writer and
  // the helper produce the same layout.
  EXPECT_EQ(std::filesystem::file_size(ToPath(target)), Encode(kKey, chunks).size());

  {
    // Begin and one AppendChunk succeed, but the scope ends with no Commit.
    TPreparsedFileWriter writer;  // destroyed before its commit
    ASSERT_TRUE(writer.Begin(Path("other.txt.TXpreparsed"), kKey));
    ASSERT_TRUE(writer.AppendChunk(&info, chunks[0].text, chunks[0].classes, chunks[0].details,
                                   chunks[0].sections));
  }
  // fRoot is the temporary folder that Path() builds names in; directory_iterator lists every
  // entry, including any hidden one.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fRoot)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);  // only the committed file: no partial or temporary file
}

}  // namespace
}  // namespace tx
