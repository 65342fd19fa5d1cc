// Sound through SDL's audio device: plays the clip named by AudioClip.name from
// the assets' sounds/ folder at the source's volume; one-shots overlap, mixed
// here (a few short clips need no mixing library and its codecs). SDL's device
// wakes its thread for every buffer, silent or not (pausing it does not stop
// that): after a few seconds of silence the device is closed, on a thread of
// its own since closing waits for the device's thread (65 ms with SDL's dummy
// driver, 2 s with PulseAudio's null sink), and the next sound opens a device
// again at once, which takes a few milliseconds.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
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

  // Closes the device once it has been silent for kRest seconds; call it every
  // frame. RestIn says how soon that is due (infinity when the device is closed),
  // for a front end that sleeps while nothing moves.
  void Rest();
  double RestIn() const;
  static constexpr double kRest = 5;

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
  std::string Open();
  // Waits until the device closing on its own thread is closed.
  void Closed();

  std::string soundsDir_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::map<std::string, Samples> clips_;  // empty: the clip could not be read
  std::string loadError_;                 // why the last clip could not be read
  std::array<Voice, kVoices> voices_{};
  uint64_t plays_ = 0;
  bool started_ = false;
  std::thread closing_;
  double quietAt_ = 0;  // seconds (SDL's clock) when the last sound ends
};

}  // namespace quintet::desktop
