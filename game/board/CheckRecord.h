// The merge scratch data of one dropped cell: the group found for it, the
// per-cell levels and directions the merge animation plays, and the level-up.
// CheckData1 and CheckData2 are the two records, one per dropped cell.
#pragma once

#include <array>
#include <vector>

#include "engine/math.h"
#include "game/board/ENear.h"
#include "game/board/board_geometry.h"
#include "game/board/rules.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckRecord {
 public:
  std::array<bool, kCellCount> check{};
  std::array<bool, kCellCount> _checked{};
  std::array<int, kCellCount> level{};
  std::array<ENear, kCellCount> near{};
  int dropIndex = -1;
  int dropData = -1;
  int nowMergeLevel = 0;

  void ResetCheck();
  void SetCheck(int x, int y) { SetCheck(Index(x, y)); }
  void SetCheck(int i) { check[static_cast<size_t>(i)] = true; }
  bool GetCheck(int x, int y) const { return GetCheck(Index(x, y)); }
  bool GetCheck(int i) const { return check[static_cast<size_t>(i)]; }
  void SetChecked(int x, int y) { SetChecked(Index(x, y)); }
  void SetChecked(int i) { _checked[static_cast<size_t>(i)] = true; }
  bool GetChecked(int x, int y) const { return GetChecked(Index(x, y)); }
  bool GetChecked(int i) const { return _checked[static_cast<size_t>(i)]; }
  void SetLevel(int x, int y, int l) { SetLevel(Index(x, y), l); }
  void SetLevel(int i, int l) { level[static_cast<size_t>(i)] = l; }
  int GetLevel(int x, int y) const { return GetLevel(Index(x, y)); }
  int GetLevel(int i) const { return level[static_cast<size_t>(i)]; }
  void SetNear(int x, int y, ENear n) { SetNear(Index(x, y), n); }
  void SetNear(int i, ENear n) { near[static_cast<size_t>(i)] = n; }
  ENear GetNear(int x, int y) const { return GetNear(Index(x, y)); }
  ENear GetNear(int i) const { return near[static_cast<size_t>(i)]; }
  void SetDropIndex(int i) { dropIndex = i; }
  int GetDropIndex() const { return dropIndex; }
  int GetDropIndexX() const { return Column(dropIndex); }
  int GetDropIndexY() const { return Row(dropIndex); }
  void SetDropData(int v) { dropData = v; }
  int GetDropData() const { return dropData; }
  void SetNowMergeLevel(int l) { nowMergeLevel = l; }
  int GetNowMergeLevel() const { return nowMergeLevel; }

  // The dropped cell's centre at the effects' depth.
  eng::Vec3 GetDropPosition() const;

 protected:
  // The level-up of the dropped cell in the mirror. Returns true when the cell is a
  // top-level cell or a bomb instead: it and the block around it have then been
  // emptied (the block's cells are in `cleared`), and the explosion must play.
  bool RaiseOrClear(RunningGame& game, std::vector<rules::Cleared>& cleared);
  // The explosion's sound and state, after the record's effect has started.
  static void AfterExplosionStart(RunningGame& game);
};

}  // namespace quintet
