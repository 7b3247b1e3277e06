/*
 * Draws a one-line progress report on stderr while the library reads the current tool's chosen
 * texts. The constructor takes the size of every chosen file up front and installs two library
 * callbacks: OnText when a new text starts and OnYield while it is read. Both callbacks end in
 * Draw, which redraws at most once per 200 ms. Bytes done are the sizes of the texts before the
 * current one plus the library's read position inside it. The destructor removes both callbacks
 * and erases the line.
 */
#include "progress_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "cli_common.h"
#include "tx7api.h"

namespace tx {
namespace {

// Set by SetQuiet and read only when a TProgressLine is built, so changing it later does not stop
// a line already running.
bool gQuiet = false;

constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr double kBytesPerMB = 1024.0 * 1024.0;

std::int64_t FileBytes(const std::string& name) {
  struct stat info {};
  // A missing file, or one that is not regular, counts as 0 bytes and adds nothing to the totals.
  return ::stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : 0;
}

// This empty yield callback replaces OnYield in the destructor, so no callback is left pointing at
// the destroyed line.
void Yield(void*) {}

}  // namespace

void SetQuiet(bool quiet) { gQuiet = quiet; }
bool Quiet() { return gQuiet; }

std::string ProgressText(const TProgressFigures& f) {
  const auto done = static_cast<double>(f.bytes_done);
  const auto all = static_cast<double>(f.bytes);
  char text[160];
  int length = std::snprintf(text, sizeof text, "%d/%d text%s  %.1f/%.1f MB", f.texts_done, f.texts,
                             f.texts == 1 ? "" : "s", done / kBytesPerMB, all / kBytesPerMB);
  if (f.seconds >= 0.1 && f.bytes_done > 0 && length > 0) {
    const double per_second = done / f.seconds;
    // The time left is the remaining bytes divided by the average speed so far, rounded. For
    // example, 600 MB left at 50 MB/s gives 12 s, printed as 0:12.
    const auto left = static_cast<long long>((all - done) / per_second + 0.5);
    std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                  "  %.1f MB/s  %lld:%02lld left", per_second / kBytesPerMB, left / 60, left % 60);
  }
  return text;
}

TProgressLine::TProgressLine() {
  // When fOn stays false, no callback is installed and the destructor does nothing.
  if (gQuiet || ::isatty(STDERR_FILENO) == 0) return;
  fOn = true;
  const std::int32_t count = GetFilesToProcessCount();
  for (std::int32_t i = 0; i < count; ++i) {
    fTextBytes.push_back(FileBytes(Narrow(GetAFileToProcess(i))));
    fBytes += fTextBytes.back();
  }
  fStart = std::chrono::steady_clock::now();
  SetProgressShowProc(OnText, this);
  SetProcessMessages(OnYield, this);
}

TProgressLine::~TProgressLine() {
  if (!fOn) return;
  SetProgressShowProc(nullptr, nullptr);
  SetProcessMessages(Yield, nullptr);
  std::fputs("\r\033[K", stderr);
}

void TProgressLine::OnText(void* context, std::int32_t n, std::int32_t, char16_t*) {
  auto& line = *static_cast<TProgressLine*>(context);
  // n is clamped to the chosen texts; a value past the last one makes fBytesBefore equal to all
  // the bytes.
  line.fText = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(line.fTextBytes.size()));
  line.fBytesBefore = 0;
  for (std::int32_t i = 0; i < line.fText; ++i)
    line.fBytesBefore += line.fTextBytes[static_cast<std::size_t>(i)];
  line.Draw();
}

void TProgressLine::OnYield(void* context) { static_cast<TProgressLine*>(context)->Draw(); }

void TProgressLine::Draw() {
  const auto now = std::chrono::steady_clock::now();
  if (now - fLastDraw < kRedrawEvery) return;
  fLastDraw = now;
  std::int64_t read = 0;
  std::int64_t size = 0;
  TX7GetTextPosition(&read, &size);
  const std::int64_t text_bytes = fText < static_cast<std::int32_t>(fTextBytes.size())
                                      ? fTextBytes[static_cast<std::size_t>(fText)]
                                      : 0;
  TProgressFigures figures;
  figures.texts_done = fText;
  figures.texts = static_cast<std::int32_t>(fTextBytes.size());
  // The library's position counts only when its text size matches the size measured for this file;
  // otherwise only the texts before it count. read is clamped to the range 0 to size.
  figures.bytes_done =
      fBytesBefore + (size == text_bytes ? std::clamp<std::int64_t>(read, 0, size) : 0);
  figures.bytes = fBytes;
  figures.seconds = std::chrono::duration<double>(now - fStart).count();
  std::fprintf(stderr, "\r\033[Ktx7: %s", ProgressText(figures).c_str());
}

}  // namespace tx
