// The tools' workers. The bot and the soak play their seeds on threads of one
// process, each game on an engine of its own; the kill test keeps a forked
// process per worker, since each worker forks and kills games of its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace quintet::soak {

// Makes a crash of the process (a fatal signal, or a sanitizer's report) say,
// before it goes on as it would have, which seed the crashing thread was playing
// and how to play it again: "TOOL: seed S crashed (signal N); again with: AGAIN".
// Installed once; later calls change nothing.
void ReportCrashesWithSeed(const char* tool);

// The seed this thread plays from now on, and the command that plays it again
// (-1: none).
void Playing(long long seed, const std::string& again);

// Plays seeds first, first + 1, ... first + count - 1 with play(seed) on `jobs`
// threads, each taking the next seed left, and returns the results in the seeds'
// order. A game that throws is said as "TOOL: seed S failed: WHAT", with how to
// play it again, and counted in `failed`; it gives no result. `again(seed)` is
// that command.
template <typename Result, typename Play, typename Again>
std::vector<Result> PlaySeedsOnThreads(const char* tool, long long first, long long count,
                                       long long jobs, Play play, Again again, long long& failed) {
  ReportCrashesWithSeed(tool);
  std::vector<std::optional<Result>> results(static_cast<size_t>(std::max(count, 0LL)));
  std::atomic<long long> next{0}, thrown{0};
  auto worker = [&] {
    for (long long k; (k = next.fetch_add(1)) < count;) {
      long long seed = first + k;
      std::string command = again(seed);
      Playing(seed, command);
      std::string problem;
      try {
        results[static_cast<size_t>(k)] = play(seed);
      } catch (const std::exception& e) {
        problem = e.what();
      } catch (...) {
        problem = "an exception of an unknown kind";
      }
      if (!problem.empty()) {
        ++thrown;
        std::string line = std::string(tool) + ": seed " + std::to_string(seed) +
                           " failed: " + problem + "; again with: " + command + "\n";
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
      }
    }
    Playing(-1, {});
  };
  std::vector<std::thread> threads;
  for (long long j = 1; j < std::min(jobs, count); ++j) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  failed += thrown;
  std::vector<Result> done;
  done.reserve(results.size());
  for (std::optional<Result>& r : results)
    if (r) done.push_back(std::move(*r));
  return done;
}

// Runs work(job) for every job from 0 to jobs - 1 side by side, each in a forked
// process of its own, sending its result, a plain value, back through a pipe, and
// returns the results of the workers that finished, in job order. Each worker that
// died without giving its result is said as "TOOL: a worker died (status S)" and
// counted in `died`.
template <typename Result, typename Work>
std::vector<Result> RunInProcesses(const char* tool, long long jobs, Work work, long long& died) {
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
      const char* p = reinterpret_cast<const char*>(&r);
      size_t left = sizeof r;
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
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && bytes.size() == sizeof(Result)) {
      results.emplace_back();
      std::memcpy(static_cast<void*>(&results.back()), bytes.data(), bytes.size());
    } else {
      std::printf("%s: a worker died (status %d)\n", tool, status);
      ++died;
    }
  }
  return results;
}

}  // namespace quintet::soak
