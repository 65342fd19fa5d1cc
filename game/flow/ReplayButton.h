// The replay button: a new game on an empty board. On the pause screen of a game
// that has a score it asks first (ConfirmDialog).
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class ReplayButton : public eng::ComponentOf<ReplayButton> {
 public:
  void SetAction();
  static void StartNewGame(RunningGame& game);
};

}  // namespace quintet
