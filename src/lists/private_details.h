#ifndef TX_LISTS_PRIVATE_DETAILS_H_
#define TX_LISTS_PRIVATE_DETAILS_H_

// TPrivateDetailsRec3: the per-entry flags of a list entry (deleted, joined,
// matched, marked...), a stored record of the entry private block of result
// files. 28 bytes, little-endian:
//
//   offset size  field                   meaning
//   0      4     version                 layout version; written as at least 4
//   4      1     joined_elsewhere        Boolean: joined to another entry
//   5      1     matched                 Boolean: matched by the current match list
//   6      1     deleted                 Boolean: marked for deletion (until zapped)
//   7      1     marcacao                marking: 0 none, 1 first kind, 2 second kind
//   8      4     to_v3_category_colour   int32: category colour of versions up to 3
//   12     1     join_created_in_load    Boolean: the joined entries are owned copies
//   13     1     not_for_saving          Boolean: skip the entry when saving
//   14     2     spareB                  reserved, zero
//   16     12    spare                   reserved, zero
//
// Booleans read as true for any non-zero byte and are written as 1. Reserved
// bytes are written as zero and ignored when read.

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

inline constexpr std::size_t kPrivateDetailsRec3Size = 28;
// The private-details layout version this code writes (never lower).
inline constexpr std::int32_t kPrivateDetailsVersion = 4;

struct TPrivateDetailsRec3 {
  std::int32_t version = kPrivateDetailsVersion;
  bool joined_elsewhere = false;
  bool matched = false;
  bool deleted = false;
  std::uint8_t marcacao = 0;
  std::int32_t to_v3_category_colour = 0;
  bool join_created_in_load = false;
  bool not_for_saving = false;

  friend bool operator==(const TPrivateDetailsRec3&, const TPrivateDetailsRec3&) = default;
};

// Writes exactly 28 bytes; the version is raised to at least 4.
void EncodePrivateDetailsRec3(const TPrivateDetailsRec3& rec,
                              std::span<std::uint8_t, kPrivateDetailsRec3Size> out);
void WritePrivateDetailsRec3(ByteWriter& out, const TPrivateDetailsRec3& rec);
// Reads 28 bytes. False (reader failed, `rec` unchanged) when fewer are left
// or when the marking byte is above 2.
bool ReadPrivateDetailsRec3(ByteReader& in, TPrivateDetailsRec3& rec);

}  // namespace tx

#endif  // TX_LISTS_PRIVATE_DETAILS_H_
