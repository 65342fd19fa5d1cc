// The piece: how it is dealt, dragged, previewed, dropped, sent home and turned,
// and the delete booster that throws it away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/button.h"
#include "engine/engine.h"
#include "game/board/BoardCells.h"
#include "game/flow/RunningGame.h"
#include "game/piece/Booster.h"
#include "game/piece/E_BlockDelete.h"
#include "game/piece/nblock.h"
#include "scene/art.h"
#include "tests/play_fixture.h"

namespace quintet::test {
namespace {

// The clip number that Clicks() counts, and that the turn test expects once for each turn made.
constexpr int kClick = 4;
// The piece's resting place in world units. Tests compare positions with it exactly, so coming
// home has to end on this very value and not merely near it.
const eng::Vec3 kHome{0, -76.5f, 180};

// These helpers rest on one rule of the piece: each cell takes two entries in its block list, one
// numeral and one that is not. A one-cell piece therefore reports a block count of 2 and a
// two-cell piece 4.
class PieceTest : public PlayFixture {
 protected:
  // The numerals' values, first cell first.
  std::vector<int> Values() {
    // Only the numerals are kept, so a two-cell piece yields two values and not four; an empty
    // piece yields an empty list.
    std::vector<int> v;
    for (int i = 0; i < Piece().GetBlockCount(); ++i)
      if (Piece().IsNumber(i)) v.push_back(Piece().GetDataIndex(i));
    return v;
  }
  // Finds the k-th numeral, counting from 0. The counter moves only on entries that are numerals,
  // because && skips the increment for the others. Entry i of the block list is also child i of
  // the piece's object. When there is no k-th numeral, the piece's own object comes back, so
  // callers must ask only for numerals the piece has.
  eng::Object& Numeral(int k) {
    int seen = 0;
    for (int i = 0; i < Piece().GetBlockCount(); ++i)
      if (Piece().IsNumber(i) && seen++ == k) return *PieceObject().Child(i);
    return PieceObject();
  }
  bool GuideShown() {
    return RunningGame::Of(*engine).gameObjectManager->GetRotateGuide()->ActiveSelf();
  }
  // Counts every click recorded so far, so a test takes the number before and after an action and
  // compares the two.
  int Clicks() {
    int n = 0;
    for (int c : audio.Clips()) n += c == kClick;
    return n;
  }
  // The cap of 60 frames keeps a turn that never ends from hanging the test; the helper asserts
  // nothing itself, so callers check the result.
  void SettleTurn() {
    for (int i = 0; i < 60 && Piece().rotate; ++i) Frame();
  }
};

// One deal: the highest value reached, the random draws queued for it and the numerals it must end
// up with, in order.
struct DealCase {
  const char* name;
  int maxData;
  std::vector<int> draws;  // the kind draw first, then the values
  std::vector<int> values;
};

// Each case ends with a sentinel draw that the piece must leave alone.
TEST_F(PieceTest, DealsValuesFromTheHighestValueReached) {
  // In the last case the pair 7, 3 is refused for its 7, and the next pair 1, 7 is kept. In the
  // equal pair case 4, 4 is refused and 3, 2 is kept, then ordered as 2|3. At a highest value of 2
  // a two-cell piece takes nothing beyond the kind draw.
  const DealCase cases[] = {
      {"two-cell at 2 is always 1|2, no value draw", 2, {50}, {1, 2}},
      {"one-cell at 2 is always 1", 2, {10, 1}, {1}},
      {"one-cell at 7 never draws 7", 7, {19, 7, 6}, {6}},
      {"a kind draw of 20 is the first that deals two cells", 2, {20}, {1, 2}},
      {"equal pair is drawn again", 5, {50, 4, 4, 3, 2}, {2, 3}},
      {"7 in the first pair is drawn again", 7, {50, 3, 7, 5, 2}, {2, 5}},
      {"7 stays, on the right, when the second pair has it", 7, {50, 7, 3, 1, 7}, {1, 7}},
  };
  for (const DealCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> draws = c.draws;
    // Reading 777 back at the end proves that the deal took exactly the listed draws: one too many
    // would have eaten it, one too few would leave a listed draw in front.
    draws.push_back(777);
    MakePiece(draws, c.maxData);
    EXPECT_EQ(Values(), c.values);
    EXPECT_EQ(Piece().once, c.values.size() == 1);
    EXPECT_EQ(GuideShown(), c.values.size() == 2);
    EXPECT_EQ(NextDraw(), 777);
  }
}

// The 204 queued threes make 102 equal pairs, more than the 100 the log line speaks of, so the
// retries stop at the cap and not for want of draws. The piece then keeps its equal pair.
TEST_F(PieceTest, EndlessEqualPairsAreCappedWithALogLine) {
  std::vector<int> draws{50};
  for (int i = 0; i < 2 * 102; ++i) draws.push_back(3);
  MakePiece(draws, 5);
  EXPECT_EQ(Values(), (std::vector<int>{3, 3}));
  bool logged = false;
  // The log may hold other lines as well, so one match anywhere is enough.
  for (const eng::LogLine& l : engine->log().Drain())
    logged |= l.text == "MakeTwoBlock gen Count 100!!!!!!!!";
  EXPECT_TRUE(logged);
}

// The queue tells whether a kind was drawn. Taken as a kind, the 2 would be used up and the cell
// would get the 1; instead the cell gets the 2 and the 1 is still waiting.
TEST_F(PieceTest, NoRoomForTwoForcesOneCellWithoutADraw) {
  // Empty cells only on a checkerboard: no two touch.
  for (int i = 0; i < kCellCount; ++i) SetCell(i, (i % 5 + i / 5) % 2 == 0 ? 0 : 4);
  MakePiece({2, 1}, 3);
  EXPECT_EQ(Values(), std::vector<int>{2});
  EXPECT_FALSE(GuideShown());
  EXPECT_EQ(NextDraw(), 1);
}

// The board's last free cells count wherever they are, edges and corners too.
TEST_F(PieceTest, ALoneFreeCellGetsAOneCellPieceWhereverItIs) {
  for (int i = 0; i < kCellCount; ++i) {
    SCOPED_TRACE("free cell " + std::to_string(i));
    FillBoard(3);
    SetCell(i, kEmpty);
    MakePiece({2, 777}, 3);
    EXPECT_EQ(Values(), std::vector<int>{2}) << "the game is not over and no kind is drawn";
    EXPECT_EQ(NextDraw(), 777);
  }
}

TEST_F(PieceTest, AnyTwoTouchingFreeCellsLeaveThePieceToTheDraw) {
  for (int i = 0; i < kCellCount; ++i) {
    // Looking only one column on and one row on still meets every touching pair once, from its
    // lower-numbered cell. From the last column the step sideways leaves the board and is skipped.
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
      int x = Column(i) + dx, y = Row(i) + dy;
      if (!OnBoard(x, y)) continue;
      SCOPED_TRACE("free cells " + std::to_string(i) + " and " + std::to_string(Index(x, y)));
      FillBoard(3);
      SetCell(i, kEmpty);
      SetCell(Index(x, y), kEmpty);
      MakePiece({50, 777});
      EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
      EXPECT_EQ(NextDraw(), 777);
    }
  }
}

// With no free cell neither kind of deal adds blocks, yet the piece keeps a hit area one cell in
// size, 17.5 by 17.5.
TEST_F(PieceTest, FullBoardGivesAnEmptyPieceEvenForABomb) {
  FillBoard(3);
  Piece().Initialize();
  EXPECT_EQ(Piece().GetBlockCount(), 0);
  const auto* box = PieceObject().GetComponent<eng::HitArea>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 17.5f);
  EXPECT_EQ(box->height, 17.5f);
  Piece().InitializeBoomp();
  EXPECT_EQ(Piece().GetBlockCount(), 0);
}

