/*
 * Tests for the chunked text reader, driven through a subclass that records every chunk handed to
 * its processing hook. Each test writes a file into the fixture's temporary folder, builds a
 * processor from the shared settings record and tag handler, calls SetupTheBuffer and then
 * ReadAndProcess, and inspects the recorded chunks together with the processor's fields and the
 * settings it switches. Generated texts of about 5 MiB place a multi-byte character across the
 * first chunk's raw end, so that chunk cuts, encoding detection and the character-to-byte mapping
 * can be checked against the source characters. Further tests cover byte-order marks, zero
 * characters, conversion offers, headers, text selection, pre-parsed files, single windows and zip
 * entries. Settings are reset to defaults before and after each test so that changes such as a
 * header marker do not carry over.
 */
#include "texts/buffer_processor.h"

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "temp_folder.h"
#include "texts/character_classes.h"
#include "texts/memory_stream.h"
#include "texts/preparsed_file.h"

namespace tx {
namespace {

// One chunk as the tool saw it.
struct SeenChunk {
  // The chunk's characters as handed to the hook; when cutting or capitalising is on, they are
  // refreshed afterwards to show the result.
  std::u16string text;
  std::vector<std::uint16_t> classes;
  // File byte position where the chunk's text begins; the big-text test expects the first chunk to
  // start at 0 and each later one at the previous chunk's limit.
  std::int64_t start = 0;
  std::int64_t limit = 0;
  TBufferDetailsRec details;
  // One entry per probe index that falls inside this chunk's text, holding the file byte that
  // FileByteOfCharacter gives for it.
  std::vector<std::optional<std::int64_t>> byte_of;  // of a few characters
};

// A tool that records every chunk it is given.
class RecordingProcessor : public TBufferProcessor {
 public:
  using TBufferProcessor::TBufferProcessor;

  // Records the chunk before any change, applies the optional steps, and returns false to ask the
  // processor to stop.
  bool ProcessAChunkOfFile(std::int32_t, std::int32_t chunknum, std::int32_t) override {
    SeenChunk c;
    c.text.assign(Text().begin(), Text().end());
    c.classes.assign(Classes().begin(), Classes().end());
    c.start = FileBytePos();
    c.limit = BufferDetails.chunk_limit;
    c.details = BufferDetails;
    // Indexes at or past the chunk's end are skipped, so byte_of[k] matches probe_indexes[k] only
    // while probe_indexes is ascending, as the big-text test sets it.
    for (std::size_t index : probe_indexes)
      if (index < c.text.size()) c.byte_of.push_back(FileByteOfCharacter(index));
    chunks.push_back(std::move(c));
    // Cutting runs before capitalising; the lowercase test shows the cut words keep their
    // characters (later upper-cased) but lose their word class.
    if (cut_lower_case) CutLowerCaseWords();
    if (capitalise) Capitalise();
    if (cut_lower_case || capitalise) {
      chunks.back().text.assign(Text().begin(), Text().end());
      chunks.back().classes.assign(Classes().begin(), Classes().end());
    }
    // Chunks are numbered from 0, so with stop_after_chunk 2 the hook stops after chunk 1, leaving
    // two recorded chunks; the default -1 does not stop a read that numbers chunks from 0.
    return chunknum + 1 != stop_after_chunk;
  }

  // Concatenates the recorded chunk texts; with no chunks the result is empty.
  std::u16string Joined() const {
    std::u16string all;
    for (const auto& c : chunks) all += c.text;
    return all;
  }
  std::vector<std::uint16_t> JoinedClasses() const {
    std::vector<std::uint16_t> all;
    // Drops the last two class entries of each chunk; the big-text test expects the remainder to
    // line up one for one with the joined text.
    for (const auto& c : chunks) all.insert(all.end(), c.classes.begin(), c.classes.end() - 2);
    return all;
  }

