/*
 * Tests the lemmatiser's text parsers, loading list files in several Unicode encodings, per-tool
 * list slots, callback traversals and the FoundInTheList lookup on the shared instance. Parsed
 * lemma lists are compared as TLemmaPair values written form first, head second. File tests write
 * into a folder of their own that lives as long as the fixture.
 */
#include "suite/lemmatiser/lemmatiser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text_file.h"

namespace tx {
namespace {

TEST(LemmatiserTest, LemmaListFormat) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<TLemmaPair> pairs;
  };
  // Each line gives a head, then its forms after "->" or a tab or space; the cases show commas
  // separating forms when present (so "looks up" stays one form) and spaces otherwise; forms equal
  // to their head, ignoring case, are dropped, a pair repeated in another case is kept once, and a
  // line with only a head or with no head adds nothing.
  const std::vector<Case> kCases = {
      {"arrow and commas",
       u"go -> goes, went, gone",
       {{u"goes", u"go"}, {u"went", u"go"}, {u"gone", u"go"}}},
      {"arrow and spaces", u"be->am is  are", {{u"am", u"be"}, {u"is", u"be"}, {u"are", u"be"}}},
      {"tabs", u"child\tchildren", {{u"children", u"child"}}},
      {"spaces and commas", u"mouse mice, mouses", {{u"mice", u"mouse"}, {u"mouses", u"mouse"}}},
      {"phrase as head",
       u"look up -> looks up, looked up",
       {{u"looks up", u"look up"}, {u"looked up", u"look up"}}},
      {"comments, blank lines, line ends",
       u"// verbs\r\n\r\n  go goes  \r\n// end",
       {{u"goes", u"go"}}},
      {"form equal to its head", u"go go Go goes", {{u"goes", u"go"}}},
      {"repeated pair", u"go goes\nGO GOES", {{u"goes", u"go"}}},
      {"a form under two heads", u"lie lay\nlay laid", {{u"lay", u"lie"}, {u"laid", u"lay"}}},
      {"head alone", u"go\n -> went", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseLemmaList(c.text), c.pairs);
  }
}

TEST(LemmatiserTest, WordListFormat) {
  // One trimmed entry per line; blank and "//" lines go, "The" is dropped as a case duplicate of
  // "the", while inner spaces and entries such as "*ing" and "#" are kept as written.
  EXPECT_EQ(ParseWordList(u"the\n  of \r\n\n// note\nThe\nin spite of\n*ing\n#"),
            (std::vector<std::u16string>{u"the", u"of", u"in spite of", u"*ing", u"#"}));
  EXPECT_TRUE(ParseWordList(u"").empty());
}

class LemmatiserFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture object's address makes the folder name differ between fixtures alive at the same
    // time.
    fFolder = std::filesystem::temp_directory_path() /
              ("tx_lemmatiser_test_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(fFolder);
  }
  void TearDown() override { std::filesystem::remove_all(fFolder); }
  std::u16string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = fFolder / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // The path comes back as UTF-16, the form LoadList takes.
    return path.u16string();
  }
  std::filesystem::path fFolder;
};

