// The merge rules: the group search, levels and directions, level-ups and
// explosions, pending cells and the end of the game as plain functions of a board
// (no scene); then, on the scene, the resolution that applies them: the score of
// a move, the two dropped cells and the end of the game.
#include "game/board/rules.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "engine/engine.h"
#include "game/effects/Explosion.h"
#include "game/effects/MergeChip.h"
#include "game/flow/RunningGame.h"
#include "tests/game_fixture.h"
#include "tests/support/board_picture.h"

namespace quintet::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Puts each test on the play screen before it starts. The plain TEST cases below need only a board
// value, while the TEST_F cases drop real pieces and read back the records, data, sounds and log.
class RulesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    g().ToPlay();
    // The log and the sounds are emptied last, after ToPlay, so that what a test counts comes from
    // its own drops and not from reaching the play screen.
    g().Lines();
    g().sound.played.clear();
  }
  // Clears the whole board first, so the listed cells are the only occupied ones and an empty list
  // gives an empty board.
  void Board(const Cells& cells) {
    g().Fill(0);
    for (auto [i, v] : cells) g().SetCell(i, v);
  }
  Explosion& Blast() { return *GameOf(g().rules()).explosions[0]; }
};

// The group search, the levels and the directions, on board pictures.
struct SearchCase {
  const char* name;
  const char* board;  // the dropped cell holds its value already
  // Cells are numbered from the bottom left, row by row, while a picture is written top row first:
  // 12 is the centre, 7 the cell below it and 6 the one left of 7.
  int drop;
  const char* group;  // "" when fewer than three cells join
  // The extra pass is there even when nothing merges: a lone cell takes 2 and a pair takes 3.
  int passes;         // one per expanded cell, plus one
};

TEST(Rules, GroupSearchFindsEdgeConnectedEqualCellsOfAnyShape) {
  const SearchCase cases[] = {
      {"an L of three", ".....\n.....\n..2..\n.22..\n.....", 12,
       ".....\n.....\n..#..\n.##..\n.....", 4},
      {"a pair is not enough", ".....\n.....\n.22..\n.....\n.....", 12, "", 3},
      {"corners never join", ".....\n.2.2.\n..2..\n.2.2.\n.....", 12, "", 2},
      {"a cross of five", ".....\n..4..\n.444.\n..4..\n.....", 12,
       ".....\n..#..\n.###.\n..#..\n.....", 6},
      {"a snake", ".....\n.....\n..33.\n...3.\n...33", 12, ".....\n.....\n..##.\n...#.\n...##", 6},
      {"another value breaks the chain", ".....\n.....\n..2..\n.32..\n.2...", 12, "", 3},
      {"no wrap from the right edge", ".....\n.....\n.....\n2...2\n....2", 4, "", 3},
      {"a corner cell", ".....\n.....\n.....\n5....\n55...", 0, ".....\n.....\n.....\n#....\n##...",
       4},
      {"a full board is one group", "11111\n11111\n11111\n11111\n11111", 12,
       "#####\n#####\n#####\n#####\n#####", 26},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    rules::Board board = Picture(c.board);
    rules::Search s = rules::SearchGroup(board, c.drop, board[c.drop]);
    EXPECT_EQ(s.passes, c.passes);
    // An empty group string marks a case that must not merge. There is no picture to hold such a
    // search to, so the loop moves on after the checks on passes and flags.
    bool merges = *c.group != 0;
    EXPECT_EQ(s.Merges(), merges);
    EXPECT_FALSE(s.bomb);
    if (!merges) continue;
    EXPECT_EQ(SetPicture(s.group), c.group);
    EXPECT_EQ(SetPicture(s.expanded), c.group);  // every group cell was expanded
    EXPECT_EQ(s.size, static_cast<int>(std::count(c.group, c.group + strlen(c.group), '#')));
  }
}

