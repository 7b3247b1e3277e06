// Computed columns: formulas typed, translated, checked and evaluated over a
// small list. Every expected value is worked out here from the rows'
// figures with plain arithmetic, independently of the formula code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "lists/formula_translation.h"
#include "test_word_list.h"

namespace tx {
namespace {

using testing::TTestWordList;

// The word-list columns the formulas read: 0 N, 2 Freq., 4 Texts and 6
// Dispersion (empty when the row has none); computed columns from 9.
class TFormulaTestList : public TTestWordList {
 public:
  TFormulaTestList() {
    GridHeadings().LoadStandardSet(0);
    AddWord(u"the", 50, 4, 0.5f);
    AddWord(u"cat", 8, 2, -1.0f);  // no dispersion
    AddWord(u"of", 30, 0, 0.25f);  // no texts: a division by them fails
  }
  float NumericalData(std::int32_t column, std::int32_t row) override {
    const testing::TTestEntry& e = At(row);
    if (column >= FirstFormulaColumn())
      return GetParsedValue(column - FirstFormulaColumn(), row, column);
    switch (column) {
      case 0:
        return static_cast<float>(row + 1);
      case 2:
        return static_cast<float>(e.freq);
      case 4:
        return static_cast<float>(e.n_files);
      case 6:
        return e.dispersion < 0 ? kNoValue : e.dispersion;
      default:
        return TTestWordList::NumericalData(column, row);
    }
  }
  double F(std::int32_t row) const { return At(row).freq; }
  double T(std::int32_t row) const { return At(row).n_files; }
  double D(std::int32_t row) const { return At(row).dispersion; }
};

constexpr std::int32_t kFirst = 9;  // the word list's first computed column
constexpr std::int32_t kRows = 3;
using Expected = std::function<std::optional<double>(const TFormulaTestList&, std::int32_t row)>;

TEST(FormulaParserTest, ValuesOfFormulas) {
  const auto same = [](double v) {
    return [v](const TFormulaTestList&, std::int32_t) { return std::optional<double>(v); };
  };
  struct Case {
    const char* typed;
    Expected expected;  // nullopt: an empty cell
  };
  const Case kCases[] = {
      // Strictly left to right, no precedence.
      {"2+3*4", same((2.0 + 3) * 4)},
      {"2 + 3 × 4", same((2.0 + 3) * 4)},
      {"12/4-1*2", same((12.0 / 4 - 1) * 2)},
      {"2*[3+4]", same(2.0 * (3 + 4))},
      {"3·5*2", same(3.5 * 2)},
      // Unary minus: at the start and after "(" a subtraction from 0; after
      // an operator it negates the operand that follows.
      {"-5+2", same(-5.0 + 2)},
      {"(-5+2)*2", same((-5.0 + 2) * 2)},
      {"2*-3", same(2.0 * -3)},
      {"10--2", same(10.0 - -2)},
      {"2*-(1+2)", same(2.0 * -(1 + 2))},
      {"1--sqrt(4)", same(1.0 + 2)},
      // The ten functions.
      {"pi", same(std::numbers::pi)},
      {"sqrt(16)+sqr(3)", same(4.0 + 9)},
      {"exp(1)", same(std::exp(1.0))},
      {"ln(exp(2))", same(2.0)},
      {"sin(pi/2)+cos(0)", same(1.0 + 1)},
      {"SQRT 9", same(3.0)},
      {"rel(\"Freq.\")", [](const auto& l, std::int32_t r) { return l.F(r); }},
      {"abs(\"Freq.\")", [](const auto& l, std::int32_t r) { return l.F(r); }},
      {"rel(\"#2\")*1000/50", [](const auto& l, std::int32_t r) { return l.F(r) * 1000 / 50; }},
      {"rel(\"Freq.\")/rel(\"Texts\")",
       [](const auto& l, std::int32_t r) -> std::optional<double> {
         if (l.T(r) == 0) return std::nullopt;  // division by zero
         return l.F(r) / l.T(r);
       }},
      {"cum(\"Freq.\")",
       [](const auto& l, std::int32_t r) {
         double sum = 0;
         for (std::int32_t i = 0; i <= r; ++i) sum += l.F(i);
         return std::optional<double>(sum);
       }},
      // Another row: "#2;0" is column 2 on row 0; a row named outside
      // brackets stays in force for the later numbers of the group, and
      // ";C" keeps the row in force.
      {"rel(\"#2\")-rel(\"#2;0\")", [](const auto& l, std::int32_t r) { return l.F(r) - l.F(0); }},
      {"rel 2;0 + rel 4", [](const auto& l, std::int32_t) { return l.F(0) + l.T(0); }},
      {"rel 2;1 + rel 4;C", [](const auto& l, std::int32_t) { return l.F(1) + l.T(1); }},
      {"rel(2;0)+rel 4", [](const auto& l, std::int32_t r) { return l.F(0) + l.T(r); }},
      {"rel(\"#2;5\")", [](const auto&, std::int32_t) { return std::optional<double>(); }},
      // A computed column may read an empty cell: it is empty too.
      {"rel(\"Dispersion\")*2",
       [](const auto& l, std::int32_t r) -> std::optional<double> {
         if (l.D(r) < 0) return std::nullopt;
         return l.D(r) * 2;
       }},
      // Maths errors leave the cell empty.
      {"1/0", [](const auto&, std::int32_t) { return std::optional<double>(); }},
      {"ln(0)", [](const auto&, std::int32_t) { return std::optional<double>(); }},
      {"sqrt(0-1)", [](const auto&, std::int32_t) { return std::optional<double>(); }},
      {"exp(100000)", [](const auto&, std::int32_t) { return std::optional<double>(); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    TFormulaTestList list;
    ASSERT_TRUE(list.AddComputedColumn(u"x", FromUtf8(c.typed)))
        << ToUtf8(list.ParseFormulaHandler().LastError());
    for (std::int32_t row = 0; row < kRows; ++row) {
      SCOPED_TRACE(row);
      const std::optional<double> want = c.expected(list, row);
      const float got = list.NumericalData(kFirst, row);
      if (want) {
        EXPECT_FLOAT_EQ(got, static_cast<float>(*want));
      } else {
        EXPECT_EQ(got, kNoValue);
      }
    }
    // The cells stay the same when asked again.
    EXPECT_EQ(list.NumericalData(kFirst, 2), list.NumericalData(kFirst, 2));
  }
}

TEST(FormulaParserTest, FormulasThatWillNotWorkAreRefused) {
  const std::string too_long = "1" + [] {
    std::string s;
    for (int i = 0; i < 130; ++i) s += "+1";
    return s;
  }();
  struct Case {
    std::string typed;
    const char* problem;
  };
  const Case kCases[] = {
      {"(2+3", "missing bracket"},
      {"2+3)", "missing bracket"},
      {"2$3", "invalid character"},
      {"freq", "invalid character"},
      {"1.2.3", "invalid number"},
      {"rel(2;x)", "invalid number"},
      {"rel(2;1.5)", "invalid number"},
      {"2(3)", "operator expected"},
      {"2pi", "operator expected"},
      {"*2", "number expected"},
      {"2+*3", "number expected"},
      {"2+", "bad expression"},
      {"sqrt", "bad expression"},
      {"()", "bad expression"},
      {"", "bad expression"},
      {"rel(\"Freq.)", "quotes for column names only"},
      {"rel(\"Frequency\")", "no such column"},
      {"rel(99)", "no such column"},
      {"rel(9)", "the formula refers to its own column"},
      {too_long, "formula too long"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    TFormulaTestList list;
    const auto headings = list.GridHeadings().Count();
    EXPECT_FALSE(list.AddComputedColumn(u"x", FromUtf8(c.typed)));
    const std::string message = ToUtf8(list.ParseFormulaHandler().LastError());
    EXPECT_NE(message.find("will not work"), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    // Nothing was added.
    EXPECT_TRUE(list.FormulaStrings.Translated_Strings.empty());
    EXPECT_TRUE(list.FormulaStrings.Original_Strings.empty());
    EXPECT_EQ(list.GridHeadings().Count(), headings);
  }
}

TEST(FormulaParserTest, TranslationAndBack) {
  const auto column_of = [](std::u16string_view caption) {
    return caption == u"Freq." ? 2 : caption == u"Texts" ? 4 : -1;
  };
  struct Case {
    const char16_t* typed;
    const char16_t* original;
    const char16_t* internal;
  };
  const Case kCases[] = {
      {u"rel(\"Freq.\") / rel(\"Texts\")", u"rel(2)/rel(4)", u"\x1b(2)/\x1b(4)"},
      {u"REL(\"#2;0\")", u"REL(2;0)", u"\x1b(2;0)"},
      {u"-5 + 2", u"-5+2", u"0-5+2"},
      {u"2×-3", u"2×-3", u"2*(0-3)"},
      {u"[1÷4]", u"[1÷4]", u"(1/4)"},
      {u"sqrt sqr pi cum exp sin cos ln abs", u"sqrtsqrpicumexpsincoslnabs",
       u"\x15\x1a\x13\x14\x16\x17\x18\x19\x1c"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    const TTranslatedFormula t = TranslateFormula(c.typed, column_of);
    EXPECT_EQ(t.original, c.original);
    EXPECT_EQ(t.translated, c.internal);
    // Written back with the names, it translates to the same internal form.
    EXPECT_EQ(TranslateFormula(FormulaAsTyped(t.translated), column_of).translated, t.translated);
  }
}

TEST(FormulaParserTest, FaultyStoredFormulaIsReportedOnceAndOthersKeepWorking) {
  TFormulaTestList list;
  // As read from a result file: a malformed formula between two good ones.
  list.FormulaStrings.Translated_Strings = {u"1+1", u"(2", u"\x1b(2)*2"};
  list.FormulaStrings.Original_Strings = {u"1+1", u"(2", u"rel(2)*2"};
  for (std::int32_t row = 0; row < kRows; ++row) {
    EXPECT_EQ(list.NumericalData(kFirst, row), 2.0f);
    EXPECT_EQ(list.NumericalData(kFirst + 1, row), kNoValue);
    EXPECT_FLOAT_EQ(list.NumericalData(kFirst + 2, row), static_cast<float>(list.F(row) * 2));
  }
  const std::vector<std::u16string> errors = list.ParseFormulaHandler().TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(ToUtf8(errors[0]).find("The formula (2 will not work.\n - (2 - missing bracket"),
            std::string::npos)
      << ToUtf8(errors[0]);
  EXPECT_TRUE(list.ParseFormulaHandler().Faulty(1));
  // A formula number outside the list's formulas gives 1.
  EXPECT_EQ(list.GetParsedValue(7, 0, kFirst + 7), 1.0f);
}

TEST(FormulaParserTest, DivisionByZeroIsReportedOncePerFormula) {
  TFormulaTestList list;
  ASSERT_TRUE(list.AddComputedColumn(u"ratio", u"rel(\"Freq.\")/rel(\"Texts\")"));
  for (int pass = 0; pass < 3; ++pass)
    for (std::int32_t row = 0; row < kRows; ++row) (void)list.NumericalData(kFirst, row);
  const std::vector<std::u16string> errors = list.ParseFormulaHandler().TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(ToUtf8(errors[0]).find("maths error"), std::string::npos);
  // Only the row without texts is empty; the formula is not faulty.
  EXPECT_FALSE(list.ParseFormulaHandler().Faulty(0));
  EXPECT_FLOAT_EQ(list.NumericalData(kFirst, 0), 50.0f / 4);
}

TEST(FormulaParserTest, FormulasReadingEachOtherInACircleGiveEmptyCells) {
  TFormulaTestList list;
  // Formula 0 (column 9) reads column 10, formula 1 (column 10) reads 9;
  // formula 2 reads its own column through cum.
  list.FormulaStrings.Translated_Strings = {u"\x1b(10)+1", u"\x1b(9)+1", u"\x14(11)", u"\x1b(2)"};
  list.FormulaStrings.Original_Strings = {u"rel(10)+1", u"rel(9)+1", u"cum(11)", u"rel(2)"};
  for (std::int32_t row = 0; row < kRows; ++row) {
    EXPECT_EQ(list.NumericalData(kFirst, row), kNoValue);
    EXPECT_EQ(list.NumericalData(kFirst + 1, row), kNoValue);
    EXPECT_EQ(list.NumericalData(kFirst + 2, row), kNoValue);
    EXPECT_FLOAT_EQ(list.NumericalData(kFirst + 3, row), static_cast<float>(list.F(row)));
  }
  bool circle_named = false;
  for (const std::u16string& e : list.ParseFormulaHandler().TakeErrors())
    circle_named = circle_named || ToUtf8(e).find("its own column") != std::string::npos;
  EXPECT_TRUE(circle_named);
}

TEST(FormulaParserTest, ComputedColumnsReadOtherComputedColumns) {
  TFormulaTestList list;
  ASSERT_TRUE(list.AddComputedColumn(u"per thousand", u"rel(\"Freq.\")*1000/88"));
  ASSERT_TRUE(list.AddComputedColumn(u"double", u"rel(\"per thousand\")*2"));
  ASSERT_TRUE(list.AddComputedColumn(u"running", u"cum(\"#10\")"));
  double running = 0;
  for (std::int32_t row = 0; row < kRows; ++row) {
    const double per_thousand = list.F(row) * 1000 / 88;
    running += per_thousand * 2;
    EXPECT_FLOAT_EQ(list.NumericalData(kFirst + 1, row), static_cast<float>(per_thousand * 2));
    EXPECT_NEAR(list.NumericalData(kFirst + 2, row), running, 1e-3);
  }
  // The computed columns' headings carry their captions.
  EXPECT_EQ(list.GridHeadings().Caption(list.GridHeadings().CurrentColumnNumber(kFirst + 1)),
            u"double");
}

TEST(FormulaParserTest, RunningSumsFollowTheRowsWhenTheListChanges) {
  TFormulaTestList list;
  ASSERT_TRUE(list.AddComputedColumn(u"running", u"cum(\"Freq.\")"));
  EXPECT_EQ(list.NumericalData(kFirst, 2), 50.0f + 8 + 30);
  // Rows in another order: the sums are taken afresh.
  std::unique_ptr<TTXBaseListObject> first = list.Extract(0);
  list.Insert(2, std::move(first));  // cat, of, the
  EXPECT_EQ(list.NumericalData(kFirst, 0), 8.0f);
  EXPECT_EQ(list.NumericalData(kFirst, 1), 8.0f + 30);
  list.AddWord(u"dog", 2, 1, 0.1f);
  EXPECT_EQ(list.NumericalData(kFirst, 3), 8.0f + 30 + 50 + 2);
}

TEST(FormulaParserTest, MatchToRemovesTheFormulasOfTheSelectedCaptions) {
  TFormulaStrings strings;
  strings.Original_Strings = {u"1+1", u"rel(2)", u"2*3"};
  strings.Translated_Strings = {u"1+1", u"\x1b(2)", u"2*3"};
  TParseFormulaHandler::MatchTo({u"rel(2)", u"none"}, strings);
  EXPECT_EQ(strings.Original_Strings, (std::vector<std::u16string>{u"1+1", u"2*3"}));
  EXPECT_EQ(strings.Translated_Strings, (std::vector<std::u16string>{u"1+1", u"2*3"}));
}

}  // namespace
}  // namespace tx