// Both entries of the bomb's single cell carry the value 8. Starting from a two-cell piece shows
// that turning into a bomb also hides the rotate guide.
TEST_F(PieceTest, BombIsOneCellOfValue8) {
  MakePiece({50});  // a two-cell piece shows the guide first
  Piece().InitializeBoomp();
  ASSERT_EQ(Piece().GetBlockCount(), 2);
  EXPECT_EQ(Piece().GetDataIndex(0), 8);
  EXPECT_EQ(Piece().GetDataIndex(1), 8);
  EXPECT_TRUE(Piece().once);
  EXPECT_FALSE(GuideShown());
}

// The hit area follows the piece: 35 wide for two cells of 17.5. The boxes are counted at the end
// because GetComponent alone would not reveal an old box left beside the new one.
TEST_F(PieceTest, NewPieceReplacesTheOldCellsAtOnce) {
  MakePiece({50});
  ASSERT_EQ(Piece().GetBlockCount(), 4);
  const auto* box = PieceObject().GetComponent<eng::HitArea>();
  EXPECT_EQ(box->width, 35.0f);
  EXPECT_EQ(box->height, 17.5f);
  EXPECT_EQ(box->radius, 30.0f);
  MakePiece({10});
  EXPECT_EQ(Piece().GetBlockCount(), 2);
  EXPECT_EQ(PieceObject().LocalScale(), (eng::Vec3{0.1f, 0.1f, 1}));
  EXPECT_TRUE(Piece().fade_in);
  int boxes = 0;
  for (auto& c : PieceObject().Components()) boxes += dynamic_cast<eng::HitArea*>(c.get()) != 0;
  EXPECT_EQ(boxes, 1);
}

