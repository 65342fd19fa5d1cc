// The move on the board: at the drop the core resolves the whole move, and this
// reveals its steps one after the other. A step's group turns pending and goes to
// the merge animation; when the animation says the group has collapsed, the dropped
// cell shows its new value or explodes; the next step follows, and the move ends
// with its score. Nothing here decides a rule: every value comes from the move.
#pragma once

#include <array>
#include <cstddef>

#include "engine/component.h"
#include "game/board/DropRecord.h"
#include "game/core/game.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class CheckComplete : public eng::ComponentOf<CheckComplete> {
 public:
  // Before BoardCells, which restores the saved cells into the mirror cleared here.
  static constexpr int kStartOrder = -20;

  // The chain being revealed: 0 the piece's first dropped cell, 1 its second.
  int record = 0;
  std::array<DropRecord, 2> records;
  bool moving = false;  // from a drop to the end of its resolution

  void Awake() override { RunningGame::Of(*this).checkComplete = this; }
  void Start() override;
  int StartOrder() const override { return kStartOrder; }

  // The piece's numbered cells are dropped where it stands.
  void SettingDataByNewBlock();
  // The cells are written onto the board and the move they make is resolved; its
  // first step is revealed by SetCheck.
  void StartMove(core::Drop drop);
  void SetCheck();
  DropRecord& Current() { return records[static_cast<size_t>(record)]; }
  // Leaving the game (home, replay) ends the move that still plays out: the rest
  // of its merges happen at once, scored as they would have been, and its
  // animation and explosions stop.
  void StopMove();

  // The merge animation has moved the group of the record being revealed into its
  // dropped cell: the cell rises (or explodes) and the board shows it.
  void GroupCollapsed();

  // The move being revealed.
  const core::Move& Move() const { return move_; }

 private:
  // Reveals the next step of the record being revealed, or its last search when it
  // has no more. Returns true when a group went to the animation.
  bool CheckStep();
  // The end of the step under way: the dropped cell rises, or it explodes with its
  // block.
  void EndStep();
  // A cell of the board, shown and mirrored.
  void WriteCell(int i, int value);
  void EndMove();
  // Plays the rest of the move under way at once, without its animation.
  void FinishMove();

  core::Move move_;
  size_t nextStep_ = 0;
  core::Game shown_;     // the game as the board shows it, the steps so far applied
  core::Game after_;     // the game once the step under way has been applied
  int leftSecond_ = -1;  // what the next drop's Drop::leftSecond is
};

}  // namespace quintet
