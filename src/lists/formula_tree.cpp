/*
 * Parses a formula in internal form into an expression tree and evaluates that tree over a list's
 * cells. IntoTree hands the string to a TreeBuilder, whose Group reads operands and operators from
 * left to right, with Operand dispatching to pi, a function, Parenthesised or Number. Every
 * malformation ends in Fail, which throws TFormulaError with the code and up to 16 characters from
 * the fault. The row in force is passed by reference through Group, Operand and Number, so "a;b"
 * changes it for later numbers of the same group, while Parenthesised takes a copy so a row named
 * inside a bracket stays there. ValueOf evaluates children first and turns division by zero and
 * non-finite results into kMathsError.
 */
#include "lists/formula_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "base/utf16.h"

namespace tx {

namespace {

// Groups and functions nested deeper than this are refused (a stored
// formula has at most 255 characters; this bounds the recursion whatever
// string is given).
constexpr int kMaxNesting = 300;

// The what() text is the code's text, then ": " and the problem when there is one, both in UTF-8.
std::string ErrorWhat(TFormulaErrorCode code, const std::u16string& problem) {
  std::string what = ToUtf8(FormulaErrorText(code));
  if (!problem.empty()) what += ": " + ToUtf8(problem);
  return what;
}

// Arithmetic results pass through here, so an overflow to infinity or a NaN becomes a maths error
// instead of a value.
long double Checked(long double value) {
  if (!std::isfinite(value)) throw TFormulaError(TFormulaErrorCode::kMathsError, {});
  return value;
}

// The column a reference names: its operand rounded (halves to even).
std::int32_t ColumnOf(long double value) {
  // Halves go to even in the default rounding mode: 2.5 gives column 2 and 3.5 column 4. A
  // negative result, a NaN (its comparisons are false) or one past the int32 range is reported as
  // no such column.
  const long double rounded = std::nearbyint(value);
  if (!(rounded >= 0 && rounded <= std::numeric_limits<std::int32_t>::max()))
    throw TFormulaError(TFormulaErrorCode::kNoSuchColumn, {});
  return static_cast<std::int32_t>(rounded);
}

bool IsOperator(char16_t c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// "." and ";" start a number here, so ".5" parses as 0.5, and a lone ";3" reaches Number and is
// refused there as an invalid number rather than an invalid character.
bool IsOperandStart(char16_t c) {
  return IsDigit(c) || c == u'.' || c == u';' || c == u'(' ||
         (c >= kFirstFunctionCode && c <= kLastFunctionCode);
}

// Called only for a character IsOperator accepted, so the default stands for "/".
binOpType OperatorOf(char16_t c) {
  switch (c) {
    case u'+':
      return binOpType::bAdd;
    case u'-':
      return binOpType::bSub;
    case u'*':
      return binOpType::bMul;
    default:
      return binOpType::bDiv;
  }
}

// Functions 20..28 (19 is the constant pi).
constexpr UnOpType kFunctionOps[] = {UnOpType::uRelC, UnOpType::uSqrt, UnOpType::uExp,
                                     UnOpType::uSin,  UnOpType::uCos,  UnOpType::uLog,
                                     UnOpType::uSqr,  UnOpType::uRel,  UnOpType::uAbs};

// Builds the tree of one internal-form formula, group by group.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::u16string_view s) : fS(s) {}

  std::unique_ptr<TNode> Whole() {
    std::int32_t row = TValuNode::kRowBeingComputed;
    return Group(fS.size(), row, 0);
  }

 private:
  [[noreturn]] void Fail(TFormulaErrorCode code, std::size_t at) const {
    throw TFormulaError(code, std::u16string(fS.substr(at, 16)));
  }

  // The operands and operators from fPos up to limit, joined left to right.
  // `row` is the row in force for numbers of this group.
  std::unique_ptr<TNode> Group(std::size_t limit, std::int32_t& row, int depth) {
    // Each bracket and each function adds one level, so this bounds how deep Group and Operand
    // recurse.
    if (depth > kMaxNesting) Fail(TFormulaErrorCode::kBadExpression, fPos);
    std::unique_ptr<TNode> tree;
    binOpType pending = binOpType::bErr;
    while (fPos < limit) {
      const char16_t c = fS[fPos];
      // Parenthesised limits each group at its matching ")", so a ")" met here has no opening
      // bracket.
      if (c == u')') Fail(TFormulaErrorCode::kMissingBracket, fPos);
      if (!IsOperandStart(c) && !IsOperator(c)) Fail(TFormulaErrorCode::kInvalidCharacter, fPos);
      if (IsOperator(c)) {
        // An operator with no operand before it, as in "*2" or "2+*3"; a leading "-" is refused
        // here too, which is why TranslateFormula puts a 0 before one.
        if (tree == nullptr || pending != binOpType::bErr)
          Fail(TFormulaErrorCode::kNumberExpected, fPos);
        pending = OperatorOf(c);
        ++fPos;
        continue;
      }
      // Two operands in a row, such as "2(3)" or a number followed by pi.
      if (tree != nullptr && pending == binOpType::bErr)
        Fail(TFormulaErrorCode::kOperatorExpected, fPos);
      std::unique_ptr<TNode> operand = Operand(limit, row, depth);
      // The tree so far becomes the left child, giving the strict left-to-right order: for 2+3*4,
      // 2 and 3 join under + and that node joins 4 under *, giving 20.
      tree = tree == nullptr
                 ? std::move(operand)
                 : std::make_unique<TBinOpNode>(pending, std::move(tree), std::move(operand));
      pending = binOpType::bErr;
    }
    // An empty group such as "()" or one ending in an operator such as "2+" has nothing to return.
    if (tree == nullptr || pending != binOpType::bErr)
      Fail(TFormulaErrorCode::kBadExpression, fPos);
    return tree;
  }

  std::unique_ptr<TNode> Operand(std::size_t limit, std::int32_t& row, int depth) {
    if (depth > kMaxNesting) Fail(TFormulaErrorCode::kBadExpression, fPos);
    if (fPos >= limit) Fail(TFormulaErrorCode::kBadExpression, fPos);
    const char16_t c = fS[fPos];
    if (c == kFirstFunctionCode) {
      ++fPos;
      return std::make_unique<TValuNode>(std::numbers::pi_v<long double>,
                                         TValuNode::kRowBeingComputed);
    }
    if (c > kFirstFunctionCode && c <= kLastFunctionCode) {
      ++fPos;
      // A function takes exactly one operand, which may itself be a function: "sqrt 9+1" is
      // sqrt(9)+1 = 4.
      std::unique_ptr<TNode> branch = Operand(limit, row, depth + 1);
      // Character 20 (cum) maps to index 0, uRelC, and 28 (abs) to index 8, uAbs.
      return std::make_unique<TUnOpNode>(kFunctionOps[c - kFirstFunctionCode - 1],
                                         std::move(branch));
    }
    if (c == u'(') return Parenthesised(limit, row, depth);
    // Reached when a function is followed directly by ")" before the group's limit, as in "sqrt)".
    if (c == u')') Fail(TFormulaErrorCode::kMissingBracket, fPos);
    if (IsDigit(c) || c == u'.' || c == u';') return Number(limit, row);
    Fail(TFormulaErrorCode::kInvalidCharacter, fPos);
  }

  std::unique_ptr<TNode> Parenthesised(std::size_t limit, std::int32_t row, int depth) {
    const std::size_t open = fPos;
    // Counts nesting to find the ")" matching this "(" before limit; an unmatched "(" is reported
    // at its own position.
    std::size_t close = open + 1;
    for (int level = 1; close < limit; ++close) {
      if (fS[close] == u'(') ++level;
      if (fS[close] == u')' && --level == 0) break;
    }
    if (close >= limit) Fail(TFormulaErrorCode::kMissingBracket, open);
    fPos = open + 1;
    // The group starts with the row in force outside it; a row it names
    // stays inside it.
    std::unique_ptr<TNode> inner = Group(close, row, depth + 1);
    fPos = close + 1;
    return inner;
  }

  // digits and "." for the value, then optionally ";" and the row (digits)
  // or "C" (keep the row in force).
  std::unique_ptr<TNode> Number(std::size_t limit, std::int32_t& row) {
    const std::size_t start = fPos;
    std::string value_text;
    while (fPos < limit && (IsDigit(fS[fPos]) || fS[fPos] == u'.'))
      value_text += static_cast<char>(fS[fPos++]);
    const std::size_t dots = std::count(value_text.begin(), value_text.end(), '.');
    // A value of dots only, such as ".", or with two dots, such as "1.2.3", is refused; "5." and
    // ".5" pass and strtold reads them as 5 and 0.5.
    if (value_text.size() == dots || dots > 1) Fail(TFormulaErrorCode::kInvalidNumber, start);
    const long double value = std::strtold(value_text.c_str(), nullptr);
    // A digit string long enough to overflow reads as infinity and is refused here.
    if (!std::isfinite(value)) Fail(TFormulaErrorCode::kInvalidNumber, start);
    if (fPos < limit && fS[fPos] == u';') {
      ++fPos;
      if (fPos < limit && fS[fPos] == u'C') {
        ++fPos;
      } else {
        std::int64_t b = 0;
        const std::size_t row_start = fPos;
        while (fPos < limit && IsDigit(fS[fPos])) {
          b = b * 10 + (fS[fPos++] - u'0');
          // Checked after each digit, so b stays within int32 max times ten plus nine and the
          // int64 cannot overflow.
          if (b > std::numeric_limits<std::int32_t>::max())
            Fail(TFormulaErrorCode::kInvalidNumber, start);
        }
        // A ";" followed by neither "C" nor a digit.
        if (fPos == row_start) Fail(TFormulaErrorCode::kInvalidNumber, start);
        // Written through the reference, so later numbers of this group read row b as well: in
        // "1;3+2" both numbers carry row 3.
        row = static_cast<std::int32_t>(b);
      }
    }
    // A second ";" or a "." in the row is no number.
    if (fPos < limit && (fS[fPos] == u';' || fS[fPos] == u'.' || IsDigit(fS[fPos])))
      Fail(TFormulaErrorCode::kInvalidNumber, start);
    // The node keeps the row in force, kRowBeingComputed unless an "a;b" earlier in this group or
    // an enclosing one set it.
    return std::make_unique<TValuNode>(value, row);
  }

  std::u16string_view fS;
  std::size_t fPos = 0;
};

}  // namespace

std::u16string FormulaErrorText(TFormulaErrorCode code) {
  switch (code) {
    case TFormulaErrorCode::kMissingBracket:
      return u"missing bracket";
    case TFormulaErrorCode::kInvalidCharacter:
      return u"invalid character";
    case TFormulaErrorCode::kInvalidNumber:
      return u"invalid number";
    case TFormulaErrorCode::kOperatorExpected:
      return u"operator expected";
    case TFormulaErrorCode::kNumberExpected:
      return u"number expected";
    case TFormulaErrorCode::kBadExpression:
      return u"bad expression";
    case TFormulaErrorCode::kQuotesForColumnNamesOnly:
      return u"quotes for column names only";
    case TFormulaErrorCode::kNoSuchColumn:
      return u"no such column";
    case TFormulaErrorCode::kTooLong:
      return u"formula too long (at most 255 bytes)";
    case TFormulaErrorCode::kMathsError:
      return u"maths error";
    case TFormulaErrorCode::kRefersToItself:
      return u"the formula refers to its own column";
  }
  // An enum class can hold a value outside its enumerators; such a code gets this generic text.
  return u"formula error";
}

TFormulaError::TFormulaError(TFormulaErrorCode code, std::u16string problem)
    : std::runtime_error(ErrorWhat(code, problem)), fCode(code), fProblem(std::move(problem)) {}

long double TUnOpNode::ValueOf(TFormulaCells& cells, std::int32_t current_row) const {
  const long double x = Branch->ValueOf(cells, current_row);
  switch (Unop) {
    case UnOpType::uNeg:
      return -x;
    case UnOpType::uExp:
      return Checked(std::exp(x));
    case UnOpType::uSqrt:
      if (x < 0) throw TFormulaError(TFormulaErrorCode::kMathsError, {});
      return std::sqrt(x);
    case UnOpType::uSqr:
      return Checked(x * x);
    case UnOpType::uSin:
      return Checked(std::sin(x));
    case UnOpType::uCos:
      return Checked(std::cos(x));
    case UnOpType::uLog:
      // The negated test also rejects a NaN, and rejects 0, whose logarithm is not finite.
      if (!(x > 0)) throw TFormulaError(TFormulaErrorCode::kMathsError, {});
      return std::log(x);
    case UnOpType::uRel:
    case UnOpType::uAbs:
      // RowOf picks the row: "rel 3;0" reads column 3 on row 0, while "rel(2+1)" reads column 3 on
      // the row being computed, since only a number node carries a row.
      return cells.Cell(ColumnOf(x), Branch->RowOf(current_row));
    case UnOpType::uRelC:
      // The running sum goes through Checked too, so one that overflows is a maths error.
      return Checked(cells.Cumulative(ColumnOf(x), Branch->RowOf(current_row)));
    case UnOpType::uErr:
      break;
  }
  throw TFormulaError(TFormulaErrorCode::kBadExpression, {});
}

long double TBinOpNode::ValueOf(TFormulaCells& cells, std::int32_t current_row) const {
  // Left is evaluated before right, so an empty cell or error on the left propagates first.
  const long double a = Left->ValueOf(cells, current_row);
  const long double b = Right->ValueOf(cells, current_row);
  switch (Binop) {
    case binOpType::bAdd:
      return Checked(a + b);
    case binOpType::bSub:
      return Checked(a - b);
    case binOpType::bMul:
      return Checked(a * b);
    case binOpType::bDiv:
      // Tested before dividing; a divisor of -0 compares equal to 0 and is refused too.
      if (b == 0) throw TFormulaError(TFormulaErrorCode::kMathsError, {});
      return Checked(a / b);
    case binOpType::bErr:
    case binOpType::bUnary:
      break;
  }
  throw TFormulaError(TFormulaErrorCode::kBadExpression, {});
}

std::unique_ptr<TNode> IntoTree(std::u16string_view internal) {
  // The tree copies each number it reads and keeps no view of the string, which need last only for
  // this call.
  return TreeBuilder(internal).Whole();
}

}  // namespace tx
