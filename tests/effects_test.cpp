// The merge animation, the explosion, the two boosters' prices and the diamond
// gain label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "game/board/CheckComplete.h"
#include "game/core/game.h"
#include "game/effects/ClearedCell.h"
#include "game/effects/DiamondAddCount.h"
#include "game/effects/Explosion.h"
#include "game/effects/MergeAnimation.h"
#include "game/effects/MergeChip.h"
#include "game/effects/TwoBlockAnimation.h"
#include "game/flow/RunningGame.h"
#include "game/piece/Booster.h"
#include "game/piece/BoosterPrice.h"
#include "tests/play_fixture.h"

namespace quintet::test {
namespace {

// Merges and blasts are started here without dragging a piece: Resolve sets up the group and hands
// the drop to checkComplete, and the tests then step frames and compare the board's data with what
// is shown.
class EffectsTest : public PlayFixture {
 protected:
  // Starts the resolution of a group whose dropped cell is `drop`, as a drop does.
  void Resolve(int drop, int value, std::vector<int> others) {
    // Only the other cells are written to the board here; the dropped one is passed on in the
    // Drop.
    for (int i : others) SetCell(i, value);
    core::Drop cells;
    cells.cells[0] = {drop, value};
    cells.count = 1;
    RunningGame::Of(*engine).checkComplete->StartMove(cells);
    Data().ResetPoint();
    RunningGame::Of(*engine).checkComplete->SetCheck();
  }
  // Reads the value held by the cells on screen, kept apart from Data(), so tests can check that
  // the two agree.
  int Shown(int i) { return RunningGame::Of(*engine).boardCells->GetData(Column(i), Row(i)); }
  std::vector<TwoBlockAnimation*> Fades() { return All<TwoBlockAnimation>(); }
  Explosion& Blast() { return *GameOf(*RunningGame::Of(*engine).checkComplete).explosions[0]; }
};

TEST_F(EffectsTest, LevelsPlayFromTheFarthestDownToTheDroppedCell) {
  Play();
  // A chain 12 - 13 - 14 - 19: levels 0, 1, 2, 3.
  Resolve(12, 2, {13, 14, 19});
  // Resolve alone must begin the animation, before any frame has run.
  ASSERT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::ComPlay_AnimationMerge);
  for (int i : {12, 13, 14, 19}) {
    // While the merge plays, each cell of the group holds 52 instead of its 2, both in the data
    // and on the board.
    EXPECT_EQ(Data().GetData(i), 52) << i;
    EXPECT_EQ(Shown(i), 52) << i;
  }
  EXPECT_EQ(Count<MergeChip>(), 4);
  EXPECT_EQ(Fades().size(), 0u);

  std::vector<int> arrivals;  // the level being played when a chip arrived
  for (int f = 0; f < 600 && Count<MergeChip>() > 0; ++f) {
    // Level and chip count are read before the frame, since the frame may land a chip and move on
    // to the next level at once.
    int level = RunningGame::Of(*engine).checkComplete->records[0].nowMergeLevel,
        chips = Count<MergeChip>();
    EXPECT_EQ(Data().GetData(12), 52);
    Frame();
    if (Count<MergeChip>() < chips) arrivals.push_back(level);
    bool levelOneBegan =
        level == 2 && RunningGame::Of(*engine).checkComplete->records[0].nowMergeLevel == 1;
    if (levelOneBegan) {
      EXPECT_EQ(Fades().size(), 2u);  // one pair for the one level-1 chip
    }
    // Above level 1 there must be no overlay yet, except in the very frame where level 1 takes
    // over from level 2.
    if (level > 1) {
      EXPECT_TRUE(levelOneBegan || Fades().empty());
    }
  }
  // Each level has one chip, so four arrivals are noted. The last is the dropped cell's own chip
  // at level 0.
  EXPECT_EQ(arrivals, (std::vector<int>{3, 2, 1, 0}));
  Frame();  // the finishing tick hands back
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::UserPlay);
  // The whole group has become a single 3 in the dropped cell, with the other cells empty.
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(Data().GetData(i), i == 12 ? 3 : 0) << i;
  EXPECT_EQ(Shown(12), 3);
  EXPECT_EQ(Data().maxData, 3);
}

