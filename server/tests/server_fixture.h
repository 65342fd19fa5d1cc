// A score server for a test: in this process, on a free port of localhost, over
// a store the test chooses; and a client that sends it games.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/score_server.h"
#include "server/store.h"
#include "server/tests/ranked_games.h"
#include "server/ticket.h"

namespace quintet::server::test {

using Json = nlohmann::json;

inline std::string TempFolder(const std::string& name) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("quintet-" + name + "-" + std::to_string(getpid())))
                         .string();
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

// A SQLite store in a new temporary folder.
inline std::unique_ptr<Store> TempStore(const std::string& name) {
  return OpenSqliteStore(TempFolder(name) + "/scores.db");
}

inline const std::string kKey(64, 'a');
inline const std::string kPlayer = "0123456789abcdef0123456789abcdef";
inline std::string Player2() {
  return "f123456789abcdef0123456789abcdef";
}

class RunningServer {
 public:
  RunningServer(Store& store, ServerOptions options = Quiet()) : tickets_(kKey) {
    options.port = 0;
    server_ = std::make_unique<ScoreServer>(options, store, Tickets(kKey));
    std::string error;
    port_ = server_->Bind(&error);
    EXPECT_GT(port_, 0) << error;
    thread_ = std::thread([this] { server_->Run(); });
  }
  ~RunningServer() {
    server_->Stop();
    thread_.join();
  }
  // Options without the rate limits, which tests of other things would meet.
  static ServerOptions Quiet() {
    ServerOptions o;
    o.workers = 4;
    o.requestsPerMinute = 0;
    o.gamesPerMinute = 0;
    return o;
  }
  int port() const { return port_; }
  httplib::Client Client() const {
    httplib::Client c("127.0.0.1", port_);
    c.set_read_timeout(60, 0);
    return c;
  }
  const Tickets& tickets() const { return tickets_; }

  // A ticket the server issues, through its API.
  Json Seed() {
    auto r = Client().Post("/v1/seeds");
    EXPECT_TRUE(r && r->status == 200);
    return r ? Json::parse(r->body) : Json();
  }
  // Sends a game; the answer's status and body.
  std::pair<int, Json> Send(const std::string& replay, int score, const std::string& ticket,
                            const std::string& player = kPlayer,
                            const std::string& nickname = "Ada") {
    Json body{{"player", player},
              {"nickname", nickname},
              {"ticket", ticket},
              {"score", score},
              {"replay", replay}};
    auto r = Client().Post("/v1/games", body.dump(), "application/json");
    if (!r) return {0, Json()};
    return {r->status, Json::parse(r->body, nullptr, false)};
  }

 private:
  Tickets tickets_;
  std::unique_ptr<ScoreServer> server_;
  int port_ = -1;
  std::thread thread_;
};

// The bot's game drawn from the seed of the ticket.
inline RankedGame GameOf(const Json& seed) {
  return PlayRanked(seed["seed"].get<uint64_t>());
}

}  // namespace quintet::server::test