TEST(CellIndex, ColumnThresholds) {
  // Five columns of 17.5 reach from -43.75 to 43.75. Each column owns its left edge and not its
  // right one, so -26.25 is already column 1, while 43.75 lies past the last column and gives -1,
  // as NaN does.
  struct {
    float world;
    int index;
  } cases[] = {{-44, -1},    {-43.75f, 0}, {-26.26f, 0},
               {-26.25f, 1}, {-8.76f, 1},  {-8.75f, 2},
               {0, 2},       {8.75f, 3},   {26.25f, 4},
               {43.74f, 4},  {43.75f, -1}, {std::numeric_limits<float>::quiet_NaN(), -1}};
  for (auto c : cases) EXPECT_EQ(nblock::IndexOf(c.world), c.index) << c.world;
}

TEST_F(PieceTest, TapTurnsAndDragMovesAtTheThreshold) {
  Play();
  const float threshold = std::sqrt(0.5f * kW);  // about 23.2 pixels
  struct {
    float dx;
    bool drag;
  } cases[] = {{threshold - 0.2f, false}, {threshold + 0.2f, true}};
  for (auto c : cases) {
    SCOPED_TRACE(c.dx);
    MakePiece({50});
    // Thirty frames outlast the nine of the grow-in, so the press meets a piece at full size.
    Frames(30);
    eng::Vec2 p = Pixel(PieceObject().Position());
    Down(p);
    MoveTo({p.x + c.dx, p.y});
    EXPECT_EQ(Piece().move, c.drag);
    EXPECT_EQ(GuideShown(), !c.drag);
    Up({p.x + c.dx, p.y});
    EXPECT_EQ(Piece().rotate, !c.drag);
    SettleTurn();
    // A dragged piece let go here goes home, and the next case must not start while it is still on
    // its way.
    for (int i = 0; i < 60 && Piece().goBack; ++i) Frame();
  }
}

// One release: the cells already taken, where the piece's centre is let go and what must be
// written, as pairs of cell and value. possible2 is compared only when the piece lands.
struct DropCase {
  const char* name;
  int kindDraw;  // below 20: one cell of value 1; else 1|2
  eng::Vec3 centre;
  std::vector<int> occupied;
  std::vector<std::pair<int, int>> written;  // empty: sent home
  int possible2;
};

