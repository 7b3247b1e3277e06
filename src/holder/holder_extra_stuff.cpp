/*
 * Writes and reads the holder's extra block field by field, in the stored order. Reading first
 * checks that the whole fixed block remains, then fills a temporary and copies it into the
 * caller's struct only when the reader is still good, so a failed read leaves it untouched.
 * spare_extra is never written or read.
 */
#include "holder/holder_extra_stuff.h"

#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// Older holder versions keep 20 bytes where the parent file name now is.
constexpr std::size_t kOldExtraTail = 20;

}  // namespace

void WriteExtraStuff(ByteWriter& out, const TTextorinHolderExtraStuff& extra) {
  out.WriteI32(extra.TextorinHolderVersion);
  out.WriteBytes(std::span<const std::uint8_t>(extra.spare_Bools));
  out.WriteI32(extra.main_list_count);
  out.WriteI32(extra.Saved_RelativeEntropyBasis);
  for (std::int32_t v : extra.spare_integers) out.WriteI32(v);
  for (float v : extra.spare_singles) out.WriteF32(v);
  for (double v : extra.spare_doubles) out.WriteF64(v);
  // The tail is always written as an AString, and a reader takes it as one only when the version
  // written here is at least kMinSavedHolderVersion; otherwise it skips 20 bytes.
  WriteAString(out, extra.parent_filename);
}

bool ReadExtraStuff(ByteReader& in, TTextorinHolderExtraStuff& extra) {
  // This covers only the fixed 464 bytes; a short name or skip after them is caught by the Ok
  // check below.
  if (in.Remaining() < kExtraStuffStoredSize) {
    in.Fail();
    return false;
  }
  TTextorinHolderExtraStuff e;
  e.TextorinHolderVersion = in.ReadI32();
  for (std::uint8_t& b : e.spare_Bools) b = in.ReadU8();
  e.main_list_count = in.ReadI32();
  e.Saved_RelativeEntropyBasis = in.ReadI32();
  for (std::int32_t& v : e.spare_integers) v = in.ReadI32();
  for (float& v : e.spare_singles) v = in.ReadF32();
  for (double& v : e.spare_doubles) v = in.ReadF64();
  // The version just read decides the tail: 18 or more reads the name, anything lower skips the
  // old 20 bytes.
  if (e.TextorinHolderVersion >= kMinSavedHolderVersion) {
    e.parent_filename = ReadAString(in);
  } else {
    in.Skip(kOldExtraTail);
  }
  // A tail that ran short fails the reader here, and the caller's struct stays as it was.
  if (!in.Ok()) return false;
  extra = std::move(e);
  return true;
}

}  // namespace tx
