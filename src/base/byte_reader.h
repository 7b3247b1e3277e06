#ifndef TX_BASE_BYTE_READER_H_
#define TX_BASE_BYTE_READER_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

namespace tx {

// Reads little-endian fields from untrusted bytes. Every read is checked
// against the bytes left; the first failure sticks (later reads return 0 and
// consume nothing), so a caller can decode a whole record and test Ok() once.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : fBytes(bytes) {}

  bool Ok() const { return fOk; }
  std::size_t Position() const { return fPos; }
  std::size_t Remaining() const { return fBytes.size() - fPos; }
  // Marks the input as bad, e.g. after a field failed a sanity check.
  void Fail() { fOk = false; }

  template <typename T>  // unsigned integer types only
  T ReadLE() {
    static_assert(std::is_unsigned_v<T>);
    if (!Take(sizeof(T))) return 0;
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
      value = static_cast<T>(value | T(fBytes[fPos - sizeof(T) + i]) << (8 * i));
    return value;
  }
  std::uint8_t ReadU8() { return ReadLE<std::uint8_t>(); }
  std::int16_t ReadI16() { return std::bit_cast<std::int16_t>(ReadLE<std::uint16_t>()); }
  std::int32_t ReadI32() { return std::bit_cast<std::int32_t>(ReadLE<std::uint32_t>()); }
  std::int64_t ReadI64() { return std::bit_cast<std::int64_t>(ReadLE<std::uint64_t>()); }
  float ReadF32() { return std::bit_cast<float>(ReadLE<std::uint32_t>()); }
  double ReadF64() { return std::bit_cast<double>(ReadLE<std::uint64_t>()); }

  // A signed 32-bit count of items of item_size bytes: rejected when negative
  // or when fewer than count * item_size bytes are left, so a corrupt count
  // can never drive a huge allocation or a long loop.
  std::int32_t ReadCount(std::size_t item_size) {
    const std::int32_t n = ReadI32();
    if (fOk && (n < 0 || (item_size != 0 && static_cast<std::size_t>(n) > Remaining() / item_size)))
      fOk = false;
    return fOk ? n : 0;
  }

  std::u16string ReadUtf16(std::size_t units) {
    if (!fOk || units > Remaining() / 2) {
      fOk = false;
      return {};
    }
    std::u16string s(units, u'\0');
    for (char16_t& c : s) c = static_cast<char16_t>(ReadLE<std::uint16_t>());
    return s;
  }

  std::string ReadBytes(std::size_t count) {
    if (!Take(count)) return {};
    return std::string(reinterpret_cast<const char*>(fBytes.data() + fPos - count), count);
  }

  void Skip(std::size_t count) { Take(count); }

 private:
  bool Take(std::size_t n) {
    if (!fOk || n > Remaining()) {
      fOk = false;
      return false;
    }
    fPos += n;
    return true;
  }

  std::span<const std::uint8_t> fBytes;
  std::size_t fPos = 0;
  bool fOk = true;
};

}  // namespace tx

#endif  // TX_BASE_BYTE_READER_H_
