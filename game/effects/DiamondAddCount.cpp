/*
 * Shows a gain and fades it in timed steps, then deactivates its object. A new gain restarts the
 * fade at full opacity.
 */
#include "game/effects/DiamondAddCount.h"

#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/sprite.h"

namespace quintet {

void DiamondAddCount::SetAction(int count) {
  if (auto* label = object().GetComponent<eng::Label>()) {
    label->text = std::string("+").append(std::to_string(count));
    label->color = {1, 1, 1, 1};
  }
  startTime = engine().now();
  alpha = 255;
}

void DiamondAddCount::Process() {
  float now = engine().now();
  if (now - startTime < 0.05f) return;
  startTime = now;
  // At 0.05 s or more a step, 255 takes 51 steps, about 2.6 s; with reduced motion 17 steps, about
  // 0.9 s.
  alpha -= engine().reducedMotion() ? 15 : 5;
  if (alpha <= 0) alpha = 0;
  if (auto* label = object().GetComponent<eng::Label>()) label->color = {1, 1, 1, alpha / 255};
  if (alpha <= 0) object().SetActive(false);
}

}  // namespace quintet
