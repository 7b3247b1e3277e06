/*
 * Converts between UTF-16 and UTF-8 by hand, one code point at a time, and wraps ICU for comparing
 * and folding case. DecodeUtf8 is shared by FromUtf8, which replaces each bad sequence with U+FFFD
 * and carries on, and by IsValidUtf8, which stops at the first bad sequence. The host helpers copy
 * a text into a caller's buffer with a terminating zero and report the full length, so a host can
 * size its buffer first.
 */
#include "base/utf16.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <climits>
#include <string>

namespace tx {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point up to U+10FFFF that is not a surrogate; ToUtf8 keeps to this by replacing
// lone surrogates first.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // Example: for U+1F600 the subtraction leaves 0xF600, which gives the high unit 0xD83D and the
    // low unit 0xDE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

// Decodes one UTF-8 sequence at bytes[i]; returns the code point and
// advances i. Ill-formed sequences give U+FFFD and advance by one byte.
char32_t DecodeUtf8(std::string_view bytes, std::size_t& i, bool& ok) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, min = 0x10000;
  } else {
    // An invalid lead byte or a stray continuation byte lands here. Advancing by one byte lets the
    // next byte be tried as a new lead.
    ok = false;
    ++i;
    return kReplacement;
  }
  // A sequence cut off by the end of the text, such as a lone 0xC3 as the last byte.
  if (i + static_cast<std::size_t>(extra) >= bytes.size()) {
    ok = false;
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ok = false;
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // min rejects overlong forms; for example, 0xC0 0x80 decodes to 0, which is below 0x80.
  // Surrogate code points and values past U+10FFFF are refused as well.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ok = false;
    ++i;
    return kReplacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // A high surrogate counts as a pair only when a low surrogate follows: 0xD83D 0xDE00 gives
    // 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  // One unit per byte is an upper bound, because no UTF-8 sequence yields more UTF-16 units than
  // it has bytes.
  out.reserve(text.size());
  bool ok = true;
  // The ok flag is ignored here, so each bad byte only costs one U+FFFD.
  for (std::size_t i = 0; i < text.size();) AppendUtf16(out, DecodeUtf8(text, i, ok));
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  bool ok = true;
  // DecodeUtf8 only ever clears ok, so the loop stops at the first ill-formed sequence.
  for (std::size_t i = 0; i < bytes.size() && ok;) DecodeUtf8(bytes, i, ok);
  return ok;
}

std::u16string FromHost(const char16_t* text) {
  return text == nullptr ? std::u16string() : std::u16string(text);
}

void CopyToBuffer(std::u16string_view text, char16_t* buffer, std::size_t capacity) {
  // Examples: "abc" with capacity 3 keeps "ab" and a zero, and with capacity 4 it keeps all three
  // units.
  const std::size_t length = text.size() < capacity ? text.size() : capacity - 1;
  std::size_t i = 0;
  for (; i < length; ++i) buffer[i] = text[i];
  for (; i < capacity; ++i) buffer[i] = 0;
}

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  const int result = u_strCaseCompare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                      static_cast<int32_t>(b.size()), U_FOLD_CASE_DEFAULT, &status);
  // Only the sign of ICU's result is passed on.
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

std::u16string FoldedCase(std::u16string_view text) {
  // Full folding can lengthen a text (U+00DF folds to "ss"); three units per
  // unit is the most any character needs.
  std::u16string out(text.size() * 3 + 1, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                    static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
  // When ICU fails, the text is returned unfolded.
  if (U_FAILURE(status)) return std::u16string(text);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::u16string ToLowerSimple(std::u16string_view text) {
  std::u16string out(text);
  // Maps each unit on its own with the simple mapping, so the length never changes, unlike
  // FoldedCase.
  for (char16_t& c : out) c = static_cast<char16_t>(u_tolower(c));
  return out;
}

// The result views text's own storage, so it stays valid only as long as text does.
std::u16string_view Trimmed(std::u16string_view text) {
  std::size_t start = 0;
  std::size_t limit = text.size();
  while (start < limit && text[start] <= u' ') ++start;
  while (limit > start && text[limit - 1] <= u' ') --limit;
  return text.substr(start, limit - start);
}

std::u16string ToU16(long long value) {
  const std::string s = std::to_string(value);
  // to_string yields only ASCII digits and a minus sign, so widening each char is exact.
  return std::u16string(s.begin(), s.end());
}

std::int32_t CopyTextForHost(std::u16string_view text, char16_t* buffer, std::int32_t capacity) {
  if (buffer != nullptr && capacity > 0)
    CopyToBuffer(text, buffer, static_cast<std::size_t>(capacity));
  // The returned length is capped at INT32_MAX and can exceed what was copied, which tells the
  // host that its buffer was too small.
  return static_cast<std::int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
}

}  // namespace tx
