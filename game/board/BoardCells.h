// The board: owns the cells, restores them at start and empties them for a new
// game. Cells are addressed as in board_geometry.h.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/object.h"
#include "game/board/board_geometry.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class block;

class BoardCells : public eng::ComponentOf<BoardCells> {
 public:
  // After CheckComplete, which clears the mirror that the load fills.
  static constexpr int kStartOrder = -10;

  std::array<eng::Object*, kCellCount> blockList{};

  void Awake() override { RunningGame::Of(*this).boardCells = this; }
  void Start() override;
  // Steps the top level's frames of the shown cells: one tick for the board rather
  // than one for each cell.
  void Update() override;
  int StartOrder() const override { return kStartOrder; }

  int GetData(int x, int y) const;
  void SetData(int x, int y, int value);
  void SetData(int i, int value) { SetData(Column(i), Row(i), value); }
  void SetTemp(int x, int y);
  bool IsTemp(int x, int y) const;
  void ResetTemp(int x, int y);
  void SetBlast(int x, int y, bool blast);
  void SetRefused(int x, int y, bool refused);
  void Reset();

  // The cell component at (x, y); nullptr before the start hook.
  block* Cell(int x, int y) const;
  // The cell component of each index (nullptr before the start hook).
  const std::array<block*, kCellCount>& Cells() const { return cells_; }
  // Counted up on each write of a cell's value and each change of a cell's preview
  // marks: equal counts, no change between.
  unsigned changes() const { return changes_; }

  // The value a stored cell code loads as: a pending code as the value it stands
  // for, a code that is no cell code as empty (with one error line).
  int LoadedValue(int key, int stored) const;

 private:
  std::array<block*, kCellCount> cells_{};  // the block of each of blockList
  unsigned changes_ = 0;
};

}  // namespace quintet
