/*
 * Converts text between UTF-8 and UTF-16 with iconv, for strings passing to and from the library,
 * and reads text files into UTF-8. Convert does the iconv work for every direction. It writes a
 * replacement and skips ahead wherever input cannot be converted, so a conversion goes on past bad
 * input. ReadTextAsUtf8 picks the source encoding from a leading byte-order mark, then from a
 * UTF-8 check, and falls back to Windows-1252.
 */
#include "host_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>

namespace tx {
namespace {

// The replacement written in each target encoding where input could not be converted.
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementUtf16LE = "\xFD\xFF";

// Converts `in` from one encoding to another. Input that cannot be converted
// is skipped `skip` bytes at a time, each time writing `replacement`.
std::string Convert(const char* to, const char* from, std::string_view in, std::size_t skip,
                    std::string_view replacement) {
  // Empty input and an encoding pair iconv cannot open both give "".
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  // The buffer is sized generously for one pass. If it still fills, iconv reports E2BIG; the bytes
  // made so far are kept and the loop carries on from where it stopped.
  std::string chunk(4 * in.size() + 16, '\0');
  while (src_left > 0) {
    char* dst = chunk.data();
    std::size_t dst_left = chunk.size();
    const std::size_t done = iconv(cd, &src, &src_left, &dst, &dst_left);
    out.append(chunk.data(), chunk.size() - dst_left);
    // A return other than -1 means all remaining input was converted.
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: a bad or cut sequence.
    const std::size_t step = std::min(skip, src_left);
    // The bad input is skipped: one byte for UTF-8 and Windows-1252 input, one 2-byte unit for
    // UTF-16. `min` keeps the step from running past the end.
    src += step;
    src_left -= step;
    out += replacement;
  }
  iconv_close(cd);
  return out;
}

// Converts into a scratch buffer that is thrown away; only whether iconv met a bad or cut sequence
// matters. E2BIG just means the buffer filled. Empty input counts as UTF-8.
bool IsUtf8(std::string_view bytes) {
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* src = const_cast<char*>(bytes.data());
  std::size_t src_left = bytes.size();
  std::string chunk(4096, '\0');
  bool ok = true;
  while (src_left > 0 && ok) {
    char* dst = chunk.data();
    std::size_t dst_left = chunk.size();
    if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<std::size_t>(-1))
      ok = errno == E2BIG;
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

// iconv's little-endian output bytes are paired into code units, low byte first.
std::u16string Wide(std::string_view utf8) {
  const std::string bytes = Convert("UTF-16LE", "UTF-8", utf8, 1, kReplacementUtf16LE);
  std::u16string out(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                   static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return out;
}

// Each code unit is split into little-endian bytes for iconv, e.g. 0x00E9 gives the bytes E9 then
// 00.
std::string Narrow(std::u16string_view utf16) {
  std::string bytes;
  bytes.reserve(2 * utf16.size());
  for (const char16_t unit : utf16) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return Convert("UTF-8", "UTF-16LE", bytes, 2, kReplacementUtf8);
}

// Null gives "" without reading.
std::string Narrow(const tx_char16* text) {
  return text == nullptr ? std::string() : Narrow(std::u16string_view(text));
}

// Reads in 64 KiB blocks and gives up as soon as the total passes max_bytes, so a file of exactly
// max_bytes is still read.
std::optional<std::string> ReadTextAsUtf8(const std::string& name, std::size_t max_bytes) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > max_bytes) return std::nullopt;
  }
  if (file.bad()) return std::nullopt;
  const std::string_view view(bytes);
  // The byte-order marks are tested before the UTF-8 check, and each mark is left out of the
  // conversion. A file holding only a mark gives "".
  if (view.starts_with("\xFF\xFE"))
    return Convert("UTF-8", "UTF-16LE", view.substr(2), 2, kReplacementUtf8);
  if (view.starts_with("\xFE\xFF"))
    return Convert("UTF-8", "UTF-16BE", view.substr(2), 2, kReplacementUtf8);
  if (view.starts_with("\xEF\xBB\xBF")) return std::string(view.substr(3));
  // Valid UTF-8 is returned as read. Anything else is taken as Windows-1252, byte by byte.
  if (IsUtf8(view)) return bytes;
  return Convert("UTF-8", "WINDOWS-1252", view, 1, kReplacementUtf8);
}

}  // namespace tx
