/*
 * Checks the word-list output helpers: escaping single fields for CSV, JSON and TSV, the
 * per-million rate, turning settings lines and the library's form lines into JSON members and a
 * forms cell, and FormatWordRows. FormatWordRows renders one set of rows as an aligned table, TSV,
 * CSV or a JSON document. The JSON document also takes a head whose kind, totals and settings come
 * before the rows; its values are written out as given, so callers pass JSON literal text such as
 * JsonMembersOfLines produces. Table-driven cases use SCOPED_TRACE so that a failure names its
 * input.
 */
#include "word_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tx {
namespace {

// A field is quoted only when it holds a comma, a double quote, CR, LF or a leading space, and
// inner quotes are doubled. An apostrophe and non-ASCII bytes pass through unchanged.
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

// Each TAB, LF and CR becomes one space, so the four pieces come out separated by single spaces.
TEST(WordTableTest, TsvFieldsLoseTabsAndLineBreaks) {
  EXPECT_EQ(TsvField("a\tb\nc\rd"), "a b c d");
  EXPECT_EQ(TsvField("plain"), "plain");
}

// Row 1's per_million is PerMillion(29, 605) = 47933.8843. The table rounds it and the dispersion
// to two places (0.123456 gives 0.12), while TSV, CSV and JSON keep four (0.1235).
TEST(WordTableTest, FormatsCarryTheSameRows) {
  const std::vector<TWordRow> rows = {{1, "THE", 29, 3, 0.71, "IS:20 WAS:5", 47933.8843},
                                      {2, "caf\xC3\xA9", 4, 1, 0.123456, "", 6611.570248},
                                      {3, "a,\"b\"", 2, 2, 0.0, "x,y:1", 3305.785124}};
  // The word column is as wide as its widest entry counted by DisplayLength, so the five-character
  // a,"b" sets the width and the five-byte word in row 2 is padded as four characters. An empty
  // forms cell leaves no trailing spaces on its row.
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kTable),
            "rank  word   frequency  per_million  texts  dispersion  forms\n"
            "   1  THE           29     47933.88      3        0.71  IS:20 WAS:5\n"
            "   2  caf\xC3\xA9           4      6611.57      1        0.12\n"
            "   3  a,\"b\"          2      3305.79      2        0.00  x,y:1\n");
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kTsv),
            "rank\tword\tfrequency\tper_million\ttexts\tdispersion\tforms\n"
            "1\tTHE\t29\t47933.8843\t3\t0.7100\tIS:20 WAS:5\n"
            "2\tcaf\xC3\xA9\t4\t6611.5702\t1\t0.1235\t\n"
            "3\ta,\"b\"\t2\t3305.7851\t2\t0.0000\tx,y:1\n");
  // CSV ends every line with CR LF and quotes only the cells that need it: the word with a comma
  // and quotes, and the forms cell x,y:1.
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kCsv),
            "rank,word,frequency,per_million,texts,dispersion,forms\r\n"
            "1,THE,29,47933.8843,3,0.7100,IS:20 WAS:5\r\n"
            "2,caf\xC3\xA9,4,6611.5702,1,0.1235,\r\n"
            "3,\"a,\"\"b\"\"\",2,3305.7851,2,0.0000,\"x,y:1\"\r\n");
  // Totals are written bare and settings values are copied verbatim, so the stop_list path is
  // supplied already quoted.
  const TResultHead head = {"wordlist",
                            {{"texts", "3"}, {"running_words", "605"}},
                            {{"case_sensitive", "false"}, {"stop_list", "\"/a/stop.txt\""}}};
  // The last row has no trailing comma, and an empty forms cell is written as an empty JSON
  // string.
  EXPECT_EQ(FormatWordRows({rows[0], rows[1]}, TRowFormat::kJson, head),
            "{\n"
            "  \"kind\": \"wordlist\",\n"
            "  \"totals\": {\"texts\": 3, \"running_words\": 605},\n"
            "  \"settings\": {\"case_sensitive\": false, \"stop_list\": \"/a/stop.txt\"},\n"
            "  \"rows\": [\n"
            "    {\"rank\": 1, \"word\": \"THE\", \"frequency\": 29, \"per_million\": 47933.8843, "
            "\"texts\": 3, \"dispersion\": 0.7100, \"forms\": \"IS:20 WAS:5\"},\n"
            "    {\"rank\": 2, \"word\": \"caf\xC3\xA9\", \"frequency\": 4, \"per_million\": "
            "6611.5702, \"texts\": 1, \"dispersion\": 0.1235, \"forms\": \"\"}\n"
            "  ]\n"
            "}\n");
}

