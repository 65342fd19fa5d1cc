// The rules of the board as plain functions of a board value: the group search,
// the levels and directions a merge plays, the level-up, the explosion's block and
// the two questions of the end of the game. Nothing here touches the scene, the
// store or the log; the core (game.h) resolves moves with them, and the merge
// animation and CheckGameOver ask them about the steps and the board they show.
#pragma once

#include <array>
#include <vector>

#include "game/board/ENear.h"
#include "game/board/board_geometry.h"

namespace quintet::rules {

// The 25 cell codes of the board, indexed as in board_geometry.h.
struct Board {
  std::array<int, kCellCount> cells{};

  int operator[](int i) const { return cells[static_cast<size_t>(i)]; }
  int& operator[](int i) { return cells[static_cast<size_t>(i)]; }
  int At(int x, int y) const { return (*this)[Index(x, y)]; }
  friend bool operator==(const Board&, const Board&) = default;
};

using CellSet = std::array<bool, kCellCount>;

// The smallest group that merges.
inline constexpr int kMinGroup = 3;

// The group search from a dropped cell holding `value`. Each pass expands the
// lowest cell found but not yet expanded (neighbours right, left, above, below);
// the last pass finds none. A bomb is not searched: one pass, no group.
struct Search {
  CellSet group{};     // the cells found, the dropped cell included
  CellSet expanded{};  // the cells whose neighbours were looked at
  int passes = 0;      // one log line each
  int size = 0;
  bool bomb = false;

  bool Merges() const { return !bomb && size >= kMinGroup; }
};
Search SearchGroup(const Board& board, int drop, int value);

// For every cell of `group` its grid distance from the dropped cell, -1 for the
// others, and the largest of them (0 for a group of one).
struct Levels {
  std::array<int, kCellCount> level{};
  int largest = 0;
  friend bool operator==(const Levels&, const Levels&) = default;
};
Levels LevelsOf(const CellSet& group, int drop);

// The direction fill: a depth-first walk from (x, y) over the cells holding
// `value` (right, left, above, below), giving each cell it reaches first the side
// it lies on of the cell that reached it; (x, y) itself gets `direction`. Cells
// that already have a direction in `near` stop the walk.
using Directions = std::array<ENear, kCellCount>;
Directions FillDirections(const Board& board, Directions near, int x, int y, int value,
                          ENear direction);

// What the level-up makes of the dropped cell's code (a pending code counts as
// the value it stands for): the next value, or an explosion for the top value
// and the bomb.
struct LevelUp {
  bool explodes = false;
  int value = kEmpty;  // the new value; empty when it explodes
};
LevelUp LevelUpOf(int code);

// A cell of the board and the value it holds: a dropped cell, a cleared one.
struct Cell {
  int index = -1;
  int value = kEmpty;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The cells of the 3x3 block around `centre` that an explosion clears, in index
// order: numbers and top values only; empty cells, bombs and pending cells stay.
struct Block {
  std::array<Cell, 9> cells{};
  int count = 0;

  const Cell* begin() const { return cells.data(); }
  const Cell* end() const { return cells.data() + count; }
  friend bool operator==(const Block&, const Block&) = default;
};
Block BlockOf(const Board& board, int centre);
// Whether the cell `index` lies in the 3x3 block around `centre`.
bool InBlock(int centre, int index);
std::vector<Cell> BlastOf(const Board& board, int centre);

// The cells whose merge was being animated (codes of kPending and more).
CellSet PendingOf(const Board& board);

// True when no cell is free; a pending cell counts as free.
bool IsGameOver(const Board& board);
// True when no two edge-adjacent cells are both empty; a pending cell blocks.
bool IsOnlyOneBlock(const Board& board);

}  // namespace quintet::rules