// Both neighbours are at level 1, the level that fades, so the overlays must be there before any
// frame has run.
TEST_F(EffectsTest, GroupTouchingTheDropCrossFadesAtOnce) {
  struct Fade {
    int firstImage;
    bool fadein;
  };
  struct {
    int value;
    std::vector<Fade> passes;  // each pass gives one overlay per level-1 chip
  } cases[] = {{3, {{10, false}, {15, true}}}, {7, {{30, true}}}};
  // Each value has five images, the first at 5 * (value - 1). Two 3s fade out from image 10 while
  // the 4 they become fades in from image 15; a 7 has a single pass, from image 30.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    SetUp();
    Play();
    Resolve(12, c.value, {11, 13});
    std::vector<TwoBlockAnimation*> fades = Fades();
    ASSERT_EQ(fades.size(), 2 * c.passes.size());
    // Chips in board order: 11 (left of the drop), then 13 (right of it).
    for (size_t k = 0; k < fades.size(); ++k) {
      // Overlays come pass by pass with two chips in each: k = 2 is pass 1, chip 0, the left chip
      // of the second pass.
      const Fade& want = c.passes[k / 2];
      size_t chip = k % 2;
      EXPECT_EQ(fades[k]->defaultIndex, want.firstImage);
      EXPECT_EQ(fades[k]->fadein, want.fadein);
      eng::Vec3 p = fades[k]->object().Position();
      // Cells are 17.5 apart and cell 12 is centred on 0, so 8.75 is the edge it shares with each
      // neighbour.
      EXPECT_EQ(p, (eng::Vec3{chip == 0 ? -8.75f : 8.75f, 0, 180}));
      EXPECT_EQ(fades[k]->object().EulerZ(), chip == 0 ? 270.0f : 90.0f);
    }
    for (int f = 0; f < 600 && GameState::GetState(RunningGame::Of(*engine)) ==
                                   EGameState::ComPlay_AnimationMerge;
         ++f)
      Frame();
    // Merged 7s do not become an 8: they explode and leave the dropped cell empty, while 3s leave
    // a 4.
    if (c.value == 7) {
      EXPECT_TRUE(Blast().action);
      EXPECT_EQ(Data().GetData(12), 0);
      EXPECT_EQ(Shown(12), 0);
    } else {
      EXPECT_EQ(Data().GetData(12), 4);
    }
  }
}

TEST_F(EffectsTest, ChipMovesTowardTheCellThatReachedIt) {
  Play();
  // The fill reaches 17 from 18, not from the dropped cell below it.
  Resolve(12, 2, {13, 18, 17});
  // The chip is found by where it stands, column 2 and row 3, so the test does not rely on the
  // order of the list.
  MergeChip* chip17 = nullptr;
  for (MergeChip* c : All<MergeChip>())
    if (c->position == CellCentre(2, 3)) chip17 = c;
  ASSERT_NE(chip17, nullptr);
  // Cell 17 lies directly above the drop, which fits level 1, yet its target is cell 18 to its
  // right: level and target need not point to the same neighbour.
  EXPECT_EQ(chip17->level, 1);
  EXPECT_EQ(chip17->targetPos, CellCentre(3, 3));
  for (int f = 0; f < 600 && Fades().empty(); ++f) Frame();
  bool found = false;
  // This overlay lies on the edge between 12 and 17, but is turned 270 degrees like that of a chip
  // moving right. Its place follows the dropped cell and its turn follows the target.
  for (TwoBlockAnimation* t : Fades())
    if (t->object().Position() == (eng::Vec3{0, 8.75f, 180})) {
      found = true;
      EXPECT_EQ(t->object().EulerZ(), 270.0f);
    }
  EXPECT_TRUE(found);
}

TEST_F(EffectsTest, ChipArrivesInOneLongTickAndSnapsWithinFive) {
  // Each side names where the chip lies as seen from its target, so a chip at the Top has to move
  // down by one cell, 17.5.
  struct {
    ENear near;
    eng::Vec3 step;
  } cases[] = {{ENear::Centre, {0, 0, 0}},
               {ENear::Top, {0, -17.5f, 0}},
               {ENear::Bottom, {0, 17.5f, 0}},
               {ENear::Left, {17.5f, 0, 0}},
               {ENear::Right, {-17.5f, 0, 0}}};
  for (auto c : cases) {
    SCOPED_TRACE(static_cast<int>(c.near));
    // A move covers 7 * dt of the way left: all of it at 1/7 s, about 12% at 1/60 s.
    for (float dt : {1.0f / 7, 1.0f / 60}) {
      eng::Object* o = scene().Instantiate(*RunningGame::Of(*engine).mergeAnimation->e_color);
      auto* chip = o->GetComponent<MergeChip>();
      chip->SetPosition(12);
      chip->SetNear(c.near);
      chip->SetTargetPosition();
      EXPECT_EQ(chip->targetPos, CellCentre(2, 2) + c.step);
      // Move takes no time step of its own, so this frame sets the one it works with.
      Frame(dt);
      float before = 0;
      int moves = 1;
      // The cap of 100 keeps a chip that never arrives from hanging the test; the position check
      // after the loop then fails.
      for (; moves < 100; ++moves) {
        before = std::sqrt(eng::SqrDistance(o->Position(), chip->targetPos));
        if (chip->Move()) break;
      }
      EXPECT_EQ(o->Position(), chip->targetPos);
      // A chip at the Centre is already on its target, so one move ends it at any step length.
      if (dt > 0.1f || c.near == ENear::Centre) {
        EXPECT_EQ(moves, 1);
      } else {
        EXPECT_GT(before, 5.0f);
        // The last move must bring the chip within 5 of the target, where it snaps. At 1/60 s a
        // move leaves 53/60 of the distance, so before that move it was at most 5 / (53/60), about
        // 5.66, away.
        EXPECT_LE(before, 5.0f / (1 - 7 * dt) + 1e-3f);
      }
    }
  }
}

