#include "lists/general_tree.h"

#include <cstring>

namespace tx {

namespace {

constexpr std::uint64_t kMul1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;

// The final mix of MurmurHash3: every input bit affects every output bit,
// so both the low bits (slot) and the high bits (tag) are usable.
std::uint64_t Finalise(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

std::uint64_t HashUnits(std::u16string_view text, std::uint64_t seed) {
  std::uint64_t h = seed ^ (static_cast<std::uint64_t>(text.size()) * kMul1);
  const char16_t* p = text.data();
  std::size_t n = text.size();
  // Four code units at a time. The bytes are only mixed into a number, never
  // stored, so the host's byte order does not matter to anyone.
  while (n >= 4) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    h = (h ^ (v * kMul2)) * kMul1;
    h ^= h >> 29;
    p += 4;
    n -= 4;
  }
  std::uint64_t tail = 0;
  for (std::size_t i = 0; i < n; ++i) tail |= static_cast<std::uint64_t>(p[i]) << (16 * i);
  h = (h ^ (tail * kMul2)) * kMul1;
  return Finalise(h);
}

std::uint64_t OrdinalPrefix(std::u16string_view text) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 4; ++i)
    prefix = (prefix << 16) | (i < text.size() ? static_cast<std::uint64_t>(text[i]) : 0u);
  return prefix;
}

std::uint64_t HashMix(std::uint64_t hash, std::uint64_t value) {
  return Finalise((hash ^ (value * kMul2)) * kMul1 + 0x632BE59BD9B4E019ull);
}

}  // namespace tx
