/*
 * Writes and reads the fixed 57-byte result-file header field by field, and maps list signature
 * texts to list types and list types to tools. The pixel count goes through the same wrap-around
 * negation both ways, so a read returns what was written. Reading stages the fields in a local
 * record and copies it out only after every check passes.
 */
#include "suite/corekit1/result_file_header.h"

#include <algorithm>
#include <charconv>

#include "suite/corekit1/tools.h"

namespace tx {

namespace {

constexpr std::string_view kListSignaturePrefix = "Textorin list ";

// -v with two's-complement wrap-around: a stored -2147483648 stays itself
// instead of overflowing.
std::int32_t WrappingNegate(std::int32_t v) {
  // For 5 this gives -5. For -2147483648 the unsigned difference is 2^31, which converts back to
  // -2147483648.
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

}  // namespace

void WriteResultFileHeader(ByteWriter& out, const TResultFileHeader& header) {
  out.WriteI32(header.signature);
  out.WriteI32(WrappingNegate(header.pixels));
  out.WriteI32(header.client_height);
  out.WriteI32(header.client_width);
  // Texts longer than 39 bytes are cut to 39. For example, "Textorin list 10" writes length 16,
  // its 16 bytes, then 23 zero bytes, so the slot stays at 40 bytes.
  const std::size_t n = std::min(header.list_signature.size(), kListSignatureSlot - 1);
  out.WriteU8(static_cast<std::uint8_t>(n));
  out.WriteBytes(std::string_view(header.list_signature).substr(0, n));
  out.WriteZeros(kListSignatureSlot - 1 - n);
  out.WriteU8(header.marker);
}

bool ReadResultFileHeader(ByteReader& in, TResultFileHeader& header) {
  // Checked up front so that a short input fails before any field is consumed.
  if (in.Remaining() < kResultFileHeaderSize) {
    in.Fail();
    return false;
  }
  TResultFileHeader h;
  h.signature = in.ReadI32();
  h.pixels = WrappingNegate(in.ReadI32());
  h.client_height = in.ReadI32();
  h.client_width = in.ReadI32();
  const std::uint8_t n = in.ReadU8();
  const std::string slot = in.ReadBytes(kListSignatureSlot - 1);
  h.marker = in.ReadU8();
  // The length byte is only trusted once it is known to fit the 39 bytes read.
  if (!in.Ok() || n > kListSignatureSlot - 1) {
    in.Fail();
    return false;
  }
  h.list_signature = slot.substr(0, n);
  header = std::move(h);
  return true;
}

std::string ListSignatureText(std::int32_t list_type) {
  return std::string(kListSignaturePrefix) + std::to_string(list_type);
}

std::int32_t DiskFileType(const TResultFileHeader& header) {
  const std::string_view text = header.list_signature;
  if (!text.starts_with(kListSignaturePrefix)) return -1;
  const std::string_view digits = text.substr(kListSignaturePrefix.size());
  std::int32_t list_type = -1;
  // Empty digits give an error, and a leading '+' is rejected. Trailing characters as in "10x", or
  // a negative such as "-3", also lead to -1.
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), list_type);
  if (error != std::errc() || end != digits.data() + digits.size() || list_type < 0) return -1;
  return list_type;
}

std::uint8_t ToolOfListType(std::int32_t list_type) {
  switch (list_type) {
    case 10:  // concordance
    case 12:  // concordance plot
    case 13:  // concordance clusters
    case 14:  // concordance patterns
    case 5:   // collocates
    case 20:  // timeline
      return kToolConcordance;
    case 1:   // key words
    case 2:   // key-words database
    case 6:   // key words as word list
    case 7:   // key-words database as word list
    case 11:  // key-words plot
    case 18:  // links
    case 24:  // key-words clusters
      return kToolKeyWords;
    // Any type not listed, -1 included, goes to the word list tool.
    default:
      return kToolWordList;
  }
}

}  // namespace tx
