// A running game for the piece and effects tests: the real scene in an engine,
// with the sounds it plays recorded and helpers to press, drag and release the
// pointer at world positions.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/logical_screen.h"
#include "game/board/BoardCells.h"
#include "game/board/GameData.h"
#include "game/board/board_geometry.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/newblock.h"
#include "scene/scene.h"
#include "tests/support/screen_map.h"
#include "tests/support/sound_recorder.h"

namespace quintet::test {

class PlayFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;
  static constexpr float kW = eng::kLogicalWidth, kH = eng::kLogicalHeight;

  SoundRecorder audio;
  std::unique_ptr<eng::Engine> engine;

  void SetUp() override {
    eng::Services services;
    services.audio = &audio;
    engine = std::make_unique<eng::Engine>(static_cast<int>(kW), static_cast<int>(kH),
                                           eng::PlatformKind::Desktop, services);
    engine->Begin(BuildScene);
  }
  void TearDown() override { engine.reset(); }

  void Frame(float dt = kDt) { engine->Frame(dt); }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  eng::Scene& scene() { return engine->scene(); }

  // The play screen with the piece grown in and enabled.
  void Play() {
    GameState::SetState(RunningGame::Of(*engine), EGameState::UserPlay);
    Frames(30);
  }

  eng::Object& PieceObject() { return *RunningGame::Of(*engine).gameObjectManager->GetNewBlock(); }
  newblock& Piece() { return *PieceObject().GetComponent<newblock>(); }
  GameData& Data() { return *RunningGame::Of(*engine).gameData; }

  // A new piece, its random draws scripted.
  void MakePiece(std::vector<int> draws, int maxData = 2) {
    Data().maxData = maxData;
    for (int v : draws) engine->random().Queue(v);
    Piece().Initialize();
  }
  // The next draw, to tell whether scripted values were left unused.
  int NextDraw() { return engine->random().Range(0, 1000); }

  // Board cell i, shown and mirrored.
  void SetCell(int i, int v) {
    RunningGame::Of(*engine).boardCells->SetData(i, v);
    Data().SetData(i, v);
  }
  void FillBoard(int v) {
    for (int i = 0; i < kCellCount; ++i) SetCell(i, v);
  }

  // The screen pixel of a world point, through the main camera.
  eng::Vec2 Pixel(eng::Vec3 w) {
    auto [x, y] = test::Pixel(ViewOf(*engine), w.x, w.y);
    return {static_cast<float>(x), static_cast<float>(y)};
  }
  eng::Vec3 World(eng::Vec2 px) {
    auto [x, y] = test::World(ViewOf(*engine), px.x, px.y);
    return {static_cast<float>(x), static_cast<float>(y), 0};
  }
  void Pointer(eng::InputEvent::Kind kind, eng::Vec2 px) {
    eng::InputEvent e;
    e.kind = kind;
    e.x = px.x;
    e.y = px.y;
    engine->input().Push(e);
  }
  void Down(eng::Vec2 px) {
    Pointer(eng::InputEvent::Kind::PointerDown, px);
    Frame();
  }
  void MoveTo(eng::Vec2 px) {
    Pointer(eng::InputEvent::Kind::PointerMove, px);
    Frame();
  }
  void Up(eng::Vec2 px) {
    Pointer(eng::InputEvent::Kind::PointerUp, px);
    Frame();
  }
  void Tap() {
    eng::Vec2 p = Pixel(PieceObject().Position());
    Down(p);
    Up(p);
  }
  // Drags the piece so that its centre hangs over `centre`, then lets go there.
  void DropAt(eng::Vec3 centre) {
    Down(Pixel(PieceObject().Position()));
    float lift = Piece().x2height ? 26.0f : kCellPitch;
    eng::Vec2 target = Pixel({centre.x, centre.y - lift, 0});
    MoveTo(target);
    MoveTo(target);
    Up(target);
  }

  template <typename T>
  int Count() {
    int n = 0;
    for (eng::Component* c : scene().AllComponents())
      if (c && dynamic_cast<T*>(c) && !c->object().Destroyed()) ++n;
    return n;
  }
  template <typename T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (eng::Component* c : scene().AllComponents())
      if (auto* t = dynamic_cast<T*>(c); t && !c->object().Destroyed()) out.push_back(t);
    return out;
  }
};

}  // namespace quintet::test
