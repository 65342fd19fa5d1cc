// Games on threads: each running game is its engine's, so eight recorded games
// played at once on eight threads of one process end, frame for frame, as each
// ends played alone. The `threads` preset builds this under ThreadSanitizer, which
// reports any state that two games still share.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/playback.h"
#include "game/board/GameData.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "scene/scene.h"

namespace quintet {
namespace {

namespace fs = std::filesystem;

// Whole games from the first screen to game over, of each kind the corpus holds.
const char* const kGames[] = {
    "bot-plain-1001",   "bot-plain-1002", "bot-boosters-001", "bot-boosters-002",
    "bot-boosters-003", "bot-rich-2001",  "bot-rich-2002",    "game-over-by-chain",
};

struct End {
  std::string problem;  // why the replay could not be played
  std::string state;
  long frames = 0;
  std::array<int, 25> board{};
  std::map<std::string, int> store;
  std::vector<std::string> log;
  bool operator==(const End&) const = default;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

End PlayToEnd(const std::string& name) {
  End end;
  eng::Playback playback;
  std::string text =
      ReadFile(fs::path(QUINTET_SOURCE_DIR) / "tests" / "replays" / (name + ".replay"));
  end.problem = playback.Load(text);
  if (!end.problem.empty()) return end;
  playback.Begin(BuildScene);
  while (playback.Step()) {
  }
  eng::Engine& engine = *playback.engine();
  end.state = EGameStateName(GameState::GetState(RunningGame::Of(engine)));
  end.frames = playback.framesRun();
  if (GameData* data = RunningGame::Of(engine).gameData) end.board = data->data;
  end.store = engine.store().All();
  for (const eng::LogLine& line : engine.log().Drain()) end.log.push_back(line.text);
  return end;
}

TEST(GamesOnThreads, EightGamesAtOnceEndAsEachEndsAlone) {
  std::vector<End> alone;
  for (const char* name : kGames) alone.push_back(PlayToEnd(name));

  std::vector<End> together(std::size(kGames));
  std::vector<std::thread> threads;
  for (size_t i = 0; i < std::size(kGames); ++i)
    threads.emplace_back([&together, i] { together[i] = PlayToEnd(kGames[i]); });
  for (std::thread& t : threads) t.join();

  for (size_t i = 0; i < std::size(kGames); ++i) {
    SCOPED_TRACE(kGames[i]);
    ASSERT_EQ(alone[i].problem, "");
    EXPECT_EQ(alone[i].state, "Home_GameOver");
    EXPECT_GT(alone[i].frames, 0);
    EXPECT_EQ(together[i].state, alone[i].state);
    EXPECT_EQ(together[i].frames, alone[i].frames);
    EXPECT_EQ(together[i].board, alone[i].board);
    EXPECT_EQ(together[i].store, alone[i].store);
    EXPECT_EQ(together[i].log, alone[i].log);
  }
}

}  // namespace
}  // namespace quintet
