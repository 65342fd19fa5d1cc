/*
 * Passes the current board mirror to the rules for both answers and keeps no state of its own.
 */
#include "game/board/CheckGameOver.h"

#include "game/board/GameData.h"
#include "game/board/rules.h"

namespace quintet {

bool CheckGameOver::IsGameOver() const {
  return rules::IsGameOver(GameOf(*this).gameData->Mirror());
}

bool CheckGameOver::IsOnlyOneBlock() const {
  return rules::IsOnlyOneBlock(GameOf(*this).gameData->Mirror());
}

}  // namespace quintet