TEST_F(EffectsTest, CrossFadeStepsItsFramesAndAlphas) {
  struct {
    bool fadein;
    std::vector<float> alphas;
  } cases[] = {{true, {0.4f, 0.6f, 0.8f, 1.0f}}, {false, {0.6f, 0.4f, 0.2f, 0.0f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fadein);
    Frame();
    eng::Object* o = scene().Instantiate(*RunningGame::Of(*engine).mergeAnimation->e_twoblock);
    eng::ObjectRef copy(o);  // the object is freed once its frame ends
    auto* fade = o->GetComponent<TwoBlockAnimation>();
    auto* sprite = o->GetComponent<eng::Sprite>();
    // Value and direction are set before SetPlay, which starts the fade with them.
    fade->SetColor(2);
    fade->SetFadeIn(c.fadein);
    fade->SetPlay();
    EXPECT_EQ(sprite->image.index, 5);
    Frame(0.03f);  // too soon for the next frame
    EXPECT_EQ(fade->aniIndex, 0);
    // After the first image, 5, four ticks show images 6 to 9, with the alpha changing by 0.2 each
    // time.
    for (size_t k = 0; k < c.alphas.size(); ++k) {
      Frame(1.0f);  // one frame per tick, however long the tick
      EXPECT_EQ(sprite->image.index, 5 + static_cast<int>(k) + 1);
      EXPECT_NEAR(sprite->color.a, c.alphas[k], 1e-6);
    }
    // The tick after the last image frees the object; the reference tells so without touching
    // freed memory.
    Frame(1.0f);
    EXPECT_FALSE(copy);
  }
}

// One blast on a board full of 3s. Cells that are empty, in the group or at the centre must not be
// listed as cleared, because each listed cell is expected to give one ClearedCell.
struct BlastCase {
  const char* name;
  int centre;
  std::vector<int> empty;
  std::vector<int> group;  // other top values merging into the centre; none for a bomb
  std::vector<int> cleared;
};

TEST_F(EffectsTest, BlastClearsTheNumberedCellsOfTheBlock) {
  // Cells are numbered by rows of five, so corner 0 has just 1, 5 and 6 around it. Around 12 lie
  // eight cells; 7 is empty and 13 belongs to the group, which leaves six to clear.
  const BlastCase cases[] = {
      {"a bomb in the corner", 0, {}, {}, {1, 5, 6}},
      {"a bomb on the edge", 2, {}, {}, {1, 3, 6, 7, 8}},
      {"top values, skipping empty cells and the group's pending ones",
       12,
       {7},
       {13, 14},
       {6, 8, 11, 16, 17, 18}},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    FillBoard(3);
    for (int i : c.empty) SetCell(i, 0);
    // The centre is emptied first, as a piece can only land on a free cell.
    SetCell(c.centre, 0);
    Resolve(c.centre, c.group.empty() ? kBomb : kTopValue, c.group);
    // Merging top values have to play their animation before the blast, so the wait is open-ended
    // up to 600 frames.
    for (int f = 0; f < 600 && !Blast().action; ++f) Frame();
    EXPECT_TRUE(Blast().action);
    EXPECT_EQ(Blast().object().Position(), CellCentre(c.centre % 5, c.centre / 5));
    // Counted in the frame in which the blast begins, before the effects have had time to end.
    EXPECT_EQ(Count<ClearedCell>(), static_cast<int>(c.cleared.size()));
    for (int i = 0; i < kCellCount; ++i) {
      auto in = [i](const std::vector<int>& cells) {
        return std::find(cells.begin(), cells.end(), i) != cells.end();
      };
      // Expected empty are the cleared cells, those empty from the start, the merged group and the
      // centre; the rest keep their 3.
      int want = in(c.cleared) || in(c.empty) || in(c.group) || i == c.centre ? 0 : 3;
      EXPECT_EQ(Data().GetData(i), want) << i;
      EXPECT_EQ(Shown(i), want) << i;
    }
    Frames(60);
    EXPECT_EQ(Count<ClearedCell>(), 0);
  }
}

TEST_F(EffectsTest, RingsGrowInTurnAndAPauseOpenedMeanwhileStays) {
  Play();
  // The pause is set before the blast, so the later checks show that no ring's end puts another
  // state in its place.
  GameState::SetState(RunningGame::Of(*engine), EGameState::Home_Pause);
  Blast().SetAction(12);
  eng::Object* blue = Blast().blue.get();
  eng::Object* green = Blast().green.get();
  eng::Object* yellow = Blast().yellow.get();
  eng::Object* mark = Blast().mergedBoomp.get();
  const eng::Vec3 rest{0.1f, 0.1f, 1};
  // At 1/60 s the blue ring passes 4 on the ninth tick and snaps to 5.
  for (int f = 1; f <= 9; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(Blast().state, ExplosionPhase::fadein_blue);
    Frame();
    EXPECT_EQ(green->LocalScale(), rest);
    // Green, yellow and the mark are visible from the start, but only the blue ring grows during
    // these ticks.
    EXPECT_TRUE(green->ActiveSelf() && yellow->ActiveSelf() && mark->ActiveSelf());
  }
  EXPECT_FALSE(blue->ActiveSelf());
  EXPECT_EQ(blue->LocalScale(), (eng::Vec3{5, 5, 1}));
  EXPECT_EQ(Blast().state, ExplosionPhase::fadein_green);
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::Home_Pause);
  // A tick of 1/8 s completes the green ring from rest, 1/7 s the yellow one.
  Frame(1.0f / 8);
  EXPECT_FALSE(green->ActiveSelf());
  EXPECT_EQ(Blast().state, ExplosionPhase::fadein_yellow);
  EXPECT_TRUE(mark->ActiveSelf());
  Frame(1.0f / 7);
  // The end of the yellow ring ends the blast and hides the mark with it.
  EXPECT_FALSE(Blast().action);
  EXPECT_FALSE(yellow->ActiveSelf() || mark->ActiveSelf());
  // All rings go back to their rest size and the phase to blue; otherwise the next blast would
  // begin with rings already grown.
  for (eng::Object* ring : {blue, green, yellow}) EXPECT_EQ(ring->LocalScale(), rest);
  EXPECT_EQ(Blast().state, ExplosionPhase::fadein_blue);
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::Home_Pause);
}

