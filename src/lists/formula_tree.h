#ifndef TX_LISTS_FORMULA_TREE_H_
#define TX_LISTS_FORMULA_TREE_H_

// The expression tree of a computed-column formula in its internal form, and
// the errors of formulas.
//
// Internal form (what Translate_A_String makes of a typed formula):
//   characters 19..28  the ten functions, in this order: pi (the constant),
//                      cum, sqrt, exp, sin, cos, ln, sqr, rel, abs
//   + - * /            the four operators
//   ( )                a group, parsed as one operand
//   digits . ;         a number; "a;b" is the value a on row b (0-based),
//                      and row b stays in force for the later numbers of
//                      the same group; "a;C" keeps the row in force
// Operators have no precedence: the tree is built strictly from left to
// right, each operator joining the tree so far with the next operand, so
// 2+3*4 is (2+3)*4 = 20. A function applies to the operand that follows it.
// rel(c) and abs(c) are the value of column c (the operand rounded) on the
// operand's row, or on the row being computed; cum(c) is the sum of column c
// over rows 0 to that row.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tx {

// The error codes of formulas; 1 to 7 are the parser's own, the others
// belong to evaluating a formula over a list.
enum class TFormulaErrorCode : std::int32_t {
  kMissingBracket = 1,
  kInvalidCharacter = 2,
  kInvalidNumber = 3,
  kOperatorExpected = 4,
  kNumberExpected = 5,
  kBadExpression = 6,
  kQuotesForColumnNamesOnly = 7,
  kNoSuchColumn = 8,
  kTooLong = 9,
  kMathsError = 10,
  kRefersToItself = 11,
};

// The text of an error code ("missing bracket", "maths error", ...).
std::u16string FormulaErrorText(TFormulaErrorCode code);

// A formula that will not work: its code and the part it stumbled on (may be
// empty).
class TFormulaError : public std::runtime_error {
 public:
  TFormulaError(TFormulaErrorCode code, std::u16string problem);
  TFormulaErrorCode Code() const { return fCode; }
  const std::u16string& Problem() const { return fProblem; }

 private:
  TFormulaErrorCode fCode;
  std::u16string fProblem;
};

// A cell the formula reads has no value (or its row is outside the list):
// the computed cell is empty.
struct TFormulaNoValue {};

// The first and last function characters of the internal form.
inline constexpr char16_t kFirstFunctionCode = 19;
inline constexpr char16_t kLastFunctionCode = 28;
// The ten function names, in the order of their characters 19..28.
inline constexpr std::u16string_view kFormulaFunctionNames[] = {
    u"pi", u"cum", u"sqrt", u"exp", u"sin", u"cos", u"ln", u"sqr", u"rel", u"abs"};

// What the value nodes read: the cells of the list whose row is computed.
// Both throw TFormulaNoValue for an empty cell or a row outside the list and
// TFormulaError(kNoSuchColumn) for a column the list does not have.
class TFormulaCells {
 public:
  virtual ~TFormulaCells() = default;
  virtual long double Cell(std::int32_t column, std::int32_t row) = 0;
  // The sum of the column over rows 0 to row.
  virtual long double Cumulative(std::int32_t column, std::int32_t row) = 0;
};

enum class binOpType : std::uint8_t { bErr, bAdd, bSub, bMul, bDiv, bUnary };
enum class UnOpType : std::uint8_t {
  uErr,
  uNeg,
  uExp,
  uSqrt,
  uSqr,
  uSin,
  uCos,
  uLog,
  uRel,
  uRelC,
  uAbs
};

// A node of the expression tree.
class TNode {
 public:
  virtual ~TNode() = default;
  // The value for the row being computed. Throws TFormulaError(kMathsError)
  // for a division by zero or a result that is not a finite number.
  virtual long double ValueOf(TFormulaCells& cells, std::int32_t current_row) const = 0;
  // The row a column reference on this node reads: its own row when it is a
  // number given one, else the row being computed.
  virtual std::int32_t RowOf(std::int32_t current_row) const { return current_row; }
};

// A number; row is kRowBeingComputed unless the number named one ("a;b").
class TValuNode : public TNode {
 public:
  static constexpr std::int32_t kRowBeingComputed = -1;
  TValuNode(long double v, std::int32_t r) : value(v), row(r) {}
  long double ValueOf(TFormulaCells&, std::int32_t) const override { return value; }
  std::int32_t RowOf(std::int32_t current_row) const override {
    return row == kRowBeingComputed ? current_row : row;
  }
  long double value;
  std::int32_t row;
};

class TUnOpNode : public TNode {
 public:
  TUnOpNode(UnOpType op, std::unique_ptr<TNode> branch) : Unop(op), Branch(std::move(branch)) {}
  long double ValueOf(TFormulaCells& cells, std::int32_t current_row) const override;
  UnOpType Unop;
  std::unique_ptr<TNode> Branch;
};

class TBinOpNode : public TNode {
 public:
  TBinOpNode(binOpType op, std::unique_ptr<TNode> left, std::unique_ptr<TNode> right)
      : Binop(op), Left(std::move(left)), Right(std::move(right)) {}
  long double ValueOf(TFormulaCells& cells, std::int32_t current_row) const override;
  binOpType Binop;
  std::unique_ptr<TNode> Left;
  std::unique_ptr<TNode> Right;
};

// Builds the tree of a formula in its internal form. Throws TFormulaError
// with codes 1 to 6 for a malformed formula (and 6 for one nested too deep).
std::unique_ptr<TNode> IntoTree(std::u16string_view internal);

}  // namespace tx

#endif  // TX_LISTS_FORMULA_TREE_H_
