/*
 * Steps a two-cell picture through one value's run of frames while its opacity rises or falls,
 * then destroys its own object. SetColor picks the run and shows its first frame, SetPlay starts
 * the clock, and each later tick may advance one frame.
 */
#include "game/effects/TwoBlockAnimation.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "game/board/board_geometry.h"

namespace quintet {

void TwoBlockAnimation::SetPosition(eng::Vec3 p1, eng::Vec3 p2) {
  object().SetPosition((p1 + p2) / 2.0f);
}

void TwoBlockAnimation::SetRotation(ENear n) {
  switch (n) {
    case ENear::Top:
      object().SetEulerZ(180);
      break;
    case ENear::Bottom:
      object().SetEulerZ(0);
      break;
    case ENear::Left:
      object().SetEulerZ(-90);
      break;
    case ENear::Right:
      object().SetEulerZ(90);
      break;
    default:
      break;
  }
}

// Value 3 starts at frame 5 * 2 = 10. A number that is no value keeps the earlier start.
void TwoBlockAnimation::SetColor(int data) {
  if (IsValue(data)) defaultIndex = maxFrame * (data - 1);
  Show(defaultIndex);
}

void TwoBlockAnimation::SetAlpha(float a) {
  if (auto* sprite = object().GetComponent<eng::Sprite>()) sprite->color = {1, 1, 1, a};
}

void TwoBlockAnimation::SetPlay() {
  aniIndex = 0;
  isPlay = true;
  startTime = engine().now();
}

// A tick advances at most one frame, so a slow tick lengthens the fade and skips nothing. Steps 1
// to 4 give opacity 0.4 to 1 fading in, or 0.6 to 0 fading out; step 5 destroys the object.
void TwoBlockAnimation::PlayAnimation() {
  float now = engine().now();
  if (now - startTime < 0.04f) return;
  ++aniIndex;
  startTime = now;
  if (aniIndex >= maxFrame) {
    engine().scene().Destroy(&object());
    return;
  }
  Show(defaultIndex + aniIndex);
  float f = static_cast<float>(aniIndex + 1) / static_cast<float>(maxFrame);
  SetAlpha(fadein ? f : 1 - f);
}

void TwoBlockAnimation::Show(int index) {
  if (!img || index < 0 || index >= static_cast<int>(img->size())) return;
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = (*img)[static_cast<size_t>(index)];
}

}  // namespace quintet
