// The desktop's painter: a frame that changed is drawn whole, the guide's spin
// only inside its own square, and what that square shows is what a whole frame
// shows there.
#include "platform/sdl/render/frame_painter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "scene/art.h"
#include "tests/play_fixture.h"

namespace quintet::test {
namespace {

constexpr int kPixelsW = 540, kPixelsH = 960;  // a window of half the logical size

// A software renderer on a surface, which outlive the textures drawn with it.
struct Target {
  SDL_Surface* pixels;
  SDL_Renderer* renderer;
  Target(int w, int h)
      : pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer(SDL_CreateSoftwareRenderer(pixels)) {}
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(pixels);
  }
};

// A software renderer drawing on a surface, as on a window of the game.
struct Surface : Target {
  eng::DrawListRenderer drawer;
  explicit Surface(int w = kPixelsW, int h = kPixelsH) : Target(w, h), drawer(renderer) {
    SDL_RenderSetLogicalSize(renderer, eng::kLogicalWidth, eng::kLogicalHeight);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(drawer.Load(QUINTET_SOURCE_DIR "/assets"), "");
  }
  // The pixel at logical (x, y) from the top-left corner.
  const Uint8* At(int x, int y) const {
    int px = x * kPixelsW / eng::kLogicalWidth, py = y * kPixelsH / eng::kLogicalHeight;
    return Pixel(px, py);
  }
  const Uint8* Pixel(int px, int py) const {
    return static_cast<const Uint8*>(pixels->pixels) + py * pixels->pitch + px * 4;
  }
  // Pixels of the two surfaces (of one size) whose colour differs by more than `by`.
  int Differ(const Surface& other, int by) const {
    int differ = 0;
    for (int y = 0; y < pixels->h; ++y)
      for (int x = 0; x < pixels->w; ++x)
        for (int c = 0; c < 3; ++c) differ += std::abs(Pixel(x, y)[c] - other.Pixel(x, y)[c]) > by;
    return differ;
  }
};

// A picture turned a whole turn lands where the unturned one does, in a window
// of the logical shape and in ones with bars at the sides or above and below.
TEST(TurnedSprite, StandsWhereTheUnturnedOneDoes) {
  const struct {
    int w, h;
  } windows[] = {{kPixelsW, kPixelsH}, {700, 960}, {540, 1100}, {1621, 2883}};
  for (const auto& size : windows) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h);
    eng::DrawList list;
    list.background = {0.1f, 0.1f, 0.2f, 1};
    list.screenWidth = eng::kLogicalWidth;
    list.screenHeight = eng::kLogicalHeight;
    eng::DrawItem guide;
    guide.kind = eng::DrawItem::Kind::Sprite;
    guide.image = {art::kRotateGuide, 0};
    guide.color = {1, 1, 1, 1};
    guide.x = 300;
    guide.y = 500;
    guide.width = guide.height = 384;
    list.items.push_back(guide);
    Surface still(size.w, size.h), turned(size.w, size.h);
    still.drawer.Draw(list);
    list.items[0].rotation = 360;
    turned.drawer.Draw(list);
    SDL_RenderFlush(still.renderer);
    SDL_RenderFlush(turned.renderer);
    EXPECT_LT(turned.Differ(still, 24), size.w * size.h / 10000);
  }
}

class FramePainterTest : public PlayFixture {
 protected:
  eng::DrawList List() { return eng::BuildDrawList(scene(), int(kW), int(kH)); }
};

TEST_F(FramePainterTest, TheGuidesSpinRedrawsOnlyItsSquare) {
  Play();
  MakePiece({50});  // a two-cell piece: the guide spins around it
  Frames(60);
  Surface window;
  eng::FramePainter painter(window.renderer, window.drawer);
  using Painted = eng::FramePainter::Painted;
  ASSERT_EQ(painter.Paint(List(), engine->preciseNow(), 0.5f), Painted::Whole);

  const float step = 1 / eng::FramePainter::kSpinRate;
  int spins = 0;
  for (int i = 0; i < 20; ++i) {
    Frame(step);
    eng::DrawList list = List();
    Painted p = painter.Paint(list, engine->preciseNow(), 0.5f);
    ASSERT_NE(p, Painted::Whole) << "frame " << i << ": only the guide moved";
    if (p == Painted::Nothing) continue;
    ++spins;
    SDL_Rect square = eng::FramePainter::SpinSquare(list);
    const SDL_Rect& painted = painter.painted();
    EXPECT_TRUE(SDL_RectEquals(&painted, &square));
    EXPECT_LT(painted.w * painted.h, kW * kH / 5) << "a square about the piece";
  }
  EXPECT_GE(spins, 18) << "the spin is drawn at its own rate";

  // What the square shows is what the whole frame shows: the guide at its angle
  // under the piece.
  eng::DrawList list = List();
  painter.ToWindow();
  SDL_RenderFlush(window.renderer);
  Surface whole;
  whole.drawer.Draw(list, 0.5f);
  SDL_RenderFlush(whole.renderer);
  SDL_Rect square = painter.painted();
  int differ = 0;
  for (int y = square.y; y < square.y + square.h; y += 2)
    for (int x = square.x; x < square.x + square.w; x += 2)
      for (int c = 0; c < 3; ++c) differ += std::abs(window.At(x, y)[c] - whole.At(x, y)[c]) > 3;
  EXPECT_EQ(differ, 0);

  // Anything else that moves draws the frame whole again.
  GameState::SetState(RunningGame::Of(*engine), EGameState::Home_Pause);
  Frames(2);
  EXPECT_EQ(painter.Paint(List(), engine->preciseNow(), 0.5f), Painted::Whole);
}

}  // namespace
}  // namespace quintet::test
