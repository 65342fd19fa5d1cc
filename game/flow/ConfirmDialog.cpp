/*
 * Asks before a scored game is abandoned and carries out the answer. Ask fills in the current
 * score and shows the panel; the three answers all close it through Cancel, and two of them then
 * resume or restart. Update closes it as well once the game leaves the pause state.
 */
#include "game/flow/ConfirmDialog.h"

#include "engine/announce.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "game/board/CheckGameOver.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/ScreenButton.h"

namespace quintet {

// A missing game-over checker counts as an unfinished game, while missing game data means there is
// nothing to lose.
bool ConfirmDialog::WouldLoseScore(const RunningGame& game) {
  GameData* data = game.gameData;
  CheckGameOver* over = game.checkGameOver;
  return data && data->GetScore() > 0 && !(over && over->IsGameOver());
}

std::string ConfirmDialog::Question(int score) {
  return "Start a new game? " + Loss(score);
}

std::string ConfirmDialog::Loss(int score) {
  return "This game's score of " + std::to_string(score) + " is lost.";
}

// Needs game data to exist. The announcement carries the whole question because the label holds
// only the loss.
void ConfirmDialog::Ask() {
  int score = GameOf(*this).gameData->GetScore();
  // The title above it asks the question; the panel has room for one more line.
  if (eng::Object* text = object().Find("Question"))
    if (auto* label = text->GetComponent<eng::Label>()) label->text = Loss(score);
  object().SetActive(true);
  engine().Announce(Question(score));
}

bool ConfirmDialog::IsOpen() const {
  return object().ActiveInHierarchy();
}

void ConfirmDialog::Update() {
  // Only the pause screen asks; any other screen has no use for the question.
  if (GameState::GetState(GameOf(*this)) != EGameState::Home_Pause) Cancel();
}

void ConfirmDialog::Cancel() {
  object().SetActive(false);
}

// Presses the pause screen's own resume button, so resuming takes the same path as a player's
// click there.
void ConfirmDialog::KeepPlaying() {
  Cancel();
  if (eng::Object* pause = GameOf(*this).gameObjectManager->Get(Element::PauseDialog))
    if (eng::Object* resume = pause->Find("ResumeButton"))
      if (auto* button = resume->GetComponent<ScreenButton>()) button->SetAction();
}

void ConfirmDialog::NewGame() {
  Cancel();
  StartNewGame(GameOf(*this));
}

}  // namespace quintet
