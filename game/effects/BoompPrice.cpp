/*
 * Writes the bomb's price into the label; Start reads it through gameData, which must be set by
 * then.
 */
#include "game/effects/BoompPrice.h"

#include <string>

#include "engine/object.h"
#include "engine/sprite.h"
#include "game/board/GameData.h"

namespace quintet {

void BoompPrice::Start() {
  SetPrice(GameOf(*this).gameData->boompPrice);
}

void BoompPrice::SetPrice(int price) {
  if (auto* label = object().GetComponent<eng::Label>()) label->text = std::to_string(price);
}

}  // namespace quintet
