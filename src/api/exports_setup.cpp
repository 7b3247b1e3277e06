// Set-up, callbacks, the current tool and stopping.
#include <cstring>

#include "api/api_state.h"
#include "api/progress.h"
#include "api/shell_messages.h"
#include "base/file_util.h"
#include "base/guarded.h"
#include "settings/settings_file_reader.h"
#include "settings/settings_store.h"
#include "stylekit/folders.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "tx7api.h"

namespace tx {
namespace {

// The library's own window handle once set-up has run.
constexpr std::intptr_t kOwnWindowHandle = 1;

// The folder of the settings file; when no documents folder can be found,
// the running program's folder stands in for it.
std::u16string SettingsFolder() {
  try {
    return Get_Ini_Folder();
  } catch (const std::exception& e) {
    Log(std::string("settings folder: ") + e.what());
    return ExcludeTrailingDelimiter(ProgramFolder());
  }
}

}  // namespace
}  // namespace tx

extern "C" {

void ReadSettingsAndSetupWindowMessaging(tx_window shellWindow, tx_yield_proc yield,
                                         void* context) {
  tx::GuardedVoid("ReadSettingsAndSetupWindowMessaging", [&] {
    tx::SetOwnWindowHandle(tx::kOwnWindowHandle);
    tx::Settings().SetShellWnd(shellWindow);
    tx::SetYieldCallback({yield, context});
    const std::u16string file = tx::IncludeTrailingDelimiter(tx::SettingsFolder()) +
                                tx::ChangeFileExt(tx::ShortToolFilename(tx::kToolController), u".ini");
    tx::ReadSettingsFile(file);
  });
}

void SetProcessMessages(tx_yield_proc yield, void* context) {
  tx::GuardedVoid("SetProcessMessages", [&] { tx::SetYieldCallback({yield, context}); });
}

void SetProgressShowProc(tx_show_progress_proc show, void* context) {
  tx::GuardedVoid("SetProgressShowProc", [&] { tx::Api().show_progress = {show, context}; });
}

void SetProgressBarPositionProc(tx_progress_bar_proc bar, void* context) {
  tx::GuardedVoid("SetProgressBarPositionProc", [&] { tx::Api().progress_bar = {bar, context}; });
}

void SetCurrentTool(int32_t tool) {
  tx::GuardedVoid("SetCurrentTool", [&] { tx::SetCurrentTool(static_cast<std::uint8_t>(tool & 0xFF)); });
}

void StopProcessing(void) {
  tx::GuardedVoid("StopProcessing", [] { tx::SetStopLevel(2); });
}

void TX7SetShellMessageProc(tx_shell_message_proc proc, void* context) {
  tx::GuardedVoid("TX7SetShellMessageProc", [&] { tx::SetShellMessageCallback(proc, context); });
}

void TX7GetProgressParams(TAPIProgressParamsRec* out) {
  tx::GuardedVoid("TX7GetProgressParams", [&] {
    if (out == nullptr) return;
    const auto bytes = tx::Settings().GetProgressParams();
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
  });
}

}  // extern "C"