TEST_F(PieceTest, ReleaseDropsOnFreeCellsOrSendsHome) {
  // A two-cell piece has its centre on the line between its cells, half a cell right of the first.
  // Let go at the centre of column 1, row 1 plus 8.75, it covers cells 6 and 7; from column 4 its
  // second cell would fall off the board.
  const float half = 8.75f;
  const DropCase cases[] = {
      {"two cells over free cells",
       50,
       CellCentre(1, 1) + eng::Vec3{half, 0, 0},
       {},
       {{6, 1}, {7, 2}},
       7},
      {"second cell over an occupied one",
       50,
       CellCentre(1, 1) + eng::Vec3{half, 0, 0},
       {7},
       {},
       0},
      {"first cell over an occupied one", 50, CellCentre(1, 1) + eng::Vec3{half, 0, 0}, {6}, {}, 0},
      {"second cell off the board", 50, CellCentre(4, 1) + eng::Vec3{half, 0, 0}, {}, {}, 0},
      {"one cell over a free cell", 10, CellCentre(2, 2), {}, {{12, 1}}, -1},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Set up again for each case, because a drop writes to the board and the checks expect nothing
    // there but the case's own cells.
    SetUp();
    Play();
    for (int i : c.occupied) SetCell(i, 5);
    MakePiece({c.kindDraw});
    Frames(30);
    DropAt(c.centre);
    if (c.written.empty()) {
      EXPECT_TRUE(Piece().goBack);
      // The whole board is compared, not just the cells under the piece, so a half-made drop that
      // wrote only the free one of two cells would show.
      for (int i = 0; i < kCellCount; ++i) {
        bool occupied = std::find(c.occupied.begin(), c.occupied.end(), i) != c.occupied.end();
        EXPECT_EQ(Data().GetData(i), occupied ? 5 : 0) << i;
      }
      continue;
    }
    EXPECT_EQ(Piece().possibleIndex2, c.possible2);
    // The value has to be in both places that hold the board, the cells of the scene and the
    // game's data.
    for (auto [i, v] : c.written) {
      EXPECT_EQ(RunningGame::Of(*engine).boardCells->GetData(Column(i), Row(i)), v) << i;
      EXPECT_EQ(Data().GetData(i), v) << i;
    }
    // The next piece is already there, growing in, back home and level.
    EXPECT_TRUE(Piece().fade_in);
    // Growing starts at 0.1 and covers a sixth of the way to 1 per tick: 0.25 after one tick,
    // 0.375 after two. Below 0.3, at most one tick has passed.
    EXPECT_LT(PieceObject().LocalScale().x, 0.3f);
    EXPECT_EQ(PieceObject().Position(), kHome);
    EXPECT_FALSE(Piece().x2height);
    EXPECT_FALSE(Piece().goBack);
  }
}

TEST_F(PieceTest, PreviewMarksTheFreeCellsUnderTheDraggedPiece) {
  Play();
  MakePiece({50});
  Frames(30);
  Down(Pixel(PieceObject().Position()));
  // The finger aims 17.5 below the row because the dragged piece hangs that far above it, and 8.75
  // to the right because the centre lies between the two cells. Column 2 of row 3 is cell 17, and
  // its neighbour is 18.
  MoveTo(Pixel(CellCentre(2, 3) + eng::Vec3{8.75f, -17.5f, 0}));
  MoveTo(Pixel(CellCentre(2, 3) + eng::Vec3{8.75f, -17.5f, 0}));
  BoardCells* board = RunningGame::Of(*engine).boardCells;
  for (int i = 0; i < kCellCount; ++i)
    EXPECT_EQ(board->IsTemp(Column(i), Row(i)), i == 17 || i == 18) << i;
  EXPECT_TRUE(Piece().isPossible);
  EXPECT_EQ(Piece().possibleIndex1, 17);
  EXPECT_EQ(Piece().possibleIndex2, 18);
}

// What the frame draws of a bomb's block: the cells shown with the blast's mark,
// and those shown dimmed.
struct DrawnBlast {
  std::vector<int> marked, dimmed;
};

