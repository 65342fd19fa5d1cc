/*
 * Plays a clip at the given volume unless GameData says sound is off; with no GameData, sound
 * counts as on.
 */
#include "game/effects/SoundManager.h"

#include "engine/object.h"
#include "game/board/GameData.h"

namespace quintet {

void SoundManager::Play(int clip, float volume) {
  GameData* game = GameOf(*this).gameData;
  if (game && !game->GetSoundOn()) return;
  auto* source = object().GetComponent<eng::AudioSource>();
  if (!source) return;
  source->volume = volume;
  source->PlayOneShot(audio[static_cast<size_t>(clip)]);
}

}  // namespace quintet
