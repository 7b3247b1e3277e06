/*
 * Turns the bytes of a user's list file into UTF-16 text and splits that text into trimmed items.
 * DecodeTagFileBytes either reads UTF-16 after a byte-order mark, or decodes single-byte text up
 * to the first zero byte, asking the user first whether to go on. SplitTagFileItems and
 * SimpleUserListItems share SplitItems, and SplitRules picks how a zero is handled and which extra
 * line breaks count. A caller passes the utf16 flag from DecodeTagFileBytes on to
 * SplitTagFileItems.
 */
#include "texts/tag_file_reader.h"

#include <algorithm>

#include "base/text_file.h"
#include "base/utf16.h"
#include "corekit2/message_dialogs.h"
#include "texts/tag_list_texts.h"

namespace tx {
namespace {

bool HasUtf16Mark(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 2 &&
         ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

// The text after a UTF-16 mark: (size - 2) / 2 code units, swapped after FE FF.
std::u16string Utf16AfterMark(std::span<const std::uint8_t> bytes) {
  const bool big_endian = bytes[0] == 0xFE;
  // The division drops an odd last byte: a 5-byte file gives (5 - 2) / 2 = 1 code unit.
  const std::size_t units = (bytes.size() - 2) / 2;
  std::u16string text(units, u'\0');
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint8_t a = bytes[2 + 2 * i];
    const std::uint8_t b = bytes[3 + 2 * i];
    // With the little-endian mark, the bytes 41 00 give b << 8 | a = 0x0041.
    text[i] = big_endian ? static_cast<char16_t>(a << 8 | b) : static_cast<char16_t>(b << 8 | a);
  }
  return text;
}

struct SplitRules {
  bool zero_ends_text;  // tag files: a zero ends the text; lists: it separates
  bool utf16_breaks;    // VT, U+2028 and U+2029 also end lines
};

bool IsLineBreak(char16_t c, const SplitRules& rules) {
  if (c == 0 || c == u'\n' || c == u'\f' || c == u'\r') return true;
  return rules.utf16_breaks && (c == u'\v' || c == u'\u2028' || c == u'\u2029');
}

std::vector<std::u16string> SplitItems(std::u16string_view text, const SplitRules& rules) {
  // When there is no zero, find returns npos, and min keeps the whole text.
  if (rules.zero_ends_text) text = text.substr(0, std::min(text.find(u'\0'), text.size()));
  std::vector<std::u16string> items;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != u',' && !IsLineBreak(text[end], rules)) ++end;
    const std::u16string_view item = Trimmed(text.substr(pos, end - pos));
    // The check is made on the trimmed item, so "  ;note" is also a comment; the comment itself is
    // never stored.
    if (!item.empty() && item.front() == u';') {
      // A comment runs to the end of its line: commas in it start no item.
      while (end < text.size() && !IsLineBreak(text[end], rules)) ++end;
    } else if (!item.empty()) {
      items.emplace_back(item);
    }
    // Adding 1 steps over the comma or break that ended the item; when end reached the text's
    // size, the loop stops.
    pos = end + 1;
  }
  return items;
}

}  // namespace

std::optional<UserListText> DecodeTagFileBytes(std::span<const std::uint8_t> bytes,
                                               std::u16string_view file_name, int codepage) {
  if (bytes.size() < 2) return UserListText{};
  if (HasUtf16Mark(bytes)) return UserListText{Utf16AfterMark(bytes), true};
  const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  // With no zero byte, zero equals end(), so the decoded subspan covers every byte.
  if (zero != bytes.end()) {
    const std::u16string offset = ToU16(zero - bytes.begin());
    const std::u16string question = std::u16string(file_name) + u" " +
                                    FormatTagText(kTXHasaHoleAtBytes, {offset}) + u": " +
                                    std::u16string(kTXContinue);
    // Any answer other than Yes drops the file.
    if (ShowMessageDialog(DialogKind::kConfirmation, question, kTXWarning, DialogAnswer::kYes) !=
        DialogAnswer::kYes)
      return std::nullopt;
  }
  return UserListText{
      DecodeText(bytes.subspan(0, static_cast<std::size_t>(zero - bytes.begin())), codepage),
      false};
}

std::vector<std::u16string> SplitTagFileItems(std::u16string_view text, bool utf16) {
  return SplitItems(text, SplitRules{true, utf16});
}

std::vector<std::u16string> SimpleUserListItems(std::span<const std::uint8_t> bytes, int codepage) {
  if (bytes.size() < 2) return {};
  const std::u16string text =
      HasUtf16Mark(bytes) ? Utf16AfterMark(bytes) : DecodeText(bytes, codepage);
  return SplitItems(text, SplitRules{false, false});
}

}  // namespace tx
