// The game as a value: the board as the store keeps it, the waiting piece, the
// scores, the diamonds and the booster prices, with the moves as pure functions
// of it. Nothing here reaches the engine, the scene, the store or the log, and
// nothing is static: any number of games live side by side, on any thread.
//
// A move is known whole at the drop: Resolve returns every step of it in the
// order the merge animation shows them, and the game the move ends in.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "game/board/ENear.h"
#include "game/board/board_geometry.h"
#include "game/board/rules.h"

namespace quintet::core {

inline constexpr int kFirstMaxData = 2;
inline constexpr int kFirstDeletePrice = 25;
inline constexpr int kFirstBombPrice = 100;
// Every game that counts on a shared board starts with these diamonds.
inline constexpr int kRankedDiamonds = 100;
inline constexpr int kBombPriceRise = 100;
// A finished game pays its score divided by this in diamonds.
inline constexpr int kScorePerDiamond = 10;
// The chance in 100 of a one-cell piece while a two-cell piece still fits.
inline constexpr int kOneCellChance = 20;
// The draws after which a two-cell piece takes its pair even when both are equal.
inline constexpr int kMostPairDraws = 100;

// a + b, a - b and a * b, held at the 32-bit limits instead of wrapping.
int SatAdd(int a, int b);
int SatSub(int a, int b);
int SatMul(int a, int b);

// The waiting piece's numbered cells in the game's order: a two-cell piece at rest
// has its lower value first, on the left. No cells when the board was full.
struct Piece {
  int count = 0;
  std::array<int, 2> values{};

  bool IsBomb() const { return count == 1 && values[0] == kBomb; }
  friend bool operator==(const Piece&, const Piece&) = default;
};

struct Game {
  rules::Board board;  // cell codes, pending ones included
  Piece piece;
  int score = 0;
  int best = 0;
  int maxData = kFirstMaxData;  // the highest value reached
  int diamonds = 0;
  int deletePrice = kFirstDeletePrice;
  int bombPrice = kFirstBombPrice;

  friend bool operator==(const Game&, const Game&) = default;
};

// Where the piece's numbered cells land, in the piece's order.
struct Drop {
  std::array<rules::Cell, 2> cells{};
  int count = 0;
  // A one-cell drop leaves the second dropped cell's check pointing where an
  // earlier move's second cell was, when that cell had been emptied before its
  // check could search it: the check looks there again. -1 for none.
  int leftSecond = -1;
};

// One step of a move, played by the animation in this order: a group of three or
// more that collapses into its dropped cell, which then rises by one or, for the
// top value, explodes; or a dropped bomb, which explodes at once.
struct Step {
  int record = 0;      // which dropped cell's chain: 0 the piece's first, 1 its second
  int drop = -1;       // the dropped cell
  int value = kEmpty;  // the value the group had (kBomb for a bomb)
  int passes = 0;      // passes of the group search that found it (one log line each)
  rules::CellSet group{};
  int size = 0;          // cells in the group; 0 for a bomb
  int raised = kEmpty;   // the dropped cell's new value; empty when it explodes
  rules::Block blast{};  // the cells the explosion clears around the dropped cell
  int points = 0;        // value times size

  bool Merges() const { return size > 0; }
  bool Explodes() const { return raised == kEmpty; }
  friend bool operator==(const Step&, const Step&) = default;
};

// The group's distances from the dropped cell and the sides its cells are reached
// from, as the merge animation moves them.
rules::Levels LevelsOf(const Step& step);
rules::Directions DirectionsOf(const Step& step);

struct Move {
  std::vector<Step> steps;  // in the order the animation plays them
  // Passes of each dropped cell's last group search, the one that found nothing
  // to merge; 0 when its cell was empty by then or held a bomb.
  std::array<int, 2> endPasses{};
  // What Drop::leftSecond becomes for the next move.
  int leftSecond = -1;
  // The board and highest value when the drop's own handling is over: the
  // animation of the first group starts from here, and the next piece is dealt on
  // it (an animated group's cells are pending: free for the game-over test,
  // taken for the room-for-two test).
  rules::Board dealBoard;
  int dealMaxData = kFirstMaxData;
  int points = 0;      // the sum of the steps' points
  int mergeSteps = 0;  // steps that merged a group
  int scored = 0;      // points times merge steps
  bool over = false;   // the board is full at the end: the game is over
  int diamondsWon = 0;
  Game after;  // the game after the move, with no piece yet

  auto begin() const { return steps.begin(); }
  auto end() const { return steps.end(); }
  friend bool operator==(const Move&, const Move&) = default;
};

// The dropped cells written onto the board, each chain resolved in turn, the move
// scored. The drop's cells must be free cells of the board.
Move Resolve(const Game& game, const Drop& drop);
// One step on the game: the pending cells of the step before empty, the group
// turns pending and the dropped cell rises (the highest value with it) or
// explodes with the block around it.
Game ApplyStep(Game game, const Step& step);
// The end of the move on the game its steps left: pending cells empty, the score
// gains the move's points times its merge steps, the best follows, and a full
// board pays the score divided by kScorePerDiamond in diamonds.
Game EndMove(Game game, const Move& move);

// A draw in [min, max), as the game's random source makes it.
using Draw = std::function<int(int min, int max)>;

struct Dealt {
  Piece piece;
  // The two-cell piece's first and second pair took kMostPairDraws draws (the
  // game writes a log line for each).
  std::array<bool, 2> capped{};
};
// The next piece for `board` while `maxData` is the highest value, with the draws
// the game makes, in its order.
Dealt Deal(const rules::Board& board, int maxData, const Draw& draw);

// The boosters. Without enough diamonds nothing is bought and the game stays.
struct Purchase {
  bool bought = false;
  Game game;
  std::array<bool, 2> capped{};  // of the piece the delete dealt
};
// Delete: the price is paid and doubles; a new piece is dealt.
Purchase BuyDelete(const Game& game, const Draw& draw);
// Bomb: the price is paid and rises by kBombPriceRise; the piece becomes a bomb
// (no piece on a full board).
Purchase BuyBomb(const Game& game);

}  // namespace quintet::core
