#include "game/effects/DiamondAddCount.h"

#include <string>

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/sprite.h"

namespace quintet {

void DiamondAddCount::SetAction(int count) {
  if (auto* label = object().GetComponent<eng::Label>()) {
    label->text = std::string("+").append(std::to_string(count));
    label->color = {1, 1, 1, 1};
  }
  startTime = eng::Time::Now();
  alpha = 255;
}

void DiamondAddCount::Process() {
  float now = eng::Time::Now();
  if (now - startTime < 0.05f) return;
  startTime = now;
  alpha -= eng::Motion::Reduced() ? 15 : 5;
  if (alpha <= 0) alpha = 0;
  if (auto* label = object().GetComponent<eng::Label>()) label->color = {1, 1, 1, alpha / 255};
  if (alpha <= 0) object().SetActive(false);
}

}  // namespace quintet
