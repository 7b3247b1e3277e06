/*
 * Reports progress either on a tool's status bar or to the shell. Each update method stores its
 * value in fparams and calls Publish. Publish yields to the host and returns at once when hidden.
 * Otherwise it draws on the status bar when fAtShellOrTool is 1 and a bar with panels is set; if
 * not, it stores the encoded record through Settings and posts the update's code. Hide sets the
 * hidden flag, and only ShowWhere and ShowTimeToGo clear it. Progress() hands out one static
 * instance, which ResetProgress replaces.
 */
#include "api/progress.h"

#include <algorithm>
#include <memory>
#include <span>

#include "api/shell_messages.h"
#include "base/record_writer.h"
#include "base/utf16.h"
#include "corekit2/message_dialogs.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

std::u16string CutMessage(std::u16string_view message) {
  // Messages are cut to kProgressMessageLength (200) units so they fit the 201-unit record fields
  // with their terminator.
  return std::u16string(message.substr(0, std::min(message.size(), kProgressMessageLength)));
}

std::u16string PercentText(std::int32_t percent) {
  // Zero or a negative percentage gives empty text, so the panel shows nothing rather than "0%".
  if (percent < 1) return {};
  std::u16string text = ToU16(percent);
  text += u'%';
  return text;
}

}  // namespace

ProgressParamsBytes EncodeProgressParams(const TProgressParams& p) {
  ProgressParamsBytes bytes{};
  // Each field goes at its offset in the record layout. Offsets 0 and 20 stay zero because bytes
  // is value-initialised. The long message starts at 430 because 28 + 201 × 2 = 430.
  RecordWriter<kProgressParamsSize> w{std::span<std::uint8_t, kProgressParamsSize>(bytes)};
  w.Put<4, std::int32_t>(p.this_percent);
  w.Put<8, std::int32_t>(p.overall_percent);
  w.Put<12, std::int32_t>(p.centre_x);
  w.Put<16, std::int32_t>(p.centre_y);
  w.Put<24, std::int32_t>(p.running_words);
  w.PutText<28, kProgressMessageLength + 1>(p.short_message);
  w.PutText<430, kProgressMessageLength + 1>(p.long_message);
  return bytes;
}

// kError maps to 0, and Publish posts no code for 0.
std::uint16_t ProgressCode(ProgressUpdate kind) {
  switch (kind) {
    case ProgressUpdate::kThisPercent:
      return 6104;
    case ProgressUpdate::kOverallPercent:
      return 6105;
    case ProgressUpdate::kShortMessage:
      return 6113;
    case ProgressUpdate::kLongMessage:
      return 6106;
    case ProgressUpdate::kShowWhere:
      return 6100;
    case ProgressUpdate::kRunningWords:
      return 6108;
    case ProgressUpdate::kMemory:
      return 6101;
    case ProgressUpdate::kClearAll:
      return 6112;
    case ProgressUpdate::kTimeToGo:
      return 6102;
    case ProgressUpdate::kError:
      return 0;
  }
  return 0;
}

// ShowWhere publishes before the bar flags and fparams are reset, so that update still carries the
// old values. The reset then keeps only the new centre point before kClearAll is published.
void TProgressClass::ClearAllAndShow(TPoint centre_of_app_window, std::uint8_t shell_or_tool) {
  fAtShellOrTool = shell_or_tool;
  // The shell's progress window would be brought to the front here; a host
  // without one has nothing to raise.
  ShowWhere(shell_or_tool);
  fuse_statusbar_progress_THIS = fAtShellOrTool == 1;
  fuse_statusbar_progress_OVERALL = fAtShellOrTool == 1;
  fparams = TProgressParams{};
  fparams.centre_x = centre_of_app_window.x;
  fparams.centre_y = centre_of_app_window.y;
  Publish(ProgressUpdate::kClearAll);
}

void TProgressClass::ShowWhere(std::uint8_t shell_or_tool) {
  fAtShellOrTool = shell_or_tool;
  fHidden = false;
  Publish(ProgressUpdate::kShowWhere);
}

bool TProgressClass::ThisPercent(std::int32_t value) {
  // An unchanged value returns false before Publish, so a repeated percentage neither yields nor
  // posts anything.
  if (value == fparams.this_percent) return false;
  fparams.this_percent = value;
  Publish(ProgressUpdate::kThisPercent);
  return true;
}

bool TProgressClass::OverallPercent(std::int32_t value) {
  if (value == fparams.overall_percent) return false;
  fparams.overall_percent = value;
  Publish(ProgressUpdate::kOverallPercent);
  return true;
}

// Only a bar that is not already at 0 is published.
void TProgressClass::ClearBarsOnly() {
  ThisPercent(0);
  OverallPercent(0);
}

void TProgressClass::ProgressShortMessage(std::u16string_view message) {
  fparams.short_message = CutMessage(message);
  Publish(ProgressUpdate::kShortMessage);
}

