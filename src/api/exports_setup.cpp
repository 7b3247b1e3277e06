// Set-up, callbacks, the current tool and stopping.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "api/api_state.h"
#include "api/host_dialogs.h"
#include "api/progress.h"
#include "api/run_guard.h"
#include "api/settings_apply.h"
#include "api/shell_messages.h"
#include "base/file_util.h"
#include "base/guarded.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "corekit2/corekit2_yield.h"
#include "settings/settings_check.h"
#include "settings/settings_file_reader.h"
#include "settings/settings_store.h"
#include "stylekit/folders.h"
#include "suite/corekit1/memory_ini_file.h"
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
  // Get_Ini_Folder is asked first, and an empty answer falls back to the documents folder. Any
  // std::exception from either is logged, and the program's folder without its trailing delimiter
  // is used instead.
  try {
    std::u16string folder = Get_Ini_Folder();
    if (folder.empty()) folder = GetMyDocumentsTextorinFolder();
    return folder;
  } catch (const std::exception& e) {
    Log(std::string("settings folder: ") + e.what());
    return ExcludeTrailingDelimiter(ProgramFolder());
  }
}

// The settings file: the file named by $TX7_SETTINGS_FILE (a relative name
// is taken from the current folder), else the controller's settings file in
// the settings folder.
std::u16string SettingsFileName() {
  // An unset or empty variable falls through to the default name. std::filesystem::absolute joins
  // a relative name onto the current folder, e.g. x.ini run in folder D becomes D/x.ini. If that
  // fails, the variable's UTF-8 text is used as given.
  if (const char* file = std::getenv("TX7_SETTINGS_FILE"); file != nullptr && *file != '\0') {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return ec ? FromUtf8(file) : FromPath(absolute);
  }
  // The default is the controller tool's short file name with its extension changed to .ini,
  // placed in the settings folder after a trailing delimiter.
  return IncludeTrailingDelimiter(SettingsFolder()) +
         ChangeFileExt(ShortToolFilename(kToolController), u".ini");
}

}  // namespace
}  // namespace tx

extern "C" {

// The settings file is read last, after the own window handle, the shell window, the yield
// callback and the dialog-choice folder have all been set. The whole set-up runs under the
// outside-run guard.
void ReadSettingsAndSetupWindowMessaging(tx_window shellWindow, tx_yield_proc yield,
                                         void* context) {
  tx::GuardedVoidOutsideRun("ReadSettingsAndSetupWindowMessaging", [&] {
    tx::SetOwnWindowHandle(tx::kOwnWindowHandle);
    tx::Settings().SetShellWnd(shellWindow);
    tx::SetYieldCallback({yield, context});
    tx::KeepDialogChoicesInUserFolder();
    tx::ReadSettingsFile(tx::SettingsFileName());
  });
}

// Only the yield callback is replaced, and under plain GuardedVoid rather than the outside-run
// guard that set-up uses.
void SetProcessMessages(tx_yield_proc yield, void* context) {
  tx::GuardedVoid("SetProcessMessages", [&] { tx::SetYieldCallback({yield, context}); });
}

void SetProgressShowProc(tx_show_progress_proc show, void* context) {
  tx::GuardedVoid("SetProgressShowProc", [&] { tx::Api().show_progress = {show, context}; });
}

void SetProgressBarPositionProc(tx_progress_bar_proc bar, void* context) {
  tx::GuardedVoid("SetProgressBarPositionProc", [&] { tx::Api().progress_bar = {bar, context}; });
}

// Only the low byte of tool is kept, e.g. 0x101 selects tool 1.
void SetCurrentTool(int32_t tool) {
  tx::GuardedVoidOutsideRun("SetCurrentTool",
                            [&] { tx::SetCurrentTool(static_cast<std::uint8_t>(tool & 0xFF)); });
}

// This only sets the stop level to 2, under plain GuardedVoid instead of the outside-run guard
// used by the exports that start or change work.
void StopProcessing(void) {
  tx::GuardedVoid("StopProcessing", [] { tx::SetStopLevel(2); });
}

void TX7SetShellMessageProc(tx_shell_message_proc proc, void* context) {
  tx::GuardedVoid("TX7SetShellMessageProc", [&] { tx::SetShellMessageCallback(proc, context); });
}

void TX7SetDialogProc(tx_dialog_proc proc, void* context) {
  tx::GuardedVoid("TX7SetDialogProc", [&] { tx::SetHostDialogAnswerer(proc, context); });
}

void TX7GetTextPosition(int64_t* bytesRead, int64_t* textBytes) {
  tx::GuardedVoid("TX7GetTextPosition", [&] {
    const tx::TextPosition position = tx::CurrentTextPosition();
    // Either pointer may be null, and only the non-null ones receive position.done and
    // position.size.
    if (bytesRead != nullptr) *bytesRead = position.done;
    if (textBytes != nullptr) *textBytes = position.size;
  });
}

void TX7GetProgressParams(TAPIProgressParamsRec* out) {
  tx::GuardedVoid("TX7GetProgressParams", [&] {
    if (out == nullptr) return;
    // The settings hand back the record as bytes, which are copied over the host's record for
    // their own length with no zeroing first.
    const auto bytes = tx::Settings().GetProgressParams();
    std::memcpy(static_cast<void*>(out), bytes.data(), bytes.size());
  });
}

int32_t TX7DescribeSettings(tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7DescribeSettings", int32_t{-1}, [&] {
    // The description covers the settings now held together with the name of the settings file
    // read last.
    const std::u16string text = tx::DescribeSettings(tx::Settings(), tx::LastSettingsFileRead());
    return tx::CopyTextForHost(text, buffer, capacity);
  });
}

int32_t TX7CheckSettings(const tx_char16* fileName, tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7CheckSettings", int32_t{-1}, [&]() -> int32_t {
    // -1 comes for a null name or when ReadTextFile, capped at kMaxSettingsFileBytes, gives no
    // text. Otherwise the problems CheckSettingsText finds are formatted and copied.
    if (fileName == nullptr) return -1;
    const std::optional<std::u16string> text =
        tx::ReadTextFile(tx::FromHost(fileName), tx::kMaxSettingsFileBytes);
    if (!text) return -1;
    const std::u16string report = tx::SettingsProblemsText(tx::CheckSettingsText(*text));
    return tx::CopyTextForHost(report, buffer, capacity);
  });
}

int32_t TX7GetLastError(tx_char16* buffer, int32_t capacity) {
  return tx::Guarded("TX7GetLastError", int32_t{-1}, [&] {
    // The last error is held as UTF-8 and converted to UTF-16 before it is copied for the host.
    const std::u16string text = tx::FromUtf8(tx::LastErrorMessage());
    return tx::CopyTextForHost(text, buffer, capacity);
  });
}

int32_t TX7ApplySettings(const tx_char16* settingsText) {
  // ApplySettingsText's result is returned as it is, and -1 is only the guard's fallback.
  return tx::GuardedOutsideRun("TX7ApplySettings", int32_t{-1},
                               [&] { return tx::ApplySettingsText(tx::FromHost(settingsText)); });
}

}  // extern "C"
