/*
 * Simulates drops on copies of the board and picks the one worth most. Choose lists the places,
 * and Weigh plays each on its own copy, then has Lookahead try every likely next single cell on
 * further copies. All of them go through Play, which changes the board it is given and runs one
 * merge chain per dropped cell. Cells hold 0 when free, 1 to 7 for numerals and 8 for a bomb.
 */
#include "tools/bot/model.h"

#include <cstddef>

namespace quintet::bot {
namespace {

// Flood fill over side neighbours of equal value. The group is also its own queue and grows while
// it is scanned, hence the loop by index. The start cell is always in it, so a lone cell gives
// size 1.
std::vector<int> Group(const Board& board, int from) {
  int v = board[static_cast<size_t>(from)];
  std::vector<int> group{from}, seen(25, 0);
  seen[static_cast<size_t>(from)] = 1;
  for (size_t k = 0; k < group.size(); ++k) {
    int x = group[k] % 5, y = group[k] / 5;
    const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (auto [nx, ny] : next) {
      // Checked on x and y, not on the index, or cell 4 at the end of a row would touch cell 5 at
      // the start of the next.
      if (nx < 0 || nx > 4 || ny < 0 || ny > 4) continue;
      int i = nx + 5 * ny;
      if (seen[static_cast<size_t>(i)] || board[static_cast<size_t>(i)] != v) continue;
      seen[static_cast<size_t>(i)] = 1;
      group.push_back(i);
    }
  }
  return group;
}

void Explode(Board& board, int at) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      int x = at % 5 + dx, y = at / 5 + dy;
      if (x >= 0 && x <= 4 && y >= 0 && y <= 4) board[static_cast<size_t>(x + 5 * y)] = 0;
    }
}

// One dropped cell's chain; adds to the move's points and steps.
void Resolve(Board& board, int at, long long* points, Outcome* out) {
  // The cell can already be empty here, taken by the other numeral's merge or explosion. Otherwise
  // each merge raises its value and the loop tries again: three 2s give 6 points and a 3, and with
  // two 3s beside it 9 more in a second step.
  while (board[static_cast<size_t>(at)] != 0) {
    int v = board[static_cast<size_t>(at)];
    // A bomb adds no points and no merge step.
    if (v == 8) {
      Explode(board, at);
      out->exploded = true;
      return;
    }
    std::vector<int> group = Group(board, at);
    if (group.size() < 3) return;
    *points += static_cast<long long>(v) * static_cast<long long>(group.size());
    out->merges.push_back(static_cast<int>(group.size()));
    for (int c : group) board[static_cast<size_t>(c)] = 0;
    // A group of 7s scores like any other but leaves no 8 behind; it clears the block around the
    // cell instead.
    if (v == 7) {
      Explode(board, at);
      out->exploded = true;
      return;
    }
    board[static_cast<size_t>(at)] = v + 1;
    if (v + 1 >= out->maxData) out->maxData = v + 1;
  }
}

}  // namespace

int FreeCells(const Board& board) {
  int n = 0;
  for (int v : board) n += v == 0;
  return n;
}

// Both numerals are on the board before the first chain runs, so the second can be part of the
// first one's group. Steps of both chains multiply the sum: 6 and 9 points in two steps make 30.
Outcome Play(Board& board, int ia, int a, int ib, int b, int maxData) {
  Outcome out;
  out.maxData = maxData;
  board[static_cast<size_t>(ia)] = a;
  if (ib >= 0) board[static_cast<size_t>(ib)] = b;
  long long points = 0;
  Resolve(board, ia, &points, &out);
  if (ib >= 0) Resolve(board, ib, &points, &out);
  out.points = points * static_cast<long long>(out.merges.size());
  return out;
}

namespace {

// The best points of a one-cell piece of value v anywhere on `board`.
long long BestSingle(const Board& board, int v, int maxData) {
  long long best = 0;
  for (int i = 0; i < 25; ++i) {
    if (board[static_cast<size_t>(i)] != 0) continue;
    Board copy = board;
    long long p = Play(copy, i, v, -1, 0, maxData).points;
    if (p > best) best = p;
  }
  return best;
}

double Lookahead(const Board& board, int maxData) {
  // Also keeps the mean below from dividing by zero.
  if (FreeCells(board) == 0 || maxData <= 1) return 0;
  double sum = 0;
  for (int v = 1; v < maxData; ++v) sum += static_cast<double>(BestSingle(board, v, maxData));
  return sum / (maxData - 1);
}

void Weigh(const Board& board, int ia, int a, int ib, int b, int maxData, Move* best) {
  Board after = board;
  Outcome o = Play(after, ia, a, ib, b, maxData);
  // The free cells add at most 0.25, less than a single point.
  double value =
      static_cast<double>(o.points) + Lookahead(after, o.maxData) + 0.01 * FreeCells(after);
  // Every value is at least 0 and `best` starts at -1, so the first place that fits is taken;
  // later ones must be strictly better.
  if (value > best->value) *best = {ia, ib, value, o};
}

}  // namespace

Move Choose(const Board& board, const std::vector<int>& piece, int maxData) {
  Move best;
  if (piece.empty()) return best;
  for (int i = 0; i < 25; ++i) {
    if (board[static_cast<size_t>(i)] != 0) continue;
    if (piece.size() == 1) {
      Weigh(board, i, piece[0], -1, 0, maxData, &best);
      continue;
    }
    // Right and upper neighbours: each pair once, in both orders of the piece.
    int x = i % 5, y = i / 5;
    for (int j : {x < 4 ? i + 1 : -1, y < 4 ? i + 5 : -1}) {
      if (j < 0 || board[static_cast<size_t>(j)] != 0) continue;
      Weigh(board, i, piece[0], j, piece[1], maxData, &best);
      Weigh(board, j, piece[0], i, piece[1], maxData, &best);
    }
  }
  return best;
}

}  // namespace quintet::bot
