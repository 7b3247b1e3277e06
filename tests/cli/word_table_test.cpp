#include "word_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tx {
namespace {

TEST(WordTableTest, CsvFieldsQuoteOnlyWhatNeedsIt) {
  struct Case {
    const char* text;
    const char* field;
  } const cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {" padded", "\" padded\""},
      {"don't", "don't"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CsvField(c.text), c.field);
  }
}

TEST(WordTableTest, JsonStringsEscapeQuotesBackslashesAndControls) {
  struct Case {
    std::string text;
    std::string literal;
  } const cases[] = {
      {"plain", "\"plain\""},
      {"a\"b", "\"a\\\"b\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"tab\tnew\nline\r", "\"tab\\tnew\\nline\\r\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"\x01\x1f", "\"\\u0001\\u001f\""},
      {"\xC3\xA9\xE2\x82\xAC", "\"\xC3\xA9\xE2\x82\xAC\""},  // UTF-8 kept as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonString(c.text), c.literal);
  }
}

TEST(WordTableTest, TsvFieldsLoseTabsAndLineBreaks) {
  EXPECT_EQ(TsvField("a\tb\nc\rd"), "a b c d");
  EXPECT_EQ(TsvField("plain"), "plain");
}

TEST(WordTableTest, FormatsCarryTheSameRows) {
  const std::vector<TWordRow> rows = {{1, "THE", 29, 3, 0.71, "IS:20 WAS:5"},
                                      {2, "caf\xC3\xA9", 4, 1, 0.123456, ""},
                                      {3, "a,\"b\"", 2, 2, 0.0, "x,y:1"}};
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kTable),
            "rank  word   frequency  texts  dispersion  forms\n"
            "   1  THE           29      3        0.71  IS:20 WAS:5\n"
            "   2  caf\xC3\xA9           4      1        0.12\n"
            "   3  a,\"b\"          2      2        0.00  x,y:1\n");
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kTsv),
            "rank\tword\tfrequency\ttexts\tdispersion\tforms\n"
            "1\tTHE\t29\t3\t0.7100\tIS:20 WAS:5\n"
            "2\tcaf\xC3\xA9\t4\t1\t0.1235\t\n"
            "3\ta,\"b\"\t2\t2\t0.0000\tx,y:1\n");
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kCsv),
            "rank,word,frequency,texts,dispersion,forms\r\n"
            "1,THE,29,3,0.7100,IS:20 WAS:5\r\n"
            "2,caf\xC3\xA9,4,1,0.1235,\r\n"
            "3,\"a,\"\"b\"\"\",2,2,0.0000,\"x,y:1\"\r\n");
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kJson),
            "[\n"
            "  {\"rank\": 1, \"word\": \"THE\", \"frequency\": 29, \"texts\": 3, \"dispersion\": "
            "0.7100, \"forms\": \"IS:20 WAS:5\"},\n"
            "  {\"rank\": 2, \"word\": \"caf\xC3\xA9\", \"frequency\": 4, \"texts\": 1, "
            "\"dispersion\": 0.1235, \"forms\": \"\"},\n"
            "  {\"rank\": 3, \"word\": \"a,\\\"b\\\"\", \"frequency\": 2, \"texts\": 2, "
            "\"dispersion\": 0.0000, \"forms\": \"x,y:1\"}\n"
            "]\n");
}

TEST(WordTableTest, FormsCellFromTheLibrarysLines) {
  const struct Case {
    const char* lines;
    const char* cell;
  } cases[] = {
      {"", ""},
      {"IS\t10109\t490\n", "IS:10109"},
      {"IS\t10109\t490\nWAS\t9815\t462\nAM\t23\t9\n", "IS:10109 WAS:9815 AM:23"},
      {"LOOKS UP\t3\t2\n", "LOOKS UP:3"},      // a form may be a phrase
      {"caf\xC3\xA9\t2\t1", "caf\xC3\xA9:2"},  // a last line without its line feed
      {"broken line\nX\t1\t1\n", "X:1"},       // a line without a TAB is passed over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    EXPECT_EQ(FormsCell(c.lines), c.cell);
  }
}

TEST(WordTableTest, NoRows) {
  EXPECT_EQ(FormatWordRows({}, TRowFormat::kJson), "[]\n");
  EXPECT_EQ(FormatWordRows({}, TRowFormat::kCsv), "rank,word,frequency,texts,dispersion,forms\r\n");
  EXPECT_EQ(FormatWordRows({}, TRowFormat::kTable),
            "rank  word  frequency  texts  dispersion  forms\n");
}

TEST(WordTableTest, NonFiniteDispersionIsPrintedAsZero) {
  const std::vector<TWordRow> rows = {{1, "X", 1, 1, 0.0 / 0.0, ""}};
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kTsv),
            "rank\tword\tfrequency\ttexts\tdispersion\tforms\n1\tX\t1\t1\t0.0000\t\n");
}

TEST(WordTableTest, FormatNames) {
  EXPECT_EQ(ParseRowFormat("table"), TRowFormat::kTable);
  EXPECT_EQ(ParseRowFormat("tsv"), TRowFormat::kTsv);
  EXPECT_EQ(ParseRowFormat("csv"), TRowFormat::kCsv);
  EXPECT_EQ(ParseRowFormat("json"), TRowFormat::kJson);
  EXPECT_EQ(ParseRowFormat("JSON"), std::nullopt);
  EXPECT_EQ(ParseRowFormat(""), std::nullopt);
}

TEST(WordTableTest, DisplayLengthCountsCharacters) {
  EXPECT_EQ(DisplayLength("abc"), 3u);
  EXPECT_EQ(DisplayLength("caf\xC3\xA9"), 4u);
  EXPECT_EQ(DisplayLength("\xF0\x9D\x90\x80"), 1u);
  EXPECT_EQ(DisplayLength(""), 0u);
}

}  // namespace
}  // namespace tx
