// quintet-sheet: lays pictures of the same height side by side in one PNG, a
// contact sheet of the game's screens for the README.
//
//   quintet-sheet OUT.png IN1.png IN2.png ...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: quintet-sheet OUT.png IN.png...\n");
    return 2;
  }
  std::vector<SDL_Surface*> in;
  int width = 0, height = 0;
  for (int i = 2; i < argc; ++i) {
    SDL_Surface* s = IMG_Load(argv[i]);
    if (!s) {
      std::fprintf(stderr, "quintet-sheet: cannot read %s: %s\n", argv[i], IMG_GetError());
      return 1;
    }
    in.push_back(s);
    width += s->w;
    if (s->h > height) height = s->h;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return 1;
  int x = 0;
  for (SDL_Surface* s : in) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, 0, s->w, s->h};
    SDL_BlitSurface(s, nullptr, out, &at);
    x += s->w;
    SDL_FreeSurface(s);
  }
  int status = IMG_SavePNG(out, argv[1]) == 0 ? 0 : 1;
  if (status) std::fprintf(stderr, "quintet-sheet: cannot write %s\n", argv[1]);
  SDL_FreeSurface(out);
  return status;
}