// The dropped 8 touches a row of three more, enough for a group by equality alone. A bomb still
// stops after one pass without merging, because it explodes by itself.
TEST(Rules, ABombIsNotSearched) {
  rules::Search s = rules::SearchGroup(Picture(".....\n.....\n..8..\n.888."), 12, kBomb);
  EXPECT_TRUE(s.bomb);
  EXPECT_FALSE(s.Merges());
  EXPECT_EQ(s.passes, 1);
}

struct FillCase {
  const char* name;
  const char* board;
  int drop;
  // Only group cells are listed; a cell left out must have level -1 and direction None.
  std::map<int, std::pair<int, ENear>> expected;  // cell: level and direction
  int largest;
};

// The two results come from different walks, so they may disagree. In the square, cell 17 has
// level 1 because it lies next to 12, yet its direction is Left because the walk went 12, 13, 18
// and then left to 17.
TEST(Rules, LevelsAreGridDistancesAndDirectionsFollowTheDepthFirstWalk) {
  const FillCase cases[] = {
      {"the worked example",
       ".....\n.....\n..2..\n.22..\n.....",
       12,
       {{12, {0, ENear::Centre}}, {7, {1, ENear::Bottom}}, {6, {2, ENear::Left}}},
       2},
      // The walk reaches 17 from 18, not from the dropped cell next to it.
      {"a square",
       ".....\n..11.\n..11.\n.....\n.....",
       12,
       {{12, {0, ENear::Centre}},
        {13, {1, ENear::Right}},
        {18, {2, ENear::Top}},
        {17, {1, ENear::Left}}},
       2},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    rules::Board board = Picture(c.board);
    int value = board[c.drop];
    rules::Search s = rules::SearchGroup(board, c.drop, value);
    // Levels need only the group and the dropped cell: 18 is one column and one row from 12, which
    // makes level 2.
    rules::Levels levels = rules::LevelsOf(s.group, c.drop);
    rules::Directions near =
        rules::FillDirections(board, {}, Column(c.drop), Row(c.drop), value, ENear::Centre);
    // Goes over the whole board and not just the expected cells, so a level or direction leaking
    // outside the group fails too.
    for (int i = 0; i < kCellCount; ++i) {
      auto it = c.expected.find(i);
      int level = it == c.expected.end() ? -1 : it->second.first;
      ENear direction = it == c.expected.end() ? ENear::None : it->second.second;
      EXPECT_EQ(levels.level[static_cast<size_t>(i)], level) << "cell " << i;
      EXPECT_EQ(near[static_cast<size_t>(i)], direction) << "cell " << i;
    }
    EXPECT_EQ(levels.largest, c.largest);
  }
}

