// Word-list building over a large text, measured side by side with `wc -w`
// on the same file: CPU seconds of each, MB/s, tokens/s, types and the peak
// memory of the word list (resident set growth while it was built).
//
//   wordlist_bench FILE [runs]
//
// The file is read once beforehand so that both measure from the page
// cache, not from the disk. CPU times are the best of the runs, each
// word-list run next to a wc run; the machine's load average before and
// after is printed too, since other work on the machine slows the word
// list (whose tables live in the caches) more than wc.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/utf16.h"
#include "bench_util.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "texts/shared_chosen_files.h"
#include "wordlist/whole_wordlist_holder.h"

using namespace tx_bench;  // NOLINT: the benchmark's own helpers

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wordlist_bench FILE [runs]\n");
    return 2;
  }
  const char* file = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const auto bytes = tx::FileSize(tx::FromUtf8(file)).value_or(0);
  WarmPageCache(file);
  tx::ResetSettingsToDefaults();
  tx::SetCurrentTool(tx::kToolWordList);
  const double load_before = LoadAverage();

  double best_wl = 1e9;
  double best_wc = 1e9;
  std::int64_t tokens = 0;
  std::int32_t types = 0;
  long rss_growth = 0;
  for (int run = 0; run < runs; ++run) {
    best_wc = std::min(best_wc, WcCpuSeconds(file));
    const long rss_before = CurrentRssKiB();
    const double cpu_before = SelfCpu();
    {
      tx::TSharedChosenFilesClass chosen(false, {}, tx::kToolWordList);
      chosen.ToolAddAFile(tx::FromUtf8(file));
      tx::T_WholeWordlistHolder holder(tx::Settings().GetTextSettings(), 0);
      std::int32_t converted = 0;
      if (!holder.MakeWordlist(chosen, 0, 0, converted)) {
        std::fprintf(stderr, "word list failed\n");
        return 1;
      }
      tokens = holder.Stats().Overall_stats.tokens;
      types = holder.WordList().Count();
    }
    best_wl = std::min(best_wl, SelfCpu() - cpu_before);
    rss_growth = std::max(rss_growth, PeakRssKiB() - rss_before);
  }
  const double mb = static_cast<double>(bytes) / 1e6;
  std::printf("file                 %s (%.1f MB)\n", file, mb);
  std::printf("running words        %lld, types %d\n", static_cast<long long>(tokens), types);
  std::printf("word list (best of %d) %.3f s CPU  %.1f MB/s  %.1f M tokens/s\n", runs, best_wl,
              mb / best_wl, static_cast<double>(tokens) / best_wl / 1e6);
  std::printf("wc -w     (best of %d) %.3f s CPU  %.1f MB/s\n", runs, best_wc, mb / best_wc);
  std::printf("ratio word list / wc  %.2f (target 1.5 or less)\n", best_wl / best_wc);
  std::printf("peak memory growth   %.1f MiB\n", static_cast<double>(rss_growth) / 1024.0);
  std::printf("load average         %.2f before, %.2f after (%ld cores)\n", load_before,
              LoadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
  return 0;
}
