/*
 * Gives the shared effect code the position it starts from, read from checkData2.
 */
#include "game/effects/Boomp2.h"

#include "game/board/CheckData2.h"

namespace quintet {

eng::Vec3 Boomp2::DropPosition(const RunningGame& game) {
  return game.checkData2->GetDropPosition();
}

}  // namespace quintet
