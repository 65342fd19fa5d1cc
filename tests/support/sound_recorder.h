// An audio back end that hears nothing and writes down every one-shot: which clip,
// at which volume.
#pragma once

#include <vector>

#include "engine/audio.h"

namespace quintet::test {

struct PlayedSound {
  int clip;
  float volume;
};

struct SoundRecorder : eng::AudioBackend {
  std::vector<PlayedSound> played;

  void Play(const eng::AudioClip& clip, float volume) override {
    played.push_back({clip.id, volume});
  }
  std::vector<int> Clips() const {
    std::vector<int> out;
    for (const PlayedSound& s : played) out.push_back(s.clip);
    return out;
  }
};

}  // namespace quintet::test