TEST_F(PieceTest, ABombDraggedOverTheBoardDrawsItsWholeBlock) {
  struct Case {
    const char* where;
    // The block is the three by three around the bomb, cut off at the board's edge: at column 4,
    // row 2 it keeps columns 3 and 4 of rows 1 to 3. Free cells in it are marked and occupied ones
    // dimmed; cells outside stay as they were.
    std::vector<std::pair<int, int>> board;  // cell, value
    int x, y;                                // where the bomb hangs
    DrawnBlast drawn;
  };
  const std::vector<Case> cases = {
      {"an empty corner", {{12, 3}, {18, 2}}, 0, 0, {{0, 1, 5, 6}, {}}},
      {"a full block",
       {{6, 1}, {7, 2}, {8, 3}, {11, 4}, {13, 5}, {16, 6}, {17, 7}, {18, 2}},
       2,
       2,
       {{12}, {6, 7, 8, 11, 13, 16, 17, 18}}},
      {"the edge, half full", {{8, 2}, {13, 5}, {18, 3}}, 4, 2, {{9, 14, 19}, {8, 13, 18}}},
  };
  // Reads the result from the draw list, not from the piece's state. An item belongs to a cell
  // when it lies within a pixel of the cell's centre, and a cell picture counts as dimmed when its
  // red is below full. Cells are walked in order and nothing stops at the first match, so the
  // lists come out sorted and a mark drawn twice would appear twice.
  auto drawn = [this] {
    DrawnBlast d;
    eng::DrawList list = engine->BuildDrawList();
    for (int i = 0; i < kCellCount; ++i) {
      eng::Vec2 at = Pixel(CellCentre(Column(i), Row(i)));
      for (const eng::DrawItem& item : list.items) {
        if (std::fabs(item.x - at.x) > 1 || std::fabs(item.y - at.y) > 1) continue;
        if (item.image.set == art::kBlastMark) d.marked.push_back(i);
        if (item.image.set == art::kCell && item.color.r < 1) d.dimmed.push_back(i);
      }
    }
    return d;
  };
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    FillBoard(0);
    for (auto [i, v] : c.board) SetCell(i, v);
    Piece().InitializeBoomp();
    Frames(30);
    eng::Vec2 home = Pixel(PieceObject().Position());
    Down(home);
    eng::Vec2 finger = Pixel(CellCentre(c.x, c.y) - eng::Vec3{0, kCellPitch, 0});
    MoveTo(finger);
    MoveTo(finger);
    DrawnBlast over = drawn();
    EXPECT_EQ(over.marked, c.drawn.marked);
    EXPECT_EQ(over.dimmed, c.drawn.dimmed);
    // Let go over its free cell the bomb would be dropped there, so the finger carries it home
    // before the release.
    MoveTo(home);
    Up(home);
    for (int i = 0; i < 60 && Piece().goBack; ++i) Frame();
    DrawnBlast back = drawn();
    EXPECT_TRUE(back.marked.empty() && back.dimmed.empty()) << "the block stays drawn at home";
  }
}

TEST_F(PieceTest, APieceStandingBetweenTwoOrientationsFitsNowhere) {
  Play();
  // Turned an eighth: over a cell centre both numerals are over that one cell; over
  // a cell's corner they are over two diagonal cells.
  for (eng::Vec3 offset : {eng::Vec3{0, 0, 0}, eng::Vec3{8, 9, 0}}) {
    SCOPED_TRACE(offset.x);
    MakePiece({50});
    Frames(30);
    // At 315 degrees the numerals, 8.75 from the centre, sit about 6.19 away from it along both
    // axes. Over a cell's centre both stay inside that cell's half width of 8.75. With the offset
    // 8, 9 one lands at about 14.2, 2.8 and the other at 1.8, 15.2, which are two cells that touch
    // only at a corner.
    PieceObject().SetLocalEulerZ(315);
    Down(Pixel(PieceObject().Position()));
    eng::Vec2 finger = Pixel(CellCentre(2, 2) + offset - eng::Vec3{0, 17.5f, 0});
    MoveTo(finger);
    MoveTo(finger);
    EXPECT_FALSE(Piece().isPossible);
    for (int i = 0; i < kCellCount; ++i)
      EXPECT_FALSE(RunningGame::Of(*engine).boardCells->IsTemp(Column(i), Row(i))) << i;
    Up(finger);
    EXPECT_TRUE(Piece().goBack);
    for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(Data().GetData(i), 0) << i;
    for (int i = 0; i < 60 && Piece().goBack; ++i) Frame();
  }
}

