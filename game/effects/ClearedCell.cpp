/*
 * Shows the value a cell had and shrinks it until it destroys its own object, so whoever spawned
 * it need not track it.
 */
#include "game/effects/ClearedCell.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "game/board/board_geometry.h"

namespace quintet {

eng::Vec3 ClearedCell::GetPosition(int index) {
  return CellCentre(index);
}

void ClearedCell::SetIndex(int index) {
  object().SetPosition(GetPosition(index));
}

void ClearedCell::SetData(int data) {
  // Values index img from 1, so other codes must stop here.
  if (!IsValue(data)) return;
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img[static_cast<size_t>(data - 1)];
}

void ClearedCell::Update() {
  if (!action) return;
  eng::Object& o = object();
  eng::Vec3 s = eng::Lerp(o.LocalScale(), minScale, fadeoutSpeed * engine().delta());
  // Easing alone would only creep towards the minimum; from 0.5 down it snaps there, which
  // triggers the destruction below.
  if (s.x <= 0.5f) s = minScale;
  o.SetLocalScale(s);
  if (s == minScale) engine().scene().Destroy(&o);
}

}  // namespace quintet
