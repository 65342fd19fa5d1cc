// The face of the dialog shared by the game-over, pause and not-enough screens:
// game over lightens the veil and the panel so that the final board shows, and
// adds its heading, the final score and "New best!" when the game raised the
// best score, and moves the home and replay buttons off the board to the
// boosters' places, which game over leaves empty; the video button keeps its
// place beside the heading, off the board, and shrinks. Pause shows its own
// heading and the resume control instead.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/EGameState.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class GameOverPanel : public eng::ComponentOf<GameOverPanel> {
 public:
  // Set by the scene.
  eng::ObjectRef veil;     // the dim layer over the board
  eng::ObjectRef summary;  // heading, final score and the new-best line
  eng::ObjectRef finalScore, newBest;
  eng::ObjectRef resume;
  eng::ObjectRef pauseTitle;  // the pause screen's heading
  // The home and replay buttons, with their places on the dialog and on game over.
  struct Moved {
    eng::ObjectRef button;
    eng::Vec3 onDialog, onGameOver;
  };
  Moved home, replay;
  eng::ObjectRef video;
  float veilAlpha = 0.85f, panelAlpha = 1;  // pause and not enough
  float gameOverVeilAlpha = 0.5f, gameOverPanelAlpha = 0;
  float gameOverVideoScale = 0.7f;
  float gameOverButtonScale = 1;  // home and replay, in line with the buttons beside them

  void Awake() override;
  void Start() override;
  // Called on every accepted state change, after the state's screen is composed.
  void Apply(EGameState s);

 private:
  int bestBefore = 0;  // the best score when the current game began
  void SetLook(bool gameOver);
};

}  // namespace quintet
