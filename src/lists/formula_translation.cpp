#include "lists/formula_translation.h"

#include <cstddef>
#include <iterator>

#include "base/utf16.h"
#include "lists/formula_tree.h"

namespace tx {

namespace {

char16_t LowerAscii(char16_t c) {
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool IsOperator(char16_t c) { return c == u'+' || c == u'-' || c == u'*' || c == u'/'; }
bool IsNumberCharacter(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u';'; }

// Step 1: every quoted part becomes a column number.
std::u16string ReplaceColumnReferences(std::u16string_view typed,
                                       const TColumnOfCaption& column_of) {
  std::u16string out;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] != u'"') {
      out += typed[i];
      continue;
    }
    const std::size_t close = typed.find(u'"', i + 1);
    if (close == std::u16string_view::npos)
      throw TFormulaError(TFormulaErrorCode::kQuotesForColumnNamesOnly,
                          std::u16string(typed.substr(i)));
    const std::u16string_view inner = typed.substr(i + 1, close - i - 1);
    if (inner.find(u'#') != std::u16string_view::npos) {
      for (char16_t c : inner)
        if (c != u'#') out += c;
    } else {
      const std::int32_t column = column_of ? column_of(inner) : -1;
      if (column < 0)
        throw TFormulaError(TFormulaErrorCode::kNoSuchColumn,
                            u"\"" + std::u16string(inner) + u"\"");
      out += ToU16(column);
    }
    i = close;
  }
  return out;
}

// Step 4: the function names (any case) become their characters, name by
// name in the table's order (so "sqrt" goes before "sqr" can take it).
std::u16string ReplaceFunctionNames(std::u16string s) {
  for (std::size_t n = 0; n < std::size(kFormulaFunctionNames); ++n) {
    const std::u16string_view name = kFormulaFunctionNames[n];
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
      bool match = i + name.size() <= s.size();
      for (std::size_t k = 0; match && k < name.size(); ++k)
        match = LowerAscii(s[i + k]) == name[k];
      if (match) {
        out += static_cast<char16_t>(kFirstFunctionCode + n);
        i += name.size();
      } else {
        out += s[i++];
      }
    }
    s = std::move(out);
  }
  return s;
}

// The end of the operand that starts at `start` (functions, then a number,
// pi, a bracketed group or another negated operand); npos when there is no
// well-formed operand there.
std::size_t OperandEnd(const std::u16string& s, std::size_t start) {
  std::size_t i = start;
  while (i < s.size() && (s[i] == u'-' || (s[i] > kFirstFunctionCode && s[i] <= kLastFunctionCode)))
    ++i;
  if (i >= s.size()) return std::u16string::npos;
  if (s[i] == kFirstFunctionCode) return i + 1;
  if (s[i] == u'(') {
    int level = 0;
    for (std::size_t k = i; k < s.size(); ++k) {
      if (s[k] == u'(') ++level;
      if (s[k] == u')' && --level == 0) return k + 1;
    }
    return std::u16string::npos;
  }
  if (!IsNumberCharacter(s[i])) return std::u16string::npos;
  while (i < s.size() && IsNumberCharacter(s[i])) {
    if (s[i] == u';' && i + 1 < s.size() && s[i + 1] == u'C') ++i;
    ++i;
  }
  return i;
}

// Step 5: unary minus. At the start or after "(" it becomes a subtraction
// from 0 (which left-to-right evaluation gets right); after an operator the
// operand it negates is bracketed with the 0, so 2*-3 is 2*(0-3) = -6 and
// not (2*0)-3.
std::u16string ReplaceUnaryMinus(std::u16string s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != u'-') continue;
    if (i == 0 || s[i - 1] == u'(') {
      s.insert(i, 1, u'0');
      ++i;
    } else if (IsOperator(s[i - 1])) {
      const std::size_t end = OperandEnd(s, i + 1);
      if (end == std::u16string::npos) {
        s.insert(i, 1, u'0');  // a malformed operand: the parser reports it
        ++i;
        continue;
      }
      s.insert(end, 1, u')');
      s.insert(i, u"(0");
      i += 2;
    }
  }
  return s;
}

}  // namespace

TTranslatedFormula TranslateFormula(std::u16string_view typed, const TColumnOfCaption& column_of) {
  TTranslatedFormula result;
  for (char16_t c : ReplaceColumnReferences(typed, column_of)) {
    // The function characters are the internal form's own.
    if (c >= kFirstFunctionCode && c <= kLastFunctionCode)
      throw TFormulaError(TFormulaErrorCode::kInvalidCharacter, {});
    if (c != u' ') result.original += c;
  }
  std::u16string s;
  for (char16_t c : result.original) {
    switch (c) {
      case u'\u00D7':
        s += u'*';
        break;
      case u'\u00F7':
        s += u'/';
        break;
      case u'\u00B7':
        s += u'.';
        break;
      case u'[':
        s += u'(';
        break;
      case u']':
        s += u')';
        break;
      default:
        s += c;
    }
  }
  result.translated = ReplaceUnaryMinus(ReplaceFunctionNames(std::move(s)));
  return result;
}

std::u16string FormulaAsTyped(std::u16string_view internal) {
  std::u16string out;
  for (char16_t c : internal) {
    if (c >= kFirstFunctionCode && c <= kLastFunctionCode)
      out += kFormulaFunctionNames[c - kFirstFunctionCode];
    else
      out += c;
  }
  return out;
}

}  // namespace tx