  std::vector<SeenChunk> chunks;
  std::vector<std::size_t> probe_indexes;
  bool cut_lower_case = false;
  bool capitalise = false;
  std::int32_t stop_after_chunk = -1;
};

std::string Utf8(std::u16string_view text) { return ToUtf8(text); }

// Writes each UTF-16 unit as two bytes in the requested order, after an optional mark; for example
// u'A' (0x0041) becomes 41 00 little-endian and 00 41 big-endian.
std::string Utf16Bytes(std::u16string_view text, bool big_endian, bool mark) {
  std::string out;
  if (mark) out += big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    const char lo = static_cast<char>(c & 0xFF);
    const char hi = static_cast<char>(c >> 8);
    out += big_endian ? hi : lo;
    out += big_endian ? lo : hi;
  }
  return out;
}

// A long text of lines of words. kind 0: ASCII and Latin-1 letters (for
// code page 1252); kind 1: letters of many scripts, supplementary ones too.
std::u16string Words(int kind, std::size_t index) {
  // kind 0 holds only ASCII and the four Latin-1 letters that MakeBigText maps to code-page bytes;
  // kind 1 includes a supplementary pair so UTF-16 texts contain surrogates.
  static const std::u16string kLatin[] = {
      u"the",         u"Cat",    u"sat",   u"caf\u00E9", u"na\u00EFve", u"fa\u00E7ade",
      u"Z\u00FCrich", u"corpus", u"words", u"linguist",  u"text",       u"and"};
  static const std::u16string kWorld[] = {u"the",
                                          u"caf\u00E9",
                                          u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1",
                                          u"\u041C\u043E\u0441\u043A\u0432\u0430",
                                          u"\u65E5\u672C\u8A9E",
                                          u"\U0001D49C\U0001D4C1",
                                          u"text",
                                          u"\u00FCber",
                                          u"words",
                                          u"\u05E9\u05DC\u05D5\u05DD"};
  // Cycles through the table by index; with kind 0, index 13 gives 13 % 12 = 1, "Cat".
  if (kind == 0) return kLatin[index % std::size(kLatin)];
  return kWorld[index % std::size(kWorld)];
}

// Appends one line of words and a line break.
void AppendLine(std::u16string& text, int kind, std::size_t& counter) {
  // Lines hold 6 to 14 words; counter advances once per word, so successive lines vary in length
  // and in the words they start with.
  const std::size_t words = 6 + counter % 9;
  for (std::size_t w = 0; w < words; ++w) {
    // The separator depends on counter before the word is taken: with counter 0 the first word
    // needs none, then counter 1 gives " " and counter 7 gives ", ".
    if (w > 0) text += (counter % 7 == 0) ? u", " : u" ";
    text += Words(kind, counter++);
  }
  text += u".\n";
}

enum class Form { kCodePage, kUtf8, kUtf16LE, kUtf16BE };

struct BigText {
  std::u16string text;  // the characters
  std::string bytes;    // the file
  std::size_t width = 1;
};

// About 5 MiB of text. A multi-byte character straddles the 2 MiB mark:
// for UTF-8 a three-byte character starts at byte 2 MiB - 1, for UTF-16 a
// surrogate pair's first unit ends at it.
BigText MakeBigText(Form form) {
  // Generates until at least 5 MiB is reached, enough for three chunks or more when kMark equals
  // the raw chunk size.
  constexpr std::size_t kTarget = 5u << 20;
  constexpr std::size_t kMark = std::size_t{kChunkBytes};
  BigText big;
  std::size_t counter = 0;
  // Code page texts use only characters the byte mapping below can encode; all other forms use the
  // multi-script table.
  const int kind = form == Form::kCodePage ? 0 : 1;
  if (form == Form::kUtf8) {
    std::string bytes;
    std::u16string text;
    bool straddled = false;
    while (bytes.size() < kTarget) {
      std::u16string line;
      AppendLine(line, kind, counter);
      // Once the next line would end within 8 bytes of kMark - 1, the bytes are padded with 'x' up
      // to exactly kMark - 1, so the following three-byte character occupies bytes kMark - 1,
      // kMark and kMark + 1.
      if (!straddled && bytes.size() + Utf8(line).size() + 8 > kMark - 1) {
        while (bytes.size() < kMark - 1) {
          bytes += 'x';
          // The characters mirror the bytes one for one while padding with ASCII, so text stays
          // the exact decoding of bytes.
          text += u'x';
        }
        line = u"\u65E5 " + line;  // three bytes from 2 MiB - 1 on
        straddled = true;
      }
      bytes += Utf8(line);
      text += line;
    }
    big.text = text;
    big.bytes = bytes;
    return big;
  }
  std::u16string text;
  const std::size_t mark_units =
      form == Form::kCodePage ? 0 : (kMark - 2) / 2 - 1;  // after the mark
  // A code page text has no multi-byte character, so no straddle is planted.
  bool straddled = form == Form::kCodePage;
  // Sizes are in bytes: one per character for the code page, two per unit for UTF-16.
  while (text.size() * (form == Form::kCodePage ? 1 : 2) < kTarget) {
    std::u16string line;
    AppendLine(line, kind, counter);
    // Same padding rule as for UTF-8, counted in units, with 4 units of slack before the mark.
    if (!straddled && text.size() + line.size() + 4 > mark_units) {
      while (text.size() < mark_units) text += u'x';
      line = u"\U0001D49C " + line;
      straddled = true;
    }
    text += line;
  }
  big.text = text;
  if (form == Form::kCodePage) {
    // The four non-ASCII letters take their Latin-1 byte values; every other character of the
    // kind-0 table is ASCII and is cast directly.
    for (char16_t c : text) {
      static const std::u16string kHigh = u"\u00E9\u00EF\u00E7\u00FC";
      static const char kHighBytes[] = "\xE9\xEF\xE7\xFC";
      const std::size_t k = kHigh.find(c);
      big.bytes += k == std::u16string::npos ? static_cast<char>(c) : kHighBytes[k];
    }
  } else {
    // Big- or little-endian with a mark, matching the encodings the big-text test expects to be
    // detected.
    big.bytes = Utf16Bytes(text, form == Form::kUtf16BE, true);
    big.width = 2;
  }
  return big;
}

class BufferProcessorTest : public TempFolderTest {
 protected:
  // Restores default settings, selects the word-list tool and clears the stop level before each
  // test, and gives the processor a fresh settings record whose must_use_unicode starts false.
  void SetUp() override {
    TempFolderTest::SetUp();
    ResetSettingsToDefaults();
    SetCurrentTool(kToolWordList);
    SetStopLevel(0);
    fSettings = TTextsett_rec32{};
  }
  // Resets again so settings changed by the test, such as header markers or conversion options, do
  // not reach the next one.
  void TearDown() override {
    ResetSettingsToDefaults();
    TempFolderTest::TearDown();
  }

  // A zip_entry of -1 marks a plain file; the zip tests pass entry numbers from 1.
  TChosenFileDetailsFullRec Details(const std::string& name, std::int32_t zip_entry = -1) {
    TChosenFileDetailsFullRec d;
    d.folder_name = Root();
    d.file.filename = FromUtf8(name);
    d.file.zip_entry = zip_entry;
    return d;
  }

  std::unique_ptr<RecordingProcessor> Make(const std::string& name, bool may_save = false,
                                           std::int32_t zip_entry = -1) {
    // may_save is passed as the third argument; the pre-parsed tests need it true for a pre-parsed
    // file to be written.
    return std::make_unique<RecordingProcessor>(fSettings, true, may_save, false, 0,
                                                Details(name, zip_entry), fHandler);
  }

  // Reads a text with the default steps, less the automatic sentence ends
  // (whose look-ahead sees the end of a chunk).
  std::unique_ptr<RecordingProcessor> Read(const std::string& name, bool may_save = false) {
    auto p = Make(name, may_save);
    // EXPECT rather than ASSERT so the processor is still returned for the caller to inspect when
    // a step fails.
    EXPECT_TRUE(p->SetupTheBuffer());
    p->fMarking_Text_Elements = false;
    EXPECT_TRUE(p->ReadAndProcess(0));
    return p;
  }

