// The desktop game's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quintet::desktop {

struct Options {
  bool help = false;
  bool version = false;            // print the name and version, then exit
  std::string store;               // the save file; empty: the user's data folder
  std::string assets;              // the art; empty: the default assets folder
  int width = 540, height = 960;   // the window
  bool sizeGiven = false;          // --size: otherwise the window may shrink to fit
  long frames = -1;                // run this many frames, then exit (-1: until closed)
  std::string screenshot;          // write the last frame's pixels here
  std::vector<std::string> watch;  // canvas controls whose showing and hiding is printed
  std::optional<uint64_t> seed;    // the pieces' random seed; none: the system's entropy
  int deal = 0;                    // print this many pieces as they are dealt, then exit
  bool reducedMotion = false;      // the guide stands still, effects are shorter
  bool systemLight = false;        // the system's look is light (SDL 2 cannot tell it)
  bool schemeGiven = false;        // --color-scheme or QUINTET_COLOR_SCHEME said which
  std::string nickname;            // the name the score server's boards show; kept
};

// Fills `out` from the arguments. Returns "" or one line saying what is wrong.
std::string ParseOptions(int argc, char** argv, Options* out);

extern const char* const kUsage;

}  // namespace quintet::desktop
