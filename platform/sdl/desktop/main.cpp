// quintet: the game on the desktop.
#include <chrono>
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/sdl/desktop/game_window.h"
#include "platform/sdl/desktop/options.h"

#ifndef QUINTET_VERSION
#define QUINTET_VERSION "unknown"
#endif

int main(int argc, char** argv) {
  auto launched = std::chrono::steady_clock::now();
#ifdef __GLIBC__
  // The art's pictures are read on threads and freed once they are textures.
  // Left to itself, the allocator raises the size it maps on its own after the
  // first big free and then keeps the later pictures' memory: about 24 MB.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // And each thread would get a heap of its own, which keeps pages of the
  // small images after they are freed: about 1 MB.
  mallopt(M_ARENA_MAX, 1);
#endif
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
  if (options.version) {
    std::puts("quintet " QUINTET_VERSION);
    return 0;
  }
  return quintet::desktop::RunGame(options, launched);
}
