/*
 * Keeps one process-wide log state, built on first use, holding the log file path and the last
 * export failure message. Each logged line opens the file in append mode, writes the line and a
 * newline, and closes it again. An empty path turns every logging call off, while the last error
 * is recorded either way.
 */
#include "base/log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tx {
namespace {

struct LogState {
  bool initialised = false;
  std::string path;
  std::string last_error;
};

// The first call reads TX7_LOG_FILE, and a later SetLogFile replaces that path. The assignment is
// guarded because copying the value may throw, which this noexcept function cannot pass on.
LogState& State() noexcept {
  static LogState state;
  if (!state.initialised) {
    state.initialised = true;
    if (const char* env = std::getenv("TX7_LOG_FILE"); env != nullptr) {
      try {
        state.path = env;
      } catch (...) {
      }
    }
  }
  return state;
}

}  // namespace

void SetLogFile(std::string path) noexcept { State().path = std::move(path); }

bool LoggingOn() noexcept { return !State().path.empty(); }

void Log(std::string_view line) noexcept {
  const LogState& state = State();
  if (state.path.empty()) return;
  // A file that cannot be opened silently drops the line.
  if (std::FILE* f = std::fopen(state.path.c_str(), "ab"); f != nullptr) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

void LogStep(std::string_view step, std::string_view procedure) noexcept {
  if (!LoggingOn()) return;
  try {
    std::string line(step);
    line += ": ";
    line += procedure;
    Log(line);
  } catch (...) {
  }
}

void LogExportFailure(std::string_view export_name, std::string_view what) noexcept {
  try {
    std::string message(export_name);
    message += ": ";
    message += what;
    // Stored even when logging is off, so LastErrorMessage works without a log file.
    State().last_error = message;
    Log(message);
  } catch (...) {
  }
}

std::string LastErrorMessage() { return State().last_error; }

void ClearLastErrorMessage() noexcept { State().last_error.clear(); }

}  // namespace tx
