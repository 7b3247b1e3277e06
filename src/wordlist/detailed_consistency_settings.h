#ifndef TX_WORDLIST_DETAILED_CONSISTENCY_SETTINGS_H_
#define TX_WORDLIST_DETAILED_CONSISTENCY_SETTINGS_H_

// The settings of a detailed-consistency table: how many word lists it
// compares, how its list columns are shown and which words become rows.
// The record travels inside a consistency result, 56 bytes, little-endian:
//
//   offset size  field                 meaning
//   0      4     number_of_lists       int32: word lists compared (columns from 6 on)
//   4      4     percentage_mode       int32: 0 frequencies; otherwise percentages
//   8      4     spare_8               int32: carried unchanged
//   12     4     min_total_frequency   int32: a row's total frequency must reach it
//   16     4     min_lists             int32: a row's word must occur in this many lists
//   20     36    reserved              carried unchanged
//
// The settings store offers no getter for this record, so a table starts
// with the defaults below (every word that occurs somewhere is a row).

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

inline constexpr std::size_t kDetConsistSettingsSize = 56;

struct TDetConsistSettingsRec {
  std::int32_t number_of_lists = 0;
  std::int32_t percentage_mode = 0;
  std::int32_t spare_8 = 0;
  std::int32_t min_total_frequency = 1;
  std::int32_t min_lists = 1;
  std::array<std::uint8_t, 36> reserved{};

  friend bool operator==(const TDetConsistSettingsRec&, const TDetConsistSettingsRec&) = default;
};

// Appends the 56 bytes of the record.
void WriteDetConsistSettings(ByteWriter& out, const TDetConsistSettingsRec& settings);
// Reads the 56 bytes. False, with the reader failed and `settings`
// unchanged, when fewer are left.
bool ReadDetConsistSettings(ByteReader& in, TDetConsistSettingsRec& settings);

}  // namespace tx

#endif  // TX_WORDLIST_DETAILED_CONSISTENCY_SETTINGS_H_
