// The merge scratch data of one dropped cell: the group found for it, the
// per-cell levels and directions the merge animation plays, and the level-up.
// CheckData1 and CheckData2 are the two records, one per dropped cell.
#pragma once

#include <array>

#include "engine/math.h"
#include "game/board/ENear.h"

namespace quintet {

class CheckRecord {
 public:
  static constexpr int kPending = 50;  // offset of a cell whose merge is being animated

  std::array<bool, 25> check{};
  std::array<bool, 25> _checked{};
  std::array<int, 25> level{};
  std::array<ENear, 25> near{};
  int dropIndex = -1;
  int dropData = -1;
  int nowMergeLevel = 0;

  void ResetCheck();
  void SetCheck(int x, int y) { SetCheck(x + 5 * y); }
  void SetCheck(int i) { check[static_cast<size_t>(i)] = true; }
  bool GetCheck(int x, int y) const { return GetCheck(x + 5 * y); }
  bool GetCheck(int i) const { return check[static_cast<size_t>(i)]; }
  void SetChecked(int x, int y) { SetChecked(x + 5 * y); }
  void SetChecked(int i) { _checked[static_cast<size_t>(i)] = true; }
  bool GetChecked(int x, int y) const { return GetChecked(x + 5 * y); }
  bool GetChecked(int i) const { return _checked[static_cast<size_t>(i)]; }
  void SetLevel(int x, int y, int l) { SetLevel(x + 5 * y, l); }
  void SetLevel(int i, int l) { level[static_cast<size_t>(i)] = l; }
  int GetLevel(int x, int y) const { return GetLevel(x + 5 * y); }
  int GetLevel(int i) const { return level[static_cast<size_t>(i)]; }
  void SetNear(int x, int y, ENear n) { SetNear(x + 5 * y, n); }
  void SetNear(int i, ENear n) { near[static_cast<size_t>(i)] = n; }
  ENear GetNear(int x, int y) const { return GetNear(x + 5 * y); }
  ENear GetNear(int i) const { return near[static_cast<size_t>(i)]; }
  void SetDropIndex(int i) { dropIndex = i; }
  int GetDropIndex() const { return dropIndex; }
  int GetDropIndexX() const { return dropIndex % 5; }
  int GetDropIndexY() const { return dropIndex / 5; }
  void SetDropData(int v) { dropData = v; }
  int GetDropData() const { return dropData; }
  void SetNowMergeLevel(int l) { nowMergeLevel = l; }
  int GetNowMergeLevel() const { return nowMergeLevel; }

  // The dropped cell's centre at depth 180.
  eng::Vec3 GetDropPosition() const;

 protected:
  // The level-up of the dropped cell in the mirror. Returns true when the cell is a
  // top-level cell or a bomb instead: it has then been emptied and must explode.
  bool RaiseOrClear();
  // The explosion's sound and state, after the record's effect has started.
  static void AfterExplosionStart();
};

}  // namespace quintet
