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
// Text in a list's width (entry words; "unknown length pointer"):
//   offset 0  int32   n, the length in units (0 <= n; -1, an absent text,
//                     reads as empty)
//   offset 4  n units UTF-16 code units when the list is in UTF-16, else n
//                     bytes of UTF-8 (lossless whatever the code page)
//
// String list (notes, entry strings):
//   offset 0  int32   n, the number of lines
//   then n AStrings
//
// Extra-font list (per-column font overrides of an entry):
//   offset 0  int32   n
//   then n x { int32 column, AString font name, int32 size, int32 style,
//              int32 colour }
//
// Column-and-colour list (per-column category annotations of an entry):
//   offset 0  int32   n
//   then n x { int32 column, int32 colour, AString category text }
//
// Readers check n against the bytes left before allocating anything, and
// leave the reader failed (Ok() false) on any short or negative count.
void WriteAString(ByteWriter& out, std::u16string_view text);
std::u16string ReadAString(ByteReader& in);

void WriteShortString(ByteWriter& out, std::u16string_view text);
std::u16string ReadShortString(ByteReader& in);

void WriteUnknownLengthPointer(ByteWriter& out, std::u16string_view text, bool unicode);
std::u16string ReadUnknownLengthPointer(ByteReader& in, bool unicode);

void WriteStringList(ByteWriter& out, const std::vector<std::u16string>& lines);
std::vector<std::u16string> ReadStringList(ByteReader& in);

void WriteIntegerList(ByteWriter& out, const std::vector<std::int32_t>& values);
std::vector<std::int32_t> ReadIntegerList(ByteReader& in);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_STREAM_FORMS_H_
