// Starts the social SDK once, at start.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class GameManager : public eng::ComponentOf<GameManager> {
 public:
  void Awake() override { RunningGame::Of(*this).gameManager = this; }
  void Start() override;
};

}  // namespace quintet
