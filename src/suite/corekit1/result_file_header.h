#ifndef TX_SUITE_COREKIT1_RESULT_FILE_HEADER_H_
#define TX_SUITE_COREKIT1_RESULT_FILE_HEADER_H_

// The 57-byte header at the start of every result file, and the facts about
// list types that name, recognise and extend result files.
//
//   offset size  content
//   0      4     int32 tool signature (SignatureValue of the tool that saved it)
//   4      4     int32 the pixel count given when saving, negated
//   8      4     int32 client height given when saving
//   12     4     int32 client width given when saving
//   16     40    the list signature text of the list type: uint8 length
//                (<= 39), then the single-byte characters, zero-padded
//   56     1     format marker: 9 when the holder's extra-stuff block follows
//
// List signature texts are "Textorin list <n>" with n the list type: fixed
// per list type so that a file names its own list type for ever.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

inline constexpr std::size_t kResultFileHeaderSize = 57;
inline constexpr std::size_t kListSignatureSlot = 40;
// Byte 56 of a file written with the extra-stuff block.
inline constexpr std::uint8_t kExtraStuffMarker = 9;

struct TResultFileHeader {
  std::int32_t signature = 0;
  std::int32_t pixels = 0;  // as given to the save (stored negated)
  std::int32_t client_height = 0;
  std::int32_t client_width = 0;
  std::string list_signature;  // single-byte text, at most 39 characters
  std::uint8_t marker = 0;

  friend bool operator==(const TResultFileHeader&, const TResultFileHeader&) = default;
};

// Writes exactly 57 bytes.
void WriteResultFileHeader(ByteWriter& out, const TResultFileHeader& header);
// Reads 57 bytes. False (reader failed, `header` unchanged) when fewer are
// left or the signature text's length byte exceeds 39.
bool ReadResultFileHeader(ByteReader& in, TResultFileHeader& header);

// The list signature text of a list type.
std::string ListSignatureText(std::int32_t list_type);
// The list type a header's signature text names, or -1 when it names none.
std::int32_t DiskFileType(const TResultFileHeader& header);

// The tool whose result files hold lists of the list type: concordance
// lists go with the concordance, key-word lists with the key words, every
// other list with the word list.
std::uint8_t ToolOfListType(std::int32_t list_type);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_RESULT_FILE_HEADER_H_
