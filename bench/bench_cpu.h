#ifndef TX_BENCH_BENCH_CPU_H_
#define TX_BENCH_BENCH_CPU_H_

// CPU time of this process and of `wc -w` over the same files, for the
// benchmarks that measure the engine side by side with wc.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tx::bench {

inline double CpuSeconds(const rusage& u) {
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// User + system seconds of this process so far.
inline double SelfCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return CpuSeconds(u);
}

// CPU seconds `wc -w` takes over the files (user + system of the child).
inline double WcCpuSeconds(const std::vector<std::string>& files) {
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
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

}  // namespace tx::bench

#endif  // TX_BENCH_BENCH_CPU_H_
