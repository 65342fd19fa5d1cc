#include "game/piece/RotateGuide.h"

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/sprite.h"

namespace quintet {

void RotateGuide::Reset() {
  angle_z = 0;
  object().SetLocalEulerZ(0);
}

void RotateGuide::RotationProcess() {
  auto* sprite = object().GetComponent<eng::Sprite>();
  if (sprite) sprite->spin = 0;
  if (disable || engine().reducedMotion()) return;
  angle_z -= rotateSpeed * engine().delta();
  // Under the pause screen, a dialog or a video nobody sees it turn: it stands
  // still there, and so does the screen.
  if (RunningGame::Of(*this).machine.state != EGameState::UserPlay) return;
  if (sprite) sprite->spin = -rotateSpeed;
  object().SetEulerZ(angle_z);
}

}  // namespace quintet
