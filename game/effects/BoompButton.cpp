/*
 * Sells the bomb: SetAction returns early until the button is enabled, a piece exists and the
 * diamonds cover the price. Holding exactly the price is enough.
 */
#include "game/effects/BoompButton.h"

#include "engine/object.h"
#include "game/board/GameData.h"
#include "game/flow/GameState.h"
#include "game/piece/Booster.h"
#include "game/piece/newblock.h"

namespace quintet {

void BoompButton::SetAction() {
  if (disable) return;
  newblock* piece = BoosterPiece(GameOf(*this));
  if (!piece) return;
  GameData* data = GameOf(*this).gameData;
  if (data->diamond < data->boompPrice) {
    ShowShortfall(GameOf(*this), "Bomb", data->boompPrice, data->diamond);
    GameState::SetState(GameOf(*this), EGameState::NotEnough);
    return;
  }
  // Pay before AddBoompPrice runs, so the amount taken is the one just compared with the balance.
  data->SetDiamond(data->diamond - data->boompPrice);
  data->AddBoompPrice();
  piece->MakeEblockDelete();
  piece->InitializeBoomp();
}

void BoompButton::Update() {
  ShowBoosterEnabled(object(), disable, drawnDisabled);
}

}  // namespace quintet
