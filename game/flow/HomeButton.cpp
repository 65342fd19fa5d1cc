/*
 * Stops the running move, gives the piece a fresh start if there is one, and only then enters
 * Home_First, whose enter actions hide and disable that piece.
 */
#include "game/flow/HomeButton.h"

#include "game/board/CheckComplete.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

void HomeButton::SetAction() {
  GameOf(*this).checkComplete->StopMove();
  if (eng::Object* o = GameOf(*this).gameObjectManager->GetNewBlock())
    if (auto* piece = o->GetComponent<newblock>()) piece->Initialize();
  GameState::SetState(GameOf(*this), EGameState::Home_First);
}

}  // namespace quintet
