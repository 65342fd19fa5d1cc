/*
 * Fills the delete booster's label from the game data at start; an object without a label is left
 * alone.
 */
#include "game/piece/DeletePrice.h"

#include <string>

#include "engine/object.h"
#include "engine/sprite.h"
#include "game/board/GameData.h"

namespace quintet {

void DeletePrice::Start() {
  SetPrice(GameOf(*this).gameData->deletePrice);
}

void DeletePrice::SetPrice(int price) {
  if (auto* label = object().GetComponent<eng::Label>()) label->text = std::to_string(price);
}

}  // namespace quintet
