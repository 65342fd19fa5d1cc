// Playing through the real driver: turning the piece, explosions, the boosters'
// prices and the diamond gain label, each as a player's script of touches and clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/board/board_geometry.h"
#include "tests/sim_harness.h"

namespace quintet::test {
namespace {

using nlohmann::json;
using Lines = std::vector<std::string>;

constexpr double kHomeX = kPieceHome.x, kHomeY = kPieceHome.y;
constexpr double kCell = kCellPitch;
constexpr double kLift = kCellPitch;  // a level piece hangs one cell above the finger

const Lines kToPlay = {"start", "frame 1", "click PlayButton", "frames 60"};

bool IsDump(const json& answer) {
  return answer.is_object() && answer.contains("stateValue");
}

// Runs a script and checks that every line was answered with success.
SimRun Play(const Lines& lines, const std::string& store = "") {
  SimRun run = RunSim(lines, store);
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_EQ(run.answers.size(), lines.size()) << run.errorOutput;
  for (size_t i = 0; i < run.answers.size() && i < lines.size(); ++i)
    EXPECT_EQ(run.answers[i]["ok"], true) << lines[i] << " -> " << run.answers[i];
  return run;
}

std::vector<json> Dumps(const SimRun& run) {
  std::vector<json> dumps;
  for (const json& a : run.answers)
    if (IsDump(a)) dumps.push_back(a);
  return dumps;
}

// The screen mapping, read once from the driver's own dump.
const json& View() {
  static const json view = [] {
    SimRun run = RunSim({"start", "state"});
    return run.last()["view"];
  }();
  return view;
}

std::pair<double, double> Pixel(double wx, double wy) {
  const json& v = View();
  double w = v["screen"][0], h = v["screen"][1], size = v["cameraSize"], y = v["cameraY"];
  return {wx * h / (2 * size) + w / 2, (wy - y) * h / (2 * size) + h / 2};
}

std::string At(const char* command, std::pair<double, double> p) {
  return std::string(command) + " " + std::to_string(p.first) + " " + std::to_string(p.second);
}

double CellCentre(int k) {
  return kFirstCentre + kCell * k;
}

void Append(Lines& to, const Lines& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Press and release on the piece at home without moving.
Lines Tap() {
  auto home = Pixel(kHomeX, kHomeY);
  return {At("down", home), "frame", At("up", home), "frame"};
}

// Drags a level piece from home so that its first numeral lands on board cell `index`.
Lines DropOn(int index, bool twoCells) {
  double cx = CellCentre(Column(index)) + (twoCells ? kHalfCell : 0);
  double cy = CellCentre(Row(index));
  auto finger = Pixel(cx, cy - kLift);
  return {At("down", Pixel(kHomeX, kHomeY)),
          "frame",
          At("move", finger),
          "frames 3",
          At("up", finger),
          "frame"};
}

// A board written as the player sees it: five rows of five values, the top row first.
std::vector<int> Grid(const std::string& rowsTopDown) {
  std::vector<int> cells(kCellCount, 0);
  int k = 0;
  for (char ch : rowsTopDown)
    if (ch >= '0' && ch <= '9' && k < kCellCount) {
      cells[static_cast<size_t>(Index(Column(k), kSide - 1 - Row(k)))] = ch - '0';
      ++k;
    }
  return cells;
}

Lines StoreBoard(const std::vector<int>& cells) {
  Lines lines;
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i] != 0)
      lines.push_back("store set " + std::to_string(i) + " " + std::to_string(cells[i]));
  return lines;
}

std::vector<int> NumeralValues(const json& dump) {
  std::vector<int> values;
  for (const json& c : dump["piece"]["cells"])
    if (c["number"] == true) values.push_back(c["value"]);
  return values;
}

TEST(AcceptancePlay, TapsTurnATwoCellPieceThroughAllFourOrientations) {
  Lines lines = {"random queue 50"};  // the first piece has two cells
  Append(lines, kToPlay);
  lines.push_back("state");
  for (int turn = 0; turn < 4; ++turn) {
    Append(lines, Tap());
    Append(lines, {"frames 20", "state"});
  }
  SimRun run = Play(lines);
  std::vector<json> dumps = Dumps(run);
  ASSERT_EQ(dumps.size(), 5u);
  ASSERT_EQ(dumps[0]["state"], "UserPlay");
  ASSERT_EQ(dumps[0]["piece"]["once"], false);
  ASSERT_EQ(NumeralValues(dumps[0]), (std::vector<int>{1, 2}));

  // Offsets of the first and second numeral from the piece's centre.
  const struct {
    double z;
    int index;
    bool upright;
    double first[2], second[2];
  } turns[] = {{270, 1, true, {0, kHalfCell}, {0, -kHalfCell}},
               {180, 2, false, {kHalfCell, 0}, {-kHalfCell, 0}},
               {90, 3, true, {0, -kHalfCell}, {0, kHalfCell}},
               {0, 0, false, {-kHalfCell, 0}, {kHalfCell, 0}}};
  for (int t = 0; t < 4; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t + 1));
    json& piece = dumps[t + 1]["piece"];
    EXPECT_DOUBLE_EQ(piece["rotationZ"].get<double>(), turns[t].z);
    EXPECT_EQ(piece["rotateIndex"], turns[t].index);
    EXPECT_EQ(piece["x2height"], turns[t].upright);
    EXPECT_EQ(piece["rotate"], false);
    EXPECT_EQ(dumps[t + 1]["sounds"], json::parse(R"([{"clip":4,"volume":1.0}])"));
    int seen = 0;
    for (const json& cell : piece["cells"]) {
      // The tiles turn with the piece; the numerals stay upright.
      EXPECT_NEAR(cell["rotationZ"].get<double>(), cell["number"] == true ? 0 : turns[t].z, 1e-3);
      if (cell["number"] != true) continue;
      const double* off = seen++ == 0 ? turns[t].first : turns[t].second;
      EXPECT_NEAR(cell["world"][0].get<double>(), kHomeX + off[0], 1e-3);
      EXPECT_NEAR(cell["world"][1].get<double>(), kHomeY + off[1], 1e-3);
    }
    EXPECT_EQ(seen, 2);
  }
}