std::vector<std::uint8_t> Bytes(std::string_view s) {
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

TEST_F(LemmatiserFileTest, EncodingsOfTheFiles) {
  // A big-endian UTF-16 file built by hand: the FE FF mark, then each code unit high byte first;
  // EncodeUtf16WithBom supplies the little-endian case.
  std::vector<std::uint8_t> utf16be = {0xFE, 0xFF};
  for (const char16_t c : std::u16string(u"\u00e9t\u00e9 -> \u00e9t\u00e9s")) {
    utf16be.push_back(static_cast<std::uint8_t>(c >> 8));
    utf16be.push_back(static_cast<std::uint8_t>(c & 0xFF));
  }
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // The same single pair in four encodings, with different separators and line ends; each must
  // load as exactly one item.
  const std::vector<Case> kCases = {
      {"UTF-8", Bytes("\xC3\xA9t\xC3\xA9 -> \xC3\xA9t\xC3\xA9s\n")},
      {"UTF-8 with a mark", Bytes("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\t\xC3\xA9t\xC3\xA9s")},
      {"UTF-16 little-endian", EncodeUtf16WithBom(u"\u00e9t\u00e9 \u00e9t\u00e9s\r\n")},
      {"UTF-16 big-endian", utf16be},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TLemmatiser lemmatiser;
    const std::u16string name = Write("lemmas.txt", c.bytes);
    ASSERT_TRUE(lemmatiser.LoadList(0, TLinguisticListKind::kLemma, name));
    EXPECT_EQ(lemmatiser.ItemCount(0, TLinguisticListKind::kLemma), 1);
    // Lookup ignores case beyond ASCII: "ÉTÉS" finds the head "été".
    EXPECT_EQ(lemmatiser.HeadOf(0, u"\u00c9T\u00c9S"), std::u16string(u"\u00e9t\u00e9"));
    EXPECT_EQ(lemmatiser.Filename(0, TLinguisticListKind::kLemma), name);
  }
}

// A failed load leaves the list already held in that slot; slots 22 and -1 are rejected, slot 0
// stays empty because lists belong to one tool, and Unload empties the slot.
TEST_F(LemmatiserFileTest, LoadingFailuresKeepTheListHeld) {
  TLemmatiser lemmatiser;
  const std::u16string stops = Write("stop.txt", Bytes("the\nof\n"));
  ASSERT_TRUE(lemmatiser.LoadList(3, TLinguisticListKind::kStop, stops));
  EXPECT_FALSE(
      lemmatiser.LoadList(3, TLinguisticListKind::kStop, (fFolder / "missing.txt").u16string()));
  EXPECT_TRUE(lemmatiser.IsStopWord(3, u"OF"));
  EXPECT_FALSE(lemmatiser.LoadList(22, TLinguisticListKind::kStop, stops));  // no such tool slot
  EXPECT_FALSE(lemmatiser.LoadList(-1, TLinguisticListKind::kStop, stops));
  EXPECT_FALSE(lemmatiser.Loaded(0, TLinguisticListKind::kStop));  // lists are per tool
  lemmatiser.Unload(3, TLinguisticListKind::kStop);
  EXPECT_FALSE(lemmatiser.IsStopWord(3, u"of"));
}

TEST(LemmatiserTest, TraversalsCallBackPerItem) {
  TLemmatiser lemmatiser;
  ASSERT_TRUE(lemmatiser.SetListText(1, TLinguisticListKind::kLemma, u"go goes went\nbe is"));
  ASSERT_TRUE(lemmatiser.SetListText(1, TLinguisticListKind::kMatch, u"*ing\nun*"));
  ASSERT_TRUE(lemmatiser.SetListText(1, TLinguisticListKind::kStop, u"the"));
  struct Call {
    std::u16string text, head;
    std::int32_t count, index;
    bool unicode, structured;
  };
  std::vector<Call> calls;
  const TLinguisticItemCallback record = [&](const TLinguisticItem& item, bool unicode,
                                             std::int32_t count, std::int32_t index,
                                             bool structured) {
    calls.push_back(Call{std::u16string(item.text), std::u16string(item.head), count, index,
                         unicode, structured});
  };
  // The callback runs once per form, not per line: three calls for two lines, each given the total
  // count 3 and its zero-based index.
  lemmatiser.TraverseLemmasDoing(1, record);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].text, u"went");
  EXPECT_EQ(calls[1].head, u"go");
  EXPECT_EQ(calls[2].head, u"be");
  EXPECT_EQ(calls[2].count, 3);
  EXPECT_EQ(calls[2].index, 2);
  EXPECT_TRUE(calls[2].unicode);
  EXPECT_FALSE(calls[2].structured);
  calls.clear();
  lemmatiser.TraverseMatchesDoing(1, record);
  // Match list entries have no head, so the head passed is empty.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].text, u"un*");
  EXPECT_TRUE(calls[1].head.empty());
  calls.clear();
  // A tool slot with no lists gives no calls at all.
  lemmatiser.TraverseStopsDoing(2, record);  // no lists for tool 2
  EXPECT_TRUE(calls.empty());
}

TEST(LemmatiserTest, FoundInTheList) {
  // Lemmatiser() returns a shared instance, so it is cleared before and after to keep other tests
  // from seeing these lists.
  Lemmatiser().Clear();
  ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kLemma, u"go goes\nbe goes"));
  ASSERT_TRUE(Lemmatiser().SetListText(0, TLinguisticListKind::kStop, u"Stra\u00dfe"));
  std::u16string head;
  // "goes" appears under both "go" and "be"; the head returned is that of its first pair.
  EXPECT_TRUE(FoundInTheList(0, u"GOES", true, 0, &head));
  EXPECT_EQ(head, u"go");  // the first pair of the form
  EXPECT_FALSE(FoundInTheList(0, u"went", true, 0, &head));
  // Full case folding turns "ß" into "ss", so "STRASSE" finds "Straße".
  EXPECT_TRUE(FoundInTheList(0, u"STRASSE", true, 2));  // full case folding
  EXPECT_FALSE(FoundInTheList(0, u"goes", true, 2));
  EXPECT_FALSE(FoundInTheList(0, u"goes", true, 1));
  Lemmatiser().Clear();
}

}  // namespace
}  // namespace tx
