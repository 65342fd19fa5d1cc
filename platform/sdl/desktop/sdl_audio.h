// Sound through SDL's audio device: plays the clip named by AudioClip.name from
// the assets' sounds/ folder at the source's volume; one-shots overlap, mixed
// here (a few short clips need no mixing library and its codecs).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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
  using Samples = std::vector<int16_t>;  // the device's rate, one channel
  // A clip playing: where it is and how loud. Read by the device's thread.
  struct Voice {
    const Samples* clip = nullptr;
    size_t at = 0;
    int volume = 0;  // of 256
    uint64_t started = 0;
  };
  static constexpr int kVoices = 16;

  static void Fill(void* self, Uint8* stream, int bytes);
  const Samples* Load(const std::string& name);

  std::string soundsDir_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::map<std::string, Samples> clips_;  // empty: the clip could not be read
  std::string loadError_;                 // why the last clip could not be read
  std::array<Voice, kVoices> voices_{};
  uint64_t plays_ = 0;
};

}  // namespace quintet::desktop