// The move that blew up ended when its blast began, so the player may drop again
// while the rings still grow: their end must not cut that next move short.
TEST_F(EffectsTest, AnExplosionsEndLeavesTheNextMovePlaying) {
  Play();
  Blast().SetAction(12);
  // Stands for a next move whose merge is playing while the rings of the last blast still grow.
  GameState::SetState(RunningGame::Of(*engine), EGameState::ComPlay_AnimationMerge);
  for (int f = 0; f < 300 && Blast().action; ++f) Frame();
  ASSERT_FALSE(Blast().action);
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::ComPlay_AnimationMerge);
}

TEST_F(EffectsTest, SecondBlastMovesOnWithoutRestartingTheRings) {
  FillBoard(2);
  SetCell(12, kEmpty);
  Resolve(12, kBomb, {});
  Frame();
  Frame(0.1f);  // completes the blue ring from anywhere
  ASSERT_EQ(Blast().state, ExplosionPhase::fadein_green);
  // Taken before the second blast, so that the two sizes can be compared exactly.
  float green = Blast().green->LocalScale().x;
  SetCell(0, kEmpty);
  Resolve(0, kBomb, {});
  // The one explosion object moves to the new centre and carries on with the ring it was at, while
  // the cells around the new centre are cleared at once.
  EXPECT_EQ(Blast().object().Position(), CellCentre(0, 0));
  EXPECT_EQ(Blast().state, ExplosionPhase::fadein_green);
  EXPECT_EQ(Blast().green->LocalScale().x, green);
  for (int i : {0, 1, 5, 6}) EXPECT_EQ(Data().GetData(i), 0) << i;
}

