/*
 * Registers itself in the running game's slot for its kind during Awake and writes the booster's
 * current price into the object's label from Start on.
 */
#include "game/piece/BoosterPrice.h"

#include <string>

#include "engine/object.h"
#include "engine/sprite.h"
#include "game/board/GameData.h"

namespace quintet {

void BoosterPrice::Awake() {
  RunningGame& game = GameOf(*this);
  (kind == BoosterKind::Bomb ? game.bombPrice : game.deletePrice) = this;
}

void BoosterPrice::Start() {
  SetPrice(PriceOf(*GameOf(*this).gameData, kind));
}

void BoosterPrice::SetPrice(int price) {
  if (auto* label = object().GetComponent<eng::Label>()) label->text = std::to_string(price);
}

}  // namespace quintet
