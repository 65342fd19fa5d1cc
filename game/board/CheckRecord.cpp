#include "game/board/CheckRecord.h"

namespace quintet {

void CheckRecord::ResetCheck() {
  step = {};
  check.fill(false);
  dropIndex = -1;
  dropData = -1;
}

}  // namespace quintet
