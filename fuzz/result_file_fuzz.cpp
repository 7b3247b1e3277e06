// Reads arbitrary bytes as a whole result file: a holder with one list, as
// every tool's result file is built. Nothing may crash, hang or allocate
// without bound.
#include <cstddef>
#include <cstdint>
#include <span>

#include "../tests/holder/test_holder.h"
#include "suite/corekit1/tools.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::testing::TTestHolder holder;
  holder.ReadWholeFromBytes(std::span<const std::uint8_t>(data, size), tx::kToolWordList);
  return 0;
}
