// The game's settings: text values by key, read from a small `key = value` file
// that ships with the game (deployment identifiers and the like).
//
//   # a comment; a `#` starts a comment anywhere on a line
//   ads.app_id = 0123456789ABCDEF0123456789ABCDEF
//
// The desktop game loads config/services.conf before it builds the scene; the
// browser game and the headless driver load none. Code asks for a key with the
// value to use when no file gives it.
#pragma once

#include <string>

namespace eng {

class Settings {
 public:
  static std::string Get(const std::string& key, const std::string& fallback);

  // Adds the settings in `text`; a key given again takes the later value. Lines
  // that are not `key = value` are skipped. Returns "" when every line was read,
  // otherwise one line naming the first line that was not.
  static std::string Load(const std::string& text);
  // Reads the file at `path` and loads it (for front ends with a file system).
  // Returns "" or one readable line saying what went wrong.
  static std::string LoadFile(const std::string& path);
  // Forgets every setting.
  static void Clear();
};

}  // namespace eng
