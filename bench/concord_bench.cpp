// A concordance through the library's C interface, as a host makes it,
// measured: CPU seconds, MB/s, hits per second, the peak memory of the run
// against the characters its lines saved, and `wc -w` on the same texts
// side by side. A second run of a word that is in no text measures the
// scan alone (reading, preparing and tokenising the texts and trying the
// search word on every word), so that the time a run spends on its hits
// (turning them into lines: the saved text, the word positions, the sort)
// is the difference.
//
//   concord_bench WORD PATH [runs]
//
// PATH is a text or a folder (every file in it). The texts are read once
// beforehand so that every run reads from the page cache. Times are the
// best of the runs (default 3); pin the process to one core (taskset -c 0)
// to measure on one core.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_util.h"
#include "tx7api.h"

namespace {

using tx_bench::SelfCpu;
using tx_bench::WcCpuSeconds;

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0)
      return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
  return 0;
}

// Starts the peak resident set again from the current one.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

struct RunFigures {
  double cpu = 0;
  std::int32_t lines = 0;
  long peak_growth_kib = 0;
  std::int64_t saved_characters = 0;
};

// One concordance of `word` over the chosen texts.
RunFigures Concordance(const std::string& word) {
  SetupSearchWords(0);
  ClearSearchWords(0);
  AddASearchWord(Wide(word).c_str(), 0);
  RunFigures figures;
  ResetPeak();
  const long rss_before = StatusKiB("VmRSS:");
  const double cpu_before = SelfCpu();
  if (ComputeConcordance(0, 0) == 0) {
    std::fprintf(stderr, "the concordance of %s failed\n", word.c_str());
    std::exit(1);
  }
  figures.cpu = SelfCpu() - cpu_before;
  figures.peak_growth_kib = StatusKiB("VmHWM:") - rss_before;
  figures.lines = GetConcordanceCount();
  for (std::int32_t i = 0; i < figures.lines; ++i)
    figures.saved_characters += TX7GetConcordanceText(i, TX7_CONC_LINE, 0, nullptr, 0);
  FreeUpConc();
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: concord_bench WORD PATH [runs]\n");
    return 2;
  }
  const std::string word = argv[1];
  const std::filesystem::path path = argv[2];
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

  std::vector<std::string> files;
  if (std::filesystem::is_directory(path)) {
    for (const auto& entry : std::filesystem::directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(path.string());
  }
  std::int64_t bytes = 0;
  std::vector<char> buffer(1 << 20);
  for (const std::string& f : files) {  // into the page cache
    bytes += static_cast<std::int64_t>(std::filesystem::file_size(f));
    std::ifstream in(f, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    }
  }

  // Settings of its own (every default), in a folder of its own.
  char folder[] = "/tmp/tx7_concord_bench_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  setenv("TX7_SETTINGS_FOLDER", folder, 1);
  setenv("TMPDIR", folder, 1);
  ReadSettingsAndSetupWindowMessaging(0, nullptr, nullptr);
  SetCurrentTool(1);
  for (const std::string& f : files) AddAFileToProcess(Wide(f).c_str());

  RunFigures best_word;
  RunFigures best_scan;
  double best_wc = 1e9;
  for (int run = 0; run < runs; ++run) {
    best_wc = std::min(best_wc, WcCpuSeconds(files));
    const RunFigures w = Concordance(word);
    if (run == 0 || w.cpu < best_word.cpu) best_word = w;
    const RunFigures s = Concordance("QQZXQZXQQ");
    if (run == 0 || s.cpu < best_scan.cpu) best_scan = s;
  }
  FreeFilesToProcess();
  std::filesystem::remove_all(folder);

  const double mb = static_cast<double>(bytes) / 1e6;
  const double mib = 1024.0;
  std::printf("texts                 %zu, %.1f MB\n", files.size(), mb);
  std::printf("search word           %s: %d lines\n", word.c_str(), best_word.lines);
  std::printf("concordance  (best of %d) %.3f s CPU  %.1f MB/s  %.0f hits/s\n", runs, best_word.cpu,
              mb / best_word.cpu, static_cast<double>(best_word.lines) / best_word.cpu);
  std::printf("scan alone   (best of %d) %.3f s CPU  %.1f MB/s (a word in no text)\n", runs,
              best_scan.cpu, mb / best_scan.cpu);
  std::printf("hits into lines       %.3f s CPU (%.0f%% of the run)\n",
              best_word.cpu - best_scan.cpu,
              100.0 * (best_word.cpu - best_scan.cpu) / best_word.cpu);
  std::printf("wc -w        (best of %d) %.3f s CPU  %.1f MB/s\n", runs, best_wc, mb / best_wc);
  std::printf("ratio concordance / wc  %.2f (scan alone / wc %.2f)\n", best_word.cpu / best_wc,
              best_scan.cpu / best_wc);
  const double saved_mib = static_cast<double>(best_word.saved_characters) * 2 / mib / mib;
  const double growth_mib = static_cast<double>(best_word.peak_growth_kib) / mib;
  std::printf("peak memory growth    %.1f MiB; saved characters %lld (%.1f MiB as UTF-16)\n",
              growth_mib, static_cast<long long>(best_word.saved_characters), saved_mib);
  if (best_word.lines > 0)
    std::printf("beyond the saved text %.0f bytes per line (or %.1f MiB in all)\n",
                (growth_mib - saved_mib) * mib * mib / best_word.lines, growth_mib - saved_mib);
  std::printf("scan alone peak growth %.1f MiB\n",
              static_cast<double>(best_scan.peak_growth_kib) / mib);
  return 0;
}
