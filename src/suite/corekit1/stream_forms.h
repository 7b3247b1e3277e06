#ifndef TX_SUITE_COREKIT1_STREAM_FORMS_H_
#define TX_SUITE_COREKIT1_STREAM_FORMS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

// Stream forms of the general routines, used inside stored files.
//
// AString (a text of any length):
//   offset 0  int32   n, the length in UTF-16 code units (0 <= n)
//   offset 4  n x u16 the text, little-endian
//
// Integer list:
//   offset 0  int32   n, the number of values (0 <= n)
//   offset 4  n x i32 the values
//
// Short string (names inside list headers):
//   offset 0  u8      n, the length in bytes (0..255)
//   offset 1  n bytes the text in UTF-8, cut at a whole character
//
// Readers check n against the bytes left before allocating anything.
void WriteAString(ByteWriter& out, std::u16string_view text);
std::u16string ReadAString(ByteReader& in);

void WriteShortString(ByteWriter& out, std::u16string_view text);
std::u16string ReadShortString(ByteReader& in);

void WriteIntegerList(ByteWriter& out, const std::vector<std::int32_t>& values);
std::vector<std::int32_t> ReadIntegerList(ByteReader& in);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_STREAM_FORMS_H_
