#include "game/flow/EscapeKey.h"

#include "engine/object.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/PauseButton.h"
#include "game/flow/ResumeButton.h"
#include "game/flow/ShopDialog.h"
#include "game/piece/KeyPiece.h"
#include "game/services/LeaderboardDialog.h"

namespace quintet::escape_key {
namespace {

GameObjectManager& Reg() {
  return *GameObjectManager::GetInst();
}

// Presses the control of component T at `path` below `o`, as a click would.
template <typename T>
void Press(eng::Object* o, const char* path = nullptr) {
  if (o && path) o = o->Find(path);
  if (T* c = o ? o->GetComponent<T>() : nullptr) c->SetAction();
}

LeaderboardDialog* OpenLeaderboard() {
  LeaderboardDialog* board = LeaderboardDialog::GetInst();
  return board && board->object().ActiveInHierarchy() ? board : nullptr;
}

ConfirmDialog* OpenQuestion() {
  eng::Object* o = Reg().Get(Element::ConfirmDialog);
  ConfirmDialog* dialog = o ? o->GetComponent<ConfirmDialog>() : nullptr;
  return dialog && dialog->IsOpen() ? dialog : nullptr;
}

// Pauses the play screen, resumes from the pause screen, and leaves the others.
void PauseOrResumeHere() {
  EGameState state = GameState::GetState();
  if (state == EGameState::Home_Pause)
    Press<ResumeButton>(Reg().Get(Element::PauseDialog), "ResumeButton");
  else if (KeyPiece::InPlay(state))
    Press<PauseButton>(Reg().GetPauseButton());
}

}  // namespace

void Escape() {
  if (LeaderboardDialog* board = OpenLeaderboard()) {
    if (board->show().playing())
      board->StopReplay();
    else
      board->Close();
    return;
  }
  if (ConfirmDialog* question = OpenQuestion()) {
    question->Cancel();  // back to the pause screen under it
    return;
  }
  switch (GameState::GetState()) {
    case EGameState::Shop_Dialog:
      Press<ShopDialog>(Reg().GetShopDialog());
      return;
    case EGameState::NotEnough: {
      // The shop may be open over the hint; closing it leaves the hint too.
      eng::Object* shop = Reg().GetShopDialog();
      if (shop && shop->ActiveSelf())
        Press<ShopDialog>(shop);
      else
        Press<ResumeButton>(Reg().Get(Element::NotEnough), "CloseButton");
      return;
    }
    default:
      PauseOrResumeHere();
  }
}

void PauseOrResume() {
  if (OpenLeaderboard() || OpenQuestion()) return;
  PauseOrResumeHere();
}

}  // namespace quintet::escape_key
