/*
 * Places a colour chip on a five-by-five grid and eases it one cell over. Setting the position and
 * the side comes first, since SetTargetPosition combines them; Move then closes the gap tick by
 * tick and says when it is done.
 */
#include "game/effects/e_color.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/platform.h"

namespace quintet {

// Cells lie 17.5 apart with index 2 at zero; 4 and any index outside the grid give 35.
float e_color::CellCoord(int k) {
  switch (k) {
    case 0:
      return -35.0f;
    case 1:
      return -17.5f;
    case 2:
      return 0.0f;
    case 3:
      return 17.5f;
    default:
      return 35.0f;
  }
}

// Codes 51 to 57 show the same pictures as 1 to 7, so 53 and 3 both use slot 2. Other codes change
// nothing.
void e_color::SetColor(int data) {
  int slot = -1;
  if (data >= 1 && data <= 7) slot = data - 1;
  if (data >= 51 && data <= 57) slot = data - 51;
  if (slot < 0) return;
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img[static_cast<size_t>(slot)];
}

// Cells count along the rows: 7 is column 2, row 1, centred at (0, -17.5).
void e_color::SetPosition(int i) {
  SetPosition(i % 5, i / 5);
}

void e_color::SetPosition(int xIndex, int yIndex) {
  position = {CellCoord(xIndex), CellCoord(yIndex), 180};
  object().SetPosition(position);
}

void e_color::SetNear(ENear n) {
  near = n;
  if (n == ENear::None) eng::Log::Info("ENear.None");
}

// The step leads away from the named side, so Right moves toward lower x.
void e_color::SetTargetPosition() {
  constexpr float kStep = 17.5f;
  switch (near) {
    case ENear::Centor:
      targetPos = position;
      break;
    case ENear::Top:
      targetPos = position + eng::Vec3{0, -kStep, 0};
      break;
    case ENear::Bottom:
      targetPos = position + eng::Vec3{0, kStep, 0};
      break;
    case ENear::Left:
      targetPos = position + eng::Vec3{kStep, 0, 0};
      break;
    case ENear::Right:
      targetPos = position + eng::Vec3{-kStep, 0, 0};
      break;
    default:
      break;
  }
}

// Arrival is declared within 5 units, and the snap removes what is left so the chip ends exactly
// on target.
bool e_color::Move() {
  eng::Object& o = object();
  eng::Vec3 p = eng::Lerp(o.Position(), targetPos, eng::Time::Delta() * moveSpeed);
  o.SetPosition(p);
  if (eng::SqrDistance(p, targetPos) > 25) return false;
  o.SetPosition(targetPos);
  return true;
}

}  // namespace quintet
