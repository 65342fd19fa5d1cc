// Two questions about the board mirror: is it full (the game ends), and is there
// no room left for a two-cell piece.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckGameOver : public eng::ComponentOf<CheckGameOver> {
 public:
  void Awake() override { RunningGame::Of(*this).checkGameOver = this; }

  // True when no cell is free; a pending cell counts as free.
  bool IsGameOver() const;
  // True when no two edge-adjacent cells are both empty; a pending cell blocks.
  bool IsOnlyOneBlock() const;
};

}  // namespace quintet
