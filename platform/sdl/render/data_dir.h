// Where the game's data (art, sounds, font, settings) is found at run time.
#pragma once

#include <string>

namespace eng {

// The installed data folder (share/quintet beside the binary's bin/) when it
// holds the art, otherwise "": a binary run from its build tree has none.
std::string InstalledDataDir();

}  // namespace eng