// One move of a script: how the piece is dealt, then where its first numeral goes.
struct Move {
  Lines deal;
  std::vector<int> values;  // the numerals the deal must give; empty: any
  int cell;
  bool twoCells;
};

struct BlastCase {
  const char* name;
  std::vector<int> board;
  int diamond;
  Lines firstDraws;
  std::vector<Move> moves;  // the last one sets off the explosion
  int effect;               // which explosion effect plays: 0 first cell, 1 second
  int cleared;              // cells the explosion clears with a shrink-out
  std::vector<int> after;   // the board once everything has settled
};

TEST(AcceptancePlay, SevensMergedByADroppedSevenAndADroppedBombClearTheirBlock) {
  const BlastCase cases[] = {
      // A one-cell 1 on 6 chains up to 4; a 3|4 on 17|18 chains up to 7, which lifts the
      // highest value to 7; a 6|7 on 18|19 puts its 7 beside the 7s on 14 and 24.
      {"three 7s, the last one dropped",
       Grid("0 5 5 1 7"
            "3 3 0 0 4"
            "1 0 6 6 7"
            "1 0 3 0 0"
            "2 2 3 0 0"),
       1000,
       {"random queue 10"},
       {{{}, {1}, 6, false},
        {{"random queue 50 3 4", "click DeleteButton", "frames 30"}, {3, 4}, 17, true},
        {{"random queue 50 1 7 6 7", "click DeleteButton", "frames 30"}, {6, 7}, 18, true}},
       1,
       2,
       Grid("0 0 0 0 0"
            "0 0 7 0 0"
            "0 0 0 0 0"
            "0 4 0 0 0"
            "0 0 0 0 0")},
      {"a bomb",
       Grid("0 0 0 0 3"
            "0 6 7 1 0"
            "5 4 0 5 0"
            "0 1 2 3 0"
            "2 0 0 0 0"),
       100,
       {},
       {{{"click BoompButton", "frames 30"}, {8}, 12, false}},
       0,
       8,
       Grid("0 0 0 0 3"
            "0 0 0 0 0"
            "5 0 0 0 0"
            "0 0 0 0 0"
            "2 0 0 0 0")},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines = StoreBoard(c.board);
    lines.push_back("store set diamond " + std::to_string(c.diamond));
    Append(lines, c.firstDraws);
    Append(lines, kToPlay);
    for (const Move& m : c.moves) {
      Append(lines, m.deal);
      lines.push_back("state");
      Append(lines, DropOn(m.cell, m.twoCells));
      if (&m != &c.moves.back()) Append(lines, {"run 4", "state"});
    }
    const int samples = 150;
    for (int i = 0; i < samples; ++i) Append(lines, {"state", "frame"});
    Append(lines, {"run 2", "state"});
    SimRun run = Play(lines);
    std::vector<json> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2 * c.moves.size() - 1 + samples + 1);

    for (size_t m = 0; m < c.moves.size(); ++m) {
      SCOPED_TRACE("move " + std::to_string(m + 1));
      json& before = dumps[2 * m];
      ASSERT_EQ(before["state"], "UserPlay");
      if (!c.moves[m].values.empty()) {
        ASSERT_EQ(NumeralValues(before), c.moves[m].values);
      }
    }
    // Two moves of chains lift the highest value to 7 before the last deal.
    if (c.moves.size() == 3) {
      EXPECT_EQ(dumps[3]["maxData"], 7);
    }

    std::vector<int> phases;
    int mostCleared = 0, booms = 0;
    for (int i = 0; i < samples; ++i) {
      json& d = dumps[2 * c.moves.size() - 1 + i];
      json& effect = d["boomp"][c.effect];
      if (effect["action"] == true && (phases.empty() || phases.back() != effect["phase"]))
        phases.push_back(effect["phase"]);
      mostCleared = std::max(mostCleared, d["effects"]["cleared"].get<int>());
      for (const json& s : d["sounds"]) booms += s["clip"] == 3;
    }
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2})) << "blue, green, then yellow";
    EXPECT_EQ(mostCleared, c.cleared);
    EXPECT_EQ(booms, 1);

    json& end = dumps.back();
    EXPECT_EQ(end["state"], "UserPlay");
    EXPECT_EQ(end["boomp"][c.effect], json::parse(R"({"action":false,"phase":0})"));
    EXPECT_EQ(end["board"], c.after);
    EXPECT_EQ(end["mirror"], c.after);
  }
}

