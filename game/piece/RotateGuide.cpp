#include "game/piece/RotateGuide.h"

#include "engine/object.h"
#include "engine/platform.h"

namespace quintet {

void RotateGuide::Reset() {
  angle_z = 0;
  object().SetLocalEulerZ(0);
}

void RotateGuide::RotationProcess() {
  if (disable) return;
  angle_z -= rotateSpeed * engine().delta();
  object().SetEulerZ(angle_z);
}

}  // namespace quintet