  TTextsett_rec32 fSettings;
  TTextTagHandler fHandler{1033, 1252};
};

// Every form of a 5 MiB text is read in three chunks or more; each chunk but
// the last ends just before its last line break within the last 10000
// characters of the 2 MiB read; the chunks joined give the text, character
// for character, with the classes of the whole text.
TEST_F(BufferProcessorTest, BigTextsAreReadInChunksWithNothingLostOrReadTwice) {
  struct Case {
    const char* name;
    Form form;
    TTextEncoding encoding;
  };
  // One case per encoding the reader detects without being told.
  const Case kCases[] = {
      {"code page 1252", Form::kCodePage, TTextEncoding::kSingleByte},
      {"UTF-8 without a mark", Form::kUtf8, TTextEncoding::kUtf8},
      {"UTF-16 little-endian", Form::kUtf16LE, TTextEncoding::kUtf16LE},
      {"UTF-16 big-endian", Form::kUtf16BE, TTextEncoding::kUtf16BE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const BigText big = MakeBigText(c.form);
    // A multi-byte character straddles the end of the first raw chunk.
    const auto byte = [&](std::int64_t k) {
      return static_cast<unsigned char>(big.bytes[static_cast<std::size_t>(k)]);
    };
    // Confirms the straddle MakeBigText plants: for UTF-8 the lead byte of U+65E5 is 0xE6 and its
    // first continuation byte 0x97.
    if (c.form == Form::kUtf8) {
      ASSERT_EQ(byte(kChunkBytes - 1), 0xE6);
      ASSERT_EQ(byte(kChunkBytes), 0x97);
    } else if (c.form == Form::kUtf16LE) {
      ASSERT_EQ(byte(kChunkBytes - 1) & 0xFC, 0xD8);  // high half of a high surrogate
      ASSERT_EQ(byte(kChunkBytes + 1) & 0xFC, 0xDC);
    } else if (c.form == Form::kUtf16BE) {
      // Big-endian puts each unit's high byte first, so the high surrogate's high byte sits at
      // kChunkBytes - 2 and the low surrogate's at kChunkBytes.
      ASSERT_EQ(byte(kChunkBytes - 2) & 0xFC, 0xD8);
      ASSERT_EQ(byte(kChunkBytes) & 0xFC, 0xDC);
    }
    Write("big.txt", big.bytes);
    auto p = Make("big.txt");
    ASSERT_TRUE(p->SetupTheBuffer());
    p->fMarking_Text_Elements = false;
    // Ascending, so the filter in the hook keeps byte_of aligned with these indexes.
    p->probe_indexes = {0, 1, 2, 3, 100, 5000};
    ASSERT_TRUE(p->ReadAndProcess(0));
    EXPECT_EQ(p->Encoding(), c.encoding);
    const auto& chunks = p->chunks;
    ASSERT_GE(chunks.size(), 3u);
    ASSERT_TRUE(p->Joined() == big.text) << "joined chunks differ from the text";
    // Classes of the whole text computed in one call, to compare with the classes gathered chunk
    // by chunk.
    std::vector<std::uint16_t> classes(big.text.size());
    ClassifyCharacters(big.text, classes);
    ASSERT_TRUE(p->JoinedClasses() == classes);

    const std::int64_t size = static_cast<std::int64_t>(big.bytes.size());
    EXPECT_EQ(chunks.front().start, 0);
    // The last chunk reaches the end of the file, BOM included in the byte count for UTF-16.
    EXPECT_EQ(chunks.back().limit, size);
    // Reads the unit at a byte position: a 16-bit value for UTF-16 in the text's byte order, else
    // a single byte.
    const auto code_at = [&](std::int64_t pos) -> unsigned {
      const auto b = [&](std::int64_t k) {
        return static_cast<unsigned char>(big.bytes[static_cast<std::size_t>(k)]);
      };
      if (c.form == Form::kUtf16LE) return b(pos) | (b(pos + 1) << 8);
      if (c.form == Form::kUtf16BE) return b(pos + 1) | (b(pos) << 8);
      return b(pos);
    };
    // Byte step per unit: 1 for the code page and UTF-8, 2 for UTF-16.
    const auto w = static_cast<std::int64_t>(big.width);
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
      SCOPED_TRACE("chunk " + std::to_string(i));
      // Each chunk's limit must equal the next chunk's start, so no byte is read twice or skipped.
      const std::int64_t boundary = chunks[i + 1].start;
      const std::int64_t raw_end = chunks[i].start + kChunkBytes;
      EXPECT_EQ(chunks[i].limit, boundary);
      EXPECT_EQ(chunks[i + 1].text.front(), u'\n');  // the next chunk starts with the line break
      std::int64_t characters = 0;                   // from the boundary to the raw chunk's end
      // Counts characters from the cut to the raw chunk's end; for UTF-8 only bytes that are not
      // continuation bytes (10xxxxxx) start a character.
      for (std::int64_t pos = boundary; pos < raw_end; pos += w)
        characters += c.form != Form::kUtf8 || (code_at(pos) & 0xC0) != 0x80;
      // The cut may lie at most kBoundaryLookBack characters, plus two, before the raw end.
      EXPECT_LE(characters, static_cast<std::int64_t>(kBoundaryLookBack) + 2);
      // No later line break in the raw chunk, its dropped last character aside.
      for (std::int64_t pos = boundary + w; pos < raw_end - w; pos += w)
        ASSERT_NE(code_at(pos), u'\n') << "line break at " << pos;
    }
    // Characters trace back to their bytes in the file.
    for (const auto& chunk : chunks) {
      for (std::size_t k = 0; k < chunk.byte_of.size(); ++k) {
        ASSERT_TRUE(chunk.byte_of[k].has_value());
        const std::size_t index = p->probe_indexes[k];
        const std::int64_t pos = *chunk.byte_of[k];
        char16_t expected = chunk.text[index];
        // A low surrogate maps to the byte where its pair begins, so the expected unit is the high
        // surrogate before it.
        if (expected >= 0xDC00 && expected <= 0xDFFF)
          expected = chunk.text[index - 1];  // its pair's start
        if (c.form == Form::kUtf8) {
          // Decodes up to four bytes from the mapped position and compares only the first unit,
          // which for a pair is the high surrogate.
          const std::string from_file = big.bytes.substr(static_cast<std::size_t>(pos), 4);
          EXPECT_EQ(FromUtf8(from_file).substr(0, 1), std::u16string(1, expected).substr(0, 1))
              << "index " << index;
        } else if (c.form != Form::kCodePage) {
          EXPECT_EQ(code_at(pos), expected) << "index " << index;
        }
      }
    }
  }
}

// A text a little under twice the chunk size: by the count of chunks its
// second chunk would be the last, yet it does not reach the end of the text,
// so it too must end at a line break.
TEST_F(BufferProcessorTest, AChunkThatFallsShortOfTheEndIsCutAtALineBreak) {
  // For example, with kChunkBytes 2097152 the text is 4194204 bytes: whole 500-byte lines, then
  // 'z' padding up to that size.
  const std::size_t size = 2 * static_cast<std::size_t>(kChunkBytes) - 100;
  std::string text;
  const std::string line = std::string(499, 'w') + "\n";
  while (text.size() + line.size() <= size) text += line;
  text += std::string(size - text.size(), 'z');
  Write("short.txt", text);
  auto p = Read("short.txt");
  // The count of chunks to do is raised once the second chunk is found to end before the text
  // does.
  EXPECT_EQ(p->ChunksToDo(), 2);  // grew from 1
  ASSERT_EQ(p->chunks.size(), 3u);
  EXPECT_EQ(ToUtf8(p->Joined()), text);
  // Both later chunks begin at a line break, showing the second chunk was cut too.
  EXPECT_EQ(p->chunks[1].text.front(), u'\n');
  EXPECT_EQ(p->chunks[2].text.front(), u'\n');
}

TEST_F(BufferProcessorTest, ByteOrderMarks) {
  struct Case {
    const char* name;
    std::string bytes;
    TTextEncoding encoding;
    bool little_endian_flag;  // the text's bytes are swapped
    std::int32_t signature_bytes;
    bool utf8_mark;
  };
  const std::u16string text = u"Stra\u00DFe \u65E5\u672C\nline two";
  // The FE FF case expects LittleEndian true, the flag the processor sets when the text's bytes
  // need swapping; the UTF-8 mark is reported through utf8_mark, with no signature bytes.
  const Case kCases[] = {
      {"FF FE", Utf16Bytes(text, false, true), TTextEncoding::kUtf16LE, false, 2, false},
      {"FE FF", Utf16Bytes(text, true, true), TTextEncoding::kUtf16BE, true, 2, false},
      {"EF BB BF", "\xEF\xBB\xBF" + Utf8(text), TTextEncoding::kUtf8, false, 0, true},
      {"UTF-16 without a mark", Utf16Bytes(text, false, false), TTextEncoding::kUtf16LE, false, 0,
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh record per case, since a previous case already switched must_use_unicode.
    fSettings = TTextsett_rec32{};
    Write("marked.txt", c.bytes);
    auto p = Read("marked.txt");
    ASSERT_EQ(p->chunks.size(), 1u);
    EXPECT_EQ(p->chunks[0].text, text);  // starts after the mark
    EXPECT_EQ(p->Encoding(), c.encoding);
    EXPECT_EQ(p->LittleEndian, c.little_endian_flag);
    EXPECT_EQ(p->FileSignatureBytes, c.signature_bytes);
    EXPECT_EQ(p->FileHandledInfo.utf8_mark, c.utf8_mark);
    EXPECT_TRUE(p->UseUnicode());
    EXPECT_TRUE(fSettings.must_use_unicode);  // the holder is switched to UTF-16
  }
}

TEST_F(BufferProcessorTest, SingleByteTextStaysSingleByteForTheHolder) {
  // Eleven bytes: "caf", E9, a space, "cr", E8, "me" and a line break, with E9 and E8 read as
  // single-byte Latin letters.
  Write("latin.txt", "caf\xE9 cr\xE8me\n");
  bool told_unicode = true;
  TFileHandledInfoRec handed_over;
  bool first_file = false;
  // The first callback receives whether the holder must use Unicode; the second receives the
  // handled-file record and whether it is the first file.
  auto p = std::make_unique<RecordingProcessor>(
      fSettings, true, false, false, 0, Details("latin.txt"), fHandler,
      [&](bool u) { told_unicode = u; },
      [&](const TFileHandledInfoRec& info, bool is_first) {
        handed_over = info;
        first_file = is_first;
      });
  ASSERT_TRUE(p->SetupTheBuffer());
  ASSERT_TRUE(p->ReadAndProcess(0));
  EXPECT_EQ(p->Joined(), u"café crème\n");
  EXPECT_FALSE(p->UseUnicode());
  EXPECT_FALSE(told_unicode);
  EXPECT_FALSE(fSettings.must_use_unicode);
  EXPECT_EQ(p->Encoding(), TTextEncoding::kSingleByte);
  const TFileHandledInfoRec info = p->FileHandledInfo;
  // The record is handed to the callback only when the processor is destroyed, so it is compared
  // after the reset.
  p.reset();  // the record goes to the tool when the processor is freed
  EXPECT_EQ(handed_over, info);
  EXPECT_EQ(handed_over.file_size, 11);
  EXPECT_TRUE(first_file);
}

// A zero character becomes a space, of the space's class, in every
// encoding: inside blocks of ASCII, next to other characters and at the end.
// (Zeros lie on both even and odd bytes, so that no text looks like UTF-16.)
// Zero characters past the first block (a NUL byte in the first block of a
// text not read as UTF-16 marks a binary file, which is not read).
TEST_F(BufferProcessorTest, ZeroCharactersBecomeSpaces) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
  };
  // A head of kBinaryCheckBytes letters pushes every zero past the block that decides whether a
  // text is binary.
  const std::string head(kBinaryCheckBytes, 'h');
  const std::u16string head16(kBinaryCheckBytes, u'h');
  const Case kCases[] = {
      {"code page, ASCII", head + "ab\0cd"s + std::string(30, 'x') + "\0yz\0"s,
       head16 + u"ab cd" + std::u16string(30, u'x') + u" yz "},
      {"code page, beside a letter above ASCII",
       head + "caf\xE9\0"s + std::string(10, 'x') + "\0end"s,
       head16 + u"caf\u00E9 " + std::u16string(10, u'x') + u" end"},
      {"UTF-8", head + "caf\xC3\xA9\0"s + "0123456789\0end"s, head16 + u"caf\u00E9 0123456789 end"},
      {"UTF-16", Utf16Bytes(u"ab\0cd"s + std::u16string(20, u'x') + u"\0yz"s, false, true),
       u"ab cd" + std::u16string(20, u'x') + u" yz"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Write("zeros.txt", c.bytes);
    auto p = Read("zeros.txt");
    ASSERT_EQ(p->Joined(), c.text);
    const std::vector<std::uint16_t> classes = p->JoinedClasses();
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      // Each zero became a space with the space's class, so every character's class matches its
      // standalone class.
      EXPECT_EQ(classes[i], CharacterClassOf(c.text[i])) << i;
    }
  }
}

