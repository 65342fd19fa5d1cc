// Packs the drawn images into one atlas picture and writes it with its index.
#pragma once

#include <string>

#include "tools/art/sheet.h"

namespace art {

// Draws every sheet, packs them into the pictures `dir`/logo.png, atlas.png and
// effects.png (`width` pixels wide at most) and writes the rectangles to
// `dir`/atlas.txt as lines "set index x y width height" after the line
// "atlas FILE WIDTH HEIGHT" of their picture, then a line "compose SET INDEX"
// and its layers for every image made of layers. Returns "" or an error.
std::string WriteAtlas(const Sheets& sheets, const std::string& dir, int width);

// Reads `dir`/atlas.txt and writes into `browserDir` the browser's copy of each
// picture that holds images made of layers: the picture as it is in `dir`,
// those images cleared. Returns "" or an error.
std::string WriteBrowserPictures(const std::string& dir, const std::string& browserDir);

// Writes every sheet alone as `dir`/<set>-<index>.png, for looking at the art.
std::string WriteSheets(const Sheets& sheets, const std::string& dir);

// The desktop's icon sizes (the hicolor theme's usual ones), in pixels a side.
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Writes the logo at every icon size as `dir`/quintet-<size>.png.
std::string WriteIcons(const std::string& dir);

// Writes the browser page's icons into `dir`: icon-32.png (the tab's),
// icon-192.png, icon-512.png and maskable-512.png (also the iPhone's home-screen
// icon).
std::string WritePageIcons(const std::string& dir);

}  // namespace art
