/*
 * Fills a message pattern's placeholders from an ordered list of text or number arguments.
 * FormatMessageText scans the pattern one unit at a time and gives each '%' to ParseSpec, which
 * reads the flag, width, precision and conversion. Converted then turns the next argument into
 * text with Decimal, Grouped or RealText, and the caller pads it to the width. Each accepted
 * placeholder takes exactly one argument, in order.
 */
#include "corekit2/message_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tx {
namespace {

// Widths and precisions beyond these are our own texts' mistakes; they are
// capped so that no pattern can ask for a huge string.
constexpr std::size_t kMaxWidth = 256;
// With precision capped at 20, "%.*f" of the largest double (309 whole digits plus 20 decimals)
// fits Grouped's 400-char buffer.
constexpr int kMaxDecimals = 20;

// Widens byte by byte; its only inputs are the ASCII output of to_string and snprintf.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Zeros go between the sign and the digits, and least_digits counts digits only: Decimal(-42, 5)
// gives "-00042".
std::u16string Decimal(std::int64_t value, std::size_t least_digits) {
  std::string digits = std::to_string(value);
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (digits.size() < least_digits) digits.insert(0, least_digits - digits.size(), '0');
  return Ascii(negative ? "-" + digits : digits);
}

// Clamps before llround, whose result is unspecified outside the int64 range; 9.2e18 lies just
// under INT64_MAX (about 9.22e18).
std::int64_t Rounded(double value) {
  if (!std::isfinite(value)) return 0;
  if (value >= 9.2e18) return INT64_MAX;
  if (value <= -9.2e18) return INT64_MIN;
  return std::llround(value);
}

// value with thousands separators and the given decimals.
std::u16string Grouped(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  // n is the length snprintf wanted, so it is clamped to what the buffer holds; a negative n gives
  // empty text.
  std::string text(
      buffer, n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1) : 0);
  // The sign is taken off so the grouping loop counts only digits; -0.001 at two decimals prints
  // "-0.00" and gets no '-' back.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  const std::size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot);
  // Inserts a comma every three digits from the right: "1234567" becomes "1,234,567".
  for (std::size_t i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, ",");
  std::string result = whole + fraction;
  // A negative value that rounds to zero is written as zero.
  if (negative && result.find_first_not_of("0.,") != std::string::npos) result.insert(0, "-");
  return Ascii(result);
}

// A real number written for %s: as few digits as keep its value.
std::u16string RealText(double value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  // %.15g drops trailing zeros and switches to exponent form for large values: 2.5 gives "2.5",
  // 1e20 gives "1e+20".
  const int n = std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return Ascii(std::string(
      buffer, n > 0 ? std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1) : 0));
}

// has_precision separates "%.0n" (no decimals) from "%n" (the default two).
struct Spec {
  bool left = false;
  std::size_t width = 0;
  bool has_precision = false;
  std::size_t precision = 0;
  char16_t conversion = 0;
  std::size_t length = 0;  // units of the pattern taken, from the '%'
};

// Parses "%[-][width][.precision](s|d|n)" at pattern[start]; false when the
// text there is not such a placeholder.
bool ParseSpec(std::u16string_view pattern, std::size_t start, Spec& spec) {
  std::size_t i = start + 1;
  // Saturates at kMaxWidth, so "%99999s" asks for 256 and cannot overflow.
  auto digits = [&](std::size_t& out) {
    while (i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9') {
      out =
          std::min<std::size_t>(out * 10 + static_cast<std::size_t>(pattern[i] - u'0'), kMaxWidth);
      ++i;
    }
  };
  if (i < pattern.size() && pattern[i] == u'-') {
    spec.left = true;
    ++i;
  }
  digits(spec.width);
  if (i < pattern.size() && pattern[i] == u'.') {
    spec.has_precision = true;
    ++i;
    digits(spec.precision);
  }
  // A '%' at the end of the pattern, or one whose optional parts are followed by anything but s, d
  // or n (such as "%5x"), is not a placeholder.
  if (i >= pattern.size()) return false;
  const char16_t c = pattern[i];
  if (c != u's' && c != u'd' && c != u'n') return false;
  spec.conversion = c;
  // length counts from the '%': "%-10.2n" gives 7.
  spec.length = i + 1 - start;
  return true;
}

std::u16string Converted(const Spec& spec, const MessageArg& arg) {
  using Kind = MessageArg::Kind;
  switch (spec.conversion) {
    case u's': {
      std::u16string text = arg.GetKind() == Kind::kText      ? std::u16string(arg.Text())
                            : arg.GetKind() == Kind::kInteger ? Decimal(arg.Integer(), 0)
                                                              : RealText(arg.Real());
      // Counts UTF-16 units: "abcdef" under %.3s gives "abc".
      if (spec.has_precision && text.size() > spec.precision) text.resize(spec.precision);
      return text;
    }
    case u'd':
      // For %d and %n a text argument is copied unchanged, and the precision is ignored.
      if (arg.GetKind() == Kind::kText) return std::u16string(arg.Text());
      return Decimal(arg.GetKind() == Kind::kInteger ? arg.Integer() : Rounded(arg.Real()),
                     spec.has_precision ? spec.precision : 0);
    default: {  // 'n'
      if (arg.GetKind() == Kind::kText) return std::u16string(arg.Text());
      // The default is two decimals: 1234.6 under %n gives "1,234.60", and under %.0n it gives
      // "1,235".
      const int decimals =
          spec.has_precision ? std::min<int>(static_cast<int>(spec.precision), kMaxDecimals) : 2;
      const double value =
          arg.GetKind() == Kind::kInteger ? static_cast<double>(arg.Integer()) : arg.Real();
      return Grouped(value, decimals);
    }
  }
}

}  // namespace

std::u16string FormatMessageText(std::u16string_view pattern,
                                 std::initializer_list<MessageArg> args) {
  std::u16string out;
  out.reserve(pattern.size());
  auto next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != u'%') {
      out += pattern[i];
      continue;
    }
    // This is tested before the argument check, so "%%" gives '%' even when no arguments are left.
    if (i + 1 < pattern.size() && pattern[i + 1] == u'%') {
      out += u'%';
      ++i;
      continue;
    }
    Spec spec;
    // Only the '%' is copied and scanning goes on at the next unit, so the rest of a bad
    // placeholder is kept as text and the argument is not used.
    if (next == args.end() || !ParseSpec(pattern, i, spec)) {
      out += pattern[i];  // stays as written
      continue;
    }
    std::u16string value = Converted(spec, *next++);
    // Padding counts UTF-16 units: 42 under %5d gives "   42", and under %-5d it gives "42   ".
    if (value.size() < spec.width) {
      const std::u16string pad(spec.width - value.size(), u' ');
      value = spec.left ? value + pad : pad + value;
    }
    out += value;
    // Skips the rest of the placeholder; the loop's ++i then moves past its last unit.
    i += spec.length - 1;
  }
  return out;
}

}  // namespace tx