// The user may be offered to save a UTF-8 text as UTF-16 first: reading
// then fails, the tool converts the text and reads it again.
TEST_F(BufferProcessorTest, OfferToConvertAUtf8Text) {
  const std::u16string text = u"caf\u00E9 \u65E5\u672C\n";
  Write("offer.txt", Utf8(text));
  // Asks for confirmation each time before converting UTF-8 to UTF-16.
  Settings().SetConvertTextFileOptions(kConvertConfirmEach | kConvertUtf8ToUnicode);
  std::u16string asked;
  auto p = Make("offer.txt");
  p->fOnOfferUnicodeConversion = [&](std::u16string_view name) {
    asked = name;
    // Answering yes and not to ask again clears the confirmation flag, leaving only the conversion
    // option.
    return kAnswerYesDontAsk;
  };
  ASSERT_TRUE(p->SetupTheBuffer());
  // Reading fails and no chunk reaches the tool, which must convert the file before reading again.
  EXPECT_FALSE(p->ReadAndProcess(0));
  EXPECT_TRUE(p->PleaseConvertTheFileToUnicode);
  EXPECT_EQ(asked, Path("offer.txt"));
  EXPECT_FALSE(fSettings.must_use_unicode);  // not switched: the text is converted first
  EXPECT_EQ(Settings().GetConvertTextFileOptions(), kConvertUtf8ToUnicode);  // don't ask again
  EXPECT_TRUE(p->chunks.empty());

  // The same processor can be set up and read again once the file has changed.
  Write("offer.txt", Utf16Bytes(text, false, true));  // what the tool's conversion writes
  ASSERT_TRUE(p->SetupTheBuffer());
  ASSERT_TRUE(p->ReadAndProcess(0));
  EXPECT_FALSE(p->PleaseConvertTheFileToUnicode);
  EXPECT_EQ(p->Encoding(), TTextEncoding::kUtf16LE);
  EXPECT_EQ(p->Joined(), text);
}

