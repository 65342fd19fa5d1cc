// The toolkit of the acceptance tests: driver scripts whose dumps are known by name,
// the screen mapping, drags of the piece, prepared boards and what each screen shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/logical_screen.h"
#include "game/board/board_geometry.h"
#include "tests/sim_harness.h"
#include "tests/support/screen_map.h"

namespace quintet::test::acceptance {

using nlohmann::json;
using Lines = std::vector<std::string>;

// The paths of the focus stops a dump lists, in their order.
inline Lines StopPaths(const json& dump) {
  Lines paths;
  for (const json& s : dump["stops"]) paths.push_back(s["path"]);
  return paths;
}

class Script {
 public:
  Script& Add(const Lines& lines) {
    for (const std::string& l : lines) lines_.push_back(l);
    return *this;
  }
  Script& Dump(const std::string& name) {
    dumps_[name] = lines_.size();
    lines_.push_back("state");
    return *this;
  }
  // A line that the driver must refuse.
  Script& Refused(const std::string& line) {
    refused_.push_back(lines_.size());
    lines_.push_back(line);
    return *this;
  }

  // Runs the script; every line but the refused ones must be accepted.
  void Run(const std::string& store = "", int exitCode = 0) {
    run_ = RunSim(lines_, store);
    ASSERT_EQ(run_.exitCode, exitCode) << run_.errorOutput;
    ASSERT_EQ(run_.answers.size(), lines_.size()) << run_.errorOutput;
    for (size_t i = 0; i < lines_.size(); ++i) {
      bool refused = std::find(refused_.begin(), refused_.end(), i) != refused_.end();
      EXPECT_EQ(run_.answers[i]["ok"], !refused) << lines_[i] << " -> " << run_.answers[i];
    }
  }

  json& operator[](const std::string& name) { return run_.answers.at(dumps_.at(name)); }

  // Every log line of the dumps, in order.
  Lines Log() {
    Lines all;
    for (size_t i = 0; i < run_.answers.size(); ++i)
      if (lines_[i] == "state")
        for (const json& l : run_.answers[i]["log"]) all.push_back(l);
    return all;
  }

 private:
  Lines lines_;
  std::map<std::string, size_t> dumps_;
  std::vector<size_t> refused_;
  SimRun run_;
};

// --- Where things are on the screen --------------------------------------------

// The view the game uses on a W x H screen, as its dump tells it.
inline View ViewOf(int w, int h) {
  static std::map<std::pair<int, int>, View> known;
  auto key = std::make_pair(w, h);
  if (!known.count(key)) {
    std::string screen = "screen " + std::to_string(w) + " " + std::to_string(h);
    SimRun run = RunSim({screen, "start", "state"});
    json& v = run.last()["view"];
    known[key] = {v["screen"][0], v["screen"][1], v["cameraSize"], v["cameraY"]};
  }
  return known[key];
}

inline std::string At(const std::string& command, std::pair<double, double> p) {
  return command + " " + std::to_string(p.first) + " " + std::to_string(p.second);
}

// World centre of board cell (x, y); fractional columns place a two-cell piece.
inline std::pair<double, double> Cell(double x, double y) {
  return {kFirstCentre + kCellPitch * x, kFirstCentre + kCellPitch * y};
}

inline constexpr double kHomeX = kPieceHome.x, kHomeY = kPieceHome.y;  // the piece's home
inline constexpr double kLift = kCellPitch;  // a flat piece hangs this far above the finger

// Presses the piece at home and drags it until its centre stands over `centre`;
// the finger stays down.
inline Lines DragTo(const View& v, std::pair<double, double> centre) {
  auto target = Pixel(v, centre.first, centre.second - kLift);
  return {At("down", Pixel(v, kHomeX, kHomeY)), "frame", At("move", target), "frames 10"};
}

inline Lines Release(const View& v, std::pair<double, double> centre) {
  return {At("up", Pixel(v, centre.first, centre.second - kLift)), "frame"};
}

// A whole drop, then time for the merges and the next piece's grow-in.
inline Lines Drop(const View& v, std::pair<double, double> centre, const char* settle = "run 0.5") {
  Lines l = DragTo(v, centre);
  for (const std::string& r : Release(v, centre)) l.push_back(r);
  l.push_back(settle);
  return l;
}

// --- Boards ---------------------------------------------------------------------

using Board = std::map<int, int>;  // cell index -> value

// Fives and sixes in a chessboard pattern: no two neighbours are equal, and no
// piece of this game's early values joins them.
inline Board Filler() {
  Board b;
  for (int i = 0; i < kCellCount; ++i) b[i] = (Column(i) + Row(i)) % 2 == 0 ? 5 : 6;
  return b;
}

// The lines of `a`, then those of `b`.
inline Lines Then(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Lines Store(const Board& b) {
  Lines l;
  for (auto [i, v] : b) l.push_back("store set " + std::to_string(i) + " " + std::to_string(v));
  return l;
}

// Cells 11 and 12 free for the first piece (1 left, 2 right); 2s at 6 and 7 and 3s
// at 13 and 17: the 2 merges into a 3, which merges again into a 4.
inline Board ChainBoard() {
  Board b = Filler();
  b.erase(11);
  b.erase(12);
  b[6] = b[7] = 2;
  b[13] = b[17] = 3;
  return b;
}

// A full board but for the centre cell.
inline Board NearlyFull() {
  Board b = Filler();
  b.erase(12);
  return b;
}

inline const Lines kToPlay = {"start", "frame 1", "click PlayButton", "frames 30"};

// The chain move on ChainBoard: the first piece is a two-cell 1-2 (random 50).
inline Script& ChainMove(Script& s, const View& v) {
  s.Add(Store(ChainBoard())).Add({"random queue 50 1 2 1 2"}).Add(kToPlay);
  return s.Add(Drop(v, Cell(1.5, 2), "run 2"));
}

// The chain move, then one-cell pieces (1, 2, 1, 2 from the queue) into the four
// cells it freed: the board fills up without another merge and the game ends.
inline Script& ChainToGameOver(Script& s, const View& v) {
  ChainMove(s, v);
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 2}, {2, 3}}) s.Add(Drop(v, Cell(x, y)));
  return s;
}

