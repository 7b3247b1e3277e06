#ifndef TX_COREKIT2_MESSAGE_FORMAT_H_
#define TX_COREKIT2_MESSAGE_FORMAT_H_

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "corekit2/corekit2_api.h"

namespace tx {

// One argument of a message: a text or a number. Holds a view of a text, so
// it must not outlive the call it is built for. The constructors are
// implicit so that a braced list of arguments reads as the message does.
class MessageArg {
 public:
  enum class Kind : std::uint8_t { kText, kInteger, kReal };

  MessageArg(std::u16string_view text) : fKind(Kind::kText), fText(text) {}
  MessageArg(const std::u16string& text) : fKind(Kind::kText), fText(text) {}
  MessageArg(const char16_t* text)
      : fKind(Kind::kText), fText(text == nullptr ? std::u16string_view() : text) {}
  template <std::integral T>
  MessageArg(T value) : fKind(Kind::kInteger), fInteger(static_cast<std::int64_t>(value)) {}
  template <std::floating_point T>
  MessageArg(T value) : fKind(Kind::kReal), fReal(static_cast<double>(value)) {}

  Kind GetKind() const { return fKind; }
  std::u16string_view Text() const { return fText; }
  std::int64_t Integer() const { return fInteger; }
  double Real() const { return fReal; }

 private:
  Kind fKind;
  std::u16string_view fText;
  std::int64_t fInteger = 0;
  double fReal = 0;
};

// The resource text with its placeholders filled by the arguments, in order:
//   %s   a text (a number is written in decimal);
//   %d   a whole number (a real one is rounded; a text is copied as is);
//   %n   a number with thousands separators (",") and two decimals (".");
//   %0.n the same without decimals; in general %[-][width][.precision]X,
//        where the precision is the decimals of %n, the least digits of %d
//        and the most characters of %s, and width pads with spaces on the
//        left (on the right with "-").
// "%%" gives "%". A placeholder without an argument left, or one not of
// these forms, stays as written; arguments left over are ignored. A number
// that is not finite is written as 0.
TX_COREKIT2_API std::u16string FormatMessageText(std::u16string_view pattern,
                                                 std::initializer_list<MessageArg> args);

}  // namespace tx

#endif  // TX_COREKIT2_MESSAGE_FORMAT_H_
