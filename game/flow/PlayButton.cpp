#include "game/flow/PlayButton.h"

#include "game/board/CheckGameOver.h"
#include "game/board/KeshBlock.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

void PlayButton::SetAction() {
  if (GameOf(*this).checkGameOver->IsGameOver()) {
    GameOf(*this).keshBlock->Reset();
    if (eng::Object* o = GameOf(*this).gameObjectManager->GetNewBlock())
      if (auto* piece = o->GetComponent<newblock>()) piece->Initialize();
  }
  GameState::SetState(GameOf(*this), EGameState::ComPlay_NewBlock);
}

}  // namespace quintet