TEST_F(BufferProcessorTest, Utf8BeyondAnAsciiFirstChunkIsStillUtf8) {
  std::string bytes;
  while (bytes.size() < 3u << 20) bytes += "plain ascii words on a line\n";
  bytes += "caf\xC3\xA9\n";
  Write("late.txt", bytes);
  auto p = Read("late.txt");
  EXPECT_EQ(p->Encoding(), TTextEncoding::kUtf8);
  EXPECT_TRUE(fSettings.must_use_unicode);
  // The last five characters are "café" and its line break, decoded from the final UTF-8 bytes.
  EXPECT_EQ(p->Joined().substr(p->Joined().size() - 5), u"café\n");
}

TEST_F(BufferProcessorTest, MixedCaseHtmlIsConvertedWithEntitiesReplaced) {
  // Tag case is mixed to show HTML is recognised regardless of case; the numeric entities decode
  // to 'A' and 'B' and &lt; to '<'.
  Write("page.htm", "<HtMl><body>x &#65;&#x42; &lt; y</body></html>");
  auto p = Read("page.htm");
  ASSERT_EQ(p->chunks.size(), 1u);
  EXPECT_TRUE(p->FileHandledInfo.begins_with_html);
  EXPECT_TRUE(p->FileHandledInfo.converted_to_unicode);
  EXPECT_TRUE(p->UseUnicode());
  EXPECT_TRUE(fSettings.must_use_unicode);
  const std::u16string text = p->Joined();
  EXPECT_NE(text.find(u"x AB < y"), std::u16string::npos) << ToUtf8(text);
  EXPECT_EQ(text.find(u"&"), std::u16string::npos);
  EXPECT_EQ(text.find(u"HtMl"), std::u16string::npos);  // the tags are blanked
}

TEST_F(BufferProcessorTest, HeaderCutAtTheSecondMarkerWrittenInCapitals) {
  // Header markers are separated by ';'; the file contains the second one in capitals, so matching
  // ignores case.
  Settings().SetEndOfTextHeader(u"</header>;*** start of text ***");
  Write("head.txt", "Title\nBy someone\n*** START OF TEXT ***\nIt was a dark night.\n");
  auto p = Read("head.txt");
  ASSERT_EQ(p->chunks.size(), 1u);
  const std::u16string& text = p->chunks[0].text;
  // The header length runs through the end of the matched marker, excluding the line break after
  // it.
  const std::size_t cut = std::u16string(u"Title\nBy someone\n*** START OF TEXT ***").size();
  EXPECT_EQ(p->HeaderLengthInChars(), static_cast<std::int32_t>(cut));
  EXPECT_EQ(text.substr(0, cut), std::u16string(cut, u' '));
  EXPECT_EQ(text.substr(cut), u"\nIt was a dark night.\n");
  // Blanked header characters carry class 0, so no word is found in them.
  for (std::size_t i = 0; i < cut; ++i) ASSERT_EQ(p->chunks[0].classes[i], 0) << i;
  EXPECT_EQ(Settings().GetTimesEndOfTextHeaderCut(), 1);
}

