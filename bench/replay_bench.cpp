// What it costs to verify a replay in-process, as `quintet-sim --replays` does on
// each of its threads: the reader, a fresh engine and running game, every frame of
// a finished game of 1,024 frames, and the verdict. Items per second are replays
// verified a second on one core.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/replay_verdict.h"

namespace {

std::string CorpusReplay(const char* name) {
  std::ifstream in(std::string(QUINTET_SOURCE_DIR) + "/tests/replays/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_VerifyReplay(benchmark::State& state) {
  const std::string text = CorpusReplay("bot-boosters-016.replay");
  for (auto _ : state) {
    quintet::sim::Json verdict = quintet::sim::VerifyReplayText(text, "bench");
    if (verdict["valid"] != true || verdict["frames"] != 1024) {
      state.SkipWithError("the corpus replay is not the finished game of 1,024 frames");
      break;
    }
    benchmark::DoNotOptimize(verdict);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VerifyReplay)->Unit(benchmark::kMillisecond);

}  // namespace
