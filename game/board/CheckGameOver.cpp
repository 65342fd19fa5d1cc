#include "game/board/CheckGameOver.h"

#include "game/board/GameData.h"

namespace quintet {

CheckGameOver* CheckGameOver::inst = nullptr;

bool CheckGameOver::IsGameOver() const {
  const GameData& game = *GameData::GetInst();
  for (int i = 0; i < 25; ++i) {
    int v = game.GetData(i);
    if (v == 0 || v > 49) return false;
  }
  return true;
}

bool CheckGameOver::IsOnlyOneBlock() const {
  const GameData& game = *GameData::GetInst();
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x)
      if (game.GetData(x + 5 * y) == 0 && game.GetData(x + 1 + 5 * y) == 0) return false;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 4; ++y)
      if (game.GetData(x + 5 * y) == 0 && game.GetData(x + 5 * (y + 1)) == 0) return false;
  return true;
}

}  // namespace quintet
