// The tools' workers: each job in a forked process of its own, since the game's
// components are single instances, sending its results, plain values, back
// through a pipe.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace quintet::soak {

// Runs work(job) for every job from 0 to jobs - 1 side by side, each giving a
// list of results, and returns the lists of the workers that finished, joined in
// job order. Each worker that died without giving its whole list is said as
// "TOOL: a worker died (status S)" and counted in `died`.
template <typename Result, typename Work>
std::vector<Result> RunListsInWorkers(const char* tool, long long jobs, Work work,
                                      long long& died) {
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
      std::vector<Result> r = work(static_cast<int>(job));
      const char* p = reinterpret_cast<const char*>(r.data());
      size_t left = r.size() * sizeof(Result);
      while (left > 0) {
        ssize_t n = write(out[1], p, left);
        if (n <= 0) _exit(2);
        p += n;
        left -= static_cast<size_t>(n);
      }
      _exit(0);
    }
    close(out[1]);
    workers.emplace_back(pid, out[0]);
  }
  std::vector<Result> results;
  for (auto [pid, in] : workers) {
    std::vector<char> bytes;
    char buf[65536];
    for (ssize_t n; (n = read(in, buf, sizeof buf)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    close(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && bytes.size() % sizeof(Result) == 0) {
      size_t first = results.size();
      results.resize(first + bytes.size() / sizeof(Result));
      std::memcpy(static_cast<void*>(results.data() + first), bytes.data(), bytes.size());
    } else {
      std::printf("%s: a worker died (status %d)\n", tool, status);
      ++died;
    }
  }
  return results;
}

// The same for workers that give one result each: a worker that died gives none.
template <typename Result, typename Work>
std::vector<Result> RunInWorkers(const char* tool, long long jobs, Work work, long long& died) {
  return RunListsInWorkers<Result>(
      tool, jobs, [&work](int job) { return std::vector<Result>{work(job)}; }, died);
}

}  // namespace quintet::soak
