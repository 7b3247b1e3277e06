#ifndef TX_TEXTS_TAG_FILE_READER_H_
#define TX_TEXTS_TAG_FILE_READER_H_

// Readers of the user's own list files: tag files (one tag, entity or
// translation per item) and the simple user lists such as the html entity
// file. Both are plain texts of items; the bytes are untrusted.
//
// Tag file:
//   FF FE ...   UTF-16 little-endian text of (size - 2) / 2 code units
//   FE FF ...   UTF-16 big-endian text, byte-swapped
//   otherwise   single-byte text up to its first zero byte. A file holding a
//               zero byte asks the user (through the dialog layer) whether to
//               go on; the default answer is Yes. UTF-8 (with its mark, or
//               valid UTF-8 holding a multi-byte sequence) is read as UTF-8,
//               anything else in the given Windows code page.
//   Items are separated by zero (which ends the text), LF, FF, CR and comma,
//   in UTF-16 text also by VT, U+2028 and U+2029; items are trimmed and empty
//   ones skipped; an item beginning with ";" is a comment up to the end of
//   its line, commas included.
//
// Simple user list: as a tag file, except that a zero byte or character
// separates items (no question is asked) and VT, U+2028 and U+2029 are not
// separators.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// A user's list file decoded to UTF-16.
struct UserListText {
  std::u16string text;
  bool utf16 = false;  // the file began with a UTF-16 byte-order mark
};

// The text of a tag file's bytes; nullopt when the file holds a zero byte
// and the user chose not to go on. file_name only names the file in the
// question. A file shorter than 2 bytes gives an empty text.
std::optional<UserListText> DecodeTagFileBytes(std::span<const std::uint8_t> bytes,
                                               std::u16string_view file_name, int codepage);

// The items of a tag file's text.
std::vector<std::u16string> SplitTagFileItems(std::u16string_view text, bool utf16);

// The items of a simple user list file's bytes (an empty list for a file
// shorter than 2 bytes).
std::vector<std::u16string> SimpleUserListItems(std::span<const std::uint8_t> bytes, int codepage);

// The largest user list file read (bigger files are refused).
inline constexpr std::uint64_t kMaxUserListFileBytes = 64u << 20;

}  // namespace tx

#endif  // TX_TEXTS_TAG_FILE_READER_H_
