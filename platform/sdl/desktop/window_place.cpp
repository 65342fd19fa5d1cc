/*
 * Keeps the window's place as a small text file of key = value lines and fits a remembered place
 * to the displays at hand. Reading collects the lines first and then checks each known key against
 * its range, so a place is given whole or not at all. Writing goes through a second file, so that
 * a failed write leaves the old one standing. The fitting works on the frame, borders included,
 * and turns the result back into the inside at the end.
 */
#include "platform/sdl/desktop/window_place.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace quintet::desktop {
namespace {

// Also keeps the sums of places, sizes and borders far from overflowing an int.
constexpr int kFarthest = 1'000'000;  // screen coordinates no display reaches
constexpr int kLargest = 16384;       // as --size

std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// from_chars takes no leading space or plus sign, and the test of `end` refuses leftovers such as
// "12px". `out` is written only on success.
bool WholeNumber(const std::string& text, int low, int high, int* out) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < low || n > high) return false;
  *out = n;
  return true;
}

// The shared area of the two, 0 when they only touch. From x 0 to 100 and from x 80 to 200 share a
// width of 100 - 80 = 20.
long Overlap(const Rect& a, const Rect& b) {
  long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowPlace> ReadWindowPlace(const std::string& path,
                                           const std::function<void(const std::string&)>& report) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::map<std::string, std::string> values;
  std::string line;
  int number = 0;
  auto damaged = [&](const std::string& why) {
    report("the window's place in " + path + " " + why + "; the window opens in the middle");
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    // Without a # find gives npos, and substr then keeps the whole line.
    line = Trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos)
      return damaged("has line " + std::to_string(number) + " that is not key = value");
    // A key given twice keeps its last value, and a key not asked for below is ignored.
    values[Trimmed(line.substr(0, eq))] = Trimmed(line.substr(eq + 1));
  }
  WindowPlace place;
  struct Field {
    const char* key;
    int low, high;
    int* out;
  };
  int fullScreen = 0;
  // width and height may be as small as 64 here, less than kMinWidth and kMinHeight; FitOnDisplays
  // scales such a window up.
  for (const Field& f :
       {Field{"x", -kFarthest, kFarthest, &place.inside.x},
        Field{"y", -kFarthest, kFarthest, &place.inside.y},
        Field{"width", 64, kLargest, &place.inside.w},
        Field{"height", 64, kLargest, &place.inside.h}, Field{"fullscreen", 0, 1, &fullScreen}}) {
    auto it = values.find(f.key);
    if (it == values.end()) {
      // The one field that may be left out: it then stays 0, out of full screen.
      if (f.out == &fullScreen) continue;
      return damaged(std::string("has no ") + f.key);
    }
    if (!WholeNumber(it->second, f.low, f.high, f.out))
      return damaged(std::string("gives ") + f.key + " as " + it->second +
                     ", not a whole number from " + std::to_string(f.low) + " to " +
                     std::to_string(f.high));
  }
  place.fullScreen = fullScreen == 1;
  return place;
}

std::string WriteWindowPlace(const std::string& path, const WindowPlace& place) {
  std::ostringstream text;
  text << "# The game's window as it was last closed; the game writes this file.\n"
       << "x = " << place.inside.x << "\ny = " << place.inside.y << "\nwidth = " << place.inside.w
       << "\nheight = " << place.inside.h << "\nfullscreen = " << (place.fullScreen ? 1 : 0)
       << "\n";
  std::string body = text.str();
  // In the same folder as the real file, so that the rename stays within one file system.
  std::string aside = path + ".new";
  std::FILE* out = std::fopen(aside.c_str(), "wb");
  if (!out) return "cannot keep the window's place in " + path + ": " + std::strerror(errno);
  bool written = std::fwrite(body.data(), 1, body.size(), out) == body.size();
  // Buffered bytes may reach the disk only here, so a full disk can show first as a failed close.
  if (std::fclose(out) != 0) written = false;
  std::error_code ec;
  if (written) std::filesystem::rename(aside, path, ec);
  if (!written || ec) {
    // This overwrites `ec`, which no longer matters, since the failure is already settled.
    std::filesystem::remove(aside, ec);
    return "cannot keep the window's place in " + path;
  }
  return "";
}

// The steps depend on their order: choose the display, grow to the smallest size, shrink to the
// room, then place. Shrinking comes after growing, so on a small display the room wins over the
// smallest size. w and h are divisors and must be above 0.
Rect FitOnDisplays(const Rect& size, bool placed, const Borders& borders,
                   const std::vector<Rect>& displays) {
  auto outside = [&](const Rect& inside) {
    return Rect{inside.x - borders.left, inside.y - borders.top,
                inside.w + borders.left + borders.right, inside.h + borders.top + borders.bottom};
  };
  const Rect* on = nullptr;
  long most = 0;
  for (const Rect& d : displays) {
    long overlap = placed ? Overlap(outside(size), d) : 0;
    // Only a larger overlap replaces the choice, so of two equal displays the first in the list
    // stays.
    if (overlap > most) most = overlap, on = &d;
  }
  if (!on) placed = false;
  if (!on && !displays.empty()) on = &displays.front();
  Rect r = size;
  if (r.w < kMinWidth || r.h < kMinHeight) {
    // The larger factor brings both sides up to the minimum: 200x400 gives max(1.44, 1.28) = 1.44,
    // so 288x576.
    double k = std::max(kMinWidth / double(r.w), kMinHeight / double(r.h));
    r.w = static_cast<int>(r.w * k + 0.5);
    r.h = static_cast<int>(r.h * k + 0.5);
  }
  // With no display known there is nothing to fit to, and x and y go back as they came.
  if (!on) return r;
  int roomW = std::max(1, on->w - borders.left - borders.right);
  int roomH = std::max(1, on->h - borders.top - borders.bottom);
  if (r.w > roomW || r.h > roomH) {
    // The smaller factor makes both sides fit, and the cast rounds down so that neither exceeds
    // the room. 540x960 in a room 1280 wide and 720 high gives 0.75, so 405x720.
    double k = std::min(roomW / double(r.w), roomH / double(r.h));
    r.w = std::max(1, static_cast<int>(r.w * k));
    r.h = std::max(1, static_cast<int>(r.h * k));
  }
  Rect frame = outside(r);
  if (placed) {
    // clamp needs its upper bound not below its lower one, which is why the frame has to be shrunk
    // to the display before this.
    frame.x = std::clamp(frame.x, on->x, on->x + on->w - frame.w);
    frame.y = std::clamp(frame.y, on->y, on->y + on->h - frame.h);
  } else {
    frame.x = on->x + (on->w - frame.w) / 2;
    frame.y = on->y + (on->h - frame.h) / 2;
  }
  r.x = frame.x + borders.left;
  r.y = frame.y + borders.top;
  return r;
}

}  // namespace quintet::desktop
