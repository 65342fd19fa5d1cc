// Starts the social SDK once, at start.
#pragma once

#include "engine/component.h"

namespace quintet {

class GameManager : public eng::ComponentOf<GameManager> {
 public:
  static GameManager* inst;
  static GameManager* GetInst() { return inst; }

  void Awake() override { inst = this; }
  void Start() override;
};

}  // namespace quintet
