// The game's window and its renderer: opened where it was last closed (or in the
// middle), whole on a display, never smaller than readable, with the game's
// icon; full screen on request and back to the same size; its place kept in a
// file beside the saved game when the game ends.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/desktop/options.h"
#include "platform/sdl/desktop/window_place.h"

namespace quintet::desktop {

class MainWindow {
 public:
  // `placePath` is the file of the window's place ("" keeps none); `report`
  // takes a line for each thing that went wrong but did not stop the window.
  MainWindow(std::string placePath, std::function<void(const std::string&)> report)
      : placePath_(std::move(placePath)), report_(std::move(report)) {}
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Returns "" or the one line that says why there is no window.
  std::string Open(const Options& options, const std::string& assets, int logicalW, int logicalH);

  void ToggleFullScreen();
  // Follows the window's moves and sizes out of full screen.
  void Track(const SDL_Event& e);
  // Writes the window's place for the next start.
  void Remember();

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  bool FullScreen() const;
  void SetIcon(const std::string& assets);

  std::string placePath_;
  std::function<void(const std::string&)> report_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Rect windowed_;  // the inside's place and size, the last time out of full screen
};

}  // namespace quintet::desktop
