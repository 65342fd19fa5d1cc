// The question before a new game throws a scored one away: the pause screen's
// replay asks "Start a new game? This game's score of N is lost." over the pause
// dialog, with the focus on "Keep playing".
#pragma once

#include <string>

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class ConfirmDialog : public eng::ComponentOf<ConfirmDialog> {
 public:
  // Whether a new game started now would lose a score: an unfinished game with points.
  static bool WouldLoseScore(const RunningGame& game);
  static std::string Question(int score);
  // What the question says the player loses: "This game's score of N is lost."
  static std::string Loss(int score);

  void Update() override;

  void Ask();
  // Closes the question, back to the pause screen under it.
  void Cancel();
  // Closes the question and returns to the game.
  void KeepPlaying();
  // Closes the question and starts the new game.
  void NewGame();
  bool IsOpen() const;
};

}  // namespace quintet
