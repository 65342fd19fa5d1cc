// The bot's model of the board and its choice of move. The model follows the
// game's merge rules on a copy of the board, so that the bot can weigh every place
// for the piece before it plays one through the real engine.
#pragma once

#include <array>
#include <vector>

namespace quintet::bot {

using Board = std::array<int, 25>;  // cell values by index x + 5y; 0 is free

struct Outcome {
  long long points = 0;     // what the move scores: its points times its steps
  std::vector<int> merges;  // the size of each merge step's group
  bool exploded = false;
  int maxData = 2;
};

// Drops `a` at `ia` and, when `ib` >= 0, `b` at `ib`, and resolves the merges as the
// game does: each cell's chain in turn, then the move's points times its steps.
Outcome Play(Board& board, int ia, int a, int ib, int b, int maxData);

struct Move {
  int first = -1, second = -1;  // cells of the piece's first and second numeral
  double value = -1;
  Outcome outcome;
};

// The bot's strategy: every place for the piece (both orders of a two-cell piece)
// is worth its move's points, plus, as a one-move lookahead, the mean of the best
// points that each one-cell piece the game could deal next would make after it;
// a free cell more breaks ties. Returns first = -1 when the piece fits nowhere.
Move Choose(const Board& board, const std::vector<int>& piece, int maxData);

int FreeCells(const Board& board);

}  // namespace quintet::bot