TEST(WordTableTest, PerMillionOfTheRunningWords) {
  // The rate is frequency times one million over the running words, so 1 in 1000000 gives exactly
  // 1.
  EXPECT_DOUBLE_EQ(PerMillion(29, 605), 29e6 / 605);
  EXPECT_DOUBLE_EQ(PerMillion(1, 1000000), 1.0);
  EXPECT_DOUBLE_EQ(PerMillion(3, 0), 0.0);  // no running words: no figure, never inf
}

// Bare values here are false and the JSON numbers; anything else, file names made of digits
// included, is quoted as JsonString quotes it. The line without an equals sign yields nothing, so
// ten lines give nine members.
TEST(WordTableTest, JsonMembersOfSettingsLines) {
  const std::string lines =
      "case_sensitive = false\nmin_word_length = 3\nmax_p = 1e-07\nmin_bic = -2.5\n"
      "stop_list = /x/123\nlemma_list = /x/l \"q\".txt\nstudy_list = 0012\nno equals sign\n"
      "note = true story\nlast = 7";
  const std::vector<TJsonMember> members = JsonMembersOfLines(lines);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"case_sensitive", "false"},
      {"min_word_length", "3"},
      {"max_p", "1e-07"},
      {"min_bic", "-2.5"},
      {"stop_list", "\"/x/123\""},               // a file name is text, even when digits
      {"lemma_list", "\"/x/l \\\"q\\\".txt\""},  // quotes escaped
      {"study_list", "\"0012\""},
      {"note", "\"true story\""},  // not JSON's true
      {"last", "7"}};              // a last line without its line feed
  ASSERT_EQ(members.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].first);
    EXPECT_EQ(members[i].key, want[i].first);
    EXPECT_EQ(members[i].value, want[i].second);
  }
  // Texts that are not JSON numbers stay strings.
  for (const char* text : {"0012", "1.", ".5", "+3", "1e", "0x10", "inf", "nan", "1 2", ""}) {
    SCOPED_TRACE(text);
    const std::vector<TJsonMember> one = JsonMembersOfLines(std::string("k = ") + text + "\n");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].value, JsonString(text));
  }
}

// Each line holds a form, its frequency and a third figure separated by TABs. The cell keeps
// form:frequency, drops the third figure and joins the forms with single spaces.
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

// Empty output still has its header line, and the table's word column falls back to the width of
// the word heading.
TEST(WordTableTest, NoRows) {
  EXPECT_EQ(
      FormatWordRows({}, TRowFormat::kJson, {"wordlist", {}, {}}),
      "{\n  \"kind\": \"wordlist\",\n  \"totals\": {},\n  \"settings\": {},\n  \"rows\": []\n}\n");
  EXPECT_EQ(FormatWordRows({}, TRowFormat::kCsv),
            "rank,word,frequency,per_million,texts,dispersion,forms\r\n");
  EXPECT_EQ(FormatWordRows({}, TRowFormat::kTable),
            "rank  word  frequency  per_million  texts  dispersion  forms\n");
}

// Both the NaN dispersion and the infinite per_million come out as 0.0000.
TEST(WordTableTest, NonFiniteDispersionIsPrintedAsZero) {
  const std::vector<TWordRow> rows = {{1, "X", 1, 1, 0.0 / 0.0, "", 1.0 / 0.0}};
  EXPECT_EQ(FormatWordRows(rows, TRowFormat::kTsv),
            "rank\tword\tfrequency\tper_million\ttexts\tdispersion\tforms\n"
            "1\tX\t1\t0.0000\t1\t0.0000\t\n");
}

// Names must match exactly, case included; any other text yields nullopt.
TEST(WordTableTest, FormatNames) {
  EXPECT_EQ(ParseRowFormat("table"), TRowFormat::kTable);
  EXPECT_EQ(ParseRowFormat("tsv"), TRowFormat::kTsv);
  EXPECT_EQ(ParseRowFormat("csv"), TRowFormat::kCsv);
  EXPECT_EQ(ParseRowFormat("json"), TRowFormat::kJson);
  EXPECT_EQ(ParseRowFormat("JSON"), std::nullopt);
  EXPECT_EQ(ParseRowFormat(""), std::nullopt);
}

// Length is counted in UTF-8 characters rather than bytes, so the four-byte sequence counts as 1
// and the five-byte word as 4.
TEST(WordTableTest, DisplayLengthCountsCharacters) {
  EXPECT_EQ(DisplayLength("abc"), 3u);
  EXPECT_EQ(DisplayLength("caf\xC3\xA9"), 4u);
  EXPECT_EQ(DisplayLength("\xF0\x9D\x90\x80"), 1u);
  EXPECT_EQ(DisplayLength(""), 0u);
}

}  // namespace
}  // namespace tx
