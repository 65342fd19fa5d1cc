// What one frame of the game costs: while the player waits, in the frame that
// starts the largest merge, and in the frame of an explosion.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/logical_screen.h"
#include "game/board/BoardCells.h"
#include "game/board/CheckComplete.h"
#include "game/board/GameData.h"
#include "game/board/board_geometry.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "scene/scene.h"
#include "tests/support/to_play.h"

namespace {

constexpr float kDt = 1.0f / 60;

// The game on its play screen, the piece grown in, the player about to move.
struct PlayingGame {
  eng::MemoryStore store;
  std::unique_ptr<eng::Engine> engine;

  PlayingGame() {
    eng::Services services;
    services.store = &store;
    engine = std::make_unique<eng::Engine>(eng::kLogicalWidth, eng::kLogicalHeight,
                                           eng::PlatformKind::Desktop, services);
    engine->Begin(quintet::BuildScene);
    quintet::test::ToPlay(*engine, 60);
  }

  void SetCell(int i, int v) {
    quintet::RunningGame::Of(eng::Engine::Current()).boardCells->SetData(i, v);
    quintet::RunningGame::Of(eng::Engine::Current()).gameData->SetData(i, v);
  }

  // Records cell `i` as the dropped cell and starts the resolution, as a drop does.
  void DropAt(int i, int v) {
    quintet::core::Drop drop;
    drop.cells[0] = {i, v};
    drop.count = 1;
    quintet::RunningGame::Of(eng::Engine::Current()).checkComplete->StartMove(drop);
    quintet::RunningGame::Of(eng::Engine::Current()).gameData->ResetPoint();
    quintet::RunningGame::Of(eng::Engine::Current()).checkComplete->SetCheck();
  }

  // Plays frames until the move has ended, then empties the board.
  void SettleAndClear() {
    for (int i = 0; i < 2000; ++i) {
      auto s = quintet::GameState::GetState(quintet::RunningGame::Of(eng::Engine::Current()));
      if (s == quintet::EGameState::UserPlay || s == quintet::EGameState::Home_GameOver) break;
      engine->Frame(kDt);
    }
    for (int i = 0; i < quintet::kCellCount; ++i) SetCell(i, quintet::kEmpty);
    quintet::GameState::SetState(quintet::RunningGame::Of(eng::Engine::Current()),
                                 quintet::EGameState::UserPlay);
    engine->Frame(kDt);
  }
};

void BM_FrameWhileWaiting(benchmark::State& state) {
  PlayingGame game;
  for (auto _ : state) game.engine->Frame(kDt);
}
BENCHMARK(BM_FrameWhileWaiting);

// A dropped 1 joining the 24 other cells, all 1: one group of 25 cells.
void BM_FrameStartingTheLargestMerge(benchmark::State& state) {
  PlayingGame game;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < quintet::kCellCount; ++i) game.SetCell(i, 1);
    state.ResumeTiming();
    game.DropAt(12, 1);
    game.engine->Frame(kDt);
    state.PauseTiming();
    game.SettleAndClear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameStartingTheLargestMerge);

// A bomb dropped in the middle of a full 3 by 3 block: eight cells cleared.
void BM_FrameOfAnExplosion(benchmark::State& state) {
  PlayingGame game;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i : {6, 7, 8, 11, 13, 16, 17, 18}) game.SetCell(i, 3);
    state.ResumeTiming();
    game.DropAt(12, quintet::kBomb);
    game.engine->Frame(kDt);
    state.PauseTiming();
    game.SettleAndClear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameOfAnExplosion);

}  // namespace
