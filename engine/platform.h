// What the game may ask of the platform it runs on.
#pragma once

#include <string>

namespace eng {

enum class PlatformKind { Android, Desktop, Web, EditorWindows, EditorMac };

// Parses "android", "desktop", "web", "editor-windows", "editor-mac".
bool ParsePlatformKind(const std::string& text, PlatformKind* out);
const char* PlatformKindName(PlatformKind kind);

class Application {
 public:
  static PlatformKind Platform();
  // Asks the platform to take the game off the screen.
  static void RequestUnload();
};

class Screen {
 public:
  static int Width();
  static int Height();
};

class Time {
 public:
  // Seconds since start, as of the current frame.
  static float Now();
  // The current frame's delta time (0.02 inside a fixed step).
  static float Delta();
  // A timer the game counts in its ticks ends in `seconds`: a front end that
  // sleeps while the screen is still runs a frame by then.
  static void WakeIn(float seconds);
};

// Whether the player asked for less motion: what would turn on its own stands
// still, and the other animations are shorter.
class Motion {
 public:
  static bool Reduced();
};

}  // namespace eng