struct BoosterCase {
  const char* button;
  const char* price;  // the dump's price field and its label
  std::vector<int> prices;
  int next;
};

TEST(AcceptancePlay, BoostersChargeRisingPricesAndShortfallSpendsNothing) {
  const BoosterCase cases[] = {{"DeleteButton", "deletePrice", {25, 50, 100}, 200},
                               {"BoompButton", "boompPrice", {100, 200, 300}, 400}};
  for (const BoosterCase& c : cases) {
    SCOPED_TRACE(c.button);
    int diamond = c.next - 1;  // one short of the price after the three purchases
    for (int p : c.prices) diamond += p;
    Lines lines = {"store set diamond " + std::to_string(diamond)};
    Append(lines, kToPlay);
    for (size_t k = 0; k <= c.prices.size(); ++k)
      Append(lines, {"state", std::string("click ") + c.button, "frame", "state", "frames 30"});
    SimRun run = Play(lines);
    std::vector<json> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2 * (c.prices.size() + 1));
    std::string label = c.price == std::string("deletePrice") ? "DeletePrice" : "BoompPrice";
    ASSERT_EQ(dumps[0]["state"], "UserPlay");
    EXPECT_EQ(dumps[0][c.price], c.prices[0]);
    EXPECT_EQ(dumps[0]["labels"][label], std::to_string(c.prices[0]));

    for (size_t k = 0; k <= c.prices.size(); ++k) {
      SCOPED_TRACE("click " + std::to_string(k + 1));
      json& before = dumps[2 * k];
      json& after = dumps[2 * k + 1];
      bool bought = k < c.prices.size();
      int charged = bought ? c.prices[k] : 0;
      int price = bought ? (k + 1 < c.prices.size() ? c.prices[k + 1] : c.next) : c.next;
      int left = before["diamond"].get<int>() - charged;
      EXPECT_EQ(after["state"], bought ? "UserPlay" : "NotEnough");
      EXPECT_EQ(after["diamond"], left);
      EXPECT_EQ(after["store"]["diamond"], left);
      EXPECT_EQ(after["labels"]["DiamondCount"], std::to_string(left));
      EXPECT_EQ(after[c.price], price);
      EXPECT_EQ(after["labels"][label], std::to_string(price));
      if (bought) {
        // The old piece's numerals fly away; a bomb purchase leaves a bomb.
        EXPECT_EQ(after["effects"]["flyaway"], NumeralValues(before).size());
        if (label == "BoompPrice") {
          EXPECT_EQ(NumeralValues(after), std::vector<int>{8});
        }
      } else {
        EXPECT_EQ(after["effects"]["flyaway"], 0);
        EXPECT_EQ(after["piece"]["cells"], before["piece"]["cells"]);
      }
    }
    EXPECT_EQ(dumps.back()["diamond"], c.next - 1);
  }
}

