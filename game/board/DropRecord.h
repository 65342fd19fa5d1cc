// What the board shows of one dropped cell's chain: the step of the move being
// played for it, the group's cells, the dropped cell and its value, and the level
// the merge animation has come down to. CheckComplete keeps one per dropped cell.
#pragma once

#include <array>

#include "game/board/board_geometry.h"
#include "game/core/game.h"

namespace quintet {

class DropRecord {
 public:
  core::Step step;  // the step shown
  std::array<bool, kCellCount> check{};
  int dropIndex = -1;
  int dropData = -1;
  int nowMergeLevel = 0;

  void ResetCheck();
  void SetCheck(int i) { check[static_cast<size_t>(i)] = true; }
  bool GetCheck(int i) const { return check[static_cast<size_t>(i)]; }
  void SetDropIndex(int i) { dropIndex = i; }
  int GetDropIndex() const { return dropIndex; }
  void SetDropData(int v) { dropData = v; }
  int GetDropData() const { return dropData; }
  void SetNowMergeLevel(int l) { nowMergeLevel = l; }
  int GetNowMergeLevel() const { return nowMergeLevel; }
};

}  // namespace quintet
