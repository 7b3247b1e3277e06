/*
 * Turns the bytes of small text files into UTF-16 and back. Reading goes through ReadWholeFile,
 * then DecodeText chooses the encoding from a byte-order mark, from UTF-8 validity or, failing
 * both, from an ICU converter for a Windows code page. Writing always produces little-endian
 * UTF-16 with a mark and hands it to WriteFileAtomically.
 */
#include "base/text_file.h"

#include <unicode/ucnv.h>

#include <memory>
#include <string>

#include "base/file_util.h"
#include "base/utf16.h"

namespace tx {
namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// An odd trailing byte is dropped, since the unit count is bytes.size() / 2; for example, 5 bytes
// give 2 units.
std::u16string Utf16FromBytes(std::span<const std::uint8_t> bytes, bool big_endian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned lo = bytes[2 * i + (big_endian ? 1 : 0)];
    const unsigned hi = bytes[2 * i + (big_endian ? 0 : 1)];
    text[i] = static_cast<char16_t>(lo | (hi << 8));
  }
  return text;
}

}  // namespace

std::string IcuCodePageName(std::uint32_t codepage) {
  if (codepage == 65001) return "UTF-8";
  return "windows-" + std::to_string(codepage);
}

std::u16string DecodeCodePage(std::string_view bytes, int codepage) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string name = IcuCodePageName(static_cast<std::uint32_t>(codepage));
  // An unknown code page falls back to windows-1252 before giving up.
  std::unique_ptr<UConverter, ConverterCloser> conv(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    conv.reset(ucnv_open("windows-1252", &status));
  }
  // When no converter could be opened, each byte becomes one unit; empty input gives an empty
  // text.
  if (U_FAILURE(status) || bytes.empty()) return std::u16string(bytes.begin(), bytes.end());
  // A single-byte code page yields at most two units per byte, plus one unit for a terminator ICU
  // may write.
  std::u16string out(bytes.size() * 2 + 1, u'\0');
  status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(conv.get(), out.data(), static_cast<int32_t>(out.size()),
                                       bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return std::u16string(bytes.begin(), bytes.end());
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::u16string DecodeText(std::span<const std::uint8_t> bytes, int codepage) {
  // Byte-order marks are checked before anything else, so a UTF-16 file whose bytes also happen to
  // be valid UTF-8 is not misread.
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return Utf16FromBytes(bytes.subspan(2), false);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return Utf16FromBytes(bytes.subspan(2), true);
  std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The UTF-8 mark is stripped so that it does not appear as U+FEFF at the start of the text.
  if (raw.size() >= 3 && raw.substr(0, 3) == "\xEF\xBB\xBF") return FromUtf8(raw.substr(3));
  if (IsValidUtf8(raw)) return FromUtf8(raw);
  return DecodeCodePage(raw, codepage);
}

std::optional<std::u16string> ReadTextFile(std::u16string_view name, std::uint64_t max_bytes) {
  const auto bytes = ReadWholeFile(name, max_bytes);
  if (!bytes) return std::nullopt;
  // Decoded with the default code page, 1252.
  return DecodeText(*bytes);
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // A CR directly followed by LF counts as one break: "a\r\nb\n" gives "a" and "b", while
    // "a\n\nb" gives "a", "" and "b".
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Only a non-empty tail makes a last line, which is why a final break adds no empty line.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::uint8_t> EncodeUtf16WithBom(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(2 + 2 * text.size());
  bytes.push_back(0xFF);
  bytes.push_back(0xFE);
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

bool WriteUtf16TextFile(std::u16string_view name, std::u16string_view text) {
  return WriteFileAtomically(name, EncodeUtf16WithBom(text));
}

}  // namespace tx
