/*
 * Tries each legal drop of the piece through core::Resolve and keeps the one worth most. Choose
 * lists the drops, Weigh scores each, and Lookahead plays every possible next single numeral on
 * the board the drop leaves behind.
 */
#include "tools/bot/strategy.h"

#include <algorithm>

namespace quintet::bot {
namespace {

core::Drop OneCell(int at, int value) {
  core::Drop d;
  d.cells[0] = {at, value};
  d.count = 1;
  return d;
}

// The best points of a one-cell piece of value v anywhere on the game's board.
int BestSingle(const core::Game& game, int v) {
  int best = 0;
  for (int i = 0; i < kCellCount; ++i)
    if (game.board[i] == kEmpty) best = std::max(best, core::Resolve(game, OneCell(i, v)).scored);
  return best;
}

// Values 1 to maxData - 1 count alike: with maxData 4 and best points 0, 6 and 12 the result is 6.
// The early return also avoids dividing by zero.
double Lookahead(const core::Game& game) {
  if (FreeCells(game.board) == 0 || game.maxData <= 1) return 0;
  double sum = 0;
  for (int v = 1; v < game.maxData; ++v) sum += static_cast<double>(BestSingle(game, v));
  return sum / (game.maxData - 1);
}

// Free cells add at most 0.25, less than one point. On equal values the drop found first stays.
void Weigh(const core::Game& game, const core::Drop& drop, Choice* best) {
  core::Move move = core::Resolve(game, drop);
  double value =
      static_cast<double>(move.scored) + Lookahead(move.after) + 0.01 * FreeCells(move.after.board);
  if (value > best->value) *best = {drop, value, move};
}

}  // namespace

int FreeCells(const rules::Board& board) {
  return static_cast<int>(std::count(board.cells.begin(), board.cells.end(), kEmpty));
}

Choice Choose(const core::Game& game) {
  Choice best;
  const core::Piece& piece = game.piece;
  if (piece.count == 0) return best;
  for (int i = 0; i < kCellCount; ++i) {
    if (game.board[i] != kEmpty) continue;
    if (piece.count == 1) {
      Weigh(game, OneCell(i, piece.values[0]), &best);
      continue;
    }
    // Right and upper neighbours: each pair once, in both orders of the piece.
    int x = Column(i), y = Row(i);
    // -1 marks a neighbour off the board; cell 24 has neither.
    for (int j : {x < kSide - 1 ? i + 1 : -1, y < kSide - 1 ? i + kSide : -1}) {
      if (j < 0 || game.board[j] != kEmpty) continue;
      for (auto [a, b] : {std::pair{i, j}, std::pair{j, i}}) {
        core::Drop d;
        d.cells = {{{a, piece.values[0]}, {b, piece.values[1]}}};
        d.count = 2;
        Weigh(game, d, &best);
      }
    }
  }
  return best;
}

}  // namespace quintet::bot
