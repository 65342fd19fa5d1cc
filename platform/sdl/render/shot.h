// A picture of one frame without a window: draws a draw list with an offscreen
// software renderer and writes it to a PNG file.
#pragma once

#include <string>

#include "engine/draw_list.h"

struct SDL_Surface;

namespace eng {

// Draws `list` at its screen size times `density` (device pixels per screen
// pixel, as on a high-density display) with the art in `assetsDir` (empty: the
// default assets folder, see DefaultAssetsDir) and writes the picture to
// `pngPath`. Returns an empty string on success, otherwise one line saying what
// went wrong.
std::string RenderShotPng(const DrawList& list, const std::string& assetsDir,
                          const std::string& pngPath, float density = 1);

// Writes `surface` to `pngPath` as PNG. Returns "" or one line saying why not
// (a full disk included); a file left half written is removed.
std::string WritePng(SDL_Surface* surface, const std::string& pngPath);

// The assets folder: $QUINTET_ASSETS when set, else the installed data folder,
// else the source tree's assets/.
std::string DefaultAssetsDir();

}  // namespace eng
