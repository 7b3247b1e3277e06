#ifndef TX_BENCH_BENCH_UTIL_H_
#define TX_BENCH_BENCH_UTIL_H_

// Measuring helpers of the benchmarks that run side by side with `wc -w`:
// CPU seconds (own and a child's), peak and current memory, load average,
// and warming the page cache.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tx_bench {

inline double CpuSeconds(const rusage& u) {
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double SelfCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return CpuSeconds(u);
}

inline long PeakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The one-minute load average, or -1.
inline double LoadAverage() {
  std::ifstream loadavg("/proc/loadavg");
  double load = -1;
  loadavg >> load;
  return load;
}

inline long CurrentRssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// CPU seconds `wc -w file` takes (user + system of the child).
inline double WcCpuSeconds(const char* file) {
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  std::fflush(stdout);  // else the child's stdout buffer repeats what was printed
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    execlp("wc", "wc", "-w", file, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  return CpuSeconds(after) - CpuSeconds(before);
}

// The same over several files in one run of wc.
inline double WcCpuSeconds(const std::vector<std::string>& files) {
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::vector<char*> argv{const_cast<char*>("wc"), const_cast<char*>("-w")};
    for (const std::string& f : files) argv.push_back(const_cast<char*>(f.c_str()));
    argv.push_back(nullptr);
    execvp("wc", argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  return CpuSeconds(after) - CpuSeconds(before);
}

// Reads the file once so that what follows measures from the page cache.
inline void WarmPageCache(const char* file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> buffer(1 << 20);
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
  }
}

}  // namespace tx_bench

#endif  // TX_BENCH_BENCH_UTIL_H_
