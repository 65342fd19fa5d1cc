#include "platform/sdl/desktop/main_window.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace quintet::desktop {
namespace {

constexpr Uint32 kBordersWait = 100;  // ms

std::vector<Rect> Displays() {
  std::vector<Rect> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

// The size a window opens at with no size asked for or remembered: the
// default, or a portrait window that fits a short laptop screen.
Rect DefaultSize(const Options& o, const std::vector<Rect>& displays) {
  Rect size{0, 0, o.width, o.height};
  if (o.sizeGiven || displays.empty() || displays.front().h <= 200) return size;
  int tallest = displays.front().h * 9 / 10;
  if (size.h > tallest) size = {0, 0, tallest * 9 / 16, tallest};
  return size;
}

// The window manager tells the frame it draws around the window soon after the
// window shows; a display with none tells nothing, so the wait is short.
Borders WaitForBorders(SDL_Window* window) {
  Borders b;
  Uint32 start = SDL_GetTicks();
  do {
    SDL_PumpEvents();
    int known = SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right);
    if (known != 0) return {};  // a video driver without frames
    if (b.top || b.left || b.bottom || b.right) break;
    SDL_Delay(2);
  } while (SDL_GetTicks() - start < kBordersWait);
  return b;
}

}  // namespace

MainWindow::~MainWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string MainWindow::Open(const Options& o, const std::string& assets, int logicalW,
                             int logicalH) {
  std::vector<Rect> displays = Displays();
  std::optional<WindowPlace> kept;
  if (!placePath_.empty()) kept = ReadWindowPlace(placePath_, report_);
  Rect wanted = DefaultSize(o, displays);
  if (kept) {
    wanted.x = kept->inside.x;
    wanted.y = kept->inside.y;
    if (!o.sizeGiven) wanted.w = kept->inside.w, wanted.h = kept->inside.h;
  }
  // The frame is known once the window is shown: it opens in the middle at the
  // size fitted without one, and is moved and sized again with it.
  Rect first = FitOnDisplays(wanted, false, {}, displays);
  window_ = SDL_CreateWindow("Quintet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.w,
                             first.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
  SetIcon(assets);
  Borders b = WaitForBorders(window_);
  windowed_ = FitOnDisplays(wanted, kept.has_value(), b, displays);
  SDL_SetWindowMinimumSize(window_, std::min(kMinWidth, windowed_.w),
                           std::min(kMinHeight, windowed_.h));
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  if (kept && kept->fullScreen) ToggleFullScreen();

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return std::string("cannot draw in the window: ") + SDL_GetError();
  SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  return "";
}

void MainWindow::SetIcon(const std::string& assets) {
  std::string path = assets + "/icons/quintet-64.png";
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) {
    report_("no window icon " + path + ": " + IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool MainWindow::FullScreen() const {
  return SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void MainWindow::ToggleFullScreen() {
  bool leaving = FullScreen();
  if (SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    report_(std::string("cannot change to full screen: ") + SDL_GetError());
    return;
  }
  if (leaving) {
    // Back at the size and place it had, whatever the window manager made of it.
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
}

void MainWindow::Track(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT || FullScreen() ||
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
    return;
  if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
}

void MainWindow::Remember() {
  if (placePath_.empty() || !window_) return;
  if (std::string e = WriteWindowPlace(placePath_, {windowed_, FullScreen()}); !e.empty())
    report_(e);
}

}  // namespace quintet::desktop
