// Prints a line whenever a watched canvas control is shown or hidden, with the
// window pixel at its centre, so that a test can find and press it:
//   watch PlayButton shown at 270 655
//   watch PlayButton hidden
// and, so that a test knows when a resized window's art is sharp again,
//   watch art cut at scale 0.500
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/scene.h"

namespace quintet::desktop {

class ControlWatch {
 public:
  explicit ControlWatch(std::vector<std::string> paths);
  void Check(const eng::Scene& scene, SDL_Renderer* renderer, int logicalHeight);
  // The art was cut again for the window's new size.
  void ArtCut(float scale);

 private:
  struct Watched {
    std::string path;
    int shown = -1;  // -1 not yet known
    bool missing = false;
  };
  std::vector<Watched> watched_;
};

}  // namespace quintet::desktop
