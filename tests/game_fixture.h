// The real scene running in an engine over a memory store, for the flow, board
// and rules tests: frames, clicks and keys, the log and the sounds it played, and
// board set-up that writes the shown cells and the mirror together.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/logical_screen.h"
#include "engine/store.h"
#include "game/board/BoardCells.h"
#include "game/board/CheckComplete.h"
#include "game/board/GameData.h"
#include "game/board/rules.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/newblock.h"
#include "scene/scene.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/to_play.h"

namespace quintet {

inline void PrintTo(EGameState s, std::ostream* os) {
  *os << EGameStateName(s);
}

}  // namespace quintet

namespace quintet::test {

// One run of the game. Several may run one after the other over the same store,
// as restarts of the program do.
class Game {
 public:
  static constexpr float kDt = 1.0f / 60;

  explicit Game(eng::KeyValueStore& store, int w = eng::kLogicalWidth, int h = eng::kLogicalHeight,
                eng::PlatformKind platform = eng::PlatformKind::Desktop,
                eng::Services services = {}) {
    services.store = &store;
    services.audio = &sound;
    engine = std::make_unique<eng::Engine>(w, h, platform, services);
    engine->Begin(BuildScene);
  }

  SoundRecorder sound;
  std::unique_ptr<eng::Engine> engine;

  void Frame(float dt = kDt) { engine->Frame(dt); }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Clicks the control at `path` below "Canvas" in the next frame.
  void Click(const std::string& path) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Click;
    e.control = path;
    engine->input().Push(e);
    Frame();
  }
  eng::Object* Find(const std::string& path) {
    eng::Object* canvas = engine->scene().FindByName("Canvas");
    return canvas ? canvas->Find(path) : nullptr;
  }
  bool Shown(const std::string& path) {
    eng::Object* o = Find(path);
    return o && o->ActiveSelf();
  }

  // The home screen, one second after start.
  void ToHome() { Frame(1.0f); }
  // The play screen with the piece grown in.
  void ToPlay() { test::ToPlay(*engine, 41); }
  // Frames until the move has settled (no merge or explosion left to play).
  void Settle(int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      EGameState s = GameState::GetState(RunningGame::Of(*engine));
      bool busy = s == EGameState::ComPlay_CheckComplite ||
                  s == EGameState::ComPlay_AnimationMerge || s == EGameState::ComPlay_Boomp;
      if (!busy) return;
      Frame();
    }
    ADD_FAILURE() << "the move did not settle";
  }

  // Log lines (or error lines) written since the last call.
  std::vector<std::string> Lines(bool errors = false) {
    std::vector<std::string> out;
    for (auto& line : engine->log().Drain())
      if (line.error == errors) out.push_back(line.text);
    return out;
  }
  int CountLines(const std::string& text) {
    int n = 0;
    for (auto& l : Lines())
      if (l == text) ++n;
    return n;
  }

  // This run's game: its state machine, its single instances.
  RunningGame& running() { return RunningGame::Of(*engine); }
  GameData& data() { return *RunningGame::Of(*engine).gameData; }
  CheckComplete& rules() { return *RunningGame::Of(*engine).checkComplete; }
  BoardCells& board() { return *RunningGame::Of(*engine).boardCells; }
  newblock& piece() {
    return *RunningGame::Of(*engine).gameObjectManager->GetNewBlock()->GetComponent<newblock>();
  }

  // Board cell i, shown and mirrored.
  void SetCell(int i, int v) {
    board().SetData(i, v);
    data().SetData(i, v);
  }
  void SetCells(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [i, v] : cells) SetCell(i, v);
  }
  void Fill(int v) {
    for (int i = 0; i < kCellCount; ++i) SetCell(i, v);
  }
  void SetBoard(const rules::Board& b) {
    for (int i = 0; i < kCellCount; ++i) SetCell(i, b[i]);
  }
  // What a drop of the piece does: the cells written and recorded as the first and
  // second dropped cells, the move's points cleared, the resolution started.
  void Drop(int first, int v1, int second = -1, int v2 = 0) {
    core::Drop drop;
    drop.cells[0] = {first, v1};
    drop.cells[1] = {second, v2};
    drop.count = second >= 0 ? 2 : 1;
    rules().StartMove(drop);
    data().ResetPoint();
    rules().SetCheck();
  }
  std::vector<int> Mirror() { return {data().data.begin(), data().data.end()}; }
};

// A game over its own fresh store.
class GameTest : public ::testing::Test {
 protected:
  eng::MemoryStore store;
  std::unique_ptr<Game> game;

  void SetUp() override { game = std::make_unique<Game>(store); }
  void TearDown() override { game.reset(); }
  Game& g() { return *game; }
};

}  // namespace quintet::test
