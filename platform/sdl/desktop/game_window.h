// The desktop game: one resizable portrait window that shows the logical
// logical screen letterboxed, runs the engine frame by frame and feeds it the
// pointer, the back key, sound and the simulated ads.
#pragma once

#include <chrono>
#include <string>

#include "platform/sdl/desktop/options.h"

namespace quintet::desktop {

// Runs the game until the window is closed, the game asks to be unloaded or the
// frame count of `options` is reached. Returns the process's exit status.
int RunGame(const Options& options, std::chrono::steady_clock::time_point launched);

}  // namespace quintet::desktop
