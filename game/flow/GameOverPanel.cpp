/*
 * Restyles one shared dialog to suit the current game state and decides whether the finished game
 * set a new best. Apply is driven by state changes: it notes the best score while the score is
 * still 0, then either switches the look or leaves it alone. SetLook swaps opacity, button places
 * and scales between two sets of values, so every change made for game over is undone on the way
 * back.
 */
#include "game/flow/GameOverPanel.h"

#include <string>

#include "engine/sprite.h"
#include "game/board/GameData.h"

namespace quintet {

namespace {

// A gradient has its own two end colours, so both are set along with the sprite's.
void SetAlpha(eng::Object* o, float a) {
  if (!o) return;
  if (auto* s = o->GetComponent<eng::Sprite>()) s->color.a = a;
  if (auto* g = o->GetComponent<eng::Gradient>()) g->top.a = g->bottom.a = a;
}

void SetShown(eng::Object* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void GameOverPanel::Awake() {
  RunningGame::Of(*this).gameOverPanel = this;
  bestBefore = 0;
}

void GameOverPanel::Start() {
  if (GameData* data = GameOf(*this).gameData) bestBefore = data->GetMaxScore();
}

// The stored best may rise during play, so the final score is compared with the one noted at score
// 0. With 100 noted, finishing on 120 shows the new-best line; finishing on exactly 100 does not.
void GameOverPanel::Apply(EGameState s) {
  GameData* data = GameOf(*this).gameData;
  // A game begins at score 0: whatever it scores above this is a new best.
  if (data && data->GetScore() == 0) bestBefore = data->GetMaxScore();
  switch (s) {
    case EGameState::Home_GameOver: {
      SetLook(true);
      int score = data ? data->GetScore() : 0;
      if (auto* l = finalScore ? finalScore->GetComponent<eng::Label>() : nullptr)
        l->text = "Score " + std::to_string(score);
      SetShown(newBest.get(), score > bestBefore);
      break;
    }
    // These keep the screen of the state before them.
    case EGameState::None:
    case EGameState::ComPlay_CheckComplite:
    case EGameState::ComPlay_AnimationMerge:
    case EGameState::ComPlay_Boomp:
    case EGameState::ComPlay_CheckGameOver:
    case EGameState::ComPlay_VideoAds:
      break;
    // SetLook(false) does not touch the resume control or the pause title, so both are set here
    // and appear only when paused.
    default:
      SetLook(false);
      SetShown(resume.get(), s == EGameState::Home_Pause);
      SetShown(pauseTitle.get(), s == EGameState::Home_Pause);
      break;
  }
}

void GameOverPanel::SetLook(bool gameOver) {
  SetShown(summary.get(), gameOver);
  if (gameOver) {
    SetShown(resume.get(), false);
    SetShown(pauseTitle.get(), false);
  }
  SetAlpha(veil.get(), gameOver ? gameOverVeilAlpha : veilAlpha);
  SetAlpha(&object(), gameOver ? gameOverPanelAlpha : panelAlpha);
  float s = gameOver ? gameOverButtonScale : 1;
  for (const Moved* m : {&home, &replay})
    if (eng::Object* b = m->button.get()) {
      b->SetPosition(gameOver ? m->onGameOver : m->onDialog);
      b->SetLocalScale({s, s, 1});
    }
  // The video button is only scaled; its position is left to other code.
  float k = gameOver ? gameOverVideoScale : 1;
  if (eng::Object* v = video.get()) v->SetLocalScale({k, k, 1});
}

}  // namespace quintet