TEST_F(PieceTest, DraggedPieceHangsAboveTheFinger) {
  Play();
  // One tap stands the piece upright, and it then hangs 26 above the finger instead of 17.5; a
  // second tap lays it level again and the lift returns to 17.5.
  struct {
    int taps;
    float lift;
  } cases[] = {{0, 17.5f}, {1, 26.0f}, {2, 17.5f}};
  for (auto c : cases) {
    SCOPED_TRACE(c.taps);
    MakePiece({50});
    Frames(30);
    for (int t = 0; t < c.taps; ++t) {
      Tap();
      SettleTurn();
    }
    eng::Vec2 p = Pixel(PieceObject().Position());
    Down(p);
    // This is hundreds of pixels away, far past the drag threshold, so the press cannot count as a
    // tap.
    eng::Vec2 at{p.x + 200, p.y + 400};
    MoveTo(at);
    eng::Vec3 finger = World(at);
    eng::Vec3 pos = PieceObject().Position();
    EXPECT_NEAR(pos.x, finger.x, 1e-3);
    EXPECT_NEAR(pos.y, finger.y + c.lift, 1e-3);
    EXPECT_EQ(pos.z, 180.0f);
    Up(at);
    for (int i = 0; i < 60 && Piece().goBack; ++i) Frame();
  }
}

TEST_F(PieceTest, SentHomeSnapsExactlyThenShowsTheGuide) {
  Play();
  const struct {
    int kindDraw;
    bool guide;
  } cases[] = {{50, true}, {10, false}};
  for (auto c : cases) {
    SCOPED_TRACE(c.kindDraw);
    MakePiece({c.kindDraw});
    Frames(30);
    Down(Pixel(PieceObject().Position()));
    // At 60 the piece is beyond the board's edge at 43.75, so neither of its cells has a place to
    // land.
    MoveTo(Pixel({60, 60, 0}));
    Up(Pixel({60, 60, 0}));
    ASSERT_TRUE(Piece().goBack);
    float before = 0;  // distance from home before the last step
    for (int i = 0; i < 120 && Piece().goBack; ++i) {
      EXPECT_FALSE(GuideShown());
      // Measured ahead of each frame, so after the loop it holds the distance from which the last
      // frame brought the piece home.
      before = std::sqrt(eng::SqrDistance(PieceObject().Position(), kHome));
      Frame();
    }
    EXPECT_EQ(PieceObject().Position(), kHome);
    // A third of the way per frame: the snap came from within 5 units, not sooner.
    EXPECT_GT(before, 5.0f);
    // A third off 7.5 leaves 5. A step from farther away would end more than 5 from home and could
    // not have been the last.
    EXPECT_LE(before, 7.5f);
    EXPECT_EQ(GuideShown(), c.guide);
  }
}

TEST_F(PieceTest, GrowInHandsOverToPlay) {
  GameState::SetState(RunningGame::Of(*engine), EGameState::ComPlay_NewBlock);
  Piece().Initialize();
  int frames = 0;
  // Once fade_in is off, && leaves the counter alone, so it ends as the exact number of frames
  // run. The scale is about 0.79 after eight of them and 0.83 after nine.
  while (Piece().fade_in && frames++ < 60) {
    EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::ComPlay_NewBlock);
    Frame();
  }
  // From 0.1 a sixth of the way per tick passes 0.8 on the ninth tick.
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(PieceObject().LocalScale(), (eng::Vec3{1, 1, 1}));
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::UserPlay);
  // Without a grow-in running the hand-over is immediate.
  GameState::SetState(RunningGame::Of(*engine), EGameState::ComPlay_NewBlock);
  Frame();
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::UserPlay);
}

