/*
 * Registers the record with the running game and clears its marks on waking.
 */
#include "game/board/CheckData1.h"

namespace quintet {

void CheckData1::Awake() {
  RunningGame::Of(*this).checkData1 = this;
  ResetCheck();
}

}  // namespace quintet
