#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/byte_writer.h"
#include "base/file_util.h"
#include "base/utf16.h"
#include "index/index_files.h"
#include "index/index_reading.h"
#include "index/index_wordlist.h"
#include "index_test_base.h"
#include "lists/grid_header_list.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {
namespace {

std::vector<std::uint8_t> ReadBytes(const std::u16string& name) {
  std::ifstream in(ToUtf8(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::u16string& name, std::span<const std::uint8_t> bytes) {
  std::ofstream out(ToUtf8(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class IndexFilesTest : public IndexTestBase {
 protected:
  void SetUp() override {
    IndexTestBase::SetUp();
    ASSERT_TRUE(BuildIndex(
        {{"a.txt", "The cat sat. The cat ran away!"}, {"b.txt", "A dog, the dog and the cat."}},
        "x"))
        << fBuildError;
    names = IndexFileNames(Path("x"));
  }

  // Every question the index answers, for every word it holds: none may
  // crash; a faulty token file may only throw.
  static void AskEverything(const TIndexHandler& index) {
    for (const TIndexTypeRec& t : index.Types()) {
      try {
        for (const TIndexOccurrence& o : index.AllContextsOf(t.w))
          (void)index.SentenceOfToken(o.token, 5);
        (void)index.AllContextsOf(t.w + u" " + t.w);
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Index Seek problem");
      }
    }
    T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
    LoadedIndexData(index, holder);
  }

  TIndexFileNames names;
};

// The four files in memory, one of them changed: read as LoadedTheFiles
// reads them. False with the handler's message when refused.
struct TIndexBytes {
  std::vector<std::uint8_t> types, tokens, stats, markup;
  std::vector<std::uint8_t>& Of(int kind) {
    return kind == 0 ? types : kind == 1 ? tokens : kind == 2 ? stats : markup;
  }
};
constexpr const char* kFileNames[] = {"x.types", "x.tokens", "x.stats", "x.markup"};

TEST_F(IndexFilesTest, EveryTruncationOfEachFileIsRefused) {
  TIndexBytes files{ReadBytes(names.types), ReadBytes(names.tokens), ReadBytes(names.stats),
                    ReadBytes(names.markup)};
  for (int kind = 0; kind < 4; ++kind) {
    const std::vector<std::uint8_t> whole = files.Of(kind);
    ASSERT_GT(whole.size(), 61u);
    for (std::size_t size = 0; size < whole.size(); ++size) {
      SCOPED_TRACE(std::string(kFileNames[kind]) + " cut to " + std::to_string(size));
      TIndexBytes cut = files;
      cut.Of(kind).resize(size);
      TIndexHandler index(nullptr, Path("x"), kIndexModeRead);
      ASSERT_FALSE(index.LoadedFromBytes(cut.tokens, cut.types, cut.markup, cut.stats));
      // The message names the file at fault.
      EXPECT_NE(index.LastError().find(kFileNames[kind]), std::string::npos) << index.LastError();
    }
  }
  // The same through the files themselves, for a few sizes of each.
  for (int kind = 0; kind < 4; ++kind) {
    const std::u16string& file = kind == 0   ? names.types
                                 : kind == 1 ? names.tokens
                                 : kind == 2 ? names.stats
                                             : names.markup;
    const std::vector<std::uint8_t>& whole = files.Of(kind);
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{60}, whole.size() / 2, whole.size() - 1}) {
      SCOPED_TRACE(std::string(kFileNames[kind]) + " cut to " + std::to_string(size));
      WriteBytes(file, std::span(whole).first(size));
      EXPECT_EQ(Open("x"), nullptr);
      EXPECT_NE(fOpenError.find(kFileNames[kind]), std::string::npos) << fOpenError;
    }
    WriteBytes(file, whole);
  }
  EXPECT_NE(Open("x"), nullptr);
}

// A changed byte is refused where the readers can tell (headers, counts,
// places, type numbers, links, texts), and otherwise (a byte position, a
// letter of a word, padding) every question still answers or reports the
// fault: none crashes.
TEST_F(IndexFilesTest, ByteFlipsAreRefusedOrHarmless) {
  TIndexBytes files{ReadBytes(names.types), ReadBytes(names.tokens), ReadBytes(names.stats),
                    ReadBytes(names.markup)};
  for (int kind = 0; kind < 4; ++kind) {
    const std::vector<std::uint8_t>& whole = files.Of(kind);
    std::size_t refused = 0;
    for (std::size_t at = 0; at < whole.size(); ++at) {
      for (const std::uint8_t flip : {std::uint8_t{0xFF}, std::uint8_t{0x01}, std::uint8_t{0x80}}) {
        SCOPED_TRACE(std::string(kFileNames[kind]) + " byte " + std::to_string(at));
        TIndexBytes changed = files;
        changed.Of(kind)[at] ^= flip;
        TIndexHandler index(nullptr, Path("x"), kIndexModeRead);
        if (!index.LoadedFromBytes(changed.tokens, changed.types, changed.markup, changed.stats)) {
          // A flip in one file may show as a disagreement with another
          // (the settings say how the types file is written): the message
          // names the file the readers found at fault.
          EXPECT_TRUE(std::ranges::any_of(kFileNames, [&](const char* f) {
            return index.LastError().find(f) != std::string::npos;
          })) << index.LastError();
          ++refused;
          continue;
        }
        AskEverything(index);
      }
    }
    EXPECT_GT(refused, 0u) << kFileNames[kind];
  }
}

TEST_F(IndexFilesTest, StructuralFaultsAreNamed) {
  struct Case {
    const char* name;
    const std::u16string* file;
    std::size_t at;
    std::uint8_t value;
    const char* message;
  };
  const Case cases[] = {
      {"signature", &names.tokens, 0, 0x00, "not a word-list index file"},
      {"list type", &names.types, 30, 'X', "not a word-list index file"},
      {"version", &names.types, 8, 9, "index format version 9"},
      {"token count", &names.tokens, 57, 0x7F, "bytes where"},
      {"type count", &names.types, 60, 0x7F, "do not fit"},
      {"type place", &names.types, 64, 0x7F, "outside the file"},
      {"text count", &names.markup, 57, 9, "text 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> whole = ReadBytes(*c.file);
    std::vector<std::uint8_t> bytes = whole;
    bytes.at(c.at) = c.value;
    WriteBytes(*c.file, bytes);
    EXPECT_EQ(Open("x"), nullptr);
    EXPECT_NE(fOpenError.find(c.message), std::string::npos) << fOpenError;
    WriteBytes(*c.file, whole);
  }
}

TEST_F(IndexFilesTest, ALinkThatGoesBackIsASeekProblemNotALoop) {
  std::vector<std::uint8_t> tokens = ReadBytes(names.tokens);
  // Token 4 (THE, 2nd) is linked back to token 0 (THE, 1st): following the
  // chain would go round for ever.
  const auto index = Open("x");
  ASSERT_NE(index, nullptr);
  ASSERT_EQ(index->IndexTokenRecFromN(0).Type(), index->IndexTokenRecFromN(3).Type());
  TTokensFileRec rec = index->IndexTokenRecFromN(3);
  rec.next_known_token = 0;
  EncodeTokenRecord(rec, tokens.data() + kIndexHeaderSize + 3 * kTokenRecordSize);
  WriteBytes(names.tokens, tokens);
  const auto faulty = Open("x");
  ASSERT_NE(faulty, nullptr);
  TIndexHeader header;
  TIndexSettingsBlock block;
  std::span<const std::uint8_t> records;
  std::string why;
  ASSERT_TRUE(ReadTokensFileFrame(tokens, header, block, records, why)) << why;
  const TIndexTypeRec& the = faulty->Types().at(static_cast<std::size_t>(rec.Type()));
  EXPECT_THROW(TokenChain(records, rec.Type(), the.first_token_place, the.freq),
               std::runtime_error);
  // A chain that stops early or runs on to another type's token fails too.
  EXPECT_THROW(TokenChain(records, rec.Type(), the.first_token_place, the.freq + 1),
               std::runtime_error);
  EXPECT_THROW(TokenChain(records, rec.Type() + 1, the.first_token_place, the.freq),
               std::runtime_error);
  // A frequent word is found by a pass over the tokens, which the link
  // does not mislead; a rarer one through its intact chain.
  EXPECT_EQ(faulty->AllContextsOf(u"the").size(), static_cast<std::size_t>(the.freq));
  EXPECT_EQ(faulty->AllContextsOf(u"dog").size(), 2u);
}

// The current files rewritten in an older form: version 1 (36-byte type
// records, words in UTF-16, no tags) and version 0 (24-byte records,
// single-byte words, the oldest settings block).
TEST_F(IndexFilesTest, OlderFormsAreRead) {
  const auto current = Open("x");
  ASSERT_NE(current, nullptr);
  for (const std::int32_t version : {1, 0}) {
    SCOPED_TRACE(version);
    const bool unicode = version >= 1;
    ByteWriter types;
    WriteIndexHeader(types, {version, static_cast<std::int32_t>(current->Types().size())});
    const std::size_t table = types.Size();
    types.WriteZeros(4 * current->Types().size());
    for (std::size_t i = 0; i < current->Types().size(); ++i) {
      const TIndexTypeRec& t = current->Types()[i];
      types.PatchI32(table + 4 * i, static_cast<std::int32_t>(types.Size()));
      types.WriteI32(t.first_token_place);
      types.WriteI32(t.last_token_place);
      types.WriteI32(static_cast<std::int32_t>(t.word_type_num));
      types.WriteI32(t.last_running_word_count);
      types.WriteI32(t.n_texts);
      types.WriteI32(t.freq);
      if (version >= 1) types.WriteZeros(12);
      for (char16_t c : t.w) {
        if (unicode)
          types.WriteLE<std::uint16_t>(c);
        else
          types.WriteU8(static_cast<std::uint8_t>(c));
      }
      if (unicode)
        types.WriteLE<std::uint16_t>(0);
      else
        types.WriteU8(0);
    }
    TGridHeaderList headings(23);
    headings.LoadStandardSet(23);
    headings.SaveToStream(types);
    WriteStringList(types, {u"an older index"});
    WriteBytes(names.types, types.Bytes());

    std::vector<std::uint8_t> tokens = ReadBytes(names.tokens);
    ByteWriter head;
    WriteIndexHeader(head, {version, static_cast<std::int32_t>(current->TotalTokensInIndex())});
    std::copy(head.Bytes().begin(), head.Bytes().end(), tokens.begin());
    if (version == 0) {
      // The oldest block: a value >= 0 first, no usable text settings.
      const std::size_t block = tokens.size() - kIndexSettingsBlockSize;
      ByteWriter texts;
      texts.WriteI32(2);
      std::copy(texts.Bytes().begin(), texts.Bytes().end(), tokens.begin() + block);
    }
    WriteBytes(names.tokens, tokens);

    const auto old = Open("x");
    ASSERT_NE(old, nullptr) << fOpenError;
    EXPECT_EQ(old->FormatVersion(), version);
    EXPECT_EQ(old->Notes(), std::vector<std::u16string>{u"an older index"});
    for (const TIndexTypeRec& t : current->Types()) {
      SCOPED_TRACE(ToUtf8(t.w));
      const auto a = current->AllContextsOf(t.w);
      const auto b = old->AllContextsOf(t.w);
      ASSERT_EQ(a.size(), b.size());
      for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].token, b[k].token);
        EXPECT_EQ(a[k].word, b[k].word);
        EXPECT_EQ(a[k].sentence, b[k].sentence);
      }
    }
  }
}

}  // namespace
}  // namespace tx
