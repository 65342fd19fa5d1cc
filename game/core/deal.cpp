/*
 * Deals the next piece from the board and the highest value reached, and sells the two boosters
 * that replace the waiting piece. Both purchases pay first, then raise the price and set the piece
 * on a copy of the game, so the caller must take over the returned game.
 */
#include <algorithm>

#include "game/core/game.h"

namespace quintet::core {
namespace {

Piece TwoCells(int maxData, const Draw& draw, std::array<bool, 2>& capped) {
  if (maxData == kFirstMaxData) return {2, {1, 2}};
  int count = 0, lo = 0, hi = 0;
  auto pair = [&](bool& cap) {
    int a = 0, b = 0;
    for (;;) {
      a = draw(1, maxData + 1);
      b = draw(1, maxData + 1);
      // The count runs on across both pairs. Past the limit the pair is taken as drawn, even with
      // two equal values, and the flag records it.
      if (count > kMostPairDraws) {
        cap = true;
        break;
      }
      ++count;
      if (a != b) break;
    }
    lo = std::min(a, b);
    hi = std::max(a, b);
  };
  pair(capped[0]);
  // A 7 is rare: it stays only when a second pair holds it too.
  if (hi == kTopValue) pair(capped[1]);
  return {2, {lo, hi}};
}

Purchase Pay(const Game& game, int price) {
  Purchase p;
  // Diamonds equal to the price are enough; a refusal returns the game unchanged.
  if (game.diamonds < price) return {false, game, {}};
  p.bought = true;
  p.game = game;
  p.game.diamonds = SatSub(game.diamonds, price);
  return p;
}

}  // namespace

Dealt Deal(const rules::Board& board, int maxData, const Draw& draw) {
  Dealt d;
  // Must come first, since IsOnlyOneBlock is also true on a full board and would lead to a
  // one-cell piece.
  if (rules::IsGameOver(board)) return d;
  // The draw is made only while two cells still fit.
  if (rules::IsOnlyOneBlock(board) || draw(0, 100) < kOneCellChance)
    d.piece = {1, {draw(1, maxData), kEmpty}};
  else
    d.piece = TwoCells(maxData, draw, d.capped);
  return d;
}

Purchase BuyDelete(const Game& game, const Draw& draw) {
  Purchase p = Pay(game, game.deletePrice);
  if (!p.bought) return p;
  // Doubles from 25 to 50 to 100, held at INT_MAX.
  p.game.deletePrice = SatMul(game.deletePrice, 2);
  Dealt d = Deal(p.game.board, p.game.maxData, draw);
  p.game.piece = d.piece;
  p.capped = d.capped;
  return p;
}

Purchase BuyBomb(const Game& game) {
  Purchase p = Pay(game, game.bombPrice);
  if (!p.bought) return p;
  p.game.bombPrice = SatAdd(game.bombPrice, kBombPriceRise);
  p.game.piece = rules::IsGameOver(p.game.board) ? Piece{} : Piece{1, {kBomb, kEmpty}};
  return p;
}

}  // namespace quintet::core
