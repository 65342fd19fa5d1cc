#include "game/flow/EscapeKey.h"

#include "engine/object.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/HowToPlay.h"
#include "game/flow/ScreenButton.h"
#include "game/flow/Settings.h"
#include "game/flow/ShopDialog.h"
#include "game/services/LeaderboardDialog.h"

namespace quintet::escape_key {
namespace {

GameObjectManager& Reg(RunningGame& game) {
  return *game.gameObjectManager;
}

// Presses the control of component T at `path` below `o`, as a click would.
template <typename T>
void Press(eng::Object* o, const char* path = nullptr) {
  if (o && path) o = o->Find(path);
  if (T* c = o ? o->GetComponent<T>() : nullptr) c->SetAction();
}

LeaderboardDialog* OpenLeaderboard(RunningGame& game) {
  LeaderboardDialog* board = game.leaderboardDialog;
  return board && board->object().ActiveInHierarchy() ? board : nullptr;
}

ConfirmDialog* OpenQuestion(RunningGame& game) {
  eng::Object* o = Reg(game).Get(Element::ConfirmDialog);
  ConfirmDialog* dialog = o ? o->GetComponent<ConfirmDialog>() : nullptr;
  return dialog && dialog->IsOpen() ? dialog : nullptr;
}

// The shop, when it is open; a video watched from it leaves it open in another state.
eng::Object* OpenShop(RunningGame& game) {
  eng::Object* shop = Reg(game).GetShopDialog();
  return shop && shop->ActiveSelf() ? shop : nullptr;
}

// The pause screen's Resume while it is shown: on the pause screen, and after a video
// watched from it (the game-over screen hides it).
eng::Object* ShownResume(RunningGame& game) {
  eng::Object* pause = Reg(game).Get(Element::PauseDialog);
  eng::Object* resume = pause ? pause->Find("ResumeButton") : nullptr;
  EGameState state = GameState::GetState(game);
  bool paused =
      state == EGameState::Home_Pause || (state == EGameState::ComPlay_VideoAds && !OpenShop(game));
  return paused && resume && resume->ActiveInHierarchy() ? resume : nullptr;
}

// Pauses the play screen, resumes from the pause screen, and leaves the others.
void PauseOrResumeHere(RunningGame& game) {
  if (eng::Object* resume = ShownResume(game))
    Press<ScreenButton>(resume);
  else if (GameState::InPlay(GameState::GetState(game)))
    Press<ScreenButton>(Reg(game).GetPauseButton());
}

// The settings, when they are open.
Settings* OpenSettings(RunningGame& game) {
  return game.settings && game.settings->IsOpen() ? game.settings : nullptr;
}

}  // namespace

void Escape(RunningGame& game) {
  if (Settings* settings = OpenSettings(game)) {
    settings->Close();
    return;
  }
  if (LeaderboardDialog* board = OpenLeaderboard(game)) {
    if (board->show().playing())
      board->StopReplay();
    else
      board->Close();
    return;
  }
  if (ConfirmDialog* question = OpenQuestion(game)) {
    question->Cancel();  // back to the pause screen under it
    return;
  }
  if (game.howToPlay && game.howToPlay->IsOpen()) {
    game.howToPlay->Skip();
    return;
  }
  switch (GameState::GetState(game)) {
    case EGameState::Shop_Dialog:
      Press<ShopDialog>(Reg(game).GetShopDialog());
      return;
    case EGameState::NotEnough:
    case EGameState::ComPlay_VideoAds:
      // The shop may be open over the hint; closing it leaves the hint too.
      if (eng::Object* shop = OpenShop(game))
        Press<ShopDialog>(shop);
      else if (GameState::GetState(game) == EGameState::NotEnough)
        Press<ScreenButton>(Reg(game).Get(Element::NotEnough), "CloseButton");
      else
        PauseOrResumeHere(game);
      return;
    default:
      PauseOrResumeHere(game);
  }
}

void PauseOrResume(RunningGame& game) {
  if (OpenSettings(game) || OpenLeaderboard(game) || OpenQuestion(game)) return;
  PauseOrResumeHere(game);
}

}  // namespace quintet::escape_key
