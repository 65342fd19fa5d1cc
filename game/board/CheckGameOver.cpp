#include "game/board/CheckGameOver.h"

#include "game/board/GameData.h"
#include "game/board/rules.h"

namespace quintet {

bool CheckGameOver::IsGameOver() const {
  return rules::IsGameOver(GameData::GetInst()->Mirror());
}

bool CheckGameOver::IsOnlyOneBlock() const {
  return rules::IsOnlyOneBlock(GameData::GetInst()->Mirror());
}

}  // namespace quintet
