// The merge rules: the group search, levels and directions, level-ups and
// explosions, the score of a move, the two dropped cells, pending cells and the
// end of the game.
#include <map>
#include <vector>

#include "game/board/CheckGameOver.h"
#include "game/effects/Boomp1.h"
#include "tests/game_fixture.h"

namespace quintet::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class RulesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    g().ToPlay();
    g().Lines();
    g().sound.played.clear();
  }
  void Board(const Cells& cells) {
    g().Fill(0);
    for (auto [i, v] : cells) g().SetCell(i, v);
  }
  std::vector<int> Group(const CheckRecord& r) {
    std::vector<int> out;
    for (int i = 0; i < 25; ++i)
      if (r.GetCheck(i)) out.push_back(i);
    return out;
  }
};

struct SearchCase {
  const char* name;
  Cells cells;
  int drop, value;
  std::vector<int> group;  // empty when fewer than three cells join
  int passes;              // "CheckCompare1" lines: one per expanded cell, plus one
};

TEST_F(RulesTest, GroupSearchFindsEdgeConnectedEqualCellsOfAnyShape) {
  const SearchCase cases[] = {
      {"an L of three", {{6, 2}, {7, 2}}, 12, 2, {6, 7, 12}, 4},
      {"a pair is not enough", {{11, 2}}, 12, 2, {}, 3},
      {"corners never join", {{6, 2}, {8, 2}, {16, 2}, {18, 2}}, 12, 2, {}, 2},
      {"a cross of five", {{7, 4}, {11, 4}, {13, 4}, {17, 4}}, 12, 4, {7, 11, 12, 13, 17}, 6},
      {"a snake", {{13, 3}, {8, 3}, {3, 3}, {4, 3}}, 12, 3, {3, 4, 8, 12, 13}, 6},
      {"another value breaks the chain", {{7, 2}, {6, 3}, {1, 2}}, 12, 2, {}, 3},
      {"no wrap from the right edge", {{5, 2}, {9, 2}}, 4, 2, {}, 3},
      {"a corner cell", {{1, 5}, {5, 5}}, 0, 5, {0, 1, 5}, 4},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.cells);
    g().SetCell(c.drop, c.value);
    CheckData1& r = *CheckData1::GetInst();
    r.ResetCheck();
    r.SetCheck(c.drop);
    r.SetDropIndex(c.drop);
    r.SetDropData(c.value);
    g().data().ResetPoint();
    GameState::SetState(EGameState::ComPlay_CheckComplite);
    g().Lines();
    g().sound.played.clear();

    g().rules().CheckCompare1(c.value);

    EXPECT_EQ(g().CountLines("CheckCompare1"), c.passes);
    EXPECT_EQ(Group(r), c.group);
    int n = static_cast<int>(c.group.size());
    if (n >= 3) {
      EXPECT_EQ(g().data().point, c.value * n);
      EXPECT_EQ(g().data().pointCount, 1);
      EXPECT_EQ(GameState::GetState(), EGameState::ComPlay_AnimationMerge);
      ASSERT_EQ(g().sound.played.size(), 1u);
      EXPECT_EQ(g().sound.played[0].clip, 1);
      EXPECT_FLOAT_EQ(g().sound.played[0].volume, 0.3f);
      for (int i : c.group) EXPECT_TRUE(r.GetChecked(i)) << "cell " << i << " not expanded";
    } else {
      EXPECT_EQ(g().data().point, 0);
      EXPECT_EQ(g().data().pointCount, 0);
      EXPECT_EQ(r.GetDropIndex(), -1);
      EXPECT_EQ(r.GetDropData(), -1);
      EXPECT_EQ(GameState::GetState(), EGameState::ComPlay_CheckComplite);
      EXPECT_TRUE(g().sound.played.empty());
    }
  }
}

TEST_F(RulesTest, AFullBoardOfOneValueIsOneGroupOfTwentyFive) {
  g().Fill(1);
  CheckData1& r = *CheckData1::GetInst();
  r.ResetCheck();
  r.SetCheck(12);
  r.SetDropIndex(12);
  g().Lines();
  g().rules().CheckCompare1(1);
  EXPECT_EQ(g().CountLines("CheckCompare1"), 26);
  EXPECT_EQ(g().data().point, 25);
}

struct FillCase {
  const char* name;
  Cells cells;
  int drop, value;
  std::map<int, std::pair<int, ENear>> expected;  // cell: level and direction
  int largest;
};

