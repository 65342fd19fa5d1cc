/*
 * Gives the shared effect code the position it starts from, read from checkData1.
 */
#include "game/effects/Boomp1.h"

#include "game/board/CheckData1.h"

namespace quintet {

eng::Vec3 Boomp1::DropPosition(const RunningGame& game) {
  return game.checkData1->GetDropPosition();
}

}  // namespace quintet
