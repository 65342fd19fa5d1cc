// The cost of the durable store's commit at the end of a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/sqlite/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh folder under the system's temporary folder (or under
// $QUINTET_BENCH_DIR, to measure another disk), removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    const char* base = std::getenv("QUINTET_BENCH_DIR");
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           ("quintet-store-bench-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    store_ = std::make_unique<eng::SqliteStore>(
        (dir_ / "quintet.db").string(),
        [](const std::string& line) { fprintf(stderr, "%s\n", line.c_str()); });
  }
  ~BenchStore() {
    store_.reset();
    fs::remove_all(dir_);
  }
  eng::SqliteStore& operator*() { return *store_; }

 private:
  fs::path dir_;
  std::unique_ptr<eng::SqliteStore> store_;
};

// A drop of a piece: two cells and the best score change, then the frame commits.
// The mean holds the journal's checkpoint every ten pages, which waits for the
// disk; the counters give the single frame's median and its 99th percentile.
void BM_CommitFrameOfThreeWrites(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  std::vector<double> took;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    ++value;
    (*store).Set("7", value);
    (*store).Set("8", value);
    (*store).Set("bestScore", value);
    (*store).Commit();
    took.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(took.begin(), took.end());
  state.counters["median_us"] = took[took.size() / 2];
  state.counters["p99_us"] = took[took.size() * 99 / 100];
}
BENCHMARK(BM_CommitFrameOfThreeWrites)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The last frame of a move: its commit, then the wait for the disk that makes the
// move survive a power cut. Set QUINTET_BENCH_DIR to measure a real disk.
void BM_CommitFrameAtAMoveEnd(benchmark::State& state) {
  BenchStore store;
  int value = 0;
  for (auto _ : state) {
    ++value;
    (*store).Set("7", value);
    (*store).Set("8", value);
    (*store).Set("bestScore", value);
    (*store).DurablePoint();
    (*store).Commit();
  }
}
BENCHMARK(BM_CommitFrameAtAMoveEnd)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Most frames write nothing.
void BM_CommitFrameWithoutWrites(benchmark::State& state) {
  BenchStore store;
  (*store).Set("bestScore", 1);
  (*store).Commit();
  for (auto _ : state) (*store).Commit();
}
BENCHMARK(BM_CommitFrameWithoutWrites)->Unit(benchmark::kNanosecond);

// A frame that stores values the store already holds, as the start of a game does.
void BM_CommitFrameRewritingSameValues(benchmark::State& state) {
  BenchStore store;
  (*store).Set("7", 3);
  (*store).Set("bestScore", 100);
  (*store).Commit();
  for (auto _ : state) {
    (*store).Set("7", 3);
    (*store).Set("bestScore", 100);
    (*store).Commit();
  }
}
BENCHMARK(BM_CommitFrameRewritingSameValues)->Unit(benchmark::kNanosecond);

}  // namespace
