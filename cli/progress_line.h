#ifndef TX_CLI_PROGRESS_LINE_H_
#define TX_CLI_PROGRESS_LINE_H_

// A progress line on stderr while the library reads texts: texts done of
// all, megabytes read, the reading speed and the time left. It is drawn only
// when stderr is a terminal and --quiet was not given, at most a few times a
// second, and wiped when the work ends, so that what a command prints after
// it stands on a clean line.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tx {

// Turns every progress line of this run off (--quiet).
void SetQuiet(bool quiet);
bool Quiet();

// One figure of the line: what it shows, for the tests of its wording.
struct TProgressFigures {
  std::int32_t texts_done = 0;
  std::int32_t texts = 0;
  std::int64_t bytes_done = 0;
  std::int64_t bytes = 0;
  double seconds = 0;  // since the line was started
};
// "12/500 texts  340.2/1024.0 MB  61.3 MB/s  0:11 left"; the speed and the
// time left are left out until a tenth of a second has gone by.
std::string ProgressText(const TProgressFigures& figures);

// Shows the progress of the library's work on the current tool's chosen
// texts while it lives. It installs the library's progress and yield
// callbacks and removes them when it goes.
class TProgressLine {
 public:
  TProgressLine();
  ~TProgressLine();
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;

 private:
  static void OnText(void* context, std::int32_t n, std::int32_t out_of, char16_t* message);
  static void OnYield(void* context);
  void Draw();

  bool fOn = false;
  std::vector<std::int64_t> fTextBytes;  // the size of each chosen text
  std::int64_t fBytes = 0;               // all of them
  std::int32_t fText = 0;                // the text being read
  std::int64_t fBytesBefore = 0;         // of the texts before it
  std::chrono::steady_clock::time_point fStart;
  std::chrono::steady_clock::time_point fLastDraw;  // none yet: the first is drawn at once
};

}  // namespace tx

#endif  // TX_CLI_PROGRESS_LINE_H_
