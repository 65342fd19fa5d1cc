// The API, the same on both stores: SQLite in a file, and PostgreSQL in a cluster
// of the test's own.
#include <algorithm>

#include "server/tests/postgres_cluster.h"
#include "server/tests/server_fixture.h"

namespace quintet::server::test {
namespace {

std::string Player(int n) {
  std::string id = kPlayer;
  id.replace(0, 2, (n < 10 ? "0" : "") + std::to_string(n));
  return id;
}

class ServerApi : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "sqlite") {
      store_ = TempStore("api");
      return;
    }
    if (PostgresCluster::Binaries().empty())
      GTEST_SKIP() << "PostgreSQL 15's initdb and pg_ctl are not installed: "
                      "apt install postgresql-15 to run the PostgreSQL store's tests";
    std::string problem = cluster_.Start();
    ASSERT_EQ(problem, "");
    store_ = OpenStore(cluster_.Url());
  }
  PostgresCluster cluster_;
  std::unique_ptr<Store> store_;
};

TEST_P(ServerApi, IssuesSeedsOnceAndTheDailySeedToEverybody) {
  RunningServer server(*store_);
  Json a = server.Seed(), b = server.Seed();
  EXPECT_NE(a["seed"], b["seed"]);
  EXPECT_EQ(a["diamonds"], 100);
  Ticket read;
  EXPECT_EQ(server.tickets().Read(a["ticket"], time(nullptr), &read), "");
  EXPECT_EQ(read.seed, a["seed"].get<uint64_t>());
  Json d1 = Json::parse(server.Client().Get("/v1/daily")->body);
  Json d2 = Json::parse(server.Client().Get("/v1/daily")->body);
  EXPECT_EQ(d1["seed"], d2["seed"]);
  EXPECT_EQ(d1["date"], UtcDate(time(nullptr)));
  EXPECT_EQ(Json::parse(server.Client().Get("/healthz")->body)["ok"], true);
}

TEST_P(ServerApi, RanksEachPlayersBestAndShowsTheEntriesAroundThem) {
  RunningServer server(*store_);
  std::vector<std::pair<int, std::string>> scores;  // score, player
  for (int p = 1; p <= 4; ++p) {
    Json seed = server.Seed();
    RankedGame game = GameOf(seed);
    auto [status, answer] = server.Send(game.replay, game.score, seed["ticket"], Player(p),
                                        "  Player \u00c9 " + std::to_string(p) + "  ");
    ASSERT_EQ(status, 200) << answer.dump();
    EXPECT_EQ(answer["score"], game.score);
    scores.push_back({game.score, Player(p)});
    // The replay is kept as it was sent.
    auto kept = server.Client().Get("/v1/games/" + answer["game"].dump() + "/replay");
    EXPECT_EQ(kept->body, game.replay);
  }
  std::stable_sort(scores.begin(), scores.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  Json board = Json::parse(server.Client().Get("/v1/boards/all?limit=3&around=" + Player(4))->body);
  EXPECT_EQ(board["total"], 4);
  ASSERT_EQ(board["top"].size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(board["top"][i]["rank"], i + 1);
    EXPECT_EQ(board["top"][i]["score"], scores[i].first);
  }
  int own = 1 + static_cast<int>(std::find_if(scores.begin(), scores.end(),
                                              [](const auto& s) { return s.second == Player(4); }) -
                                 scores.begin());
  EXPECT_EQ(board["own"]["rank"], own);
  EXPECT_EQ(board["own"]["own"], true);
  EXPECT_EQ(board["own"]["nickname"], "Player \u00c9 4");
  // Five entries from two above the player's own, fewer at the ends of the board.
  int first = std::max(1, own - 2);
  ASSERT_EQ(board["around"].size(), std::min(5, 4 - first + 1));
  EXPECT_EQ(board["around"][0]["rank"], first);

  // A lower score of the same player is kept, and the best stays.
  Json seed = server.Seed();
  RankedGame low = GameOf(seed);
  std::string best = Player(1);
  int bestScore = std::find_if(scores.begin(), scores.end(), [&](const auto& s) {
                    return s.second == best;
                  })->first;
  auto [status, answer] = server.Send(low.replay, low.score, seed["ticket"], best, "Ada");
  ASSERT_EQ(status, 200);
  EXPECT_EQ(answer["best"], low.score > bestScore);
  EXPECT_EQ(answer["bestScore"], std::max(low.score, bestScore));
  EXPECT_EQ(answer["of"], 4);
}

TEST_P(ServerApi, APlayersFirstDailyGameIsTheOneThatCounts) {
  RunningServer server(*store_);
  Json daily = Json::parse(server.Client().Get("/v1/daily")->body);
  RankedGame game = GameOf(daily);
  auto [status, answer] = server.Send(game.replay, game.score, daily["ticket"]);
  ASSERT_EQ(status, 200) << answer.dump();
  EXPECT_EQ(answer["board"], daily["date"]);
  EXPECT_EQ(answer["rank"], 1);
  // The same seed, played again (a frame more), is practice; the first game stays.
  std::tie(status, answer) = server.Send(game.replay + "frame\n", game.score, daily["ticket"]);
  EXPECT_EQ(status, 409);
  EXPECT_EQ(answer["verdict"], "practice") << answer.dump();
  // Another player's daily game counts on the same board.
  std::tie(status, answer) =
      server.Send(game.replay + "frame\n", game.score, daily["ticket"], Player(2));
  EXPECT_EQ(status, 200) << answer.dump();
  EXPECT_EQ(answer["of"], 2);
  // A game sent again after its answer was lost is told it was kept.
  std::tie(status, answer) = server.Send(game.replay, game.score, daily["ticket"]);
  EXPECT_EQ(status, 409);
  EXPECT_EQ(answer["verdict"], "duplicate");
  EXPECT_EQ(answer["rank"], 1);
  Json today = Json::parse(server.Client().Get("/v1/boards/today")->body);
  EXPECT_EQ(today["total"], 2);
  EXPECT_EQ(Json::parse(server.Client().Get("/v1/boards/all")->body)["total"], 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerApi, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

TEST(PostgresStore, WhileItIsDownTheServerSays503AndComesBackByItself) {
  PostgresCluster cluster;
  if (PostgresCluster::Binaries().empty())
    GTEST_SKIP() << "PostgreSQL 15's initdb and pg_ctl are not installed";
  ASSERT_EQ(cluster.Start(), "");
  auto store = OpenStore(cluster.Url());
  RunningServer server(*store);
  Json first = server.Seed(), second = server.Seed();
  RankedGame a = GameOf(first), b = GameOf(second);
  ASSERT_EQ(server.Send(a.replay, a.score, first["ticket"]).first, 200);

  cluster.Stop();
  httplib::Client client = server.Client();
  auto health = client.Get("/healthz");
  EXPECT_EQ(health->status, 503);
  EXPECT_EQ(health->get_header_value("Retry-After"), "5");
  auto [status, answer] = server.Send(b.replay, b.score, second["ticket"], Player(2));
  EXPECT_EQ(status, 503);
  EXPECT_EQ(answer["code"], "store");

  ASSERT_EQ(cluster.Restart(), "");
  EXPECT_EQ(client.Get("/healthz")->status, 200);
  std::tie(status, answer) = server.Send(b.replay, b.score, second["ticket"], Player(2));
  EXPECT_EQ(status, 200) << answer.dump();
  EXPECT_EQ(answer["of"], 2);
}

}  // namespace
}  // namespace quintet::server::test