TEST_F(BufferProcessorTest, TextSelection) {
  const auto entry = [](std::u16string search) {
    TSelectTextFile_RecW e;
    e.search = std::move(search);
    return e;
  };
  Settings().SetTextSelectingAtAll(true);
  // Entries are numbered; the cases show a text with entries 1 and 4 present is read, one missing
  // entry 4 is not, and one also containing entry 13 is excluded.
  Settings().SetTextSelectAtAllString(1, entry(u"Author:"));
  Settings().SetTextSelectAtAllString(4, entry(u"Year:"));
  Settings().SetTextSelectAtAllString(13, entry(u"DRAFT"));
  struct Case {
    const char* name;
    std::string text;
    bool processed;
  };
  const Case kCases[] = {
      {"entries 1 and 4", "Author: A\nYear: 1999\nbody", true},
      {"entry 4 missing", "Author: A\nbody", false},
      {"excluded by entry 13", "Author: A\nYear: 1999\nDRAFT", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Write("sel.txt", c.text);
    auto p = Make("sel.txt", true);
    ASSERT_TRUE(p->SetupTheBuffer());
    // Text selection turns saving off during setup even though may_save was passed as true.
    EXPECT_FALSE(p->May_Save_TXbufferfile);  // never with text selection
    EXPECT_TRUE(p->ReadAndProcess(0));
    // A text failing selection returns true from ReadAndProcess but hands no chunk to the tool.
    EXPECT_EQ(p->chunks.size(), c.processed ? 1u : 0u);
    EXPECT_EQ(p->FileHandledInfo.fails_selection, !c.processed);
  }
  // A text failing the selection is not read beyond its first chunk.
  std::string big = "Author: A\nbody\n";
  while (big.size() < 5u << 20) big += "more words on another line\n";
  Write("big_sel.txt", big);
  auto p = Make("big_sel.txt");
  ASSERT_TRUE(p->SetupTheBuffer());
  EXPECT_TRUE(p->ReadAndProcess(0));
  // Failing selection is decided on the first chunk, so none of the 5 MiB text reaches the tool.
  EXPECT_TRUE(p->chunks.empty());
}

TEST_F(BufferProcessorTest, LowerCaseCuttingAndCapitalising) {
  Write("cat.txt", "the Cat sat");
  auto p = Make("cat.txt");
  ASSERT_TRUE(p->SetupTheBuffer());
  p->cut_lower_case = true;
  p->capitalise = true;
  ASSERT_TRUE(p->ReadAndProcess(0));
  ASSERT_EQ(p->chunks.size(), 1u);
  const auto& chunk = p->chunks[0];
  EXPECT_EQ(chunk.text, u"THE CAT SAT");
  std::string words;
  for (std::size_t i = 0; i < chunk.text.size(); ++i)
    words += (chunk.classes[i] & kC1Alpha) ? 'w' : '.';
  // Cutting lower-case words cleared the word class of "the" and "sat", positions 0 to 2 and 8 to
  // 10.
  EXPECT_EQ(words, "....www....");  // only Cat remains
}

TEST_F(BufferProcessorTest, DefaultStepsOnAChunk) {
  // Loads text markers so sentence ends are marked automatically, unlike in Read.
  fHandler.LoadCurrentTextMarkers();  // automatic sentence ends
  Write("steps.txt", "It is <b>bold</b> don't. Then well-known 3.14 ok.");
  auto p = Make("steps.txt");
  ASSERT_TRUE(p->SetupTheBuffer());
  ASSERT_TRUE(p->ReadAndProcess(0));
  const auto& chunk = p->chunks.at(0);
  // Tags become spaces of their own length, three for <b> and four for </b>, and the apostrophe in
  // don't becomes a space.
  EXPECT_EQ(chunk.text, u"It is    bold     don t. Then well-known 3.14 ok.");
  const std::size_t hyphen = chunk.text.find(u'-');
  EXPECT_TRUE(chunk.classes[hyphen] & kC1Alpha);  // allowed symbol inside a word
  EXPECT_TRUE(chunk.classes[chunk.text.find(u"3.14") + 1] & kC1Digit);  // separator in a number
  // The full stop after "don t" is classed as a sentence end.
  EXPECT_EQ(chunk.classes[chunk.text.find(u"t. Then") + 1], kClassSentenceEnd);
  EXPECT_EQ(chunk.details.Arr_OfTextMarkersFound[1], 2);  // marker 15 twice
}

TEST_F(BufferProcessorTest, PreparsedFileIsWrittenThenUsedWithIdenticalChunks) {
  Settings().SetEndOfTextHeader(u"*** START");
  const BigText big = MakeBigText(Form::kUtf8);
  // The header and its marker are prepended to the UTF-8 big text, so the cut happens on the first
  // read.
  Write("pre.txt", "header\n*** START\n" + big.bytes);
  const std::u16string preparsed = Path("pre.txt.TXpreparsed");

  // The first read has no pre-parsed file to use, so it reads the text and writes one beside it.
  auto first = Read("pre.txt", true);
  EXPECT_FALSE(first->HasTXBufferFile());
  ASSERT_TRUE(FileExists(preparsed));
  ASSERT_GE(first->chunks.size(), 3u);

  bool told_unicode = false;
  fSettings = TTextsett_rec32{};
  // A fresh settings record and a Unicode callback show that reading from the pre-parsed file
  // still switches the holder to UTF-16.
  auto second =
      std::make_unique<RecordingProcessor>(fSettings, true, true, false, 0, Details("pre.txt"),
                                           fHandler, [&](bool u) { told_unicode = u; });
  ASSERT_TRUE(second->SetupTheBuffer());
  second->fMarking_Text_Elements = false;
  ASSERT_TRUE(second->ReadAndProcess(0));
  EXPECT_TRUE(second->HasTXBufferFile());
  EXPECT_TRUE(told_unicode);
  EXPECT_TRUE(fSettings.must_use_unicode);
  ASSERT_EQ(second->chunks.size(), first->chunks.size());
  for (std::size_t i = 0; i < first->chunks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(second->chunks[i].text == first->chunks[i].text);
    EXPECT_TRUE(second->chunks[i].classes == first->chunks[i].classes);
    EXPECT_EQ(second->chunks[i].details, first->chunks[i].details);
  }
  EXPECT_EQ(second->FileHandledInfo, first->FileHandledInfo);
  // The header was already blanked in the stored chunks, so no cut is counted; its first six
  // characters, "header", are spaces.
  EXPECT_EQ(second->HeaderLengthInChars(), 0);  // nothing was cut this time: it is stored
  EXPECT_EQ(second->chunks[0].text.substr(0, 6), u"      ");
}

// A pre-parsed file that is damaged, stale or made under other settings is
// not trusted: the text itself is read (and the file made again).
TEST_F(BufferProcessorTest, UntrustedPreparsedFilesFallBackToTheText) {
  const BigText big = MakeBigText(Form::kCodePage);
  Write("fb.txt", big.bytes);
  const std::u16string preparsed = Path("fb.txt.TXpreparsed");
  // The reference read writes the pre-parsed file whose bytes each case then damages.
  auto reference = Read("fb.txt", true);
  ASSERT_TRUE(FileExists(preparsed));
  const auto good = ReadWholeFile(preparsed, 1u << 30).value();

  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::function<void()> change_settings;
  };
  const Case kCases[] = {
      {"bad signature", [](std::vector<std::uint8_t>& b) { b[833] ^= 0x55; }, [] {}},
      {"truncated", [](std::vector<std::uint8_t>& b) { b.resize(b.size() / 2); }, [] {}},
      {"header only", [](std::vector<std::uint8_t>& b) { b.resize(840); }, [] {}},
      {"a flipped class count",
       [](std::vector<std::uint8_t>& b) {
         // Reads a three-byte little-endian count stored right after the header and handled-file
         // record, then flips the lowest bit of the byte 4 + 2 * n bytes later.
         const std::size_t n_at = kPreparsedHeaderBytes + kFileHandledInfoBytes;
         const std::size_t n = b[n_at] | (b[n_at + 1] << 8) | (b[n_at + 2] << 16);
         b[n_at + 4 + 2 * n] ^= 1;
       },
       [] {}},
      {"other settings", [](std::vector<std::uint8_t>&) {},
       [] { Settings().SetEndOfTextHeader(u"corpus"); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case starts from default settings, so only the "other settings" case reads under a
    // changed header marker.
    ResetSettingsToDefaults();
    auto bytes = good;
    c.damage(bytes);
    ASSERT_TRUE(WriteFileAtomically(preparsed, bytes));
    c.change_settings();
    auto p = Read("fb.txt", true);
    EXPECT_FALSE(p->HasTXBufferFile());
    // The texts differ under other settings because the header marker differs, so only the other
    // cases are compared with the reference.
    EXPECT_TRUE(p->Joined() == reference->Joined() || std::string(c.name) == "other settings");
    // The file was made again and is sound.
    TPreparsedFileReader reader;
    // Opening the regenerated file shows it was written whole after the fallback read.
    EXPECT_TRUE(reader.Open(TFileByteSource::Open(preparsed))) << reader.FailureReason();
  }
}

TEST_F(BufferProcessorTest, AStoppedReadLeavesNoPreparsedFile) {
  const BigText big = MakeBigText(Form::kCodePage);
  Write("stop.txt", big.bytes);
  auto p = Make("stop.txt", true);
  ASSERT_TRUE(p->SetupTheBuffer());
  // With chunks numbered from 0, the hook asks to stop after chunk 1.
  p->stop_after_chunk = 2;
  EXPECT_FALSE(p->ReadAndProcess(0));
  EXPECT_EQ(p->chunks.size(), 2u);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fRoot)) {
    (void)entry;
    ++files;
  }
  // The stopped read leaves the temporary folder holding the text alone.
  EXPECT_EQ(files, 1u);  // the text only
}

