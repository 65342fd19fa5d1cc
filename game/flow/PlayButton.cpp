/*
 * Readies the board for play: if the game is over, the cells are reset and the piece initialised;
 * otherwise both are kept, so an unfinished game can go on.
 */
#include "game/flow/PlayButton.h"

#include "game/board/BoardCells.h"
#include "game/board/CheckGameOver.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

void PlayButton::SetAction() {
  if (GameOf(*this).checkGameOver->IsGameOver()) {
    GameOf(*this).boardCells->Reset();
    if (eng::Object* o = GameOf(*this).gameObjectManager->GetNewBlock())
      if (auto* piece = o->GetComponent<newblock>()) piece->Initialize();
  }
  GameState::SetState(EGameState::ComPlay_NewBlock);
}

}  // namespace quintet
