/*
 * Places the shared explosion effect at the drop position held by CheckData2.
 */
#include "game/effects/Boomp2.h"

#include "game/board/CheckData2.h"

namespace quintet {

eng::Vec3 Boomp2::DropPosition() {
  return CheckData2::GetInst()->GetDropPosition();
}

}  // namespace quintet
