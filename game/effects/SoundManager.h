// The one sound player: five one-shot clips on the audio source beside it, each at
// its own volume, all silent while the sound switch is off.
#pragma once

#include <array>

#include "engine/audio.h"
#include "engine/component.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class SoundManager : public eng::ComponentOf<SoundManager> {
 public:
  static constexpr int kDrop = 0, kComplete = 1, kGameOver = 2, kBoom = 3, kClick = 4;

  std::array<eng::AudioClip, 5> audio;

  void Awake() override { RunningGame::Of(*this).soundManager = this; }

  void PlayDrop() { Play(kDrop, 1.0f); }
  void PlayComplete() { Play(kComplete, 0.3f); }
  void PlayGameOver() { Play(kGameOver, 0.5f); }
  void PlayBoom() { Play(kBoom, 1.0f); }
  void PlayClick() { Play(kClick, 1.0f); }

 private:
  void Play(int clip, float volume);
};

}  // namespace quintet