TEST_F(BufferProcessorTest, EmptyAndMissingTexts) {
  Write("empty.txt", "");
  auto empty = Make("empty.txt");
  // An empty file fails setup yet ReadAndProcess returns true with no chunks, while a missing file
  // fails both.
  EXPECT_FALSE(empty->SetupTheBuffer());
  EXPECT_TRUE(empty->ReadAndProcess(0));
  EXPECT_TRUE(empty->chunks.empty());
  auto missing = Make("missing.txt");
  EXPECT_FALSE(missing->SetupTheBuffer());
  EXPECT_FALSE(missing->ReadAndProcess(0));
}

TEST_F(BufferProcessorTest, FirstJumpPositionSkipsEarlierChunks) {
  const BigText big = MakeBigText(Form::kCodePage);
  Write("jump.txt", big.bytes);
  auto d = Details("jump.txt");
  // Reading begins at a jump position 3 MiB into the file rather than at its start.
  d.file.jump_positions = {3 << 20};
  RecordingProcessor p(fSettings, true, false, false, 0, d, fHandler);
  ASSERT_TRUE(p.SetupTheBuffer());
  ASSERT_TRUE(p.ReadAndProcess(0));
  ASSERT_FALSE(p.chunks.empty());
  // The first chunk processed lies beyond byte 0 and ends past the jump position, and reading
  // continues to the file's end.
  EXPECT_GT(p.chunks.front().limit, 3 << 20);
  EXPECT_GT(p.chunks.front().start, 0);
  EXPECT_EQ(p.chunks.back().limit, static_cast<std::int64_t>(big.bytes.size()));
}

