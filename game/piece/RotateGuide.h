// The slowly spinning hint around a two-cell piece at home.
#pragma once

#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class RotateGuide : public eng::ComponentOf<RotateGuide> {
 public:
  bool disable = false;
  float rotateSpeed = 110.0f;  // degrees per second
  float angle_z = 0.0f;

  void Awake() override { RunningGame::Of(*this).rotateGuide = this; }
  void Update() override { RotationProcess(); }
  void Reset();
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }

 private:
  void RotationProcess();
};

}  // namespace quintet
