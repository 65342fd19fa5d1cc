/*
 * Stops the current move before replacing the piece and entering Home_First. The rules and
 * registry instances must exist; a missing piece is skipped.
 */
#include "game/flow/HomeButton.h"

#include "game/board/CheckComplete.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

void HomeButton::SetAction() {
  CheckComplete::GetInst()->StopMove();
  if (eng::Object* o = GameObjectManager::GetInst()->GetNewBlock())
    if (auto* piece = o->GetComponent<newblock>()) piece->Initialize();
  GameState::SetState(EGameState::Home_First);
}

}  // namespace quintet
