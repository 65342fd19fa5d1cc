// How the screens are laid out: text measured with the game's own font, and the
// rectangles of the draw list, keep clear of one another and of the frames they
// sit in.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/flow/GameState.h"
#include "game/services/LeaderboardDialog.h"
#include "scene/art.h"
#include "tests/game_fixture.h"

namespace {

using quintet::EGameState;
using quintet::GameState;

// Edges in canvas units with y growing upward, so top is the larger number.
struct Box {
  float left, bottom, right, top;
  // The gap widens the test on all four sides and the comparisons are strict: side by side with a
  // gap of 16, a box ending at 100 runs into one starting at 110, while one starting at 116 is
  // clear. With a gap of 0, boxes may share an edge.
  bool Overlaps(const Box& o, float gap) const {
    return left < o.right + gap && o.left < right + gap && bottom < o.top + gap &&
           o.bottom < top + gap;
  }
  bool Inside(const Box& o) const {
    return left >= o.left && right <= o.right && bottom >= o.bottom && top <= o.top;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.bottom << " to " << b.right << ", " << b.top << "]";
}

// The ink of a line as the desktop renderer sets it: its line box centred on the
// label's anchor, the glyphs' own heights from the baseline.
class Font {
 public:
  Font() {
    if (!TTF_WasInit()) TTF_Init();
  }
  ~Font() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  }
  Box Ink(const eng::Object& o, const std::string& text) {
    const auto* label = o.GetComponent<eng::Label>();
    int size = static_cast<int>(label->size);
    TTF_Font* font = At(size);
    if (!font) return {};
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    // With y upward, the line box's top is half its height above the anchor, and the baseline lies
    // one ascent below that top. An anchor at 500, a height of 40 and an ascent of 32 give 500 +
    // 20 - 32 = 488.
    float baseline = o.Position().y + h / 2.0f - TTF_FontAscent(font);
    int low = 0, high = 0;
    // Takes one byte as one character, so the text must be ASCII for the heights to be right.
    // Spaces and glyphs the font cannot measure are passed over.
    for (unsigned char c : text) {
      int minx, maxx, miny, maxy, advance;
      if (c == ' ' || TTF_GlyphMetrics(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0)
        continue;
      low = std::min(low, miny);
      high = std::max(high, maxy);
    }
    float x = o.Position().x;
    float left = label->align == eng::TextAlign::Left    ? x
                 : label->align == eng::TextAlign::Right ? x - w
                                                         : x - w / 2.0f;
    return {left, baseline + low, left + w, baseline + high};
  }

 private:
  TTF_Font* At(int size) {
    auto it = std::find_if(fonts_.begin(), fonts_.end(), [&](auto& f) { return f.first == size; });
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(
        (std::string(QUINTET_SOURCE_DIR) + "/assets/fonts/DejaVuSans-Bold.ttf").c_str(), size);
    EXPECT_NE(f, nullptr) << TTF_GetError();
    // A font that failed to open is kept as null too, so its size is reported once and later calls
    // get the same null without another try.
    fonts_.emplace_back(size, f);
    return f;
  }
  std::vector<std::pair<int, TTF_Font*>> fonts_;
};

// A sprite's rectangle on the canvas, as drawn.
Box Area(const eng::Object& o) {
  const auto* s = o.GetComponent<eng::Sprite>();
  eng::Vec3 p = o.Position(), k = o.LossyScale();
  // Half extents, since the position is the centre: a sprite 200 wide at scale 1.5 reaches 150 to
  // either side. Rotation is not taken into account.
  float w = s->width * k.x / 2, h = s->height * k.y / 2;
  return {p.x - w, p.y - h, p.x + w, p.y + h};
}

Box Area(const eng::DrawItem& d) {
  return {d.x - d.width / 2, d.y - d.height / 2, d.x + d.width / 2, d.y + d.height / 2};
}

class Looks : public ::testing::Test {
 protected:
  eng::MemoryStore store;
  // Declared after the store so that it is destroyed first: the game holds a pointer to the store.
  // The reference g below is bound to this first game, so a test that replaces the game has to
  // take a new one.
  std::unique_ptr<quintet::test::Game> game = std::make_unique<quintet::test::Game>(store);
  quintet::test::Game& g = *game;
  Font font;

