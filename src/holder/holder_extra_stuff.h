#ifndef TX_HOLDER_HOLDER_EXTRA_STUFF_H_
#define TX_HOLDER_HOLDER_EXTRA_STUFF_H_

// TTextorinHolderExtraStuff: holder facts saved after the result-file header
// when byte 56 of the header is 9.
//
// Stored block, 464 bytes, little-endian, then the parent file name:
//   offset size  field
//   0      4     TextorinHolderVersion      int32: saved as at least 18, never lowered
//   4      52    spare_Bools                reserved
//   56     4     main_list_count            int32: entries of the main list when saved
//   60     4     Saved_RelativeEntropyBasis int32
//   64     96    spare_integers             24 x int32, reserved
//   160    104   spare_singles              26 x float, reserved
//   264    200   spare_doubles              25 x double, reserved
//   464    -     parent_filename            AString (holder versions 18 on);
//                                           older files have 20 bytes to skip
// Reserved fields are kept as read, so a file round-trips byte for byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

inline constexpr std::size_t kExtraStuffStoredSize = 464;
// The holder format version this code writes (never lower).
inline constexpr std::int32_t kMinSavedHolderVersion = 18;

struct TTextorinHolderExtraStuff {
  std::int32_t TextorinHolderVersion = 0;
  std::array<std::uint8_t, 52> spare_Bools{};
  std::int32_t main_list_count = 0;
  std::int32_t Saved_RelativeEntropyBasis = 0;
  std::array<std::int32_t, 24> spare_integers{};
  std::array<float, 26> spare_singles{};
  std::array<double, 25> spare_doubles{};
  std::u16string parent_filename;
  std::int32_t spare_extra = 0;  // not stored

  friend bool operator==(const TTextorinHolderExtraStuff&,
                         const TTextorinHolderExtraStuff&) = default;
};

// The 464-byte block and the parent file name.
void WriteExtraStuff(ByteWriter& out, const TTextorinHolderExtraStuff& extra);
// Reads the block and then, by the version read, the parent file name or
// the 20 bytes older versions have there. False (reader failed, `extra`
// unchanged) on a short block.
bool ReadExtraStuff(ByteReader& in, TTextorinHolderExtraStuff& extra);

}  // namespace tx

#endif  // TX_HOLDER_HOLDER_EXTRA_STUFF_H_
