// The game against a real score server on SQLite, through quintet-sim: the daily
// challenge ranked on today's board, a game of the all-time board, a game kept
// while the server is down and across a restart, and frames that stay on time
// while the server takes seconds to answer.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "server/tests/live_sim.h"
#include "server/tests/server_fixture.h"

namespace quintet::server::test {
namespace {

std::string Address(int port) {
  return "http://127.0.0.1:" + std::to_string(port);
}

// Runs a frame after the answers on their way have come in, so that it hands
// them to the game.
nlohmann::json Settle(LiveSim& sim) {
  sim("frame");
  sim("server wait 20");
  sim("frame");
  return sim("state");
}

// The game started against the server at `port`, the day's ticket in hand.
void StartOnline(LiveSim& sim, int port, bool nickname = true) {
  ASSERT_EQ(sim("server " + Address(port))["ok"], true);
  sim("start");
  sim("run 1.5");
  if (nickname) {
    ASSERT_EQ(sim("server nickname Ada Lovelace")["ok"], true);
  }
  Settle(sim);
}

// From a game over, home, then the leaderboard's `tab`.
nlohmann::json OpenTab(LiveSim& sim, const std::string& tab) {
  sim("click HomeButton");
  sim("frame");
  sim("click buttons/RankButton");
  sim("frame");
  EXPECT_EQ(sim("click LeaderboardDialog/" + tab)["ok"], true);
  return Settle(sim)["leaderboard"];
}

TEST(OnlinePlay, ADailyGameRanksOnTodayAndAMainGameOnEveryone) {
  std::unique_ptr<Store> store = TempStore("online-daily");
  RunningServer server(*store);
  LiveSim sim;
  StartOnline(sim, server.port());

  ASSERT_EQ(sim("click DailyButton")["ok"], true);
  sim("run 1");
  nlohmann::json playing = sim("state");
  EXPECT_EQ(playing["server"]["daily"]["active"], true);
  EXPECT_EQ(playing["diamond"], 100) << "every daily game starts with the same diamonds";
  ASSERT_EQ(sim.PlayToTheEnd()["state"], "Home_GameOver");
  nlohmann::json over = Settle(sim);
  EXPECT_EQ(over["server"]["line"], "Sent: rank 1 of 1");
  EXPECT_EQ(over["server"]["ranked"]["board"], UtcDate(std::time(nullptr)));

  // Home brings the main game back; its first game deals from a seed of the
  // all-time board.
  nlohmann::json today = OpenTab(sim, "TodayTab");
  ASSERT_EQ(today["shared"].size(), 1u) << today;
  EXPECT_EQ(today["shared"][0]["own"], true);
  EXPECT_EQ(today["shared"][0]["nickname"], "Ada Lovelace");
  EXPECT_EQ(today["shared"][0]["score"], over["score"]);
  sim("click LeaderboardDialog/CloseButton");
  sim("frame");

  sim("click PlayButton");
  sim("run 1");
  EXPECT_EQ(sim("state")["server"]["daily"]["active"], false);
  ASSERT_EQ(sim.PlayToTheEnd()["state"], "Home_GameOver");
  nlohmann::json main = Settle(sim);
  EXPECT_EQ(main["server"]["ranked"]["board"], "all") << main["server"];
  nlohmann::json everyone = OpenTab(sim, "EveryoneTab");
  ASSERT_EQ(everyone["shared"].size(), 1u) << everyone;
  EXPECT_EQ(everyone["shared"][0]["score"], main["score"]);

  // A shared entry's replay comes from the server and plays in place.
  sim("click LeaderboardDialog/Entry1");
  nlohmann::json replay = Settle(sim)["leaderboard"];
  EXPECT_FALSE(replay["replay"].is_null()) << replay;

  // A second daily game the same day is practice, and says so.
  sim("click LeaderboardDialog/Replay/StopButton");
  sim("click LeaderboardDialog/CloseButton");
  sim("frame");
  sim("click DailyButton");
  sim("run 1");
  EXPECT_EQ(sim("state")["server"]["line"],
            "Daily challenge: practice, today's game counts already");
}

TEST(OnlinePlay, AGameFinishedWhileTheServerIsDownIsSentWhenItIsBackAfterARestart) {
  std::string folder = TempFolder("online-down");
  std::string scores = folder + "/scores.db", save = folder + "/save.db";
  int port = 0;
  {
    std::unique_ptr<Store> store = OpenSqliteStore(scores);
    RunningServer server(*store);
    port = server.port();
    LiveSim sim({"--store", save});
    StartOnline(sim, port);  // the day's ticket is fetched while the network is there
    sim("quit");
  }
  {
    LiveSim sim({"--store", save});
    StartOnline(sim, port);  // nobody answers there now
    ASSERT_EQ(sim("click DailyButton")["ok"], true);
    sim("run 1");
    ASSERT_EQ(sim.PlayToTheEnd()["state"], "Home_GameOver");
    nlohmann::json waiting = Settle(sim);
    EXPECT_EQ(waiting["server"]["line"], "Waiting for the network");
    nlohmann::json queue = sim("server queue")["queue"];
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_GE(queue[0]["tries"], 1);
    sim("crash");
  }
  std::unique_ptr<Store> store = OpenSqliteStore(scores);
  RunningServer server(*store);
  LiveSim sim({"--store", save});
  StartOnline(sim, server.port());
  nlohmann::json sent = Settle(sim);
  EXPECT_EQ(sent["server"]["message"], "Sent: rank 1 of 1") << sent["server"];
  EXPECT_EQ(sim("server queue")["queue"].size(), 0u);
}

// A server that takes `delay` seconds over every answer of the real one.
class SlowLink {
 public:
  SlowLink(int to, double delay) : client_("127.0.0.1", to) {
    client_.set_read_timeout(60, 0);
    auto forward = [this, delay](const httplib::Request& req, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::duration<double>(delay));
      httplib::Result r = req.method == "POST"
                              ? client_.Post(req.path, req.body, "application/json")
                              : client_.Get(req.target);
      if (!r) return void(res.status = 502);
      res.status = r->status;
      res.set_content(r->body, r->get_header_value("Content-Type"));
    };
    server_.Get(".*", forward);
    server_.Post(".*", forward);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SlowLink() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  httplib::Client client_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(OnlinePlay, FramesStayOnTimeWhileTheServerTakesSecondsToAnswer) {
  std::unique_ptr<Store> store = TempStore("online-slow");
  RunningServer server(*store);
  SlowLink slow(server.port(), 2.0);
  LiveSim sim;
  StartOnline(sim, slow.port());
  // From the daily game's start, through its end and the seconds its submission
  // takes: every command that runs frames (one, or half a second's) is timed.
  sim.slowestFrames = 0;
  sim("click DailyButton");
  sim("run 1");
  ASSERT_EQ(sim.PlayToTheEnd()["state"], "Home_GameOver");
  std::vector<double> frames;
  auto began = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - began < std::chrono::seconds(3)) {
    sim("frame");
    frames.push_back(sim.lastSeconds);
  }
  std::sort(frames.begin(), frames.end());
  std::printf(
      "%ld commands ran frames, the slowest in %.3f ms; %zu single frames while the "
      "answer waited: median %.3f ms, slowest %.3f ms\n",
      sim.frameCommands, sim.slowestFrames * 1000, frames.size(), frames[frames.size() / 2] * 1000,
      frames.back() * 1000);
  EXPECT_LT(sim.slowestFrames, 0.020);
  EXPECT_EQ(Settle(sim)["server"]["line"], "Sent: rank 1 of 1");
}

}  // namespace
}  // namespace quintet::server::test
