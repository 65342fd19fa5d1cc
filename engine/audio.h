// Audio: clips, one source with a volume, and the back end that plays them.
#pragma once

#include <string>

#include "component.h"

namespace eng {

struct AudioClip {
  int id = -1;       // the index the game knows the clip by
  std::string name;  // the sound file's name in the assets
};

// Plays one-shot clips, which may overlap, at the source's volume.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  float volume = 1;
  void PlayOneShot(const AudioClip& clip) const;
};

// What a front end provides to make the sound heard (or recorded).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(const AudioClip& clip, float volume) = 0;
};

}  // namespace eng
