#ifndef TX_BASE_BYTE_WRITER_H_
#define TX_BASE_BYTE_WRITER_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tx {

// Appends little-endian fields to a growing byte buffer: the write side of
// ByteReader. Stored files are built in memory and written in one go, so a
// failed write can never leave half a record behind.
class ByteWriter {
 public:
  const std::vector<std::uint8_t>& Bytes() const { return fBytes; }
  std::vector<std::uint8_t> TakeBytes() { return std::move(fBytes); }
  std::size_t Size() const { return fBytes.size(); }

  template <typename T>  // unsigned integer types only
  void WriteLE(T value) {
    static_assert(std::is_unsigned_v<T>);
    for (std::size_t i = 0; i < sizeof(T); ++i)
      fBytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void WriteU8(std::uint8_t v) { fBytes.push_back(v); }
  void WriteI16(std::int16_t v) { WriteLE(std::bit_cast<std::uint16_t>(v)); }
  void WriteI32(std::int32_t v) { WriteLE(std::bit_cast<std::uint32_t>(v)); }
  void WriteI64(std::int64_t v) { WriteLE(std::bit_cast<std::uint64_t>(v)); }
  void WriteF32(float v) { WriteLE(std::bit_cast<std::uint32_t>(v)); }
  void WriteF64(double v) { WriteLE(std::bit_cast<std::uint64_t>(v)); }
  void WriteZeros(std::size_t count) { fBytes.insert(fBytes.end(), count, 0); }
  void WriteUtf16(std::u16string_view text) {
    for (char16_t c : text) WriteLE(static_cast<std::uint16_t>(c));
  }
  void WriteBytes(std::string_view bytes) {
    fBytes.insert(fBytes.end(), bytes.begin(), bytes.end());
  }
  void WriteBytes(std::span<const std::uint8_t> bytes) {
    fBytes.insert(fBytes.end(), bytes.begin(), bytes.end());
  }

  // Overwrites an int32 written earlier (a count known only at the end). A
  // patch that does not fit throws std::out_of_range before changing a byte.
  void PatchU8(std::size_t offset, std::uint8_t v) { fBytes.at(offset) = v; }
  void PatchI32(std::size_t offset, std::int32_t v) {
    if (offset > fBytes.size() || fBytes.size() - offset < 4)
      throw std::out_of_range("PatchI32 past the end of the buffer");
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i)
      fBytes.at(offset + i) = static_cast<std::uint8_t>(bits >> (8 * i));
  }

 private:
  std::vector<std::uint8_t> fBytes;
};

}  // namespace tx

#endif  // TX_BASE_BYTE_WRITER_H_
