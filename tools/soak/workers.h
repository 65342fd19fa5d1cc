// The reliability tools' workers: each job in a forked process of its own, since
// the game's components are single instances, sending its result, a plain value,
// back through a pipe.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

namespace quintet::soak {

// Runs work(job) for every job from 0 to jobs - 1 side by side and returns the
// results of the workers that finished, in job order. Each worker that died
// without giving its result is said as "TOOL: a worker died (status S)" and
// counted in `died`.
template <typename Result, typename Work>
std::vector<Result> RunInWorkers(const char* tool, long long jobs, Work work, long long& died) {
  static_assert(std::is_trivially_copyable_v<Result>, "a result crosses the pipe as its bytes");
  std::vector<std::pair<pid_t, int>> workers;
  for (long long job = 0; job < jobs; ++job) {
    int out[2];
    if (pipe(out) != 0) std::exit(2);
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid < 0) std::exit(2);
    if (pid == 0) {
      close(out[0]);
      Result r = work(static_cast<int>(job));
      _exit(write(out[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 2);
    }
    close(out[1]);
    workers.emplace_back(pid, out[0]);
  }
  std::vector<Result> results;
  for (auto [pid, in] : workers) {
    Result r;
    bool got = read(in, &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      results.push_back(r);
    } else {
      std::printf("%s: a worker died (status %d)\n", tool, status);
      ++died;
    }
  }
  return results;
}

}  // namespace quintet::soak