void TProgressClass::ProgressLongMessage(std::u16string_view message) {
  fparams.long_message = CutMessage(message);
  Publish(ProgressUpdate::kLongMessage);
}

void TProgressClass::ProgressShortMessageOutOf(std::u16string_view message, std::int64_t position,
                                               std::int64_t out_of) {
  ProgressShortMessage(message);
  if (out_of > 0) {
    // With position 3 and out_of 8, 300 / 8 gives 37. A position beyond out_of is clamped to 100
    // and a negative one to 0. When out_of is 0 or less, the stored percentage is left as it was.
    const std::int64_t percent = std::clamp<std::int64_t>(position * 100 / out_of, 0, 100);
    ThisPercent(static_cast<std::int32_t>(percent));
  }
}

void TProgressClass::RunningWords(std::int32_t value) {
  fparams.running_words = value;
  Publish(ProgressUpdate::kRunningWords);
}

void TProgressClass::Memory() { Publish(ProgressUpdate::kMemory); }

void TProgressClass::ShowTimeToGo() {
  fHidden = false;
  Publish(ProgressUpdate::kTimeToGo);
}

void TProgressClass::ShowError(std::u16string_view message) {
  fparams.long_message = CutMessage(message);
  Publish(ProgressUpdate::kError);
}

// The bars are zeroed while fHidden is still false, so those zeros are still published. The hide
// code is posted in every mode, and panels 2 and 9 are emptied before later publishes are dropped.
void TProgressClass::Hide() {
  fuse_statusbar_progress_THIS = false;
  fuse_statusbar_progress_OVERALL = false;
  ClearBarsOnly();
  NotifyShellTextsSaved(kProgressHideCode);
  if (fProgressStatusBar != nullptr) {
    fProgressStatusBar->panel_text[2].clear();
    fProgressStatusBar->panel_text[9].clear();
  }
  fHidden = true;
}

// Callers must have a non-null status bar; only DrawOnStatusBar calls this, after Publish has
// checked. A bar shows with its text cleared, or the bar is set to -1 and "N%" text is shown
// instead.
void TProgressClass::DrawPercent(int panel, std::int32_t percent, bool as_bar) {
  const auto i = static_cast<std::size_t>(panel);
  if (as_bar) {
    fProgressStatusBar->panel_bar[i] = percent;
    fProgressStatusBar->panel_text[i].clear();
  } else {
    fProgressStatusBar->panel_bar[i] = -1;
    fProgressStatusBar->panel_text[i] = PercentText(percent);
  }
}

void TProgressClass::DrawOnStatusBar(ProgressUpdate kind) {
  TProgressStatusBar& bar = *fProgressStatusBar;
  switch (kind) {
    case ProgressUpdate::kThisPercent:
      DrawPercent(0, fparams.this_percent, fuse_statusbar_progress_THIS);
      break;
    case ProgressUpdate::kOverallPercent:
      DrawPercent(1, fparams.overall_percent, fuse_statusbar_progress_OVERALL);
      break;
    case ProgressUpdate::kShortMessage:
      bar.panel_text[4] = fparams.short_message;
      break;
    case ProgressUpdate::kLongMessage:
      bar.panel_text[9] = fparams.long_message;
      break;
    case ProgressUpdate::kClearAll:
      // These are the four panels this class draws into: both percentages, the short message and
      // the long message.
      for (std::size_t panel : {0u, 1u, 9u, 4u}) {
        bar.panel_text[panel].clear();
        bar.panel_bar[panel] = -1;
      }
      break;
    default:
      break;
  }
}

void TProgressClass::Publish(ProgressUpdate kind) {
  // A hidden reporter still yields once but draws nothing, posts nothing and shows no error
  // dialog.
  ProcessMessages();
  if (fHidden) return;
  if (fAtShellOrTool == 1 && fProgressStatusBar != nullptr && fProgressStatusBar->panel_count > 0) {
    DrawOnStatusBar(kind);
  } else {
    Settings().SetProgressParams(EncodeProgressParams(fparams));
    if (const std::uint16_t code = ProgressCode(kind); code != 0) NotifyShellTextsSaved(code);
  }
  if (kind == ProgressUpdate::kError)
    ShowMessageDialog(DialogKind::kWarning, fparams.long_message, u"Error", DialogAnswer::kOk);
  ProcessMessages();
}

namespace {
// The instance is created on first use. ResetProgress destroys the old object, so a reference
// taken from Progress() before the reset refers to a destroyed object.
std::unique_ptr<TProgressClass>& ProgressSlot() {
  static std::unique_ptr<TProgressClass> progress = std::make_unique<TProgressClass>();
  return progress;
}
}  // namespace

TProgressClass& Progress() { return *ProgressSlot(); }

void ResetProgress() { ProgressSlot() = std::make_unique<TProgressClass>(); }

}  // namespace tx
