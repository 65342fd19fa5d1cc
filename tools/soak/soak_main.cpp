// quintet-soak: whole games of random but seeded input, every frame checked.
//
//   quintet-soak [--frames N] [--seeds S] [--first-seed K] [--jobs J]
//
// The N frames are shared out over the seeds K .. K+S-1; each seed is one player,
// over one store, who closes and restarts the game now and then. A broken rule is
// printed with its seed and frame, and `--seeds 1 --first-seed SEED --frames F`
// plays the same frames again.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/soak/game_run.h"
#include "tools/soak/options.h"
#include "tools/soak/workers.h"

namespace {

using quintet::soak::Figures;
using quintet::soak::GameRun;

struct Options {
  long long frames = 200000;
  long long seeds = 8;
  long long firstSeed = 1;
  long long jobs = 1;
};

bool ReadOptions(int argc, char** argv, Options* o) {
  return quintet::soak::ReadNumberOptions(
      argc, argv, "quintet-soak [--frames N] [--seeds S] [--first-seed K] [--jobs J]",
      {{"--frames", 1, &o->frames},
       {"--seeds", 1, &o->seeds},
       {"--first-seed", 0, &o->firstSeed},
       {"--jobs", 1, &o->jobs}});
}

// Plays one seed; prints what broke. Returns false when something did.
bool PlaySeed(long long seed, long long frames, Figures* total) {
  eng::MemoryStore store;
  quintet::soak::FillStartingStore(store, static_cast<uint64_t>(seed));
  GameRun run(store, static_cast<uint64_t>(seed));
  std::string problem;
  while (problem.empty() && run.figures().frames < frames) problem = run.Step();
  total->Add(run.figures());
  if (problem.empty()) return true;
  std::printf("soak: seed %lld, frame %lld: %s\n", seed, run.figures().frames, problem.c_str());
  std::printf("soak:   again with: quintet-soak --seeds 1 --first-seed %lld --frames %lld\n", seed,
              run.figures().frames);
  for (const std::string& action : run.player().Recent())
    std::printf("soak:   %s\n", action.c_str());
  std::fflush(stdout);
  return false;
}

struct Result {
  Figures figures;
  long long passed = 0, failed = 0;
};

// Plays every seed whose place in the list is `job` modulo `jobs`.
Result PlayShare(const Options& o, int job) {
  Result r;
  for (long long k = job; k < o.seeds; k += o.jobs) {
    long long frames = o.frames / o.seeds + (k < o.frames % o.seeds ? 1 : 0);
    if (frames == 0) continue;
    (PlaySeed(o.firstSeed + k, frames, &r.figures) ? r.passed : r.failed) += 1;
  }
  return r;
}

Result PlayInParallel(const Options& o) {
  Result total;
  auto shares = quintet::soak::RunInWorkers<Result>(
      "soak", o.jobs, [&o](int job) { return PlayShare(o, job); }, total.failed);
  for (const Result& r : shares) {
    total.figures.Add(r.figures);
    total.passed += r.passed;
    total.failed += r.failed;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, &o)) return 2;
  auto start = std::chrono::steady_clock::now();
  Result r = o.jobs == 1 ? PlayShare(o, 0) : PlayInParallel(o);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const Figures& f = r.figures;
  std::printf(
      "soak: %lld frames over %lld seeds (%lld to %lld) in %.1f s (%.0f frames/s), %.0f s of game "
      "time; %lld games played to the end, %lld moves, %lld merges, %lld explosions, %lld boosters "
      "bought (at most %d diamonds), %lld restarts "
      "(%lld while a move played out), at most %d live objects, "
      "%lld error lines about the stores the seeds started with\n",
      f.frames, o.seeds, o.firstSeed, o.firstSeed + o.seeds - 1, seconds,
      seconds > 0 ? static_cast<double>(f.frames) / seconds : 0.0, f.gameSeconds, f.games, f.moves,
      f.merges, f.explosions, f.boosters, f.mostDiamonds, f.restarts, f.closedMidMove,
      f.mostObjects, f.errorLines);
  std::printf("soak: %lld passed, %lld failed\n", r.passed, r.failed);
  return r.failed == 0 ? 0 : 1;
}