TEST_F(RulesTest, LevelsAreGridDistancesAndDirectionsFollowTheDepthFirstWalk) {
  const FillCase cases[] = {
      {"the worked example",
       {{6, 2}, {7, 2}},
       12,
       2,
       {{12, {0, ENear::Centor}}, {7, {1, ENear::Bottom}}, {6, {2, ENear::Left}}},
       2},
      // The walk reaches 17 from 18, not from the dropped cell next to it.
      {"a square",
       {{13, 1}, {17, 1}, {18, 1}},
       12,
       1,
       {{12, {0, ENear::Centor}},
        {13, {1, ENear::Right}},
        {18, {2, ENear::Top}},
        {17, {1, ENear::Left}}},
       2},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Board(c.cells);
    g().SetCell(c.drop, c.value);
    CheckData1& r = *CheckData1::GetInst();
    r.ResetCheck();
    r.SetCheck(c.drop);
    r.SetDropIndex(c.drop);
    g().rules().CheckCompare1(c.value);
    g().rules().NearLevelCalc1();
    g().rules().CheckNearValue1(c.drop % 5, c.drop / 5, c.value, ENear::Centor);
    for (int i = 0; i < 25; ++i) {
      auto it = c.expected.find(i);
      int level = it == c.expected.end() ? -1 : it->second.first;
      ENear near = it == c.expected.end() ? ENear::None : it->second.second;
      EXPECT_EQ(r.GetLevel(i), level) << "cell " << i;
      EXPECT_EQ(r.GetNear(i), near) << "cell " << i;
    }
    EXPECT_EQ(r.GetNowMergeLevel(), c.largest);
  }
}

struct LevelUpCase {
  int stored, maxBefore;
  int after, maxAfter;
  bool explodes;
};

TEST_F(RulesTest, LevelUpRaisesByOneUpToTheTopLevelWhichExplodes) {
  const LevelUpCase cases[] = {
      {2, 2, 3, 3, false}, {52, 2, 3, 3, false}, {2, 5, 3, 5, false}, {6, 6, 7, 7, false},
      {7, 7, 0, 7, true},  {57, 7, 0, 7, true},  {8, 2, 0, 2, true},
  };
  for (const LevelUpCase& c : cases) {
    SCOPED_TRACE(c.stored);
    g().Fill(0);
    g().SetCell(12, c.stored);
    g().data().maxData = c.maxBefore;
    GameState::SetState(EGameState::ComPlay_AnimationMerge);
    g().sound.played.clear();
    CheckData1& r = *CheckData1::GetInst();
    r.SetDropIndex(12);
    Boomp1::GetInst()->action = false;

    r.MakeLevelUp();

    EXPECT_EQ(g().data().GetData(12), c.after);
    EXPECT_EQ(g().data().maxData, c.maxAfter);
    EXPECT_EQ(Boomp1::GetInst()->action, c.explodes);
    if (c.explodes) {
      EXPECT_EQ(g().board().GetData(2, 2), 0);
      EXPECT_EQ(GameState::GetState(), EGameState::ComPlay_Boomp);
      ASSERT_EQ(g().sound.played.size(), 1u);
      EXPECT_EQ(g().sound.played[0].clip, 3);
    } else {
      EXPECT_EQ(g().board().GetData(2, 2), c.stored);  // the animation shows the new value
      EXPECT_TRUE(g().sound.played.empty());
    }
  }
  CheckData1::GetInst()->SetDropIndex(-1);
  g().SetCell(12, 3);
  CheckData1::GetInst()->MakeLevelUp();
  EXPECT_EQ(g().data().GetData(12), 3);
}

struct MoveCase {
  const char* name;
  Cells cells;
  int drop1, v1, drop2, v2;
  int score;
  Cells after;  // cells to look at once the move has settled
  int maxData;
};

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
    GameState::SetState(EGameState::UserPlay);
    g().data().SetScore(0);
    g().data().maxData = 2;
    g().Drop(c.drop1, c.v1, c.drop2, c.v2);
    g().Settle();
    g().Frames(120);  // an explosion finishes playing
    EXPECT_EQ(GameState::GetState(), EGameState::UserPlay);
    EXPECT_EQ(g().data().score, c.score);
    EXPECT_EQ(g().data().point, 0);
    EXPECT_EQ(g().data().pointCount, 0);
    EXPECT_EQ(g().data().maxData, c.maxData);
    for (auto [i, v] : c.after) {
      EXPECT_EQ(g().data().GetData(i), v) << "mirror " << i;
      EXPECT_EQ(g().board().GetData(i % 5, i / 5), v) << "board " << i;
    }
  }
}

