// Fuzz target: an ini file of arbitrary bytes, read as the settings reader
// reads it. Must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/text_file.h"
#include "suite/corekit1/memory_ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tx::TMyMemIniFile ini(tx::DecodeText(std::span(data, size)));
  (void)ini.ReadInteger(u"General", u"span", 0);
  (void)ini.ReadBool(u"General", u"flag", false);
  (void)ini.ReadFloat(u"General", u"ratio", 0);
  return 0;
}
