#ifndef TX_BASE_GUARDED_H_
#define TX_BASE_GUARDED_H_

#include <cstdint>
#include <exception>
#include <utility>

#include "base/log.h"

namespace tx {

// Yes/no results of the exports: -1 (all bits set) for yes, 0 for no.
inline constexpr std::int16_t kYes = -1;
inline constexpr std::int16_t kNo = 0;
inline constexpr std::int16_t YesNo(bool value) { return value ? kYes : kNo; }

// Runs the body of an export: nothing escapes to the host. An exception is
// logged with the export's name and turns into the export's failure value.
template <typename R, typename Body>
R Guarded(const char* export_name, R failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    LogExportFailure(export_name, e.what());
  } catch (...) {
    LogExportFailure(export_name, "unknown exception");
  }
  return failure;
}

// The same for exports without a result.
template <typename Body>
void GuardedVoid(const char* export_name, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& e) {
    LogExportFailure(export_name, e.what());
  } catch (...) {
    LogExportFailure(export_name, "unknown exception");
  }
}

}  // namespace tx

#endif  // TX_BASE_GUARDED_H_
