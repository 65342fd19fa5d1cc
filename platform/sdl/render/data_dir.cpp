/*
 * Finds the installed data from the running binary's own folder, not the working directory, and
 * accepts the folder only if art.txt is a regular file there.
 */
#include "platform/sdl/render/data_dir.h"

#include <SDL.h>

#include <filesystem>

#ifndef QUINTET_DATA_FROM_BIN
#define QUINTET_DATA_FROM_BIN "../share/quintet"
#endif

namespace eng {

std::string InstalledDataDir() {
  char* base = SDL_GetBasePath();
  if (!base) return "";
  std::filesystem::path dir = std::filesystem::path(base) / QUINTET_DATA_FROM_BIN;
  SDL_free(base);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(dir / "art.txt", ec)) return "";
  return dir.lexically_normal().string();
}

}  // namespace eng
