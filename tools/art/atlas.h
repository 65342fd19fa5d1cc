// Packs the drawn images into one atlas picture and writes it with its index.
#pragma once

#include <string>

#include "tools/art/sheet.h"

namespace art {

// Draws every sheet, packs them into `dir`/atlas.png and writes the rectangles to
// `dir`/atlas.txt as lines "set index x y width height". Returns "" or an error.
std::string WriteAtlas(const Sheets& sheets, const std::string& dir, int width);

// Writes every sheet alone as `dir`/<set>-<index>.png, for looking at the art.
std::string WriteSheets(const Sheets& sheets, const std::string& dir);

// The desktop's icon sizes (the hicolor theme's usual ones), in pixels a side.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Writes the logo at every icon size as `dir`/quintet-<size>.png.
std::string WriteIcons(const Sheets& sheets, const std::string& dir);

}  // namespace art
