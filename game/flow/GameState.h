// The state machine: its state is the running game's; every accepted change runs
// the new state's enter actions before SetState returns.
#pragma once

#include "engine/component.h"
#include "game/flow/EGameState.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class GameState : public eng::ComponentOf<GameState> {
 public:
  // The state machine of `game`: each operation acts on that game's state alone.

  // Which rewarded-video placement the video button asks for (0 or 1).
  static int AdIndex(const RunningGame& game);

  static void SetState(RunningGame& game, EGameState _state);
  static EGameState GetState(const RunningGame& game);
  // States 5 to 8: a move's resolution, merge animation or explosion is running.
  static bool InMove(const RunningGame& game);
  // States 3 to 8: a piece is dealt, played or resolved.
  static bool InPlay(EGameState s);
  // States 3 to 12: the board is on screen, or under what is on top of it.
  static bool ShowsBoard(EGameState s);
  // A state change that a running move asks for (5 to 7): made only while the
  // play screen or the move's own states are up, so that a screen the player
  // opened meanwhile (pause, not enough diamonds) stays.
  static void SetMoveState(RunningGame& game, EGameState _state);
  // Time since start of the last accepted change.
  static float GetStartTime(const RunningGame& game);

  // A new scene is a new run of the game: the state machine starts over.
  // After every other start hook, so that the first screen is composed over the
  // scene as the start hooks left it (the first piece has shown its rotate guide).
  static constexpr int kStartOrder = 10;
  // The game-over screen asks for its interstitial this long after it came up
  // (or when it is left sooner), so that the diamonds the game paid are seen.
  static constexpr float kGainShown = 2.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  int StartOrder() const override { return kStartOrder; }
};

}  // namespace quintet
