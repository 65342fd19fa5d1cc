#include "game/piece/RotateGuide.h"

#include "engine/object.h"
#include "engine/platform.h"
#include "engine/sprite.h"
#include "game/flow/HowToPlay.h"

namespace quintet {

void RotateGuide::Reset() {
  // The stored angle is cleared too, or the next update would bring the old one back.
  angle_z = 0;
  object().SetLocalEulerZ(0);
}

void RotateGuide::RotationProcess() {
  auto* sprite = object().GetComponent<eng::Sprite>();
  if (sprite) sprite->spin = 0;
  if (disable || engine().reducedMotion()) return;
  angle_z -= rotateSpeed * engine().delta();
  // Under the pause screen, a dialog, a video or the guide to the game nobody
  // sees it turn: it stands still there, and so does the screen.
  RunningGame& game = RunningGame::Of(*this);
  if (game.machine.state != EGameState::UserPlay) return;
  if (game.howToPlay && game.howToPlay->IsOpen()) return;
  if (sprite) sprite->spin = -rotateSpeed;
  object().SetEulerZ(angle_z);
}

}  // namespace quintet
