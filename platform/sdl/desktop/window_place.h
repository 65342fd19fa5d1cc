// Where the desktop window opens: the place and size it had when the game was
// last closed, read from a small file beside the saved game, fitted to the
// displays there are now.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quintet::desktop {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The window's frame drawn by the window manager around its inside.
struct Borders {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The window as it is remembered: the inside's place and size in screen
// coordinates, as it was out of full screen, and whether it was in full screen.
struct WindowPlace {
  Rect inside;
  bool fullScreen = false;
};

// The smallest inside the window can be made, where the display has room for
// it: the board's numbers and the buttons' words stay readable.
constexpr int kMinWidth = 288, kMinHeight = 512;

// Reads the file at `path`. A missing file gives nothing; a damaged one gives
// nothing and `report` is told what is wrong in one line.
std::optional<WindowPlace> ReadWindowPlace(const std::string& path,
                                           const std::function<void(const std::string&)>& report);
// Writes it aside and renames it over the file. Returns "" or one line.
std::string WriteWindowPlace(const std::string& path, const WindowPlace& place);

// The inside of a window of `size` (only w and h are read) fitted with its
// frame on the display it overlaps most, kept where it is but moved onto that
// display; or, when `placed` is false or it lies off every display, centred on
// the first one. A window smaller than the smallest is scaled up, one too large
// for the display down, keeping its shape.
Rect FitOnDisplays(const Rect& size, bool placed, const Borders& borders,
                   const std::vector<Rect>& displays);

}  // namespace quintet::desktop
