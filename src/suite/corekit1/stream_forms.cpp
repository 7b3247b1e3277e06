#include "suite/corekit1/stream_forms.h"

namespace tx {

void WriteAString(ByteWriter& out, std::u16string_view text) {
  out.WriteI32(static_cast<std::int32_t>(text.size()));
  out.WriteUtf16(text);
}

std::u16string ReadAString(ByteReader& in) {
  const std::int32_t units = in.ReadCount(2);
  return in.ReadUtf16(static_cast<std::size_t>(units));
}

void WriteIntegerList(ByteWriter& out, const std::vector<std::int32_t>& values) {
  out.WriteI32(static_cast<std::int32_t>(values.size()));
  for (std::int32_t v : values) out.WriteI32(v);
}

std::vector<std::int32_t> ReadIntegerList(ByteReader& in) {
  const std::int32_t n = in.ReadCount(4);
  std::vector<std::int32_t> values(static_cast<std::size_t>(n));
  for (std::int32_t& v : values) v = in.ReadI32();
  return values;
}

}  // namespace tx
