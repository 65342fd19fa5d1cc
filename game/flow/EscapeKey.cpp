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

// The shop, when it is open; a video watched from it leaves it open in another state.
eng::Object* OpenShop() {
  eng::Object* shop = Reg().GetShopDialog();
  return shop && shop->ActiveSelf() ? shop : nullptr;
}

// The pause screen's Resume while it is shown: on the pause screen, and after a video
// watched from it (the game-over screen hides it).
eng::Object* ShownResume() {
  eng::Object* pause = Reg().Get(Element::PauseDialog);
  eng::Object* resume = pause ? pause->Find("ResumeButton") : nullptr;
  EGameState state = GameState::GetState();
  bool paused =
      state == EGameState::Home_Pause || (state == EGameState::ComPlay_VideoAds && !OpenShop());
  return paused && resume && resume->ActiveInHierarchy() ? resume : nullptr;
}

// Pauses the play screen, resumes from the pause screen, and leaves the others.
void PauseOrResumeHere() {
  if (eng::Object* resume = ShownResume())
    Press<ResumeButton>(resume);
  else if (KeyPiece::InPlay(GameState::GetState()))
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
    case EGameState::NotEnough:
    case EGameState::ComPlay_VideoAds:
      // The shop may be open over the hint; closing it leaves the hint too.
      if (eng::Object* shop = OpenShop())
        Press<ShopDialog>(shop);
      else if (GameState::GetState() == EGameState::NotEnough)
        Press<ResumeButton>(Reg().Get(Element::NotEnough), "CloseButton");
      else
        PauseOrResumeHere();
      return;
    default:
      PauseOrResumeHere();
  }
}

void PauseOrResume() {
  if (OpenLeaderboard() || OpenQuestion()) return;
  PauseOrResumeHere();
}

}  // namespace quintet::escape_key
