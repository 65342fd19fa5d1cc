// quintet-server-ranks: how long the rank look-ups take on a board of N players.
// Fills a store (SQLite at PATH, or a PostgreSQL cluster of its own with
// --postgres) with N games and bests in one transaction, then times the queries
// the server makes: a player's rank at the top, the middle and the bottom, a page
// of the top, the entries around a player, the count, and a new game kept.
//   quintet-server-ranks (--sqlite PATH | --postgres) [--players N]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "server/ranked_game.h"
#include "server/sql.h"
#include "server/store.h"
#include "server/tests/postgres_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace quintet::server;

// The number as 32 hexadecimal digits with leading zeros, the form of a player's id; 255 ends in
// ff. The array's last char is for the terminating zero.
std::string Id(long i) {
  char id[33];
  std::snprintf(id, sizeof id, "%032lx", i);
  return id;
}

// The mean time of one call. f gets the number of the call, which the last measurement uses to
// make every game a new one; the look-ups ignore it.
template <typename F>
double Milliseconds(int times, F f) {
  auto t0 = Clock::now();
  for (int i = 0; i < times; ++i) f(i);
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / times;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sqlite;
  bool postgres = false;
  long players = 1'000'000;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--sqlite" && i + 1 < argc)
      sqlite = argv[++i];
    else if (a == "--postgres")
      postgres = true;
    else if (a == "--players" && i + 1 < argc)
      players = std::stol(argv[++i]);
    else
      return std::fprintf(
                 stderr,
                 "usage: quintet-server-ranks (--sqlite PATH | --postgres) [--players N]\n"),
             2;
  }
  // Made in both cases but started only for --postgres. It is declared before the store and the
  // connection so that they are destroyed first, while the cluster still exists.
  quintet::server::test::PostgresCluster cluster;
  std::string where = sqlite;
  if (postgres) {
    if (std::string problem = cluster.Start(); !problem.empty())
      return std::fprintf(stderr, "quintet-server-ranks: %s\n", problem.c_str()), 1;
    where = cluster.Url();
  } else {
    // The rows below are numbered from 1, so they would collide with those of an earlier run.
    std::filesystem::remove(sqlite);
  }
  std::unique_ptr<Store> store = OpenStore(where);
  store->Check();  // makes the schema
  // A second connection to the same database, for filling the tables directly; the store is used
  // only for the schema and for what is timed.
  std::unique_ptr<SqlConnection> c = postgres ? ConnectPostgres(where) : ConnectSqlite(sqlite);
  // A fixed seed, so that runs with the same standard library get the same scores and can be
  // compared.
  std::mt19937 random(1);
  std::string replay = Compress("a replay");
  auto t0 = Clock::now();
  // One transaction for the whole fill, as a commit for every statement would make it far slower.
  c->Run("BEGIN");
  // Databases limit the parameters of one statement. A game binds five, so a full batch of games
  // binds 2500.
  constexpr long kBatch = 500;  // rows a statement
  for (long from = 1; from <= players; from += kBatch) {
    // The last batch may be shorter: 1200 players go as 1 to 500, 501 to 1000 and 1001 to 1200.
    long to = std::min(players, from + kBatch - 1);
    std::string p = "INSERT INTO players (id, nickname) VALUES ",
                g = "INSERT INTO games (id, hash, player, board, seed, score, frames, at, replay)"
                    " VALUES ",
                b = "INSERT INTO bests (board, player, score, game) VALUES ";
    std::vector<SqlValue> pv, gv, bv;
    for (long i = from; i <= to; ++i) {
      int score = static_cast<int>(std::lognormal_distribution<double>(6.3, 0.45)(random));
      // Placeholders are numbered from the values already bound, so a row's text must be built
      // before its values are appended. The second game finds five values and uses $6 to $10.
      auto n = [](size_t k) { return "$" + std::to_string(k); };
      p += (i > from ? ", (" : "(") + n(pv.size() + 1) + ", 'P')";
      pv.insert(pv.end(), {Id(i)});
      // Six placeholders for five values: the id and the seed share the first, as game i is played
      // with seed i. The hash and the player are both Id(i), bound separately.
      g += (i > from ? ", (" : "(") + n(gv.size() + 1) + ", " + n(gv.size() + 2) + ", " +
           n(gv.size() + 3) + ", 'all', " + n(gv.size() + 1) + ", " + n(gv.size() + 4) +
           ", 1000, 0, " + n(gv.size() + 5) + ")";
      gv.insert(gv.end(), {int64_t{i}, Id(i), Id(i), int64_t{score}, Bytes{replay}});
      b += (i > from ? ", ('all', " : "('all', ") + n(bv.size() + 1) + ", " + n(bv.size() + 2) +
           ", " + n(bv.size() + 3) + ")";
      bv.insert(bv.end(), {Id(i), int64_t{score}, int64_t{i}});
    }
    // Players first, then games, then bests, so that the player and the game a row names are
    // already in place.
    c->Run(p, pv);
    c->Run(g, gv);
    c->Run(b, bv);
  }
  // These rows didn't go through the store, so the counts are made here in one go, a row for each
  // score on the board: three players with 540 points become ('all', 540, 3).
  c->Run(
      "INSERT INTO score_counts (board, score, players)"
      " SELECT board, score, COUNT(*) FROM bests GROUP BY board, score");
  c->Run("COMMIT");
  if (postgres) {
    // The games were numbered here: the next number follows them.
    c->Run("SELECT setval(pg_get_serial_sequence('games', 'id'), (SELECT MAX(id) FROM games))");
    // Refreshes the planner's statistics after the bulk insert; without them PostgreSQL could
    // choose its plans as if the tables were still nearly empty.
    c->Run("ANALYZE");
  }
  double fill = std::chrono::duration<double>(Clock::now() - t0).count();
  // The players by their place: the best, the median and the last.
  auto place = [&](double fraction) {
    // Turns a fraction of the board into a rank, at least 1: with 1,000,000 players, 0 gives rank
    // 1, 0.5 gives 500,000 and 1.0 the last. at(0) throws if no entry comes back.
    auto page = store->Ranks(
        "all", std::max<int64_t>(1, static_cast<int64_t>(fraction * static_cast<double>(players))),
        1);
    return page.at(0).player;
  };
  std::string top = place(0), middle = place(0.5), last = place(1.0);
  std::printf("%s, %ld players (filled in %.0f s):\n", postgres ? "PostgreSQL" : "SQLite", players,
              fill);
  std::printf("  rank of the best player      %8.2f ms\n",
              Milliseconds(20, [&](int) { store->RankOf("all", top); }));
  std::printf("  rank of the median player    %8.2f ms\n",
              Milliseconds(20, [&](int) { store->RankOf("all", middle); }));
  std::printf("  rank of the last player      %8.2f ms\n",
              Milliseconds(20, [&](int) { store->RankOf("all", last); }));
  std::printf("  the top 100                  %8.2f ms\n",
              Milliseconds(20, [&](int) { store->Ranks("all", 1, 100); }));
  // Looked up before the clock starts, so that only Around is timed.
  Entry median = *store->RankOf("all", middle);
  std::printf("  5 entries around the median  %8.2f ms\n",
              Milliseconds(20, [&](int) { store->Around("all", median, 2); }));
  std::printf("  a page at the median (OFFSET)%8.2f ms\n",
              Milliseconds(5, [&](int) { store->Ranks("all", players / 2, 5); }));
  std::printf("  the board's count            %8.2f ms\n",
              Milliseconds(20, [&](int) { store->Count("all"); }));
  // Comes last because it adds to the board, which would change what the look-ups above measure.
  // Each call brings a new hash and a player numbered after the filled ones, so every game is a
  // first one for its player.
  std::printf("  a new game kept              %8.2f ms\n", Milliseconds(20, [&](int i) {
                GameRecord g;
                g.hash = "new" + std::to_string(i);
                g.player = Id(players + 1 + i);
                g.nickname = "N";
                g.board = "all";
                g.seed = players + 1 + i;
                g.score = 500 + i;
                g.replayZlib = replay;
                store->Submit(g);
              }));
  return 0;
}
