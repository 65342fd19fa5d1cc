// The board's cells, the numbers of a game and what survives a restart.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/sprite.h"
#include "game/board/block.h"
#include "game/effects/SoundButton.h"
#include "tests/game_fixture.h"

namespace quintet::test {
namespace {

// Starts each test on the play screen, with the fixture's game and store behind it.
class BoardTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    g().ToPlay();
  }
  block& Cell(int x, int y) { return *g().board().Cell(x, y); }
  // The path must name an object that has a Label, since neither lookup is checked. A slash steps
  // down to a child.
  std::string LabelText(const std::string& path) {
    return g().Find(path)->GetComponent<eng::Label>()->text;
  }
};

TEST_F(BoardTest, ACellShowsTheSlotOfItsValueAndStoresEveryWrite) {
  // Values 0 to 7 and the pending codes 51 to 57 choose a picture of their own. The others, such
  // as 8 or 50, leave the picture as it was, which the preview mark set beforehand makes visible.
  struct Case {
    int value;
    int slot;  // -1: the preview mark stays on
  };
  const Case cases[] = {{0, 0},  {1, 2},  {6, 7},  {7, 8},   {51, 0},
                        {57, 0}, {8, -1}, {9, -1}, {50, -1}, {58, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    block& cell = Cell(2, 1);
    cell.SetData(0);
    cell.SetTemp();
    cell.SetData(c.value);
    EXPECT_EQ(cell.GetData(), c.value);
    EXPECT_EQ(cell.ShownSlot(), c.slot < 0 ? block::temp : c.slot);
    // Cell (2, 1) is stored under its index, 1 x 5 + 2 = 7. The default of -100 is none of the
    // values written, so a missing key cannot pass.
    EXPECT_EQ(store.Get("7", -100), c.value);
    // The cell has to be emptied first, because ResetTemp does nothing on an occupied one and the
    // mark would leak into the next case.
    cell.SetData(0);
    cell.ResetTemp();
  }
}

TEST_F(BoardTest, TheTopLevelStepsThroughFourFramesAndRestartsWhenWrittenAgain) {
  block& cell = Cell(0, 0);
  cell.SetData(7);
  // Frames of 0.15 s: a step on every frame at or past 0.2 s since the last one.
  const int slots[] = {8, 9, 9, 10, 10, 11, 11, 8, 8, 9};
  // The first frame brings the time to 0.15 s and shows no step; the second brings it to 0.30 s
  // and steps from 8 to 9. The time then starts from zero: if the spare 0.1 s were kept, the third
  // frame would step too. After 11 the pictures wrap to 8.
  for (int expected : slots) {
    g().Frame(0.15f);
    EXPECT_EQ(cell.ShownSlot(), expected);
  }
  // The tenth frame left the cell on its second picture. Writing the same 7 again still counts as
  // a write and goes back to the first.
  cell.SetData(7);
  EXPECT_EQ(cell.ShownSlot(), block::merged_0);
  EXPECT_EQ(cell.aniIndex, 0);
  g().Frame(0.15f);
  EXPECT_EQ(cell.ShownSlot(), block::merged_0);
}

TEST_F(BoardTest, PreviewMarksOnlyEmptyCellsAndStayUntilTheCellIsEmptyAgain) {
  block& cell = Cell(3, 3);
  cell.SetTemp();
  EXPECT_TRUE(cell.IsTemp());
  EXPECT_EQ(cell.ShownSlot(), block::temp);
  // The number's picture replaces the mark's, but the cell still remembers that it is marked.
  cell.SetData(3);
  cell.ResetTemp();  // occupied: nothing changes
  EXPECT_TRUE(cell.IsTemp());
  EXPECT_EQ(cell.ShownSlot(), block::three);
  cell.SetData(0);
  cell.ResetTemp();
  EXPECT_FALSE(cell.IsTemp());
  EXPECT_EQ(cell.ShownSlot(), block::none);
  cell.SetData(2);
  // An occupied cell refuses the mark, so neither its state nor its picture changes.
  cell.SetTemp();
  EXPECT_FALSE(cell.IsTemp());
  EXPECT_EQ(cell.ShownSlot(), block::two);
}

// With the piece at home, the preview leaves no mark on the board: one put on a
// cell between two frames, after frames that found nothing to take back, is taken
// back by the next frame.
TEST_F(BoardTest, ThePreviewTakesBackAMarkMadeWhileThePieceIsAtHome) {
  struct Case {
    const char* mark;
    void (*put)(block&);
    bool (*shown)(const block&);
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointers of Case.
  const Case cases[] = {
      {"temp", [](block& c) { c.SetTemp(); }, [](const block& c) { return c.IsTemp(); }},
      {"blast", [](block& c) { c.SetBlast(true); }, [](const block& c) { return c.InBlast(); }},
      {"refused", [](block& c) { c.SetRefused(true); },
       [](const block& c) { return c.IsRefused(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    g().Frames(3);
    block& cell = Cell(1, 3);
    c.put(cell);
    // Without this check a mark that was never made would pass as one taken back.
    ASSERT_TRUE(c.shown(cell));
    g().Frame();
    EXPECT_FALSE(c.shown(cell));
  }
}

TEST_F(BoardTest, ResetEmptiesTheBoardAndTheGameButKeepsBestAndDiamonds) {
  g().SetCells({{0, 3}, {24, 7}});
  g().data().SetScore(90);
  g().data().SetDiamond(40);
  // These fields, like the prices below, are moved off their starting values so that the reset has
  // something to undo.
  g().data().maxData = 5;
  g().data().point = 7;
  g().data().AddDeletePrice();
  g().data().AddBoompPrice();
  g().board().Reset();
  for (int i = 0; i < kCellCount; ++i) {
    // The default of -1 tells a cell whose key was never written from one stored as 0.
    EXPECT_EQ(store.Get(std::to_string(i), -1), 0) << i;
    EXPECT_EQ(g().data().GetData(i), 0) << i;
  }
  EXPECT_EQ(g().data().score, 0);
  // The best score came from SetScore(90) above and stays when the score itself drops to 0.
  EXPECT_EQ(g().data().maxScore, 90);
  EXPECT_EQ(g().data().diamond, 40);
  EXPECT_EQ(g().data().maxData, 2);
  EXPECT_EQ(g().data().point, 0);
  EXPECT_EQ(g().data().deletePrice, 25);
  EXPECT_EQ(g().data().boompPrice, 100);
  EXPECT_EQ(LabelText("DeleteButton/DeletePrice"), "25");
  EXPECT_EQ(LabelText("BoompButton/BoompPrice"), "100");
  EXPECT_EQ(LabelText("Score"), "0");
}

TEST_F(BoardTest, BestScoreIsRewrittenWhenTheScoreReachesIt) {
  g().data().SetScore(50);
  // Changes the stored best behind the game's back, while the game still holds 50 in memory. A
  // later 50 in the store can then only come from a new write: a score of 49 makes none, a score
  // of 50 does.
  store.Set("bestScore", 1);
  g().data().SetScore(49);
  EXPECT_EQ(store.Get("bestScore", 0), 1);
  g().data().SetScore(50);  // equal counts
  EXPECT_EQ(store.Get("bestScore", 0), 50);
  EXPECT_EQ(LabelText("BestScore"), "50");
  EXPECT_EQ(LabelText("BestScore2"), "50");
}

TEST_F(BoardTest, BoosterPricesDoubleAndRiseByAHundred) {
  // The delete price goes 25, 50, 100, 200 and the other 100, 200, 300, 400.
  for (int i = 0; i < 3; ++i) {
    g().data().AddDeletePrice();
    g().data().AddBoompPrice();
  }
  EXPECT_EQ(g().data().deletePrice, 200);
  EXPECT_EQ(g().data().boompPrice, 400);
  EXPECT_EQ(LabelText("DeleteButton/DeletePrice"), "200");
  EXPECT_EQ(LabelText("BoompButton/BoompPrice"), "400");
}

TEST_F(BoardTest, NumbersStopAtTheLargestValueInsteadOfWrapping) {
  GameData& d = g().data();
  d.SetDiamond(INT_MAX - 5);
  d.AddDiamond(20);
  EXPECT_EQ(d.diamond, INT_MAX);
  EXPECT_EQ(store.Get("diamond", 0), INT_MAX);
  // Taking away INT_MIN amounts to adding 2147483648, which must not wrap the count either.
  d.SubDiamond(INT_MIN);
  EXPECT_EQ(d.diamond, INT_MAX);

  // Doubling 2^30 gives 2^31, one more than an int holds, so the price stops at INT_MAX and a
  // further rise leaves it there.
  d.deletePrice = 1 << 30;
  d.AddDeletePrice();
  EXPECT_EQ(d.deletePrice, INT_MAX);
  d.AddDeletePrice();
  EXPECT_EQ(d.deletePrice, INT_MAX);
  d.boompPrice = INT_MAX - 50;
  d.AddBoompPrice();
  EXPECT_EQ(d.boompPrice, INT_MAX);

  d.SetScore(INT_MAX - 1);
  d.AddScore(10);
  EXPECT_EQ(d.score, INT_MAX);
  d.SetScore(1000);
  // The field is set directly to start one below the limit, and adding 10 would pass it by 9.
  d.point = INT_MAX - 1;
  d.AddPoint(10);
  EXPECT_EQ(d.point, INT_MAX);
  d.AddScore(INT_MAX);
  EXPECT_EQ(d.score, INT_MAX);
  EXPECT_EQ(d.maxScore, INT_MAX);
}

TEST_F(BoardTest, TheDiamondLabelIsWrittenOncePerChange) {
  // Lets the label's first write happen before the test puts its own text there.
  g().Frame();
  auto* label = g().Find("DiamondCount")->GetComponent<eng::Label>();
  // The text is changed without changing the count, so any needless rewrite in the next frames
  // would wipe it out.
  label->text = "untouched";
  g().Frames(3);
  EXPECT_EQ(label->text, "untouched");
  g().data().SetDiamond(5);
  g().Frame();
  EXPECT_EQ(label->text, "5");
}

// A second run of the program over the same store.
class RestartTest : public ::testing::Test {
 protected:
  // Outlives the games built on it, so a second Game reads what the first one left.
  eng::MemoryStore store;
};

TEST_F(RestartTest, TheGameItsPieceItsPricesAndTheSoundSwitchSurvive) {
  int piece = 0;
  {
    // The block destroys the first game before the second one is made.
    Game first(store);
    first.ToPlay();
    first.SetCells({{0, 3}, {7, 5}, {24, 7}});
    first.data().SetScore(120);
    first.data().SetDiamond(77);
    first.data().SetMaxData(6);
    first.data().AddDeletePrice();
    first.data().AddBoompPrice();
    first.Find("SoundButton")->GetComponent<SoundButton>()->SetAction();
    EXPECT_FALSE(first.data().soundOn);
    piece = first.piece().PieceCode();
  }
  EXPECT_EQ(store.Get("score", -1), 120);
  EXPECT_EQ(store.Get("soundOn", -1), 0);
  // A store saved before the score, the switch, the piece, the prices and the
  // highest value were kept loads as it did then.
  eng::MemoryStore older;
  const std::vector<std::string> newer = {"score",       "soundOn",    "piece",
                                          "deletePrice", "boompPrice", "maxData"};
  // Copies the cells, the best score and the diamonds, and leaves out the newer keys.
  for (auto [key, value] : store.All())
    if (std::find(newer.begin(), newer.end(), key) == newer.end()) older.Set(key, value);
  struct Case {
    eng::KeyValueStore* saved;
    int score;
    bool soundOn;
    int maxData, deletePrice, boompPrice;
  };
  // The older store falls back to the starting values. Its highest value is 2 although a 7 is on
  // the board, so loading does not work it out from the cells.
  for (Case c : {Case{&store, 120, false, 6, 50, 200}, Case{&older, 0, true, 2, 25, 100}}) {
    SCOPED_TRACE(c.score);
    Game second(*c.saved);
    // One line is logged for each cell key found in the store, and only three cells were ever
    // written.
    EXPECT_EQ(second.CountLines("load block"), 3);
    second.Frame();
    // Cell 12 has no key in the store and must load as empty.
    for (auto [i, v] : {std::pair{0, 3}, {7, 5}, {24, 7}, {12, 0}}) {
      EXPECT_EQ(second.board().GetData(Column(i), Row(i)), v) << i;
      EXPECT_EQ(second.data().GetData(i), v) << i;
    }
    EXPECT_EQ(second.data().maxScore, 120);
    EXPECT_EQ(second.data().diamond, 77);
    EXPECT_EQ(second.Find("BestScore")->GetComponent<eng::Label>()->text, "120");
    EXPECT_EQ(second.Find("DiamondCount")->GetComponent<eng::Label>()->text, "77");
    EXPECT_EQ(second.data().score, c.score);
    EXPECT_EQ(second.Find("Score")->GetComponent<eng::Label>()->text, std::to_string(c.score));
    EXPECT_EQ(second.data().soundOn, c.soundOn);
    auto& button = *second.Find("SoundButton")->GetComponent<SoundButton>();
    EXPECT_EQ(second.Find("SoundButton")->GetComponent<eng::Sprite>()->image,
              button.img[c.soundOn ? SoundButton::on : SoundButton::off]);
    EXPECT_EQ(second.data().maxData, c.maxData);
    EXPECT_EQ(second.data().deletePrice, c.deletePrice);
    EXPECT_EQ(second.data().boompPrice, c.boompPrice);
    EXPECT_EQ(second.Find("DeleteButton/DeletePrice")->GetComponent<eng::Label>()->text,
              std::to_string(c.deletePrice));
    // The older store has no piece key, so its piece need not match the first game's.
    if (c.saved == &store) {
      EXPECT_EQ(second.piece().PieceCode(), piece);
    }
    EXPECT_TRUE(second.Lines(true).empty());
  }
}

TEST_F(RestartTest, AfterANewGameEveryCellKeyExistsAndTheBoardLoadsEmpty) {
  {
    Game first(store);
    first.ToPlay();
    first.board().Reset();
  }
  Game second(store);
  // The reset wrote a 0 for every cell, so all 25 keys are found, unlike the three of a store
  // where only three cells were set.
  EXPECT_EQ(second.CountLines("load block"), 25);
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(second.data().GetData(i), 0);
}

TEST_F(RestartTest, StoredCellsLoadAsTheValueTheyStandForOrAsEmpty) {
  struct Case {
    int stored, loaded;
    bool error;
  };
  // 0 to 8 load as they are, and 51 to 57 load as the value 50 below, so 53 gives 3. The numbers
  // just outside those ranges, 9, 50, 58 and -1, load as empty with an error.
  const Case cases[] = {{3, 3, false},  {0, 0, false},  {8, 8, false},     {51, 1, false},
                        {53, 3, false}, {57, 7, false}, {9, 0, true},      {50, 0, true},
                        {58, 0, true},  {-1, 0, true},  {INT_MAX, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store.Clear();
    store.Set("12", c.stored);
    Game game(store);
    EXPECT_EQ(game.board().GetData(2, 2), c.loaded);
    EXPECT_EQ(game.data().GetData(12), c.loaded);
    // Loading also writes the value it settled on back to the store, so a stored 53 becomes 3 and
    // a stored 9 becomes 0.
    EXPECT_EQ(store.Get("12", -100), c.loaded);
    std::vector<std::string> errors = game.Lines(true);
    ASSERT_EQ(errors.size(), c.error ? 1u : 0u);
    if (c.error) {
      // The one error names both the cell's key and the number that was refused.
      EXPECT_NE(errors[0].find("\"12\""), std::string::npos) << errors[0];
      EXPECT_NE(errors[0].find(std::to_string(c.stored)), std::string::npos) << errors[0];
    }
  }
}

TEST_F(RestartTest, ADiamondCountAtTheLimitLoadsAndStaysThere) {
  // The largest int must load unchanged, and adding to it must not wrap.
  store.Set("diamond", INT_MAX);
  Game game(store);
  game.Frame();
  EXPECT_EQ(game.Find("DiamondCount")->GetComponent<eng::Label>()->text, std::to_string(INT_MAX));
  game.data().AddDiamond(20);
  EXPECT_EQ(game.data().diamond, INT_MAX);
}

}  // namespace
}  // namespace quintet::test
