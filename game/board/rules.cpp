/*
 * Finds groups, measures and directs their merges, works out level-ups and blasts, and tells
 * whether room is left, using only the values passed in. SearchGroup comes first in a merge:
 * LevelsOf takes the group it finds, and FillDirections walks the same kind of connected cells for
 * their sides. BlockOf gives the cells to clear once LevelUpOf reports an explosion. The board
 * passed in is never changed; callers apply the results.
 */
#include "game/board/rules.h"

#include <algorithm>
#include <cstdlib>

namespace quintet::rules {
namespace {

void Fill(const Board& board, Directions& near, int x, int y, int value, ENear direction) {
  if (!OnBoard(x, y)) return;
  ENear& here = near[static_cast<size_t>(Index(x, y))];
  if (here != ENear::None || board.At(x, y) != value) return;
  // Set before the calls below, since this mark is what stops two neighbours from calling each
  // other forever; the direction passed in must therefore not be None.
  here = direction;
  Fill(board, near, x + 1, y, value, ENear::Right);
  Fill(board, near, x - 1, y, value, ENear::Left);
  Fill(board, near, x, y + 1, value, ENear::Top);
  Fill(board, near, x, y - 1, value, ENear::Bottom);
}

}  // namespace

// Every cell found is expanded once, in some pass, and the last pass finds none
// left: the passes are the group's size plus one, whatever order they take.
Search SearchGroup(const Board& board, int drop, int value) {
  Search s;
  s.passes = 1;
  if (value == kBomb) {
    // Only the dropped cell is marked and size stays 0.
    if (drop >= 0 && drop < kCellCount) s.group[static_cast<size_t>(drop)] = true;
    s.bomb = true;
    return s;
  }
  if (drop < 0 || drop >= kCellCount) return s;
  std::array<int, kCellCount> todo{};
  int count = 0;
  s.group[static_cast<size_t>(drop)] = true;
  todo[static_cast<size_t>(count++)] = drop;
  while (count > 0) {
    // Takes the cell found last; a group of three ends with size 3 and 4 passes in any order.
    int next = todo[static_cast<size_t>(--count)];
    s.expanded[static_cast<size_t>(next)] = true;
    ++s.passes;
    ++s.size;
    int x = Column(next), y = Row(next);
    for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
      if (!OnBoard(nx, ny)) continue;
      size_t i = static_cast<size_t>(Index(nx, ny));
      if (s.group[i] || board[static_cast<int>(i)] != value) continue;
      s.group[i] = true;
      todo[static_cast<size_t>(count++)] = static_cast<int>(i);
    }
  }
  return s;
}

Levels LevelsOf(const CellSet& group, int drop) {
  Levels l;
  l.level.fill(-1);
  int x0 = Column(drop), y0 = Row(drop);
  for (int i = 0; i < kCellCount; ++i) {
    if (!group[static_cast<size_t>(i)]) continue;
    // Counts columns plus rows, not steps through the group: from (2, 2) to (4, 1) is 3.
    int d = std::abs(x0 - Column(i)) + std::abs(y0 - Row(i));
    l.level[static_cast<size_t>(i)] = d;
    l.largest = std::max(l.largest, d);
  }
  return l;
}

Directions FillDirections(const Board& board, Directions near, int x, int y, int value,
                          ENear direction) {
  Fill(board, near, x, y, value, direction);
  return near;
}

LevelUp LevelUpOf(int code) {
  // Collapse marks the dropped cell pending before it asks, so 53 must give 4 just as 3 does, and
  // 57 must explode just as 7 does.
  int a = code >= kPending ? code - kPending : code;
  if (a == kTopValue || a == kBomb) return {true, kEmpty};
  return {false, a + 1};
}

Block BlockOf(const Board& board, int centre) {
  Block out;
  int x = Column(centre), y = Row(centre);
  for (int row = y - 1; row <= y + 1; ++row)
    for (int col = x - 1; col <= x + 1; ++col) {
      // In a corner this leaves four of the nine cells.
      if (!OnBoard(col, row)) continue;
      int v = board.At(col, row);
      if (v != kEmpty && v <= kTopValue)
        out.cells[static_cast<size_t>(out.count++)] = {Index(col, row), v};
    }
  return out;
}

bool InBlock(int centre, int index) {
  // Compares columns and rows because neighbouring indices can be far apart: 4 ends row 0 and 5
  // starts row 1.
  return std::abs(Column(index) - Column(centre)) <= 1 && std::abs(Row(index) - Row(centre)) <= 1;
}

std::vector<Cell> BlastOf(const Board& board, int centre) {
  Block block = BlockOf(board, centre);
  return {block.begin(), block.end()};
}

CellSet PendingOf(const Board& board) {
  CellSet out{};
  for (int i = 0; i < kCellCount; ++i) out[static_cast<size_t>(i)] = board[i] >= kPending;
  return out;
}

bool IsGameOver(const Board& board) {
  for (int v : board.cells)
    if (v == kEmpty || v >= kPending) return false;
  return true;
}

bool IsOnlyOneBlock(const Board& board) {
  // Stopping at x + 1 keeps the last column from being paired with the next row. A full board also
  // gives true.
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x + 1 < kSide; ++x)
      if (board.At(x, y) == kEmpty && board.At(x + 1, y) == kEmpty) return false;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y + 1 < kSide; ++y)
      if (board.At(x, y) == kEmpty && board.At(x, y + 1) == kEmpty) return false;
  return true;
}

}  // namespace quintet::rules