TEST_F(BufferProcessorTest, OneWindowOfAPlainText) {
  std::string bytes;
  while (bytes.size() < 40000) bytes += "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC words\n";
  Write("win.txt", bytes);
  auto p = Make("win.txt");
  ASSERT_TRUE(p->SetupTheBuffer());
  p->fReadTheWholeFile = false;
  // 5001 is rounded down to a multiple of 256: 5001 - 5001 % 256 = 5001 - 137 = 4864.
  p->StartReadingFrom = 5001;
  // A spare buffer of 3002 gives a window of 3000 bytes, the size compared below.
  p->SpareBufferSize = 3002;
  ASSERT_TRUE(p->ReadAndProcess(0));
  EXPECT_EQ(p->StartReadingFrom, 4864u);  // rounded down to a multiple of 256
  ASSERT_EQ(p->chunks.size(), 1u);
  EXPECT_EQ(p->chunks[0].start, 4864);
  EXPECT_EQ(p->Encoding(), TTextEncoding::kUtf8);
  // The window's text: its stray leading bytes as spaces, a character cut
  // short at its end left out.
  const std::string window = bytes.substr(4864, 3000);
  std::size_t lead = 0;
  while ((static_cast<unsigned char>(window[lead]) & 0xC0) == 0x80) ++lead;
  std::u16string expected = std::u16string(lead, u' ') + FromUtf8(window.substr(lead));
  while (!expected.empty() && expected.back() == 0xFFFD) expected.pop_back();
  EXPECT_EQ(p->chunks[0].text, expected);
  EXPECT_LE(p->chunks[0].text.size(), 3000u);
}

TEST_F(BufferProcessorTest, OneWindowBeyondAnAsciiStartTakesItsEncodingFromItsBytes) {
  std::string bytes(100000, 'a');
  bytes += '\n';
  while (bytes.size() < 200000) bytes += "\xC3\xA9t\xC3\xA9 caf\xC3\xA9\n";
  Write("late_win.txt", bytes);
  auto p = Make("late_win.txt");
  ASSERT_TRUE(p->SetupTheBuffer());
  p->fReadTheWholeFile = false;
  // 150000 rounds down to 149760, inside the UTF-8 part that follows 100000 bytes of ASCII, so the
  // encoding must come from the window's bytes.
  p->StartReadingFrom = 150000;
  ASSERT_TRUE(p->ReadAndProcess(0));
  EXPECT_EQ(p->Encoding(), TTextEncoding::kUtf8);
  ASSERT_EQ(p->chunks.size(), 1u);
  EXPECT_NE(p->chunks[0].text.find(u"\u00E9t\u00E9 caf\u00E9\n"), std::u16string::npos);
}

class ZipTextTest : public BufferProcessorTest {
 protected:
  // An archive with the given entries (names never used as paths).
  void MakeZip(const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // Creates the archive, replacing any earlier one with the same name.
    zip_t* archive = zip_open(ToUtf8(Path(name)).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [entry_name, content] : entries) {
      // With freep 0 libzip does not take ownership of the buffer, so each content must stay alive
      // until zip_close writes the archive, which it does here.
      zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
      ASSERT_NE(source, nullptr);
      ASSERT_GE(zip_file_add(archive, entry_name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
  }
};

TEST_F(ZipTextTest, AnEntryLargerThanAChunkIsOneUncutChunk) {
  std::string big;
  while (big.size() < 3u << 20) big += "words in a zipped text\n";
  big += "last line without a break";
  MakeZip("texts.zip", {{"../../escape.txt", "small entry\n"}, {"big.txt", big}});
  // Entries are numbered from 1, so 2 is the big text; FileSize then reports that entry's
  // uncompressed size.
  auto p = Make("texts.zip", false, 2);
  ASSERT_TRUE(p->SetupTheBuffer());
  EXPECT_EQ(p->FileSize(), static_cast<std::int64_t>(big.size()));
  ASSERT_TRUE(p->ReadAndProcess(0));
  // Though larger than a chunk, the entry arrives as a single chunk, its last line with no break
  // kept.
  ASSERT_EQ(p->chunks.size(), 1u);
  EXPECT_EQ(ToUtf8(p->chunks[0].text), big);
  EXPECT_TRUE(p->FileHandledInfo.zip_entry);

  auto first = Make("texts.zip", false, 1);
  ASSERT_TRUE(first->SetupTheBuffer());
  ASSERT_TRUE(first->ReadAndProcess(0));
  EXPECT_EQ(first->Joined(), u"small entry\n");
  // The entry named with a parent path is read, but no file appears outside the temporary folder.
  EXPECT_FALSE(std::filesystem::exists(fRoot.parent_path() / "escape.txt"));

  // There is no entry 7, so setup and reading both fail.
  auto bad = Make("texts.zip", false, 7);
  EXPECT_FALSE(bad->SetupTheBuffer());
  EXPECT_FALSE(bad->ReadAndProcess(0));
}

TEST_F(ZipTextTest, OneWindowOfAZipEntryIsTheWindowAskedFor) {
  std::string text;
  for (int i = 0; text.size() < 50000; ++i)
    text += "line " + std::to_string(i) + " of the zipped text\n";
  MakeZip("win.zip", {{"text.txt", text}});
  auto p = Make("win.zip", false, 1);
  ASSERT_TRUE(p->SetupTheBuffer());
  p->fReadTheWholeFile = false;
  p->StartReadingFrom = 20000;
  ASSERT_TRUE(p->ReadAndProcess(0));
  ASSERT_EQ(p->chunks.size(), 1u);
  // 20000 rounds down to 19968, a multiple of 256, and the window holds kDefaultSpareBufferSize -
  // 2 bytes from there.
  const std::size_t start = 20000 - 20000 % 256;
  EXPECT_EQ(p->StartReadingFrom, start);
  EXPECT_EQ(ToUtf8(p->chunks[0].text), text.substr(start, kDefaultSpareBufferSize - 2));
}

}  // namespace
}  // namespace tx