TEST_F(PieceTest, EachTapTurnsAQuarterWithOneClick) {
  Play();
  MakePiece({50});
  Frames(30);
  struct Turn {
    int index;
    float z;
    bool upright;
  };
  // Each turn takes 90 degrees off the angle, and the fourth returns to the start. Upright and
  // level alternate with it.
  const Turn turns[] = {{1, 270, true}, {2, 180, false}, {3, 90, true}, {0, 0, false}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.index);
    int clicks = Clicks();
    Tap();
    Tap();  // a tap during the turn adds nothing
    for (int i = 0; i < 60 && Piece().rotate; ++i) {
      for (int k = 0; k < Piece().GetBlockCount(); ++k) {
        float z = PieceObject().Child(k)->EulerZ();
        // Checked on every frame of the turn: the numerals stay upright to the reader while the
        // rest of the cell turns with the piece.
        if (Piece().IsNumber(k))
          EXPECT_EQ(z, 0.0f);
        else
          EXPECT_EQ(z, PieceObject().EulerZ());
      }
      Frame();
    }
    EXPECT_EQ(Piece().rotateIndex, t.index);
    EXPECT_EQ(PieceObject().EulerZ(), t.z);
    EXPECT_EQ(Piece().x2height, t.upright);
    EXPECT_EQ(Clicks(), clicks + 1);
    eng::Vec3 first = Numeral(0).Position(), second = Numeral(1).Position();
    if (t.index == 1) {
      EXPECT_GT(first.y, second.y);  // the lower value on top
    }
    if (t.index == 2) {
      EXPECT_GT(first.x, second.x);  // then on the right
    }
  }
}

TEST_F(PieceTest, OneCellPiecesNeverTurn) {
  Play();
  for (bool bomb : {false, true}) {
    MakePiece({10});
    if (bomb) Piece().InitializeBoomp();
    Frames(30);
    Tap();
    Frames(30);
    EXPECT_FALSE(Piece().rotate);
    // After thirty frames a turn might already be over, so the flag alone would not settle it; a
    // quarter turn would have left the angle at 270.
    EXPECT_EQ(PieceObject().EulerZ(), 0.0f);
  }
}

class DeleteBoosterTest : public PieceTest {
 protected:
  // Looked up afresh at each call. The delete button must carry a Booster, as the result is
  // dereferenced unchecked.
  Booster& Button() {
    return *RunningGame::Of(*engine).gameObjectManager->GetDeleteButton()->GetComponent<Booster>();
  }
};

TEST_F(DeleteBoosterTest, DiscardFliesEachNumeralAwayAndKeepsTheBoard) {
  Play();
  SetCell(3, 4);
  MakePiece({50});
  Frames(30);
  // Copied before the action, since each flying numeral has to start exactly where the piece's own
  // numeral stood.
  eng::Vec3 from[2] = {Numeral(0).Position(), Numeral(1).Position()};
  Data().SetDiamond(25);
  engine->random().Queue(50);
  Button().SetAction();
  // They exist as soon as the action returns, before any frame has run; their target is read only
  // after one frame.
  std::vector<E_BlockDelete*> flying = All<E_BlockDelete>();
  ASSERT_EQ(flying.size(), 2u);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(flying[k]->object().Position(), from[k]);
    EXPECT_EQ(flying[k]->object().GetComponent<eng::Sprite>()->image,
              (eng::Image{"flyaway", k}));  // values 1 and 2
  }
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(Data().GetData(i), i == 3 ? 4 : 0);
  Frame();
  // Left of centre below the board, placed by the screen's shape.
  EXPECT_NEAR(flying[0]->targetPos.y, -55.0f * kH / kW - 9 + 15.95f, 1e-4);
  EXPECT_EQ(flying[0]->targetPos.x, -41.25f);
  // By then both have reached their end and removed themselves from the scene.
  Frames(120);
  EXPECT_EQ(Count<E_BlockDelete>(), 0);
}

}  // namespace
}  // namespace quintet::test
