// The keyboard's keys in the engine's key map (engine/keys.h).
#pragma once

#include <SDL.h>

namespace quintet::desktop {

// The engine's code for the key, or -1 for a key outside the key map.
int EngineKey(const SDL_Keysym& key);

// The keys that act on the window rather than the game: F11 and Alt+Enter
// toggle full screen, Ctrl+Q quits as closing the window does.
enum class WindowKey { None, FullScreen, Quit };
WindowKey WindowCommand(const SDL_KeyboardEvent& key);

}  // namespace quintet::desktop
