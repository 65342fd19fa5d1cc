/*
 * Works out the effects of a move from plain values and returns them, leaving the caller's board
 * unchanged. SearchGroup finds the group around a drop, LevelsOf and FillDirections give the
 * distances and sides its animation needs, and LevelUpOf and BlastOf settle the dropped cell and
 * its surroundings. The end-of-game tests scan the board on their own.
 */
#include "game/board/rules.h"

#include <algorithm>
#include <cstdlib>

namespace quintet::rules {
namespace {

// OnBoard must come first: (5, 0) would give index 5, which is cell (0, 1) in the next row.
void Expand(const Board& board, Search& s, int x, int y, int value) {
  if (OnBoard(x, y) && board.At(x, y) == value) s.group[static_cast<size_t>(Index(x, y))] = true;
}

// The direction written also marks the cell as visited, which ends the recursion. The start needs
// a direction other than None, or a matching neighbour would walk back and relabel it.
void Fill(const Board& board, Directions& near, int x, int y, int value, ENear direction) {
  if (!OnBoard(x, y)) return;
  ENear& here = near[static_cast<size_t>(Index(x, y))];
  if (here != ENear::None || board.At(x, y) != value) return;
  here = direction;
  Fill(board, near, x + 1, y, value, ENear::Right);
  Fill(board, near, x - 1, y, value, ENear::Left);
  Fill(board, near, x, y + 1, value, ENear::Top);
  Fill(board, near, x, y - 1, value, ENear::Bottom);
}

}  // namespace

Search SearchGroup(const Board& board, int drop, int value) {
  Search s;
  if (drop >= 0 && drop < kCellCount) s.group[static_cast<size_t>(drop)] = true;
  for (;;) {
    // A group of n cells takes n + 1 passes, so three cells count 4; a bomb leaves with 1 pass and
    // size 0.
    ++s.passes;
    if (value == kBomb) {
      s.bomb = true;
      return s;
    }
    int next = -1;
    for (int i = 0; i < kCellCount && next < 0; ++i)
      if (s.group[static_cast<size_t>(i)] && !s.expanded[static_cast<size_t>(i)]) next = i;
    if (next < 0) break;
    s.expanded[static_cast<size_t>(next)] = true;
    int x = Column(next), y = Row(next);
    Expand(board, s, x + 1, y, value);
    Expand(board, s, x - 1, y, value);
    Expand(board, s, x, y + 1, value);
    Expand(board, s, x, y - 1, value);
  }
  s.size = static_cast<int>(std::count(s.group.begin(), s.group.end(), true));
  return s;
}

Levels LevelsOf(const CellSet& group, int drop) {
  Levels l;
  l.level.fill(-1);
  int x0 = Column(drop), y0 = Row(drop);
  for (int i = 0; i < kCellCount; ++i) {
    if (!group[static_cast<size_t>(i)]) continue;
    // Distance is counted in grid steps, not along the group: from cell 12 at (2, 2) to cell 24 at
    // (4, 4) it is 4.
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
  // 53 is read as 3 and becomes 4; 57 is read as 7 and explodes.
  int a = code >= kPending ? code - kPending : code;
  if (a == kTopValue || a == kBomb) return {true, kEmpty};
  return {false, a + 1};
}

std::vector<Cleared> BlastOf(const Board& board, int centre) {
  std::vector<Cleared> out;
  int x = Column(centre), y = Row(centre);
  for (int row = y - 1; row <= y + 1; ++row)
    for (int col = x - 1; col <= x + 1; ++col) {
      // Clips the block at the edges: around cell 0 only cells 0, 1, 5 and 6 remain.
      if (!OnBoard(col, row)) continue;
      int v = board.At(col, row);
      if (v != kEmpty && v <= kTopValue) out.push_back({Index(col, row), v});
    }
  return out;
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

// Tests each horizontal pair, then each vertical one. A full board has no empty pair and so also
// gives true.
bool IsOnlyOneBlock(const Board& board) {
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x + 1 < kSide; ++x)
      if (board.At(x, y) == kEmpty && board.At(x + 1, y) == kEmpty) return false;
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y + 1 < kSide; ++y)
      if (board.At(x, y) == kEmpty && board.At(x, y + 1) == kEmpty) return false;
  return true;
}

}  // namespace quintet::rules
