// What the art tool writes: the art's description, each image alone as a PNG
// to look at, and the icons.
#pragma once

#include <string>

#include "tools/art/sheet.h"

namespace art {

// Writes `dir`/art.txt: how to paint every sheet (tools/art/record.h), sorted
// by set and index; an image made of layers is described by them; then the
// images of the light look (scene/art.h). Returns "" or an error.
std::string WriteDescriptions(const Sheets& sheets, const std::string& dir);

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
