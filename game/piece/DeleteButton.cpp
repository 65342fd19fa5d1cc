/*
 * Turns a press into a paid swap of the waiting piece, or into the not-enough screen when the
 * diamonds fall short.
 */
#include "game/piece/DeleteButton.h"

#include "engine/object.h"
#include "game/board/GameData.h"
#include "game/flow/GameState.h"
#include "game/piece/Booster.h"
#include "game/piece/newblock.h"

namespace quintet {

void DeleteButton::SetAction() {
  if (disable) return;
  newblock* piece = BoosterPiece(GameOf(*this));
  if (!piece) return;
  GameData* data = GameOf(*this).gameData;
  if (data->diamond < data->deletePrice) {
    ShowShortfall(GameOf(*this), "Delete", data->deletePrice, data->diamond);
    GameState::SetState(GameOf(*this), EGameState::NotEnough);
    return;
  }
  data->SetDiamond(data->diamond - data->deletePrice);
  data->AddDeletePrice();
  // Must run before Initialize, which destroys the numerals that the flying copies take their
  // values and positions from.
  piece->MakeEblockDelete();
  piece->Initialize();
}

void DeleteButton::Update() {
  ShowBoosterEnabled(object(), disable, drawnDisabled);
}

}  // namespace quintet
