// Sound in the browser: clips play through the Web Audio API once the first
// touch or click has let the page make sound.
#pragma once

#include "engine/audio.h"

namespace quintet::web {

class WebAudio : public eng::AudioBackend {
 public:
  // Starts fetching and decoding the game's clips.
  static void Preload();
  void Play(const eng::AudioClip& clip, float volume) override;
};

}  // namespace quintet::web
