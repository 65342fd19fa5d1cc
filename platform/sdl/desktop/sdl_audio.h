// Sound through SDL_mixer: plays the clip named by AudioClip.name from the
// assets' sounds/ folder at the source's volume; one-shots overlap.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>

#include "engine/audio.h"

namespace quintet::desktop {

class SdlAudio : public eng::AudioBackend {
 public:
  explicit SdlAudio(std::string soundsDir) : soundsDir_(std::move(soundsDir)) {}
  ~SdlAudio() override;

  // Opens the audio device and loads the clips. Until then (or when it fails)
  // every clip is silent. Returns "" or one line saying what went wrong.
  std::string Start();

  void Play(const eng::AudioClip& clip, float volume) override;

 private:
  Mix_Chunk* Load(const std::string& name);

  std::string soundsDir_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip could not be read
  std::string loadError_;                     // why the last clip could not be read
};

}  // namespace quintet::desktop
