// What a screen reader should say: the game announces what a sighted player sees
// change, and each front end hands the lines to its platform's reader.
#pragma once

#include <string>

namespace eng {

class Announcer {
 public:
  static void Say(const std::string& text);
};

}  // namespace eng
