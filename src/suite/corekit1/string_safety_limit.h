#ifndef TX_SUITE_COREKIT1_STRING_SAFETY_LIMIT_H_
#define TX_SUITE_COREKIT1_STRING_SAFETY_LIMIT_H_

#include <cstdint>

namespace tx {

// The general routines' string loading safety limit: how many strings a
// loader of user lists takes before it asks whether to go on. Set from the
// settings file ("string loading safety limit"); 5000 until then. Values
// below 1 are kept as 1.
std::int32_t StringSafetyLimit();
void SetStringSafetyLimit(std::int32_t limit);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_STRING_SAFETY_LIMIT_H_
