// One running game: everything the game keeps for one run, owned by the engine
// that runs it. The single-instance components are found here, and the state
// machine and the pointer mapping keep their state here. A replay played over the
// game, a bot worker or a game on another thread is one more engine, and so one
// more running game, with nothing shared.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "game/flow/EGameState.h"

namespace quintet {

class CheckGameOver;
class CheckComplete;
class SaveData;
class BoardCells;
class GameData;
class GameObjectManager;
class MainCamera;
class GameManager;
class MergeAnimation;
class BoosterPrice;
class SoundManager;
class AdMediator;
class PlatformLeaderboard;
class RotateGuide;
class Explosion;
class Replays;
class LeaderboardDialog;
class GameOverPanel;
class HowToPlay;
class Settings;
class Submissions;
class RankedGames;

class RunningGame : public eng::GameContext {
 public:
  explicit RunningGame(eng::Engine& runs) : engine(runs) {}

  // The engine's running game, made on first use.
  static RunningGame& Of(eng::Engine& engine);
  // The running game of the engine whose scene holds `c`.
  static RunningGame& Of(const eng::Component& c);

  // The engine that runs this game and owns it.
  eng::Engine& engine;

  // The single instances, each set by its component's wake hook.
  CheckGameOver* checkGameOver = nullptr;
  CheckComplete* checkComplete = nullptr;
  SaveData* saveData = nullptr;
  BoardCells* boardCells = nullptr;
  GameData* gameData = nullptr;
  GameObjectManager* gameObjectManager = nullptr;
  MainCamera* mainCamera = nullptr;
  GameManager* gameManager = nullptr;
  MergeAnimation* mergeAnimation = nullptr;
  BoosterPrice* bombPrice = nullptr;
  SoundManager* soundManager = nullptr;
  AdMediator* adMediator = nullptr;
  PlatformLeaderboard* platformLeaderboard = nullptr;
  RotateGuide* rotateGuide = nullptr;
  BoosterPrice* deletePrice = nullptr;
  std::array<Explosion*, 2> explosions{};  // by dropped cell of the piece
  Replays* replays = nullptr;
  LeaderboardDialog* leaderboardDialog = nullptr;
  GameOverPanel* gameOverPanel = nullptr;
  HowToPlay* howToPlay = nullptr;
  Settings* settings = nullptr;
  Submissions* submissions = nullptr;
  RankedGames* rankedGames = nullptr;

  // The state machine.
  struct Machine {
    EGameState state = EGameState::None;
    EGameState oldState = EGameState::None;
    float startTime = 0;  // of the last accepted change
    bool interstitialDue = false;
    // The game over on screen has had its interstitial: pausing and resuming the
    // finished game, or any other way back to its screen, asks for none again.
    bool interstitialAsked = false;
    int adIndex = 0;  // which rewarded-video placement the video button asks for
  };
  Machine machine;

  // The pointer's mapping from screen to world, worked out on first use.
  struct PointerMapping {
    bool first = true;
    float cameraSize = 0;
    float screenToWorldRatio = 0;
    eng::Vec3 interval;
  };
  PointerMapping pointer;
};

// The running game of the engine whose scene holds `c`: how a component reaches
// the others of its game.
inline RunningGame& GameOf(const eng::Component& c) {
  return RunningGame::Of(c);
}

}  // namespace quintet
