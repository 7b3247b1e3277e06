#ifndef TX_TEXTS_TEXT_ENCODING_H_
#define TX_TEXTS_TEXT_ENCODING_H_

// The raw-byte side of reading texts: recognising the encoding of a text
// from its first bytes, finding where a chunk of raw bytes may end, and
// turning raw bytes into UTF-16.
//
// Everything here works on the bytes as they lie in the file, before any
// conversion, so that a chunk boundary is always a byte position of the file:
// the next chunk starts exactly at the byte that follows the last character
// kept, whatever the encoding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tx {

// How the bytes of a text encode its characters.
enum class TTextEncoding : std::uint8_t {
  kSingleByte = 0,  // a Windows code page (single- or double-byte)
  kUtf8 = 1,
  kUtf16LE = 2,  // little-endian, the engine's own order
  kUtf16BE = 3,  // big-endian: swapped pairwise when read
};

inline constexpr bool IsUtf16(TTextEncoding e) {
  return e == TTextEncoding::kUtf16LE || e == TTextEncoding::kUtf16BE;
}

// A byte-order mark at the start of bytes: FF FE (UTF-16 little-endian),
// FE FF (UTF-16 big-endian) or EF BB BF (UTF-8). Returns the mark's length
// (0 when there is none) and sets encoding when there is one.
std::size_t ByteOrderMark(std::span<const std::uint8_t> bytes, TTextEncoding& encoding);

// The statistical test for UTF-16 without a mark: zero bytes at regular
// positions. Looks at the first 64 KiB at most. True when at least one
// character in fifty has a zero byte and nearly all zero bytes (nine in ten
// or more) fall on the same side of their pair; big_endian then says which
// side. Single-byte and UTF-8 texts practically never hold zero bytes.
bool LooksLikeUtf16(std::span<const std::uint8_t> bytes, bool& big_endian);

// What a run of bytes holds, seen as UTF-8.
struct TUtf8Check {
  bool all_ascii = true;       // no byte above 0x7F
  bool valid = true;           // well-formed UTF-8 throughout
  bool has_multibyte = false;  // at least one well-formed sequence of 2 to 4 bytes
};
// With allow_cut_tail, a sequence cut short by the end of bytes (the end of
// a chunk that is not the end of the text) does not make the bytes invalid.
TUtf8Check CheckUtf8(std::span<const std::uint8_t> bytes, bool allow_cut_tail);

// True when the bytes start (after text_start) with "<html>" written in any
// case: the text is treated as html.
bool BeginsWithHtmlTag(std::span<const std::uint8_t> bytes, std::size_t text_start,
                       TTextEncoding encoding);

// How far back from the end of a chunk the boundary search looks.
inline constexpr std::size_t kBoundaryLookBack = 10000;

// Where a chunk that is not the text's last must end, as an offset into
// bytes (the chunk's raw bytes; its text starts at text_start).
//
// The chunk's last character is dropped first (it may be cut short). Then,
// looking back from the last remaining character at most kBoundaryLookBack
// characters, the nearest character with a code up to 31 (a line break or
// another control) is the boundary; without one, the nearest up to 32 (also
// the space); without either, the last remaining character. The chunk keeps
// every character before the boundary, and the next chunk starts with the
// boundary character, so that no character is lost or read twice.
// Characters are counted in the encoding's own units: bytes of a code page,
// whole UTF-8 sequences, UTF-16 code units (a surrogate pair is never split).
// The result is always above text_start and below bytes.size() when the
// chunk holds at least three characters.
std::size_t FindChunkBoundary(std::span<const std::uint8_t> bytes, std::size_t text_start,
                              TTextEncoding encoding);

// A place where decoded UTF-16 and its UTF-8 source are in step: unit
// index `unit` of the output starts at byte `byte` of the input.
struct TUtf8Checkpoint {
  std::uint32_t unit = 0;
  std::uint32_t byte = 0;
};
inline constexpr std::uint32_t kUtf8CheckpointSpacing = 4096;  // units

// Decodes UTF-8 into UTF-16. An ill-formed byte becomes U+FFFD. Returns the
// number of code units written. With checkpoints, a checkpoint is added
// about every kUtf8CheckpointSpacing units (the first at unit 0), so that a
// unit can later be traced back to its byte (Utf8ByteOfUnit).
// REQUIRES: out.size() >= bytes.size() (no byte yields more than one unit).
std::size_t DecodeUtf8(std::span<const std::uint8_t> bytes, std::span<char16_t> out,
                       std::vector<TUtf8Checkpoint>* checkpoints = nullptr);

// The byte offset in bytes where the character holding UTF-16 unit `unit`
// of DecodeUtf8's output starts, found from the checkpoints of that decode.
// REQUIRES: unit below the number of units decoded.
std::size_t Utf8ByteOfUnit(std::span<const std::uint8_t> bytes,
                           const std::vector<TUtf8Checkpoint>& checkpoints, std::size_t unit);

// The length of bytes without a UTF-8 sequence cut short at its end.
std::size_t WithoutCutUtf8Tail(std::span<const std::uint8_t> bytes);

// Copies UTF-16 bytes into code units, swapping each pair when big_endian.
// A trailing odd byte is ignored. Returns the number of units written.
// REQUIRES: out.size() >= bytes.size() / 2.
std::size_t DecodeUtf16(std::span<const std::uint8_t> bytes, bool big_endian,
                        std::span<char16_t> out);

// Decodes text in a Windows code page (single- or double-byte) through ICU;
// an unknown code page is read as 1252. The result replaces out's content.
void DecodeCodePageInto(std::span<const std::uint8_t> bytes, std::uint32_t codepage,
                        std::vector<char16_t>& out);

}  // namespace tx

#endif  // TX_TEXTS_TEXT_ENCODING_H_
