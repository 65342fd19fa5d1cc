// The API, the same on both stores: SQLite in a file, and PostgreSQL in a cluster
// of the test's own.
#include <algorithm>
#include <map>

#include "server/tests/postgres_cluster.h"
#include "server/tests/server_fixture.h"

namespace quintet::server::test {
namespace {

// Overwrites the first two characters, so Player(7) starts with "07" and the length holds for 0 to
// 99. Player(1) comes out equal to kPlayer, the default sender, so a test needing somebody else
// starts at 2.
std::string Player(int n) {
  std::string id = kPlayer;
  id.replace(0, 2, (n < 10 ? "0" : "") + std::to_string(n));
  return id;
}

// Runs each test once per store, named by the parameter. The members' order matters: store_ is
// destroyed before cluster_, so the store is gone by the time the cluster under it is stopped. For
// SQLite the cluster is never started and its destructor does nothing.
class ServerApi : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "sqlite") {
      store_ = TempStore("api");
      return;
    }
    // A skip or a failed assertion in SetUp keeps the test's body from running, so the bodies can
    // use store_ without checking it.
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
  // The fixture's Tickets holds the same key as the server's, so the test can read what the server
  // signed.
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
  const int64_t now = time(nullptr);
  // Signs the ticket itself instead of asking for one, which lets the test choose the seed and so
  // know the score beforehand. It checks the answer and the stored replay, then returns the
  // answer's body.
  auto send = [&](uint64_t seed, const std::string& player, const std::string& nickname) {
    RankedGame game = PlayRanked(seed);
    auto sent = server.Send(game.replay, game.score,
                            server.tickets().Write(Ticket{"all", seed, now}), player, nickname);
    EXPECT_EQ(sent.first, 200) << sent.second.dump();
    EXPECT_EQ(sent.second["score"], game.score);
    // The replay is kept as it was sent.
    auto kept = server.Client().Get("/v1/games/" + sent.second["game"].dump() + "/replay");
    EXPECT_EQ(kept->body, game.replay);
    return sent.second;
  };
  std::map<std::string, int> best;  // by player
  for (int p = 1; p <= 6; ++p)
    best[Player(p)] = send(p, Player(p), "  Player \u00c9 " + std::to_string(p) + "  ")["score"];
  // Works out the expected board from `best` and compares it with the server's. It captures `best`
  // by reference, so later changes to a player's score count in the next call.
  auto expectBoard = [&](const std::string& player) {
    std::vector<std::pair<int, std::string>> ranked;
    // Scores are negated so that the ascending sort puts the highest first; the minus signs below
    // turn them back.
    for (auto& [id, score] : best) ranked.push_back({-score, id});
    std::sort(ranked.begin(), ranked.end());  // equal scores: seeds here differ in score
    Json board = Json::parse(server.Client().Get("/v1/boards/all?limit=3&around=" + player)->body);
    EXPECT_EQ(board["total"], 6);
    ASSERT_EQ(board["top"].size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board["top"][i]["score"], -ranked[i].first);
    // Ranks start at 1, positions in `ranked` at 0.
    int own = 1 + static_cast<int>(std::find_if(ranked.begin(), ranked.end(),
                                                [&](auto& r) { return r.second == player; }) -
                                   ranked.begin());
    EXPECT_EQ(board["own"]["rank"], own);
    EXPECT_EQ(board["own"]["own"], true);
    // Two entries above the player's own and two below, fewer at the ends.
    int first = std::max(1, own - 2);
    // With six players, rank 2 gives ranks 1 to 4, four entries, and rank 6 gives 4 to 6, three
    // entries. In the middle there are five, so the limit of 3 in the request bounds only the top
    // list.
    ASSERT_EQ(board["around"].size(), std::min(6, own + 2) - first + 1);
    for (size_t i = 0; i < board["around"].size(); ++i) {
      EXPECT_EQ(board["around"][i]["rank"], first + static_cast<int>(i));
      EXPECT_EQ(board["around"][i]["score"], -ranked[first - 1 + i].first);
    }
  };
  for (int p = 1; p <= 6; ++p) expectBoard(Player(p));
  Json board = Json::parse(server.Client().Get("/v1/boards/all?around=" + Player(4))->body);
  // The name was sent with two spaces on either side; they are trimmed, and the letter outside
  // ASCII survives.
  EXPECT_EQ(board["own"]["nickname"], "Player \u00c9 4");

