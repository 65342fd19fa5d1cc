/*
 * Registers itself as the second record and starts with no drop.
 */
#include "game/board/CheckData2.h"

namespace quintet {

void CheckData2::Awake() {
  RunningGame::Of(*this).checkData2 = this;
  ResetCheck();
}

}  // namespace quintet
