/*
 * Carries one discarded numeral to a point below the board while shrinking it, then destroys its
 * object. Process does nothing until SetAction has been called, so value and position are set
 * first.
 */
#include "game/piece/E_BlockDelete.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/platform.h"

namespace quintet {

void E_BlockDelete::Start() {
  float w = static_cast<float>(engine().screenWidth());
  float h = static_cast<float>(engine().screenHeight());
  // Left of centre, just below the board, wherever the screen's shape puts it.
  targetPos = {-41.25f, (-55.0f * h) / w - 9.0f + 15.95f, 160};
}

void E_BlockDelete::SetData(int data) {
  if (data < 1 || data > kBomb) return;
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img[static_cast<size_t>(data - 1)];
}

void E_BlockDelete::SetPosition(eng::Vec3 world) {
  object().SetPosition(world);
}

void E_BlockDelete::Process() {
  if (!active) return;
  eng::Object& o = object();
  float dt = engine().delta();
  o.SetPosition(eng::Lerp(o.Position(), targetPos, moveSpeed * dt));
  o.SetLocalScale(eng::Lerp(o.LocalScale(), targetScale, scaleSpeed * dt));
  // Each step closes only a share of the gap, so coming within 5 units (25 squared) counts as
  // having arrived.
  if (eng::SqrDistance(o.Position(), targetPos) <= 25) {
    active = false;
    engine().scene().Destroy(&o);
  }
}

}  // namespace quintet
