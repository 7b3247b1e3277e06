#ifndef TX_CLI_HOST_TEXT_H_
#define TX_CLI_HOST_TEXT_H_

// Text between the command line and the library: the command line and the
// terminal speak UTF-8, the library's C interface UTF-16. The conversions use
// the C library's iconv, so tx7 needs nothing of the engine for them.

#include <optional>
#include <string>
#include <string_view>

#include "tx7api.h"

namespace tx {

// UTF-8 to UTF-16; a byte that is not part of valid UTF-8 becomes U+FFFD.
std::u16string Wide(std::string_view utf8);
// UTF-16 to UTF-8 (null gives ""); a lone surrogate becomes U+FFFD.
std::string Narrow(std::u16string_view utf16);
std::string Narrow(const tx_char16* text);

// The text of a text file as UTF-8: UTF-16 with a byte-order mark, UTF-8
// (a byte-order mark dropped), or else single-byte Windows-1252. Nothing
// when the file cannot be read or holds more than max_bytes.
std::optional<std::string> ReadTextAsUtf8(const std::string& name, std::size_t max_bytes);

}  // namespace tx

#endif  // TX_CLI_HOST_TEXT_H_