  // The player at the bottom plays a better game, then a worse one: the better one is
  // their best, and the board still has one entry of theirs.
  auto bottom = std::min_element(best.begin(), best.end(),
                                 [](auto& x, auto& y) { return x.second < y.second; });
  // Zero means not found yet, which works because the search starts at 7, past the six seeds
  // already played.
  uint64_t better = 0, worse = 0;
  for (uint64_t seed = 7; seed < 40 && (!better || !worse); ++seed) {
    int score = PlayRanked(seed).score;
    // If the bottom score is 300, the better game needs at least 401 and the worse one at most
    // 349. The worse game may therefore still beat the old best, but it stays clearly below the
    // new one, which is what the second send has to show.
    if (!better && score > bottom->second + 100) better = seed;
    if (!worse && score < bottom->second + 50 && better) worse = seed;
  }
  ASSERT_TRUE(better && worse);
  Json up = send(better, bottom->first, "Ada");
  EXPECT_EQ(up["best"], true);
  // `bottom` points into `best`, so this also updates what expectBoard will expect.
  bottom->second = up["score"];
  EXPECT_EQ(up["of"], 6);
  Json down = send(worse, bottom->first, "Ada");
  EXPECT_EQ(down["best"], false);
  // The answer to a lesser game still names the score that stands.
  EXPECT_EQ(down["bestScore"], bottom->second);
  expectBoard(bottom->first);
}

// Covers the three ways a daily game can be answered: counted, practice, or duplicate. The order
// of the sends matters, since each answer depends on the games kept before it.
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
  // The extra frame makes the text differ from the first replay; the identical text sent further
  // down is answered as a duplicate instead.
  EXPECT_EQ(status, 409);
  EXPECT_EQ(answer["verdict"], "practice") << answer.dump();
  // Another player's daily game counts on the same board.
  std::tie(status, answer) =
      server.Send(game.replay + "frame\n", game.score, daily["ticket"], Player(2));
  EXPECT_EQ(status, 200) << answer.dump();
  // Two, not three: the practice game added no entry.
  EXPECT_EQ(answer["of"], 2);
  // A game sent again after its answer was lost is told it was kept.
  std::tie(status, answer) = server.Send(game.replay, game.score, daily["ticket"]);
  EXPECT_EQ(status, 409);
  EXPECT_EQ(answer["verdict"], "duplicate");
  // The duplicate's answer repeats the rank, so a player whose first answer was lost still learns
  // it.
  EXPECT_EQ(answer["rank"], 1);
  Json today = Json::parse(server.Client().Get("/v1/boards/today")->body);
  EXPECT_EQ(today["total"], 2);
  // Daily games stay off the all-time board.
  EXPECT_EQ(Json::parse(server.Client().Get("/v1/boards/all")->body)["total"], 0);
}

// The parameter becomes the end of the test's name, as in Stores/ServerApi.<test>/sqlite.
INSTANTIATE_TEST_SUITE_P(Stores, ServerApi, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return std::string(info.param); });

// One store and one server live through the whole outage; only the cluster is stopped and started,
// so the recovery has to come from the store's own side.
TEST(PostgresStore, WhileItIsDownTheServerSays503AndComesBackByItself) {
  PostgresCluster cluster;
  if (PostgresCluster::Binaries().empty())
    GTEST_SKIP() << "PostgreSQL 15's initdb and pg_ctl are not installed";
  ASSERT_EQ(cluster.Start(), "");
  auto store = OpenStore(cluster.Url());
  RunningServer server(*store);
  // Both tickets are fetched while the database is up, leaving the second game ready to send
  // during the outage.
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
  // The same game and ticket as in the refused attempt. A 200 rather than a duplicate shows that
  // the 503 left nothing behind, and the total of 2 that the first player's game outlived the
  // restart.
  std::tie(status, answer) = server.Send(b.replay, b.score, second["ticket"], Player(2));
  EXPECT_EQ(status, 200) << answer.dump();
  EXPECT_EQ(answer["of"], 2);
}

}  // namespace
}  // namespace quintet::server::test
