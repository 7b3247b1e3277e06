#ifndef TX_BASE_RECORD_WRITER_H_
#define TX_BASE_RECORD_WRITER_H_

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace tx {

// Fills one fixed-size record (host-visible or stored) field by field.
// Offsets are template arguments, so a field that overruns the record is a
// compile error, and each call reads like a row of the layout table.
template <std::size_t N>
class RecordWriter {
 public:
  explicit RecordWriter(std::span<std::uint8_t, N> out) : fOut(out) {
    std::ranges::fill(fOut, std::uint8_t{0});  // unused and reserved bytes are zero
  }

  template <std::size_t Offset, typename Field>
  void Put(std::type_identity_t<Field> value) {
    static_assert(Offset + sizeof(Field) <= N, "field runs past the record");
    using Bits = std::conditional_t<
        sizeof(Field) == 8, std::uint64_t,
        std::conditional_t<sizeof(Field) == 4, std::uint32_t,
                           std::conditional_t<sizeof(Field) == 2, std::uint16_t, std::uint8_t>>>;
    const Bits bits = std::bit_cast<Bits>(value);
    for (std::size_t i = 0; i < sizeof(Field); ++i)
      fOut[Offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }

  // A zero-terminated UTF-16 text in a field of Units code units: at most
  // Units - 1 units are copied, the rest of the field stays zero. A text
  // that must be cut is never cut between the two halves of a surrogate
  // pair (the host would read half a character).
  template <std::size_t Offset, std::size_t Units>
  void PutText(std::u16string_view text) {
    static_assert(Offset + 2 * Units <= N, "text field runs past the record");
    std::size_t length = std::min(text.size(), Units - 1);
    if (length < text.size() && length > 0 && text[length - 1] >= 0xD800 &&
        text[length - 1] <= 0xDBFF)
      --length;
    for (std::size_t i = 0; i < length; ++i) {
      fOut[Offset + 2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
      fOut[Offset + 2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
  }

 private:
  std::span<std::uint8_t, N> fOut;
};

}  // namespace tx

#endif  // TX_BASE_RECORD_WRITER_H_
