/*
 * Slides a chip from its home cell to the neighbouring one. The target is worked out from the home
 * position and the side, so both must be set before SetTargetPosition, and Move then runs each
 * tick until it returns true. Only the object travels; the stored home position stays.
 */
#include "game/effects/MergeChip.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "game/board/board_geometry.h"

namespace quintet {

// A value and its pending code pick the same picture; any other number leaves the picture
// unchanged.
void MergeChip::SetColor(int data) {
  int slot = -1;
  if (IsValue(data)) slot = data - 1;
  if (IsPendingCode(data)) slot = data - kFirstPending;
  if (slot < 0) return;
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img ? (*img)[static_cast<size_t>(slot)] : eng::Image{};
}

void MergeChip::SetPosition(int i) {
  SetPosition(Column(i), Row(i));
}

void MergeChip::SetPosition(int xIndex, int yIndex) {
  position = CellCentre(xIndex, yIndex);
  object().SetPosition(position);
}

void MergeChip::SetNear(ENear n) {
  near = n;
  if (n == ENear::None) engine().log().Info("ENear.None");
}

// The chip moves away from the named side: Top lowers y, Left raises x. None keeps the previous
// target.
void MergeChip::SetTargetPosition() {
  switch (near) {
    case ENear::Centre:
      targetPos = position;
      break;
    case ENear::Top:
      targetPos = position + eng::Vec3{0, -kCellPitch, 0};
      break;
    case ENear::Bottom:
      targetPos = position + eng::Vec3{0, kCellPitch, 0};
      break;
    case ENear::Left:
      targetPos = position + eng::Vec3{kCellPitch, 0, 0};
      break;
    case ENear::Right:
      targetPos = position + eng::Vec3{-kCellPitch, 0, 0};
      break;
    default:
      break;
  }
}

// Easing slows as the gap shrinks, so within 5 units (squared distance 25) the chip snaps onto the
// target.
bool MergeChip::Move() {
  eng::Object& o = object();
  eng::Vec3 p = eng::Lerp(o.Position(), targetPos, engine().delta() * moveSpeed);
  o.SetPosition(p);
  if (eng::SqrDistance(p, targetPos) > 25) return false;
  o.SetPosition(targetPos);
  return true;
}

}  // namespace quintet