TEST_F(EffectsTest, DroppedBombClearsItsBlockAndEndsTheMove) {
  Play();
  FillBoard(4);
  SetCell(12, 0);
  Piece().InitializeBoomp();
  // The bomb gets time to grow in before it is dropped.
  Frames(30);
  DropAt(CellCentre(2, 2));
  EXPECT_TRUE(Blast().action);
  // With all neighbours filled, the whole three by three block around 12 is emptied; cell 0 lies
  // outside it and keeps its 4.
  for (int i : {6, 7, 8, 11, 12, 13, 16, 17, 18}) EXPECT_EQ(Data().GetData(i), 0) << i;
  EXPECT_EQ(Data().GetData(0), 4);
  for (int f = 0; f < 300 && Blast().action; ++f) Frame();
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::UserPlay);
}

// Price and label are functions because both are read again after every purchase, and the two
// boosters keep them in different places.
struct BoosterCase {
  const char* name;
  std::function<void()> use;
  std::function<int(GameData&)> price;
  std::function<std::string()> label;
  std::vector<int> prices;
  int next;
  int pieceValue;  // of the piece after a purchase; 0: any ordinary piece
};

TEST_F(EffectsTest, BoosterPricesRiseOverAGameAndShortfallSpendsNothing) {
  auto* gom = RunningGame::Of(*engine).gameObjectManager;
  const BoosterCase cases[] = {
      {"delete",
       [gom] { gom->GetDeleteButton()->GetComponent<Booster>()->SetAction(); },
       [](GameData& d) { return d.deletePrice; },
       [this] {
         return RunningGame::Of(*engine).deletePrice->object().GetComponent<eng::Label>()->text;
       },
       {25, 50, 100},
       200,
       0},
      {"bomb",
       [gom] { gom->GetBombButton()->GetComponent<Booster>()->SetAction(); },
       [](GameData& d) { return d.boompPrice; },
       [this] {
         return RunningGame::Of(*engine).bombPrice->object().GetComponent<eng::Label>()->text;
       },
       {100, 200, 300},
       400,
       8},
  };
  for (const BoosterCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game has to bring the price back to the first in the list, on the label as well as in
    // the data.
    Play();
    EXPECT_EQ(c.label(), std::to_string(c.prices[0]));
    int total = 0;
    for (int p : c.prices) total += p;
    // For delete this is 25 + 50 + 100 = 175, so the third purchase also tests paying with exactly
    // the price in hand.
    Data().SetDiamond(total);  // the last purchase takes exactly what is left
    for (int p : c.prices) {
      EXPECT_EQ(c.price(Data()), p);
      c.use();
      EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::UserPlay);
      if (c.pieceValue) {
        EXPECT_EQ(Piece().GetDataIndex(1), c.pieceValue);
      }
      Frames(30);  // the new piece grows in before the next press counts
    }
    EXPECT_EQ(Data().diamond, 0);
    EXPECT_EQ(c.price(Data()), c.next);
    EXPECT_EQ(c.label(), std::to_string(c.next));

    // One diamond short, 199 against 200 for delete, is the closest case that must be refused.
    Data().SetDiamond(c.next - 1);
    // The first cell of the piece is remembered; finding the same object there after the press
    // shows that the piece was not replaced.
    eng::Object* cell = PieceObject().Child(0);
    c.use();
    EXPECT_EQ(GameState::GetState(RunningGame::Of(*engine)), EGameState::NotEnough);
    EXPECT_EQ(Data().diamond, c.next - 1);
    EXPECT_EQ(c.price(Data()), c.next);
    EXPECT_EQ(PieceObject().Child(0), cell);
  }
}

TEST_F(EffectsTest, GainLabelFadesOutInFiftyOneSteps) {
  Play();
  eng::Object* o = RunningGame::Of(*engine).gameObjectManager->GetDiamondAddCount();
  auto* label = o->GetComponent<eng::Label>();
  Data().AddDiamond(20);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(label->text, "+20");
  EXPECT_EQ(label->color.a, 1.0f);
  Frame(0.01f);  // sooner than a step
  EXPECT_EQ(label->color.a, 1.0f);
  // Each frame of 0.06 s makes one step of 5/255, so 50 steps bring the alpha from 255/255 down to
  // 5/255, still visible.
  Frames(50, 0.06f);
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_NEAR(label->color.a, 5.0f / 255, 1e-6);
  // A new gain during the fade starts it over.
  Data().AddDiamond(5);
  EXPECT_EQ(label->text, "+5");
  EXPECT_EQ(label->color.a, 1.0f);
  // Fifty steps again leave the label showing, which proves that the second gain restarted the
  // count; the next step reaches 0 and switches it off.
  Frames(50, 0.06f);
  EXPECT_TRUE(o->ActiveSelf());
  Frame(0.06f);
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(label->color.a, 0.0f);
}

}  // namespace
}  // namespace quintet::test