// --- The screens ------------------------------------------------------------------

// What entering each screen does to each element: s show, h hide, - leave it as it
// was, c shown for a two-cell piece only. Columns: Logo, Home_First,
// ComPlay_NewBlock, UserPlay, Home_GameOver, Home_Pause, ComPlay_Monitor,
// Shop_Dialog, NotEnough.
inline const std::vector<std::pair<const char*, const char*>> kScreens = {
    {"KeshBlock", "hhssssshh"},       {"NewBlock", "hhssssshh"},
    {"RotateGuide", "hhccccchh"},     {"Gobel_Logo", "sshhhhhhh"},
    {"HomeBackGround", "-shhsshss"},  {"BottomButtons", "hshhshhhh"},
    {"PlayButton", "hshhhhhhh"},      {"HomeButton", "hhhhsshhh"},
    {"ReplayButton", "hhhhsshhh"},    {"MoniterButton", "hhhhhhhhh"},
    {"AdsButton", "hhhhsshsh"},       {"PauseButton", "hhssssshh"},
    {"StoreButton", "---hhhhhs"},     {"PauseDialog", "hhhhsshhs"},
    {"ShopDialog", "hhhhhhhsh"},      {"NouEnoughHnit", "hhhhhhhhs"},
    {"NoVideo", "-h-h-----"},         {"BestScore", "hshhhhhss"},
    {"BestImage", "hshhhhhss"},       {"BestScore2", "hhssssshh"},
    {"BestImage2", "hhssssshh"},      {"Score", "hhssssshh"},
    {"DiamondImage", "hhsssssss"},    {"DiamondCount", "hhsssssss"},
    {"DeleteButton", "hhsshsshh"},    {"BoompButton", "hhsshsshh"},
    {"SoundButton", "---------"},     {"RankButton", "---------"},
    {"KeshGobelTitle", "---------"},  {"BG256", "---------"},
    {"DiamondBGButton", "---------"},
};

inline const std::vector<std::string> kColumns = {
    "Logo",       "Home_First",      "ComPlay_NewBlock", "UserPlay", "Home_GameOver",
    "Home_Pause", "ComPlay_Monitor", "Shop_Dialog",      "NotEnough"};

// `now` was dumped right after entering `state`; `before` right before (null: skip
// the elements that the state leaves alone).
inline void ExpectScreen(json& now, const std::string& state, json* before) {
  ASSERT_EQ(now["state"], state);
  size_t col = std::find(kColumns.begin(), kColumns.end(), state) - kColumns.begin();
  ASSERT_LT(col, kColumns.size());
  for (auto [element, cells] : kScreens) {
    char c = cells[col];
    json& shown = now["shown"][element];
    if (c == '-') {
      if (before) {
        EXPECT_EQ(shown, (*before)["shown"][element]) << state << ": " << element;
      }
    } else if (c == 'c') {
      EXPECT_EQ(shown, !now["piece"]["once"].get<bool>()) << state << ": " << element;
    } else {
      EXPECT_EQ(shown, c == 's') << state << ": " << element;
    }
  }
}

inline const json kDark = json::array({27.0 / 256, 25.0 / 256, 28.0 / 256, 1.0});

inline void ExpectSounds(json& dump, const std::vector<std::pair<int, double>>& expected) {
  ASSERT_EQ(dump["sounds"].size(), expected.size()) << dump["sounds"];
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(dump["sounds"][i]["clip"], expected[i].first) << i;
    EXPECT_NEAR(dump["sounds"][i]["volume"].get<double>(), expected[i].second, 1e-6) << i;
  }
}

inline size_t CountOf(const Lines& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

inline bool AllEmpty(json& cells) {
  for (const json& c : cells)
    if (c != 0) return false;
  return true;
}

}  // namespace quintet::test::acceptance
