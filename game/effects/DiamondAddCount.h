// The "+n" label beside the diamond count, fading out after a gain.
#pragma once

#include "engine/component.h"

namespace quintet {

class DiamondAddCount : public eng::ComponentOf<DiamondAddCount> {
 public:
  float startTime = 0;
  float alpha = 0;  // 0 to 255

  void Update() override { Process(); }
  void SetAction(int count);
  void Process();
};

}  // namespace quintet
