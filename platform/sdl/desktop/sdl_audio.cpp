#include "platform/sdl/desktop/sdl_audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/log.h"
#include "scene/art.h"

namespace quintet::desktop {
namespace {

// A line of ALSA's, as its own handler words it, for the log.
void LogAlsaLine(const char* file, int line, const char* function, int err, const char* format,
                 ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string entry =
      std::string("ALSA lib ") + file + ":" + std::to_string(line) + ":(" + function + ") " + text;
  if (err != 0) entry += std::string(": ") + std::strerror(err < 0 ? -err : err);
  eng::Log::Info(entry);
}

// ALSA prints its errors to the terminal itself: with no sound card, eight lines
// of its configuration's search beside the game's own "no sound" line. They go
// to the log instead, through ALSA's error handler, set in the library that SDL
// has loaded (SDL loads ALSA at run time, so the game does not link it).
void SendAlsaErrorsToLog() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "alsa") != 0) return;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(LogAlsaLine);
  dlclose(alsa);  // SDL holds the library; this only gives back the extra reference
}

double Seconds() {
  return static_cast<double>(SDL_GetTicks64()) / 1000;
}

}  // namespace

SdlAudio::~SdlAudio() {
  Closed();
  if (device_) SDL_CloseAudioDevice(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::Start() {
  if (started_) return "";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return std::string("no sound: cannot start audio: ") + SDL_GetError();
  SendAlsaErrorsToLog();
  if (std::string error = Open(); !error.empty()) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  started_ = true;
  std::string error;
  for (const char* name : quintet::art::kClipNames)
    if (!Load(name) && error.empty()) error = loadError_;
  return error;
}

std::string SdlAudio::Open() {
  SDL_AudioSpec want{};
  want.freq = 22050;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = Fill;
  want.userdata = this;
  // SDL converts to what the device takes.
  int rate = spec_.freq;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (!device_) return std::string("no sound: cannot open the audio device: ") + SDL_GetError();
  // The clips are kept at the device's rate; another rate reads them again.
  if (rate != 0 && rate != spec_.freq) clips_.clear();
  voices_ = {};
  quietAt_ = Seconds();
  SDL_PauseAudioDevice(device_, 0);
  return "";
}

void SdlAudio::Closed() {
  if (closing_.joinable()) closing_.join();
}

void SdlAudio::Rest() {
  if (!device_ || RestIn() > 0) return;
  // Paused here, the device calls Fill no more, so that the voices are this
  // thread's alone while it closes; a sound in the meantime opens another.
  SDL_PauseAudioDevice(device_, 1);
  Closed();
  closing_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
  device_ = 0;
}

double SdlAudio::RestIn() const {
  if (!device_) return std::numeric_limits<double>::infinity();
  return std::max(0.0, quietAt_ + kRest - Seconds());
}

const SdlAudio::Samples* SdlAudio::Load(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end())
    return it->second.empty() ? nullptr : &it->second;
  std::string path = soundsDir_ + "/" + name + ".wav";
  // The entry is made before the file is read, so a clip that fails stays empty and is not tried
  // again. A map keeps its entries in place as it grows, so the pointers held by voices stay
  // valid.
  Samples& samples = clips_[name];
  auto unread = [&]() -> const Samples* {
    loadError_ = "cannot read the sound " + path + ": " + SDL_GetError();
    return nullptr;
  };
  SDL_AudioSpec file;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &file, &data, &length)) return unread();
  // The clip in the device's format, which the mixing adds up as it is.
  SDL_AudioCVT cvt;
  int mono16 =
      SDL_BuildAudioCVT(&cvt, file.format, file.channels, file.freq, AUDIO_S16SYS, 1, spec_.freq);
  if (mono16 < 0) {
    SDL_FreeWAV(data);
    return unread();
  }
  // SDL converts in place and may need len_mult times the bytes on the way.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return unread();
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  samples.resize(bytes / sizeof(int16_t));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
  return samples.empty() ? nullptr : &samples;
}

void SdlAudio::Play(const eng::AudioClip& clip, float volume) {
  if (!started_ || volume <= 0) return;
  if (!device_) {
    if (std::string error = Open(); !error.empty()) {
      eng::Log::Error(error);
      Closed();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      started_ = false;  // silent from now on, as when the device never opened
      return;
    }
  }
  const Samples* samples = Load(clip.name);
  if (!samples) return;
  quietAt_ = std::max(quietAt_, Seconds() + static_cast<double>(samples->size()) / spec_.freq);
  SDL_LockAudioDevice(device_);
  // A free voice, or the one that started first.
  Voice* voice = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.clip) {
      voice = &v;
      break;
    }
    if (v.started < voice->started) voice = &v;
  }
  *voice = {samples, 0, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 256)),
            ++plays_};
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  auto* out = reinterpret_cast<int16_t*>(stream);
  size_t count = static_cast<size_t>(bytes) / sizeof(int16_t);
  for (size_t i = 0; i < count; ++i) {
    int sum = 0;
    for (Voice& v : audio->voices_) {
      if (!v.clip) continue;
      // Volume is in 256ths: a sample of 20000 at volume 128 adds 10000. Two such samples at full
      // volume make 40000, which the clamp below holds at 32767 instead of letting it wrap.
      sum += (*v.clip)[v.at] * v.volume / 256;
      if (++v.at == v.clip->size()) v.clip = nullptr;
    }
    out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
  }
}

}  // namespace quintet::desktop
