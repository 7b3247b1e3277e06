/*
 * Defines two helpers for hashed trees: a number that orders texts by their first four code units,
 * and a mix of one value into a hash.
 */
#include "lists/general_tree.h"

#include <cstdint>

namespace tx {

std::uint64_t OrdinalPrefix(std::u16string_view text) {
  std::uint64_t prefix = 0;
  // Each unit fills 16 bits, the first unit highest, so u"ab" gives ('a' << 48) | ('b' << 32).
  for (std::size_t i = 0; i < 4; ++i)
    prefix = (prefix << 16) | (i < text.size() ? static_cast<std::uint64_t>(text[i]) : 0u);
  return prefix;
}

std::uint64_t HashMix(std::uint64_t hash, std::uint64_t value) {
  return hash_detail::Finalise((hash ^ (value * hash_detail::kMul2)) * hash_detail::kMul1 +
                               0x632BE59BD9B4E019ull);
}

}  // namespace tx
