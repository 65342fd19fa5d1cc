/*
 * Starts a new game, after a question when a press on the pause screen would lose a score; with no
 * dialog to ask it, the new game starts at once.
 */
#include "game/flow/ReplayButton.h"

#include "game/board/BoardCells.h"
#include "game/board/CheckComplete.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {

void ReplayButton::SetAction() {
  if (GameState::GetState() == EGameState::Home_Pause &&
      ConfirmDialog::WouldLoseScore(GameOf(*this)))
    if (eng::Object* o = GameOf(*this).gameObjectManager->Get(Element::ConfirmDialog))
      if (auto* question = o->GetComponent<ConfirmDialog>()) {
        question->Ask();
        return;
      }
  StartNewGame(GameOf(*this));
}

void ReplayButton::StartNewGame(const RunningGame& game) {
  // The move stops before the board is reset, and the state changes last, after the board and the
  // piece.
  game.checkComplete->StopMove();
  game.boardCells->Reset();
  if (eng::Object* o = game.gameObjectManager->GetNewBlock())
    if (auto* piece = o->GetComponent<newblock>()) piece->Initialize();
  GameState::SetState(EGameState::ComPlay_NewBlock);
}

}  // namespace quintet
