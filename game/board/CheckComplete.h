// The merge resolution: takes the dropped cells from the piece, finds the group of
// equal edge-connected cells around each (the rules in rules.h), marks groups of
// three or more pending and hands them to the merge animation, raises the dropped
// cell when the animation says the group has collapsed, chains, and ends the move.
#pragma once

#include "engine/component.h"
#include "game/board/ENear.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckRecord;

class CheckComplete : public eng::ComponentOf<CheckComplete> {
 public:
  // Before KeshBlock, which restores the saved cells into the mirror cleared here.
  static constexpr int kStartOrder = -20;

  int checkNo = 1;
  bool moving = false;  // from a drop to the end of its resolution

  void Awake() override { RunningGame::Of(*this).checkComplete = this; }
  void Start() override;
  int StartOrder() const override { return kStartOrder; }

  void SettingDataByNewBlock();
  void SetCheck();
  void SetCheck1();
  void SetCheck2();
  int GetCheckNo() const { return checkNo; }
  // Leaving the game (home, replay) ends the move that still plays out: the rest
  // of its merges happen at once, scored as they would have been, and its
  // animation and explosions stop.
  void StopMove();

  // The merge animation has moved the group of record 1 or 2 into its dropped cell:
  // the cell rises (or explodes) and the board shows it.
  void GroupCollapsed(int record);

  // The steps of a check, on record 1 or 2, each writing its results into the
  // record; the group search writes the log line "CheckCompare1" once per pass.
  void CheckCompare1(int value);
  void CheckCompare2(int value);
  void NearLevelCalc1();
  void NearLevelCalc2();
  void CheckNearValue1(int x, int y, int value, ENear direction);
  void CheckNearValue2(int x, int y, int value, ENear direction);

 private:
  // One check step; `record` is 1 or 2. Returns true when a group went to the
  // animation.
  bool CheckStep(int record);
  // The group search; true when a group of three or more was found and scored.
  bool CheckCompare(CheckRecord& r, int record, int value);
  void NearLevelCalc(CheckRecord& r);
  void CheckNearValue(CheckRecord& r, int x, int y, int value, ENear direction);
  void MakeLevelUp(int record);
  CheckRecord& Record(int record);
  // A cell of the board, shown and mirrored.
  void WriteCell(int i, int value);
  void EndMove();
  // Plays the rest of the move under way at once, without its animation.
  void FinishMove();
};

}  // namespace quintet
