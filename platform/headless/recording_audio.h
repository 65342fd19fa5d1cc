// The driver's audio back end: nothing is heard, every one-shot is written down.
#pragma once

#include <vector>

#include "engine/audio.h"

namespace quintet::sim {

struct PlayedSound {
  int clip = -1;
  float volume = 0;
};

class RecordingAudio : public eng::AudioBackend {
 public:
  void Play(const eng::AudioClip& clip, float volume) override {
    played_.push_back({clip.id, volume});
  }
  // Takes every sound played since the last call.
  std::vector<PlayedSound> Drain() {
    std::vector<PlayedSound> out;
    out.swap(played_);
    return out;
  }

 private:
  std::vector<PlayedSound> played_;
};

}  // namespace quintet::sim
