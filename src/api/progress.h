#ifndef TX_API_PROGRESS_H_
#define TX_API_PROGRESS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings_records.h"

namespace tx {

// The progress parameters record published to the shell, 832 bytes:
//
//   offset size       meaning
//   0      int32      reserved, zero
//   4      int32      this-item percentage, 0 to 100
//   8      int32      overall percentage, 0 to 100
//   12     int32      x of the point to centre the progress display on
//   16     int32      y of that point
//   20     int32      reserved, zero
//   24     int32      running words counted so far
//   28     201 x u16  short message, at most 200 characters, zero-terminated
//   430    201 x u16  long message (or error text), likewise
inline constexpr std::size_t kProgressMessageLength = 200;

struct TProgressParams {
  std::int32_t this_percent = 0;
  std::int32_t overall_percent = 0;
  std::int32_t centre_x = 0;
  std::int32_t centre_y = 0;
  std::int32_t running_words = 0;
  std::u16string short_message;  // at most 200 characters
  std::u16string long_message;   // at most 200 characters
};

ProgressParamsBytes EncodeProgressParams(const TProgressParams& p);

// What a publish step reports, with the code it posts to the shell.
enum class ProgressUpdate : std::uint8_t {
  kThisPercent = 0,     // 6104
  kOverallPercent = 1,  // 6105
  kShortMessage = 2,    // 6113
  kLongMessage = 3,     // 6106
  kShowWhere = 4,       // 6100
  kRunningWords = 5,    // 6108
  kMemory = 7,          // 6101
  kClearAll = 8,        // 6112
  kTimeToGo = 10,       // 6102
  kError = 11,          // no code: a message box
};
inline constexpr std::uint16_t kProgressHideCode = 6107;
// The shell code of an update; 0 for kError.
std::uint16_t ProgressCode(ProgressUpdate kind);

// A tool's own status bar: 10 text panels, two of which may show bars.
struct TProgressStatusBar {
  static constexpr int kPanels = 10;
  std::array<std::u16string, kPanels> panel_text;
  std::array<std::int32_t, kPanels> panel_bar = [] {  // bar position, -1 when no bar
    std::array<std::int32_t, kPanels> none;
    none.fill(-1);
    return none;
  }();
  int panel_count = kPanels;
};

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Reports progress of long work: to the shell window (the published record
// and a code per update) or to a tool's status bar. Every update calls the
// host's yield before and after it.
class TProgressClass {
 public:
  TProgressClass() = default;
  TProgressClass(const TProgressClass&) = delete;
  TProgressClass& operator=(const TProgressClass&) = delete;

  void ClearAllAndShow(TPoint centre_of_app_window, std::uint8_t shell_or_tool);
  void ShowWhere(std::uint8_t shell_or_tool);
  // Store and publish when the value differs from the stored one of the same
  // kind; true when it differed.
  bool ThisPercent(std::int32_t value);
  bool OverallPercent(std::int32_t value);
  void ClearBarsOnly();
  void ProgressShortMessage(std::u16string_view message);
  void ProgressLongMessage(std::u16string_view message);
  // The short message, then ThisPercent(position * 100 / out_of) when
  // out_of > 0 (computed in 64 bits, kept within 0..100).
  void ProgressShortMessageOutOf(std::u16string_view message, std::int64_t position,
                                 std::int64_t out_of);
  void RunningWords(std::int32_t value);
  void Memory();
  void ShowTimeToGo();
  void ShowError(std::u16string_view message);
  void Hide();
  // REQUIRES: the status bar outlives its use here (or is reset to null).
  void SetProgressStatusBar(TProgressStatusBar* status_bar) { fProgressStatusBar = status_bar; }

  const TProgressParams& Params() const { return fparams; }
  bool Hidden() const { return fHidden; }
  std::uint8_t AtShellOrTool() const { return fAtShellOrTool; }

  bool fuse_statusbar_progress_THIS = false;
  bool fuse_statusbar_progress_OVERALL = false;

 private:
  void Publish(ProgressUpdate kind);
  void DrawOnStatusBar(ProgressUpdate kind);
  void DrawPercent(int panel, std::int32_t percent, bool as_bar);

  TProgressParams fparams;
  TProgressStatusBar* fProgressStatusBar = nullptr;
  bool fHidden = false;
  std::uint8_t fAtShellOrTool = 0;
};

// The library's one progress reporter.
TProgressClass& Progress();
// Replaces it with a fresh one (library load, tests).
void ResetProgress();

}  // namespace tx

#endif  // TX_API_PROGRESS_H_
