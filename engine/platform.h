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
};

}  // namespace eng
