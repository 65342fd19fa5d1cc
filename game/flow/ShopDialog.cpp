#include "game/flow/ShopDialog.h"

#include "game/flow/ButtonPosition.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"

namespace quintet {

void ShopDialog::SetAction() {
  EGameState now = GameState::GetState(GameOf(*this));
  if (!disable) {
    // A video watched meanwhile has changed the state: where the shop came from
    // decides, so that a player who bought time in a game goes back to it.
    SetDisable();
    GameState::SetState(GameOf(*this), openedFrom == EGameState::NotEnough
                                           ? EGameState::ComPlay_NewBlock
                                           : openedFrom);
    return;
  }
  // The game-over screen shows the home screen's bar, shop button included.
  if (now == EGameState::Home_First || now == EGameState::Home_GameOver) {
    openedFrom = now;
    GameState::SetState(GameOf(*this), EGameState::Shop_Dialog);
  } else if (now == EGameState::NotEnough) {
    openedFrom = now;
    // The shop opens over the not-enough screen without a state change.
    GameObjectManager& reg = *GameOf(*this).gameObjectManager;
    reg.ShopDialog(true);
    reg.PauseDialog(false);
    reg.NouEnoughHnit(false);
    reg.StoreButton(false);
    reg.AdsButton(true);
    eng::Object* dialog = reg.GetShopDialog();
    ShopDialog* shop = dialog ? dialog->GetComponent<ShopDialog>() : nullptr;
    (shop ? shop : this)->SetEnable();
    if (eng::Object* ads = reg.GetAdsButton())
      if (auto* place = ads->GetComponent<ButtonPosition>()) place->SetPositionAdButton(1);
  }
}

}  // namespace quintet
