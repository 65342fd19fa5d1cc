/*
 * Places the shared explosion effect at the drop position held by CheckData1.
 */
#include "game/effects/Boomp1.h"

#include "game/board/CheckData1.h"

namespace quintet {

eng::Vec3 Boomp1::DropPosition() {
  return CheckData1::GetInst()->GetDropPosition();
}

}  // namespace quintet
