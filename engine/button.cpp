/*
 * Tests a world point against a hit area in the object's local units.
 */
#include "engine/button.h"

#include <algorithm>
#include <cmath>

#include "engine/object.h"

namespace eng {

bool HitArea::Contains(float worldX, float worldY) const {
  Vec3 s = object().LossyScale();
  if (s.x == 0 || s.y == 0) return false;
  Vec3 p = object().WorldToLocal({worldX, worldY, object().Position().z});
  // Zero inside the box: centerX 0, width 10 and p.x 7 give 2.
  float dx = std::max(std::fabs(p.x - centerX) - width * 0.5f, 0.0f);
  float dy = std::max(std::fabs(p.y - centerY) - height * 0.5f, 0.0f);
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace eng
