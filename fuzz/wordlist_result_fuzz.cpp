// Fuzz target: a word-list result file read from arbitrary bytes (the common
// header and extra block, the word-list settings, notes and text settings,
// then the lists of the list type: the word list, the statistics list, the
// key-words list in either of the forms it is found in, the key-words
// settings block and the colours; or a consistency list and its statistics).
// The first four bytes are replaced by the word-list tool's signature, so
// that every input gets past it.
// Must never crash, hang or allocate without bound. A result that reads must
// save; what was saved must read again and save to the very same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "base/byte_writer.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "wordlist/whole_wordlist_holder.h"

namespace {

// The holder's file form, as SaveToFile writes it.
bool Save(tx::T_WholeWordlistHolder& holder, std::vector<std::uint8_t>& bytes) {
  tx::ByteWriter out;
  if (!holder.StartSaveToFile(out, 0, 0, 0) || !holder.SaveToStream(out)) return false;
  bytes.assign(out.Bytes().begin(), out.Bytes().end());
  return true;
}

bool ReadAndSave(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& saved) {
  tx::T_WholeWordlistHolder holder(tx::Settings().GetTextSettings(), 0);
  if (!holder.ReadWholeFromBytes(in, tx::kToolWordList)) return false;
  if (!Save(holder, saved)) std::abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    tx::SetCurrentTool(tx::kToolWordList);
    return true;
  }();
  (void)ready;
  std::vector<std::uint8_t> input(data, data + size);
  const std::int32_t signature = tx::SignatureValue(tx::kToolWordList);
  for (std::size_t i = 0; i < std::min<std::size_t>(4, input.size()); ++i)
    input[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(signature) >> (8 * i));
  std::vector<std::uint8_t> first;
  if (!ReadAndSave(input, first)) return 0;
  std::vector<std::uint8_t> second;
  if (!ReadAndSave(first, second) || second != first) std::abort();
  return 0;
}
