#ifndef TX_BASE_TEXT_FILE_H_
#define TX_BASE_TEXT_FILE_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// Decodes the bytes of a small text file (a list, a settings file): a
// byte-order mark decides UTF-16 (either order) or UTF-8; without one, valid
// UTF-8 is UTF-8 and anything else is single-byte text in the given Windows
// code page.
std::u16string DecodeText(std::span<const std::uint8_t> bytes, int codepage = 1252);

// The ICU converter name of a Windows code page ("windows-1252"; "UTF-8"
// for 65001).
std::string IcuCodePageName(std::uint32_t codepage);

// Single-byte text in a Windows code page (1252, 1251, ...), via ICU.
std::u16string DecodeCodePage(std::string_view bytes, int codepage);

// Reads and decodes a text file; nullopt when it cannot be read or is larger
// than max_bytes.
std::optional<std::u16string> ReadTextFile(std::u16string_view name,
                                           std::uint64_t max_bytes = 256u << 20);

// Splits at CR LF, LF or CR. A final line break does not make an empty line.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// UTF-16 little-endian with a byte-order mark: the form of every text file
// the engine writes.
std::vector<std::uint8_t> EncodeUtf16WithBom(std::u16string_view text);
bool WriteUtf16TextFile(std::u16string_view name, std::u16string_view text);

}  // namespace tx

#endif  // TX_BASE_TEXT_FILE_H_
