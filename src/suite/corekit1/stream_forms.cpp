/*
 * Writes and reads the length-prefixed forms that stored files use for texts, string lists and
 * integer lists; each Write routine has a matching Read that takes back the same bytes in the same
 * order. Every form puts a count first and the items after it, so a reader has to be called at the
 * point where its writer wrote. Reading is guarded through the ByteReader: once it is failed (Ok()
 * false), the routines that test it return empty results instead of partly read ones.
 */
#include "suite/corekit1/stream_forms.h"

#include "base/utf16.h"

namespace tx {

void WriteAString(ByteWriter& out, std::u16string_view text) {
  out.WriteI32(static_cast<std::int32_t>(text.size()));
  out.WriteUtf16(text);
}

std::u16string ReadAString(ByteReader& in) {
  // The 2 passed to ReadCount is the size of one UTF-16 unit, so the count is checked against the
  // bytes left before the text is read.
  const std::int32_t units = in.ReadCount(2);
  return in.ReadUtf16(static_cast<std::size_t>(units));
}

void WriteUnknownLengthPointer(ByteWriter& out, std::u16string_view text, bool unicode) {
  if (unicode) {
    WriteAString(out, text);
    return;
  }
  const std::string bytes = ToUtf8(text);
  // In the byte form the count is the number of UTF-8 bytes, not of UTF-16 units; a text of one
  // 'é' writes 2, not 1.
  out.WriteI32(static_cast<std::int32_t>(bytes.size()));
  out.WriteBytes(bytes);
}

std::u16string ReadUnknownLengthPointer(ByteReader& in, bool unicode) {
  const std::int32_t n = in.ReadI32();
  // -1 stands for an absent text and reads as empty without failing the reader; any other negative
  // count fails it.
  if (!in.Ok() || n == -1) return {};
  if (n < 0) {
    in.Fail();
    return {};
  }
  const auto units = static_cast<std::size_t>(n);
  if (unicode) return in.ReadUtf16(units);
  const std::string bytes = in.ReadBytes(units);
  if (!in.Ok()) return {};
  return FromUtf8(bytes);
}

void WriteStringList(ByteWriter& out, const std::vector<std::u16string>& lines) {
  out.WriteI32(static_cast<std::int32_t>(lines.size()));
  for (const std::u16string& line : lines) WriteAString(out, line);
}

std::vector<std::u16string> ReadStringList(ByteReader& in) {
  // Each line takes at least its 4-byte length.
  const std::int32_t n = in.ReadCount(4);
  std::vector<std::u16string> lines;
  // Reserving is done only after ReadCount has checked n, so a corrupt count cannot force a large
  // allocation.
  lines.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n && in.Ok(); ++i) lines.push_back(ReadAString(in));
  // A failure partway through drops the lines already read, so the caller never gets a shortened
  // list.
  if (!in.Ok()) return {};
  return lines;
}

void WriteIntegerList(ByteWriter& out, const std::vector<std::int32_t>& values) {
  out.WriteI32(static_cast<std::int32_t>(values.size()));
  for (std::int32_t v : values) out.WriteI32(v);
}

std::vector<std::int32_t> ReadIntegerList(ByteReader& in) {
  const std::int32_t n = in.ReadCount(4);
  std::vector<std::int32_t> values(static_cast<std::size_t>(n));
  for (std::int32_t& v : values) v = in.ReadI32();
  return values;
}

void WriteShortString(ByteWriter& out, std::u16string_view text) {
  std::string bytes = ToUtf8(text);
  if (bytes.size() > 255) {
    std::size_t cut = 255;
    // Back off continuation bytes (10xxxxxx) so that a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    bytes.resize(cut);
  }
  out.WriteU8(static_cast<std::uint8_t>(bytes.size()));
  out.WriteBytes(bytes);
}

std::u16string ReadShortString(ByteReader& in) {
  const std::uint8_t n = in.ReadU8();
  const std::string bytes = in.ReadBytes(n);
  if (!in.Ok()) return {};
  return FromUtf8(bytes);
}

}  // namespace tx
