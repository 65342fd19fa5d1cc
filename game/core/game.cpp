#include "game/core/game.h"

#include <climits>
#include <cstdint>

namespace quintet::core {
namespace {

int Clamp32(int64_t v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// A check step begins by emptying what the step before left pending.
void EmptyPending(rules::Board& board) {
  for (int& v : board.cells) v = v >= kPending ? kEmpty : v;
}

// The step on the game's board; the explosion's block goes to `blast` when given.
void Collapse(Game& game, const Step& step, rules::Block* blast) {
  rules::Board& board = game.board;
  EmptyPending(board);
  for (int i = 0; i < kCellCount; ++i)
    if (step.group[static_cast<size_t>(i)]) board[i] = AsPending(board[i]);
  rules::LevelUp up = rules::LevelUpOf(board[step.drop]);
  if (!up.explodes) {
    board[step.drop] = up.value;
    if (up.value >= game.maxData) game.maxData = up.value;
    return;
  }
  board[step.drop] = kEmpty;
  rules::Block block = rules::BlockOf(board, step.drop);
  for (const rules::Cell& c : block) board[c.index] = kEmpty;
  if (blast) *blast = block;
}

// What a dropped cell's chain adds to the move.
struct Chain {
  Game& game;
  Move& move;
  bool& dealt;
  bool pending = true;  // cells wait to be emptied (a restored board may hold some)

  // Resolves the chain at `cell`; returns the cell its check keeps pointing at.
  int Run(int record, int cell) {
    for (;;) {
      if (pending) EmptyPending(game.board);
      pending = false;
      if (cell < 0 || game.board[cell] == kEmpty) return cell;
      int value = game.board[cell];
      rules::Search search = rules::SearchGroup(game.board, cell, value);
      if (!search.bomb && !search.Merges()) {
        move.endPasses[static_cast<size_t>(record)] = search.passes;
        return -1;
      }
      Step& step = move.steps.emplace_back();
      step.record = record;
      step.drop = cell;
      step.value = value;
      step.passes = search.passes;
      if (search.Merges()) {
        step.group = search.group;
        step.size = search.size;
        step.points = SatMul(value, search.size);
        move.points = SatAdd(move.points, step.points);
        move.mergeSteps = SatAdd(move.mergeSteps, 1);
        if (!dealt) {
          // The drop's handling ends when the first group starts to animate.
          move.dealBoard = game.board;
          for (int i = 0; i < kCellCount; ++i)
            if (step.group[static_cast<size_t>(i)]) move.dealBoard[i] = AsPending(game.board[i]);
          move.dealMaxData = game.maxData;
          dealt = true;
        }
      }
      rules::LevelUp up = rules::LevelUpOf(value);
      step.raised = up.value;
      Collapse(game, step, &step.blast);
      pending = search.Merges();
      if (search.bomb) return cell;  // the bomb's check ends its chain
    }
  }
};

}  // namespace

int SatAdd(int a, int b) {
  return Clamp32(int64_t{a} + int64_t{b});
}
int SatSub(int a, int b) {
  return Clamp32(int64_t{a} - int64_t{b});
}
int SatMul(int a, int b) {
  return Clamp32(int64_t{a} * int64_t{b});
}

Move Resolve(const Game& before, const Drop& drop) {
  Move move;
  Game game = before;
  game.piece = {};
  for (int k = 0; k < drop.count; ++k)
    game.board[drop.cells[static_cast<size_t>(k)].index] = drop.cells[static_cast<size_t>(k)].value;
  bool dealt = false;
  Chain chain{game, move, dealt};
  chain.Run(0, drop.count > 0 ? drop.cells[0].index : -1);
  move.leftSecond = chain.Run(1, drop.count > 1 ? drop.cells[1].index : drop.leftSecond);
  if (!dealt) {
    move.dealBoard = game.board;
    move.dealMaxData = game.maxData;
  }
  move.after = EndMove(game, move);
  move.scored = SatMul(move.points, move.mergeSteps);
  move.over = rules::IsGameOver(move.after.board);
  if (move.over) move.diamondsWon = move.after.score / kScorePerDiamond;
  return move;
}

rules::Levels LevelsOf(const Step& step) {
  return rules::LevelsOf(step.group, step.drop);
}

// The group is every cell of its value connected to the dropped cell, so the walk
// over the group alone is the walk over the board.
rules::Directions DirectionsOf(const Step& step) {
  rules::Board group;
  for (int i = 0; i < kCellCount; ++i)
    if (step.group[static_cast<size_t>(i)]) group[i] = step.value;
  return rules::FillDirections(group, rules::Directions{}, Column(step.drop), Row(step.drop),
                               step.value, ENear::Centre);
}

Game ApplyStep(Game game, const Step& step) {
  Collapse(game, step, nullptr);
  return game;
}

Game EndMove(Game game, const Move& move) {
  EmptyPending(game.board);
  game.score = SatAdd(game.score, SatMul(move.points, move.mergeSteps));
  if (game.score >= game.best) game.best = game.score;
  if (rules::IsGameOver(game.board))
    game.diamonds = SatAdd(game.diamonds, game.score / kScorePerDiamond);
  return game;
}

}  // namespace quintet::core
