// quintet-soak: whole games of random but seeded input, every frame checked.
//
//   quintet-soak [--frames N] [--seeds S] [--first-seed K] [--jobs J]
//
// The N frames are shared out over the seeds K .. K+S-1; each seed is one player,
// over one store, who closes and restarts the game now and then. A broken rule is
// printed with its seed and frame, and `--seeds 1 --first-seed SEED --frames F`
// plays the same frames again. The seeds play on J threads of one process, each on
// an engine and a store of its own; a crash says the seed its thread played.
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

struct Result {
  Figures figures;
  long long passed = 0, failed = 0;
};

// The frames of the seed at place k of the list.
long long FramesOf(const Options& o, long long k) {
  return o.frames / o.seeds + (k < o.frames % o.seeds ? 1 : 0);
}

std::string Again(long long seed, long long frames) {
  return "quintet-soak --seeds 1 --first-seed " + std::to_string(seed) + " --frames " +
         std::to_string(frames);
}

// Plays one seed; says what broke, in one write so that the report of a seed is
// not torn by another's.
Result PlaySeed(long long seed, long long frames) {
  Result r;
  if (frames == 0) return r;
  eng::MemoryStore store;
  quintet::soak::FillStartingStore(store, static_cast<uint64_t>(seed));
  GameRun run(store, static_cast<uint64_t>(seed));
  std::string problem;
  while (problem.empty() && run.figures().frames < frames) problem = run.Step();
  r.figures = run.figures();
  if (problem.empty()) {
    r.passed = 1;
    return r;
  }
  r.failed = 1;
  std::string report = "soak: seed " + std::to_string(seed) + ", frame " +
                       std::to_string(run.figures().frames) + ": " + problem + "\n";
  report += "soak:   again with: " + Again(seed, run.figures().frames) + "\n";
  for (const std::string& action : run.player().Recent()) report += "soak:   " + action + "\n";
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  return r;
}

// Every seed on a thread of its own engine and store, the seeds shared out as
// the threads come free.
Result PlayAll(const Options& o) {
  Result total;
  auto frames = [&o](long long seed) { return FramesOf(o, seed - o.firstSeed); };
  auto results = quintet::soak::PlaySeedsOnThreads<Result>(
      "soak", o.firstSeed, o.seeds, o.jobs,
      [&frames](long long seed) { return PlaySeed(seed, frames(seed)); },
      [&frames](long long seed) { return Again(seed, frames(seed)); }, total.failed);
  for (const Result& r : results) {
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
  Result r = PlayAll(o);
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
