// The bot's choice of move, weighed with the game's own rules (game/core) on a
// copy of the game, before the bot plays it through the real engine.
#pragma once

#include "game/core/game.h"

namespace quintet::bot {

struct Choice {
  core::Drop drop;  // count 0 when the piece fits nowhere
  double value = -1;
  core::Move move;
};

// The bot's strategy: every place for the piece (both orders of a two-cell piece)
// is worth its move's points, plus, as a one-move lookahead, the mean of the best
// points that each one-cell piece the game could deal next would make after it;
// a free cell more breaks ties.
Choice Choose(const core::Game& game);

int FreeCells(const rules::Board& board);

}  // namespace quintet::bot
