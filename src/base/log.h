#ifndef TX_BASE_LOG_H_
#define TX_BASE_LOG_H_

#include <string>
#include <string_view>

#include "base/shared_state.h"

namespace tx {

// The engine's log: plain lines appended to a file. Logging is off until a
// log file is named, by SetLogFile or by the TX7_LOG_FILE environment
// variable read at the first use. Nothing here ever throws. One log serves
// the whole process (see base/shared_state.h).
TX_SHARED_STATE void SetLogFile(std::string path) noexcept;
TX_SHARED_STATE bool LoggingOn() noexcept;
TX_SHARED_STATE void Log(std::string_view line) noexcept;
// A named step and the procedure it runs in, logged as "step: procedure".
TX_SHARED_STATE void LogStep(std::string_view step, std::string_view procedure) noexcept;

// Records why an export failed: kept as the last error message, and logged
// when logging is on.
TX_SHARED_STATE void LogExportFailure(std::string_view export_name, std::string_view what) noexcept;
TX_SHARED_STATE std::string LastErrorMessage();
TX_SHARED_STATE void ClearLastErrorMessage() noexcept;

}  // namespace tx

#endif  // TX_BASE_LOG_H_
