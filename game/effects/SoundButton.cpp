#include "game/effects/SoundButton.h"

#include "engine/object.h"
#include "game/board/GameData.h"

namespace quintet {

void SoundButton::SetAction() {
  GameData* game = GameData::GetInst();
  if (!game) return;
  bool nowOn = !game->GetSoundOn();
  game->SetSoundOn(nowOn);
  if (auto* sprite = object().GetComponent<eng::Sprite>())
    sprite->image = img[static_cast<size_t>(nowOn ? on : off)];
}

}  // namespace quintet
