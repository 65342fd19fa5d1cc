/*
 * Flips the sound setting held in GameData and shows the new state at once; without GameData a
 * press does nothing and the picture stays as it was.
 */
#include "game/effects/SoundButton.h"

#include "engine/object.h"
#include "game/board/GameData.h"

namespace quintet {

void SoundButton::Start() {
  if (GameData* game = GameOf(*this).gameData) Show(game->GetSoundOn());
}

void SoundButton::SetAction() {
  GameData* game = GameOf(*this).gameData;
  if (!game) return;
  bool nowOn = !game->GetSoundOn();
  game->SetSoundOn(nowOn);
  Show(nowOn);
}

void SoundButton::Show(bool soundOn) {
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img[static_cast<size_t>(soundOn ? on : off)];
}

}  // namespace quintet
