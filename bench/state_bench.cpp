// What the driver's answers cost: the `state` dump of a game in play (the tests
// and the command fuzzer send it often), written as its answer line, and a game
// start from a fresh session to its shutdown.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/headless/answer.h"
#include "platform/headless/session.h"

namespace {

using quintet::sim::Session;

// A session on the play screen, a piece waiting to be dropped.
std::unique_ptr<Session> PlayingSession() {
  auto session = std::make_unique<Session>("");
  session->Run({"random", "seed", "1"});
  session->Run({"start"});
  session->Run({"frames", "60"});
  session->Run({"click", "PlayButton"});
  session->Run({"frames", "60"});
  return session;
}

void BM_StateDump(benchmark::State& state) {
  std::unique_ptr<Session> session = PlayingSession();
  for (auto _ : state) benchmark::DoNotOptimize(session->Run({"state"}));
  session->Shutdown();
}
BENCHMARK(BM_StateDump);

void BM_StateAnswerLine(benchmark::State& state) {
  std::unique_ptr<Session> session = PlayingSession();
  quintet::sim::AnswerWriter writer;
  for (auto _ : state) benchmark::DoNotOptimize(writer.Line(session->Run({"state"})));
  session->Shutdown();
}
BENCHMARK(BM_StateAnswerLine);

void BM_GameStart(benchmark::State& state) {
  for (auto _ : state) {
    Session session("");
    session.Run({"start"});
    session.Shutdown();
  }
}
BENCHMARK(BM_GameStart);

}  // namespace
