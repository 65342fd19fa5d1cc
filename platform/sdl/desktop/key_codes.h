// The keyboard's keys in the engine's key map (engine/keys.h).
#pragma once

#include <SDL.h>

namespace quintet::desktop {

// The engine's code for the key, or -1 for a key outside the key map.
int EngineKey(const SDL_Keysym& key);

}  // namespace quintet::desktop
