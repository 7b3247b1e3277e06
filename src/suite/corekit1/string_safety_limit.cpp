#include "suite/corekit1/string_safety_limit.h"

namespace tx {
namespace {

// Process-wide, like the rest of the run state; the engine runs on its
// host's thread only.
std::int32_t g_string_safety_limit = 5000;

}  // namespace

std::int32_t StringSafetyLimit() { return g_string_safety_limit; }

void SetStringSafetyLimit(std::int32_t limit) { g_string_safety_limit = limit < 1 ? 1 : limit; }

}  // namespace tx