TEST_F(RulesTest, ABombEndsTheMoveAtOnceWithOneSearchPass) {
  Board({});
  g().Lines();
  g().Drop(12, 8);
  EXPECT_EQ(GameState::GetState(), EGameState::UserPlay);
  EXPECT_TRUE(Boomp1::GetInst()->action);
  EXPECT_EQ(g().CountLines("CheckCompare1"), 1);
  EXPECT_EQ(g().data().score, 0);
}

TEST_F(RulesTest, AGroupOfTheFirstCellTakingInTheSecondLeavesAStaleSecondRecord) {
  Board({{11, 1}});
  g().Drop(12, 1, 13, 1);
  g().Settle();
  EXPECT_EQ(g().data().score, 3);  // one merge step, the second cell searched nothing
  EXPECT_EQ(g().data().GetData(12), 2);
  EXPECT_EQ(g().data().GetData(13), 0);
  EXPECT_EQ(CheckData2::GetInst()->GetDropIndex(), 13);

  // A one-cell piece on that cell: the stale record searches it again and clears.
  g().Lines();
  g().Drop(13, 1);
  EXPECT_EQ(GameState::GetState(), EGameState::UserPlay);
  EXPECT_EQ(g().CountLines("CheckCompare1"), 4);
  EXPECT_EQ(CheckData2::GetInst()->GetDropIndex(), -1);
  EXPECT_EQ(g().data().score, 3);
}

TEST_F(RulesTest, EveryCheckStepEmptiesPendingCells) {
  Board({{3, 53}, {20, 51}, {24, 4}});
  g().Drop(12, 1);
  EXPECT_EQ(g().data().GetData(3), 0);
  EXPECT_EQ(g().data().GetData(20), 0);
  EXPECT_EQ(g().board().GetData(3, 0), 0);
  EXPECT_EQ(g().board().GetData(0, 4), 0);
  EXPECT_EQ(g().data().GetData(24), 4);
}

struct FullnessCase {
  const char* name;
  std::vector<int> empty;  // the rest holds numbers
  int pending;             // a cell holding 52, or -1
  bool gameOver, onlyOne;
};

TEST_F(RulesTest, GameOverCountsPendingCellsFreeAndTheTwoCellTestCountsThemTaken) {
  const FullnessCase cases[] = {
      {"empty board",
       [] {
         std::vector<int> all;
         for (int i = 0; i < 25; ++i) all.push_back(i);
         return all;
       }(),
       -1, false, false},
      {"one empty cell", {12}, -1, false, true},
      {"two touching at a corner", {12, 18}, -1, false, true},
      {"two side by side", {12, 13}, -1, false, false},
      {"one above the other", {12, 17}, -1, false, false},
      {"full with one pending cell", {}, 7, false, true},
      {"pending beside an empty cell", {12}, 13, false, true},
      {"full of numbers", {}, -1, true, true},
  };
  for (const FullnessCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 25; ++i) g().data().SetData(i, 1 + i % 6);
    for (int i : c.empty) g().data().SetData(i, 0);
    if (c.pending >= 0) g().data().SetData(c.pending, 52);
    EXPECT_EQ(CheckGameOver::GetInst()->IsGameOver(), c.gameOver);
    EXPECT_EQ(CheckGameOver::GetInst()->IsOnlyOneBlock(), c.onlyOne);
  }
}

TEST_F(RulesTest, AFullBoardEndsTheGameAndPaysATenthOfTheScore) {
  const std::pair<int, int> cases[] = {{129, 12}, {9, 0}};
  for (auto [score, gain] : cases) {
    SCOPED_TRACE(score);
    GameState::SetState(EGameState::UserPlay);
    for (int i = 0; i < 25; ++i) g().SetCell(i, 1 + (i % 5 + i / 5) % 2);  // no group anywhere
    g().SetCell(12, 0);
    g().data().SetScore(score);
    g().data().SetDiamond(0);
    g().sound.played.clear();
    g().Drop(12, 1);
    EXPECT_EQ(GameState::GetState(), EGameState::Home_GameOver);
    EXPECT_EQ(g().data().diamond, gain);
    ASSERT_FALSE(g().sound.played.empty());
    EXPECT_EQ(g().sound.played.back().clip, 2);
    EXPECT_FLOAT_EQ(g().sound.played.back().volume, 0.5f);
    ASSERT_TRUE(g().Shown("DiamondAddCount"));
    EXPECT_EQ(g().Find("DiamondAddCount")->GetComponent<eng::Label>()->text,
              "+" + std::to_string(gain));
  }
}

}  // namespace
}  // namespace quintet::test
