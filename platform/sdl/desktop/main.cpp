// quintet: the game on the desktop.
#include <chrono>
#include <cstdio>

#include "platform/sdl/desktop/game_window.h"
#include "platform/sdl/desktop/options.h"

int main(int argc, char** argv) {
  auto launched = std::chrono::steady_clock::now();
  quintet::desktop::Options options;
  std::string error = quintet::desktop::ParseOptions(argc, argv, &options);
  if (!error.empty()) {
    std::fprintf(stderr, "quintet: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(quintet::desktop::kUsage, stdout);
    return 0;
  }
  return quintet::desktop::RunGame(options, launched);
}
