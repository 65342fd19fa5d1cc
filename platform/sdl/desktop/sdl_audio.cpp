#include "platform/sdl/desktop/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "scene/art.h"

namespace quintet::desktop {

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::Start() {
  if (open_) return "";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return std::string("no sound: cannot start audio: ") + SDL_GetError();
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::string("no sound: cannot open the audio device: ") + Mix_GetError();
  }
  Mix_AllocateChannels(16);
  open_ = true;
  std::string error;
  for (const char* name : quintet::art::kClipNames)
    if (!Load(name) && error.empty()) error = loadError_;
  return error;
}

Mix_Chunk* SdlAudio::Load(const std::string& name) {
  if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
  std::string path = soundsDir_ + "/" + name + ".wav";
  Mix_Chunk* chunk = nullptr;
  if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) chunk = Mix_LoadWAV_RW(file, 1);
  if (!chunk) loadError_ = "cannot read the sound " + path + ": " + SDL_GetError();
  chunks_[name] = chunk;
  return chunk;
}

void SdlAudio::Play(const eng::AudioClip& clip, float volume) {
  if (!open_ || volume <= 0) return;
  Mix_Chunk* chunk = Load(clip.name);
  if (!chunk) return;
  // The volume goes on a free channel before the clip starts on it.
  int channel = Mix_GroupAvailable(-1);
  if (channel < 0) channel = Mix_GroupOldest(-1);
  if (channel < 0) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 128)));
  Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace quintet::desktop