// A pending code is its number plus 50 and levels up as that number does: 52 gives 3 just as 2
// does. Past 7 there is no higher number, so 7, 57 and the bomb's 8 explode and leave 0.
TEST(Rules, LevelUpRaisesByOneUpToTheTopLevelWhichExplodes) {
  const struct {
    int code;
    bool explodes;
    int value;
  } cases[] = {{2, false, 3}, {52, false, 3}, {6, false, 7}, {56, false, 7},
               {7, true, 0},  {57, true, 0},  {8, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    rules::LevelUp up = rules::LevelUpOf(c.code);
    EXPECT_EQ(up.explodes, c.explodes);
    EXPECT_EQ(up.value, c.value);
  }
}

// The blast is the three by three block cut off at the board's edges, without its centre: around
// corner 0 only 1, 5 and 6 remain. The lists are compared in order, so cells must come in rising
// index.
TEST(Rules, AnExplosionClearsTheNumbersOfTheBlockAroundItsCell) {
  const struct {
    const char* name;
    const char* board;
    int centre;
    std::vector<int> cleared;
  } cases[] = {
      {"corner", "33333\n33333\n33333\n33333\n.3333", 0, {1, 5, 6}},
      {"edge", "33333\n33333\n33333\n33333\n33.33", 2, {1, 3, 6, 7, 8}},
      {"middle, skipping empty, pending and bomb cells",
       "33333\n33333\n33.c3\n38.33\n33333",
       12,
       {8, 11, 16, 17, 18}},
      {"top values go too", ".....\n.....\n.....\n.7...\n.....", 12, {6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rules::Board board = Picture(c.board);
    std::vector<int> cleared;
    for (const rules::Cell& cell : rules::BlastOf(board, c.centre)) {
      // The blast reports the number each cell held, and the board passed in stays as it was.
      EXPECT_EQ(cell.value, board[cell.index]);
      cleared.push_back(cell.index);
    }
    EXPECT_EQ(cleared, c.cleared);
  }
}

TEST(Rules, GameOverCountsPendingCellsFreeAndTheTwoCellTestCountsThemTaken) {
  const struct {
    const char* name;
    const char* board;
    // onlyOne is true when no two free cells share an edge, so a two-cell piece has no place. It
    // is therefore also true on a full board, where gameOver is true as well.
    bool gameOver, onlyOne;
  } cases[] = {
      {"empty board", "", false, false},
      {"one empty cell", "12345\n61234\n56.23\n45612\n34561", false, true},
      {"two touching at a corner", "12345\n61234\n56.23\n456.2\n34561", false, true},
      {"two side by side", "12345\n61234\n56..3\n45612\n34561", false, false},
      {"one above the other", "12345\n61.34\n56.23\n45612\n34561", false, false},
      {"full with one pending cell", "12345\n61234\n56123\n45612\n34b61", false, true},
      {"pending beside an empty cell", "12345\n61234\n56.b3\n45612\n34561", false, true},
      {"full of numbers", "12345\n61234\n56123\n45612\n34561", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rules::Board board = Picture(c.board);
    EXPECT_EQ(rules::IsGameOver(board), c.gameOver);
    EXPECT_EQ(rules::IsOnlyOneBlock(board), c.onlyOne);
  }
}

// Letters in a picture stand for pending cells. The bomb, the 7 and the 1 are ordinary contents
// and must stay out of the set.
TEST(Rules, PendingCellsAreTheCodesOfAnAnimatedMerge) {
  EXPECT_EQ(SetPicture(rules::PendingOf(Picture("a...g\n..8..\n.b7..\n.....\n....1"))),
            "#...#\n.....\n.#...\n.....\n.....");
}

// The first step of a drop on the scene: the record, the move's points, the merge
// sound and the state, and one log line per pass of the search.
TEST_F(RulesTest, TheFirstStepScoresAGroupOrClearsTheRecord) {
  const struct {
    const char* board;
    // The cross has five joined 4s and so takes 6 passes; the dropped cell with its one neighbour
    // takes 3.
    int passes;
    bool merges;
  } cases[] = {{".....\n..4..\n.4.4.\n..4..\n.....", 6, true},
               {".....\n.....\n.4...\n.....\n.....", 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    // The centre is still empty in both pictures; the drop below supplies the 4 that completes or
    // fails to complete the group.
    g().SetBoard(Picture(c.board));
    GameState::SetState(RunningGame::Of(*g().engine), EGameState::UserPlay);
    g().Lines();
    g().sound.played.clear();

    g().Drop(12, 4);

    DropRecord& r = g().rules().records[0];
    EXPECT_EQ(g().CountLines("CheckCompare1"), c.passes);
    if (c.merges) {
      EXPECT_EQ(SetPicture(r.check), ".....\n..#..\n.###.\n..#..\n.....");
      // All four neighbours lie one step from the dropped cell, so the largest level is 1.
      EXPECT_EQ(r.GetNowMergeLevel(), 1);
      // A step is worth the value times the cells in the group. The points wait here with a count
      // of merge steps, and are turned into score only when the move ends.
      EXPECT_EQ(g().data().point, 4 * 5);
      EXPECT_EQ(g().data().pointCount, 1);
      EXPECT_EQ(GameState::GetState(RunningGame::Of(*g().engine)),
                EGameState::ComPlay_AnimationMerge);
      ASSERT_EQ(g().sound.played.size(), 1u);
      EXPECT_EQ(g().sound.played[0].clip, 1);
      EXPECT_FLOAT_EQ(g().sound.played[0].volume, 0.3f);
    } else {
      // Without a group the record goes back to its blank state, with -1 for both index and data,
      // and the player has the turn again without a frame having run.
      EXPECT_EQ(SetPicture(r.check), SetPicture({}));
      EXPECT_EQ(g().data().point, 0);
      EXPECT_EQ(g().data().pointCount, 0);
      EXPECT_EQ(r.GetDropIndex(), -1);
      EXPECT_EQ(r.GetDropData(), -1);
      EXPECT_EQ(GameState::GetState(RunningGame::Of(*g().engine)), EGameState::UserPlay);
      EXPECT_TRUE(g().sound.played.empty());
    }
    // Lets the merge animation run out, so that the next case does not start on a moving board.
    g().Settle();
  }
}

// The merge animation's chips take the step's levels and directions.
TEST_F(RulesTest, TheLevelsAndDirectionsLandInTheChips) {
  g().SetBoard(Picture(".....\n.....\n.....\n.22..\n....."));
  GameState::SetState(RunningGame::Of(*g().engine), EGameState::UserPlay);
  g().Drop(12, 2);
  // Chips are matched to cells by their position. The map must be equal as a whole, so a missing
  // chip fails, and so does one on another cell.
  std::map<int, std::pair<int, ENear>> chips;  // cell: level, direction
  for (eng::Component* c : g().engine->scene().AllComponents())
    if (auto* chip = dynamic_cast<MergeChip*>(c); chip && !c->object().Destroyed())
      for (int i = 0; i < kCellCount; ++i)
        if (chip->position == CellCentre(i)) chips[i] = {chip->level, chip->near};
  EXPECT_EQ(chips, (std::map<int, std::pair<int, ENear>>{
                       {6, {2, ENear::Left}}, {7, {1, ENear::Bottom}}, {12, {0, ENear::Centre}}}));
  EXPECT_EQ(g().rules().records[0].GetNowMergeLevel(), 2);
  g().Settle();
}

struct LevelUpCase {
  // maxData only ever rises to a number that was made: a 3 lifts it from 2 to 3 but leaves a 5
  // alone, and an explosion, which makes no number, leaves it as it was.
  int value, maxBefore;
  int after, maxAfter;
  bool explodes;
};

// A group of three collapsing into the dropped cell; a bomb explodes alone.
TEST_F(RulesTest, LevelUpRaisesByOneUpToTheTopLevelWhichExplodes) {
  const LevelUpCase cases[] = {
      {2, 2, 3, 3, false}, {2, 5, 3, 5, false},    {6, 6, 7, 7, false},
      {7, 7, 0, 7, true},  {kBomb, 2, 0, 2, true},
  };
  for (const LevelUpCase& c : cases) {
    SCOPED_TRACE(c.value);
    // The neighbours on 11 and 13 make three with the drop on 12. A bomb needs none, so it gets an
    // empty board.
    Board(c.value == kBomb ? Cells{} : Cells{{11, c.value}, {13, c.value}});
    g().data().maxData = c.maxBefore;
    GameState::SetState(RunningGame::Of(*g().engine), EGameState::UserPlay);
    // Two exploding cases follow each other, so a flag left from the first would let the second
    // pass without a blast.
    Blast().action = false;
    g().sound.played.clear();
    g().Drop(12, c.value);
    // pointCount returns to 0 when the move ends, which stops the loop; a bomb scores no step, so
    // the loop does not run for it. The limit of 600 frames keeps a stuck move from hanging the
    // test.
    for (int f = 0; f < 600 && g().data().pointCount > 0; ++f) g().Frame();

    // The numbers are held twice, in the data and on the scene's board, and both must show the
    // result.
    EXPECT_EQ(g().data().GetData(12), c.after);
    EXPECT_EQ(g().board().GetData(2, 2), c.after);
    EXPECT_EQ(g().data().maxData, c.maxAfter);
    EXPECT_EQ(Blast().action, c.explodes);
    bool boom = std::any_of(g().sound.played.begin(), g().sound.played.end(),
                            [](const auto& p) { return p.clip == 3; });
    EXPECT_EQ(boom, c.explodes);
    g().Settle();
  }
}

struct MoveCase {
  const char* name;
  Cells cells;
  // A one-cell piece has -1 as its second cell and 0 as its value.
  int drop1, v1, drop2, v2;
  int score;
  Cells after;  // cells to look at once the move has settled
  int maxData;
};

// The points of all steps are added up first and then multiplied by the number of steps. In the
// chain, three 2s give 6 and three 3s give 9, so the move pays 15 times 2, or 30. Both cells of
// one piece share the sum and the count: 3 and 9 over two steps make 24.
TEST_F(RulesTest, AMoveScoresItsPointsTimesItsMergeSteps) {
  const MoveCase cases[] = {
      {"one merge", {{6, 2}, {7, 2}}, 12, 2, -1, 0, 6, {{12, 3}, {6, 0}, {7, 0}}, 3},
      {"a chain of two",
       {{6, 2}, {7, 2}, {13, 3}, {17, 3}},
       12,
       2,
       -1,
       0,
       30,
       {{12, 4}, {6, 0}, {7, 0}, {13, 0}, {17, 0}},
       4},
      {"four fives", {{7, 5}, {11, 5}, {13, 5}}, 12, 5, -1, 0, 20, {{12, 6}, {11, 0}}, 6},
      {"to the top level", {{6, 6}, {7, 6}}, 12, 6, -1, 0, 18, {{12, 7}}, 7},
      {"sevens explode",
       {{6, 7}, {7, 7}, {8, 1}, {18, 2}, {0, 1}},
       12,
       7,
       -1,
       0,
       21,
       {{12, 0}, {6, 0}, {7, 0}, {8, 0}, {18, 0}, {0, 1}},
       2},
      {"a bomb", {{8, 3}, {0, 1}}, 12, 8, -1, 0, 0, {{12, 0}, {8, 0}, {0, 1}}, 2},
      {"no group", {{11, 2}}, 12, 2, -1, 0, 0, {{12, 2}, {11, 2}}, 2},
      {"both cells merge, one after the other",
       {{7, 1}, {2, 1}, {14, 3}, {18, 3}},
       12,
       1,
       13,
       3,
       24,
       {{12, 2}, {13, 4}, {14, 0}, {18, 0}, {7, 0}},
       4},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.cells);
    GameState::SetState(RunningGame::Of(*g().engine), EGameState::UserPlay);
    g().data().SetScore(0);
    // Back to 2 for each case, since maxData does not fall by itself and an earlier case's 7 would
    // hide what this move did.
    g().data().maxData = 2;
    g().Drop(c.drop1, c.v1, c.drop2, c.v2);
    g().Settle();
    g().Frames(120);  // an explosion finishes playing
    EXPECT_EQ(GameState::GetState(RunningGame::Of(*g().engine)), EGameState::UserPlay);
    EXPECT_EQ(g().data().score, c.score);
    EXPECT_EQ(g().data().point, 0);
    EXPECT_EQ(g().data().pointCount, 0);
    EXPECT_EQ(g().data().maxData, c.maxData);
    for (auto [i, v] : c.after) {
      EXPECT_EQ(g().data().GetData(i), v) << "mirror " << i;
      EXPECT_EQ(g().board().GetData(Column(i), Row(i)), v) << "board " << i;
    }
  }
}

TEST_F(RulesTest, ABombEndsTheMoveAtOnceWithOneSearchPass) {
  Board({});
  g().Lines();
  g().Drop(12, 8);
  // No frame has run since the drop: the player has the turn again while the explosion is still
  // playing.
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*g().engine)), EGameState::UserPlay);
  EXPECT_TRUE(Blast().action);
  EXPECT_EQ(g().CountLines("CheckCompare1"), 1);
  EXPECT_EQ(g().data().score, 0);
}

// Each dropped cell has its own record. The first cell's group can swallow the second cell before
// that one is searched, and its record then keeps pointing at a cell that is now empty.
TEST_F(RulesTest, AGroupOfTheFirstCellTakingInTheSecondLeavesAStaleSecondRecord) {
  Board({{11, 1}});
  g().Drop(12, 1, 13, 1);
  g().Settle();
  // Three 1s in one step: 3 times 1.
  EXPECT_EQ(g().data().score, 3);  // one merge step, the second cell searched nothing
  EXPECT_EQ(g().data().GetData(12), 2);
  EXPECT_EQ(g().data().GetData(13), 0);
  EXPECT_EQ(g().rules().records[1].GetDropIndex(), 13);

  // A one-cell piece on that cell: the stale record searches it again and clears.
  g().Lines();
  g().Drop(13, 1);
  EXPECT_EQ(GameState::GetState(RunningGame::Of(*g().engine)), EGameState::UserPlay);
  // Both records now search cell 13, whose neighbour on 12 is a 2. Each finds a lone cell and
  // takes 2 passes, 4 together, and the second record is cleared at last.
  EXPECT_EQ(g().CountLines("CheckCompare1"), 4);
  EXPECT_EQ(g().rules().records[1].GetDropIndex(), -1);
  EXPECT_EQ(g().data().score, 3);
}

// Once a move has ended, a check has nothing to reveal: the ended move is not
// scored again over a score set since (a new game's zero).
TEST_F(RulesTest, ACheckAfterTheMoveHasEndedScoresNothing) {
  Board({{6, 2}, {7, 2}});
  g().Drop(12, 2);
  g().Settle();
  // Makes sure the move was paid once, 6 points in one step; otherwise the zero below would prove
  // nothing.
  ASSERT_EQ(g().data().score, 6);
  g().data().SetScore(0);
  g().rules().SetCheck();
  EXPECT_EQ(g().data().score, 0);
}

TEST_F(RulesTest, EveryCheckStepEmptiesPendingCells) {
  // 53 and 51 are a pending 3 and a pending 1. The drop on 12 joins no group, so the emptying does
  // not depend on a merge; the plain 4 on 24 has to survive.
  Board({{3, 53}, {20, 51}, {24, 4}});
  g().Drop(12, 1);
  EXPECT_EQ(g().data().GetData(3), 0);
  EXPECT_EQ(g().data().GetData(20), 0);
  EXPECT_EQ(g().board().GetData(3, 0), 0);
  EXPECT_EQ(g().board().GetData(0, 4), 0);
  EXPECT_EQ(g().data().GetData(24), 4);
}

TEST_F(RulesTest, AFullBoardEndsTheGameAndPaysATenthOfTheScore) {
  // The tenth is rounded down: 129 pays 12, and 9 pays nothing.
  const std::pair<int, int> cases[] = {{129, 12}, {9, 0}};
  for (auto [score, gain] : cases) {
    SCOPED_TRACE(score);
    // The case before ended in Home_GameOver, so the state has to be set back for another drop to
    // be played.
    GameState::SetState(RunningGame::Of(*g().engine), EGameState::UserPlay);
    for (int i = 0; i < kCellCount; ++i)
      g().SetCell(i, 1 + (Column(i) + Row(i)) % 2);  // no group anywhere
    // Cell 12 held a 1 in the checkerboard and its neighbours are 2s. Dropping a 1 there fills the
    // board without a merge, which is what ends the game.
    g().SetCell(12, 0);
    g().data().SetScore(score);
    g().data().SetDiamond(0);
    g().sound.played.clear();
    g().Drop(12, 1);
    EXPECT_EQ(GameState::GetState(RunningGame::Of(*g().engine)), EGameState::Home_GameOver);
    EXPECT_EQ(g().data().diamond, gain);
    ASSERT_FALSE(g().sound.played.empty());
    EXPECT_EQ(g().sound.played.back().clip, 2);
    EXPECT_FLOAT_EQ(g().sound.played.back().volume, 0.5f);
    // The label is shown even when the gain is zero, and then reads "+0".
    ASSERT_TRUE(g().Shown("DiamondAddCount"));
    EXPECT_EQ(g().Find("DiamondAddCount")->GetComponent<eng::Label>()->text,
              "+" + std::to_string(gain));
  }
}

}  // namespace
}  // namespace quintet::test
