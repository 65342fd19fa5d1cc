/*
 * Forgets the step, group and drop, but leaves nowMergeLevel alone.
 */
#include "game/board/DropRecord.h"

namespace quintet {

void DropRecord::ResetCheck() {
  step = {};
  check.fill(false);
  dropIndex = -1;
  dropData = -1;
}

}  // namespace quintet
