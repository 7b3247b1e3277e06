// The 56-byte settings record of a detailed-consistency table (layout in
// detailed_consistency_settings.h).
#include "wordlist/detailed_consistency_settings.h"

#include <span>

namespace tx {

// Fields are written in record order, with the 36 reserved bytes copied as they stand;
// ReadDetConsistSettings reads them in the same order.
void WriteDetConsistSettings(ByteWriter& out, const TDetConsistSettingsRec& settings) {
  out.WriteI32(settings.number_of_lists);
  out.WriteI32(settings.percentage_mode);
  out.WriteI32(settings.spare_8);
  out.WriteI32(settings.min_total_frequency);
  out.WriteI32(settings.min_lists);
  out.WriteBytes(std::span<const std::uint8_t>(settings.reserved));
}

bool ReadDetConsistSettings(ByteReader& in, TDetConsistSettingsRec& settings) {
  // The whole record is size-checked first; fields are read into a local copy and reach `settings`
  // only if the reader is still ok.
  if (in.Remaining() < kDetConsistSettingsSize) {
    in.Fail();
    return false;
  }
  TDetConsistSettingsRec s;
  s.number_of_lists = in.ReadI32();
  s.percentage_mode = in.ReadI32();
  s.spare_8 = in.ReadI32();
  s.min_total_frequency = in.ReadI32();
  s.min_lists = in.ReadI32();
  for (std::uint8_t& b : s.reserved) b = in.ReadU8();
  if (!in.Ok()) return false;
  settings = s;
  return true;
}

}  // namespace tx