  eng::Object& At(const std::string& path) {
    eng::Object* o = g.Find(path);
    if (!o) throw std::runtime_error("no " + path + " below the canvas");
    return *o;
  }
  std::vector<eng::DrawItem> Items(const char* set, int index = -1) {
    std::vector<eng::DrawItem> out;
    for (const eng::DrawItem& d : g.engine->BuildDrawList().items)
      if (d.image.set == set && (index < 0 || d.image.index == index)) out.push_back(d);
    return out;
  }
};

// A card's frame is its art's: an edge 3% of the art's width in, a line twice as far.
TEST_F(Looks, TheGameOverLinesStayInsideTheirCardsFrame) {
  g.ToPlay();
  g.data().SetScore(99999);
  GameState::SetState(g.running(), EGameState::Home_GameOver);
  g.Frame();
  eng::Object& card = At("pause/gameOver");
  const auto* sprite = card.GetComponent<eng::Sprite>();
  Box c = Area(card);
  constexpr float kArtWidth = 380, kArtHeight = 150, kLine = 0.06f * kArtWidth;
  // Across and up are scaled apart because the card may stretch the art unevenly. The line is 22.8
  // art units in; a card 760 wide puts it 22.8 * 760 / 380 = 45.6 in from the side.
  float inX = kLine * sprite->width / kArtWidth, inY = kLine * sprite->height / kArtHeight;
  Box inside{c.left + inX, c.bottom + inY, c.right - inX, c.top - inY};
  for (const char* line : {"title", "score", "newBest"}) {
    eng::Object& o = At("pause/gameOver/" + std::string(line));
    ASSERT_TRUE(o.ActiveInHierarchy()) << line;
    Box ink = font.Ink(o, o.GetComponent<eng::Label>()->text);
    EXPECT_TRUE(ink.Inside(inside)) << line << " " << ink << " crosses the frame " << inside;
  }
  EXPECT_FALSE(g.Shown("pause/Title")) << "the pause screen's heading on game over";
}

// Texts at their longest beside what stands next to them on the same screen.
TEST_F(Looks, TextsKeepClearOfWhatStandsBesideThem) {
  constexpr float kGap = 16;
  struct Case {
    const char* text;
    std::string label;
    std::string shown;  // a label or a sprite
    const char* neighbourText = nullptr;
  } cases[] = {
      {"Replay: game 9999", "LeaderboardDialog/Replay/Caption", "PauseButton"},
      {"Replay: game 9999", "LeaderboardDialog/Replay/Caption", "DiamondImage"},
      {"Replay: game 9999", "LeaderboardDialog/Replay/Caption", "Score", "999"},
      {"2026-12-30", "LeaderboardDialog/Entry1/Date", "LeaderboardDialog/Entry1/New", "new"},
      {"999999", "LeaderboardDialog/Entry1/Score", "LeaderboardDialog/Entry1/Tile"},
      {"last", "LeaderboardDialog/Entry11/Rank", "LeaderboardDialog/Entry11/Tile"},
      {"Paused", "pause/Title", "pause/ResumeButton"},
  };
  for (const Case& c : cases) {
    Box ink = font.Ink(At(c.label), c.text);
    eng::Object& other = At(c.shown);
    // With no neighbour text the neighbour is measured as a sprite, else as a label holding that
    // text. The texts come from the table, not from the labels, so no game has to be played to
    // reach the longest ones.
    Box near = c.neighbourText ? font.Ink(other, c.neighbourText) : Area(other);
    EXPECT_FALSE(ink.Overlaps(near, kGap))
        << c.label << " \"" << c.text << "\" " << ink << " runs into " << c.shown << " " << near;
  }
  Box back = Area(At("LeaderboardDialog/Entry1/Back"));
  Box mark = font.Ink(At("LeaderboardDialog/Entry1/New"), "new");
  // Just the right edge is moved in by the gap; on the other sides the mark may touch the row's
  // edge.
  EXPECT_TRUE(mark.Inside({back.left, back.bottom, back.right - kGap, back.top}))
      << "the newest game's mark " << mark << " leaves its row " << back;
}

// On game over: four buttons in one row, all alike, and the video's clear of the board.
TEST_F(Looks, TheGameOverButtonsStandInOneRowOffTheBoard) {
  g.ToPlay();
  g.Fill(5);
  GameState::SetState(g.running(), EGameState::Home_GameOver);
  g.Frame();
  std::vector<eng::DrawItem> row;
  for (int button :
       {quintet::art::kHome, quintet::art::kShop, quintet::art::kRank, quintet::art::kReplay}) {
    std::vector<eng::DrawItem> items = Items(quintet::art::kButton, button);
    // Exactly one item per picture: none would leave items[0] invalid, and two would leave open
    // which one stands in the row.
    ASSERT_EQ(items.size(), 1u) << "button image " << button;
    row.push_back(items[0]);
  }
  for (const eng::DrawItem& d : row) {
    EXPECT_FLOAT_EQ(d.y, row[0].y) << "button image " << d.image.index;
    EXPECT_FLOAT_EQ(d.height, row[0].height) << "button image " << d.image.index;
  }
  std::vector<eng::DrawItem> video = Items(quintet::art::kButton, quintet::art::kVideo);
  ASSERT_EQ(video.size(), 1u);
  std::vector<eng::DrawItem> cells = Items(quintet::art::kCell);
  ASSERT_GE(cells.size(), static_cast<size_t>(quintet::kCellCount));
  for (const eng::DrawItem& cell : cells)
    EXPECT_FALSE(Area(video[0]).Overlaps(Area(cell), 0))
        << "the video button " << Area(video[0]) << " covers the cell " << Area(cell);
}

// Whatever a dialog stands over lies under a dimmed layer across the screen, drawn
// after the last control beneath and before the dialog's own panel.
TEST_F(Looks, ADialogDimsWhatLiesUnderIt) {
  struct Case {
    const char* dialog;
    std::function<void(quintet::test::Game&)> open;
    eng::Image under, panel;
  } cases[] = {
      {"ConfirmDialog",
       [](quintet::test::Game& g) {
         g.ToPlay();
         g.data().SetScore(120);
         GameState::SetState(g.running(), EGameState::Home_Pause);
         g.Click("ReplayButton");
       },
       {quintet::art::kButton, quintet::art::kResume},
       {quintet::art::kAd, quintet::art::kAdSolid}},
      {"LeaderboardDialog",
       [](quintet::test::Game& g) { g.Click("buttons/RankButton"); },
       {quintet::art::kButton, quintet::art::kRank},
       {quintet::art::kPanel, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    // Destroys the old run before building the next; assigning straight away would have two
    // engines alive over one store. The fixture's g then refers to a destroyed game, which is why
    // a local g hides it.
    game.reset();
    game = std::make_unique<quintet::test::Game>(store);
    quintet::test::Game& g = *game;
    g.ToHome();
    c.open(g);
    g.Frame();
    ASSERT_TRUE(g.Shown(c.dialog));
    std::vector<eng::DrawItem> items = g.engine->BuildDrawList().items;
    // Finds the topmost drawing of a picture, as later items are drawn over earlier ones. A
    // picture not drawn gives -1, which the assertions below reject.
    auto last = [&](const eng::Image& image) {
      int at = -1;
      for (size_t i = 0; i < items.size(); ++i)
        if (items[i].image == image && items[i].kind == eng::DrawItem::Kind::Sprite)
          at = static_cast<int>(i);
      return at;
    };
    int under = last(c.under), panel = last(c.panel);
    ASSERT_GE(under, 0);
    ASSERT_GT(panel, under);
    bool dimmed = false;
    for (int i = under + 1; i < panel; ++i) {
      const eng::DrawItem& d = items[static_cast<size_t>(i)];
      // One layer has to do the whole job: be at least 1080 by 1920 and at least 0.6 opaque in
      // both its colours, so a gradient that fades out at one end does not count.
      dimmed = dimmed || (d.kind == eng::DrawItem::Kind::Gradient && d.width >= 1080 &&
                          d.height >= 1920 && d.color.a >= 0.6f && d.bottom.a >= 0.6f);
    }
    EXPECT_TRUE(dimmed);
  }
}

// A tile's light comes from above however the piece is turned; its numeral stands
// upright as before.
TEST_F(Looks, ATurnedPiecesTilesKeepTheirLightOnTop) {
  g.ToPlay();
  // No frame runs between the turn and the draw list, so building the list has to level the tiles
  // by itself.
  g.piece().object().SetLocalEulerZ(90);
  std::vector<eng::DrawItem> tiles = Items(quintet::art::kTile);
  ASSERT_FALSE(tiles.empty());
  for (const eng::DrawItem& d : tiles) EXPECT_EQ(d.rotation, 0);
}

// The speed button says how fast the replay plays.
TEST_F(Looks, TheSpeedButtonNamesTheSpeedPlaying) {
  auto* board = At("LeaderboardDialog").GetComponent<quintet::LeaderboardDialog>();
  // The pointer is taken once and read after each switch, so ToggleSpeed must set this label's
  // text itself, without waiting for a frame.
  const auto* label = At("LeaderboardDialog/Replay/FastButton/Label").GetComponent<eng::Label>();
  EXPECT_EQ(label->text, "1x");
  board->ToggleSpeed();
  EXPECT_EQ(label->text, std::to_string(quintet::LeaderboardDialog::kFast) + "x");
  board->ToggleSpeed();
  EXPECT_EQ(label->text, "1x");
}

}  // namespace
