#ifndef TX_BASE_LOG_H_
#define TX_BASE_LOG_H_

#include <string>
#include <string_view>

namespace tx {

// The engine's log: plain lines appended to a file. Logging is off until a
// log file is named, by SetLogFile or by the TX7_LOG_FILE environment
// variable read at the first use. Nothing here ever throws.
void SetLogFile(std::string path) noexcept;
bool LoggingOn() noexcept;
void Log(std::string_view line) noexcept;
// A named step and the procedure it runs in, logged as "step: procedure".
void LogStep(std::string_view step, std::string_view procedure) noexcept;

// Records why an export failed: kept as the last error message, and logged
// when logging is on.
void LogExportFailure(std::string_view export_name, std::string_view what) noexcept;
std::string LastErrorMessage();
void ClearLastErrorMessage() noexcept;

}  // namespace tx

#endif  // TX_BASE_LOG_H_
