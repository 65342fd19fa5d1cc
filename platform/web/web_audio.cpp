/*
 * Passes clips by name to the page's Quintet.audio: Preload loads the names in art::kClipNames,
 * and Play resolves a clip to a name and plays it.
 */
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <iterator>
#include <string>

#include "scene/art.h"

namespace {

EM_JS(void, qt_load_sound, (const char* name), { Quintet.audio.load(UTF8ToString(name)); });
EM_JS(void, qt_play_sound, (const char* name, float volume),
      { Quintet.audio.play(UTF8ToString(name), volume); });

}  // namespace

namespace quintet::web {

void WebAudio::Preload() {
  for (const char* name : art::kClipNames) qt_load_sound(name);
}

void WebAudio::Play(const eng::AudioClip& clip, float volume) {
  std::string name = clip.name;
  // A name wins over the id; without one, id 2 plays "gameover", and an id outside the table plays
  // nothing.
  if (name.empty() && clip.id >= 0 && clip.id < static_cast<int>(std::size(art::kClipNames)))
    name = art::kClipNames[clip.id];
  if (!name.empty()) qt_play_sound(name.c_str(), volume);
}

}  // namespace quintet::web