struct GainCase {
  const char* name;
  Lines setUp;  // before start
  Lines gain;   // from play to the frame in which the diamonds arrive
  const char* text;
  int diamond;
  const char* state;  // where the gain leaves the game
};

TEST(AcceptancePlay, EveryDiamondGainShowsItsAmountAndFadesOut) {
  // A full board but for cell 12, with no two equal neighbours anywhere.
  Lines gameOver =
      StoreBoard(Grid("6 2 3 4 5"
                      "4 5 6 2 3"
                      "2 3 0 5 6"
                      "5 6 2 3 4"
                      "3 4 5 6 2"));
  gameOver.push_back("random queue 10");
  const GainCase cases[] = {
      {"rewarded video",
       {},
       {"click PauseButton", "frame", "click AdsButton", "frames 2", "ads watch", "frame"},
       "+20",
       20,
       "ComPlay_VideoAds"},
      {"game over with a score below 10", gameOver, DropOn(12, false), "+0", 0, "Home_GameOver"},
  };
  for (const GainCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines = c.setUp;
    Append(lines, kToPlay);
    lines.push_back("state");
    Append(lines, c.gain);
    Append(lines, {"state", "run 1", "state", "run 3", "state"});
    SimRun run = Play(lines);
    std::vector<json> dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 4u);
    ASSERT_EQ(dumps[0]["shown"]["DiamondAddCount"], false);

    json& gained = dumps[1];
    EXPECT_EQ(gained["state"], c.state);
    EXPECT_EQ(gained["diamond"], c.diamond);
    EXPECT_EQ(gained["shown"]["DiamondAddCount"], true);
    EXPECT_EQ(gained["labels"]["DiamondAddCount"], c.text);
    EXPECT_EQ(gained["diamondAddAlpha"], 1.0);

    json& fading = dumps[2];
    EXPECT_EQ(fading["shown"]["DiamondAddCount"], true);
    EXPECT_GT(fading["diamondAddAlpha"].get<double>(), 0.0);
    EXPECT_LT(fading["diamondAddAlpha"].get<double>(), 1.0);

    json& gone = dumps[3];
    EXPECT_EQ(gone["shown"]["DiamondAddCount"], false);
    EXPECT_EQ(gone["diamondAddAlpha"], 0.0);
    EXPECT_EQ(gone["labels"]["DiamondAddCount"], c.text);
  }
}

}  // namespace
}  // namespace quintet::test
