// The store over SQL, the same for SQLite and PostgreSQL: a few connections, the
// schema made on the first that connects, and each game kept in one transaction.
#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "server/sql.h"
#include "server/store.h"

namespace quintet::server {
namespace {

using Connect = std::unique_ptr<SqlConnection> (*)(const std::string&);

// The statements run in this order on one connection: games refers to players, and each index
// follows its table. Each says IF NOT EXISTS, so running the list again on a database that has
// them changes nothing.
std::vector<std::string> Schema(const SqlConnection& c) {
  return {
      "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, nickname TEXT NOT NULL)",
      std::string("CREATE TABLE IF NOT EXISTS games (id ") + c.SerialKey() +
          ", hash TEXT NOT NULL UNIQUE, player TEXT NOT NULL REFERENCES players(id),"
          " board TEXT NOT NULL, seed BIGINT NOT NULL, score INTEGER NOT NULL,"
          " frames BIGINT NOT NULL, at BIGINT NOT NULL, replay " +
          c.BytesType() + " NOT NULL)",
      // A seed issued for the all-time board draws one game.
      "CREATE UNIQUE INDEX IF NOT EXISTS games_seed ON games (seed) WHERE board = 'all'",
      "CREATE TABLE IF NOT EXISTS bests (board TEXT NOT NULL, player TEXT NOT NULL,"
      " score INTEGER NOT NULL, game BIGINT NOT NULL, PRIMARY KEY (board, player))",
      // The ranks: paged along this index.
      "CREATE INDEX IF NOT EXISTS bests_rank ON bests (board, score DESC, game)",
      // The players of each score on a board: a rank sums the scores above, a few
      // thousand rows, where counting the players above reads up to all of them.
      "CREATE TABLE IF NOT EXISTS score_counts (board TEXT NOT NULL, score INTEGER NOT NULL,"
      " players BIGINT NOT NULL, PRIMARY KEY (board, score))",
  };
}

// A missing value counts as 0, while text that does not begin with a number makes stoll throw.
int64_t Number(const std::optional<std::string>& text) {
  return text ? std::stoll(*text) : 0;
}

// An entry's columns, as Entries reads them.
constexpr const char* kEntry =
    "SELECT b.player, p.nickname, b.score, b.game, g.at FROM bests b"
    " JOIN players p ON p.id = b.player JOIN games g ON g.id = b.game";

// The rows of kEntry, ranked from `rank` on by `step`.
std::vector<Entry> Entries(const std::vector<SqlRow>& rows, int64_t rank, int step) {
  std::vector<Entry> out;
  for (const SqlRow& r : rows) {
    // The indexes follow the column order of kEntry: player 0, nickname 1, score 2, game 3, at 4.
    // A change there must be made here too.
    out.push_back({rank, Number(r[3]), r[0].value_or(""), r[1].value_or(""),
                   static_cast<int>(Number(r[2])), Number(r[4])});
    rank += step;
  }
  return out;
}

// Each public method takes one Lease, runs its statements on that connection and gives it back on
// return or throw. None calls another while it holds a lease: with every connection out, the inner
// call would wait for one that its own caller keeps.
class SqlStore : public Store {
 public:
  SqlStore(Connect connect, std::string where, int size)
      : connect_(connect), where_(std::move(where)), size_(size) {}

  Submitted Submit(const GameRecord& g) override {
    // The lease is taken anew for each attempt. Attempts 0 to 3 make four tries, and the fourth
    // conflict ends in runtime_error.
    for (int attempt = 0;; ++attempt) {
      Lease c(*this);
      try {
        return SubmitOnce(*c, g);
      } catch (const SqlConflict&) {
        Rollback(*c);
        // Another transaction kept the same replay, seed or daily game meanwhile:
        // the next attempt sees it.
        if (attempt == 3) throw std::runtime_error("the store keeps refusing a game");
      } catch (...) {
        // The connection goes back to the pool for another caller, so an open transaction must not
        // stay on it.
        Rollback(*c);
        throw;
      }
    }
  }

  std::optional<Entry> RankOf(const std::string& board, const std::string& player) override {
    Lease c(*this);
    auto rows = c->Run(
        "SELECT b.score, b.game, p.nickname, g.at FROM bests b JOIN players p ON p.id = b.player"
        " JOIN games g ON g.id = b.game WHERE b.board = $1 AND b.player = $2",
        {board, player});
    // No row in bests means that the player has no counted game on this board.
    if (rows.empty()) return std::nullopt;
    Entry e{0,
            Number(rows[0][1]),
            player,
            rows[0][2].value_or(""),
            static_cast<int>(Number(rows[0][0])),
            Number(rows[0][3])};
    // Entries ahead are those with a higher score, summed from score_counts, and those with the
    // same score and a lower game number. With one player at 300 and games 5 and 9 both at 200,
    // game 9 has 1 + 1 ahead of it and gets rank 3.
    auto above = c->Run(
        "SELECT (SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE board = $1"
        " AND score > $2) + (SELECT COUNT(*) FROM bests WHERE board = $1 AND score = $2"
        " AND game < $3)",
        {board, int64_t{e.score}, e.game});
    e.rank = 1 + Number(above.at(0).at(0));
    return e;
  }

  std::vector<Entry> Ranks(const std::string& board, int64_t first, int limit) override {
    Lease c(*this);
    // Ranks start at 1 and OFFSET at 0: first 11 with limit 10 skips ten rows and returns ranks 11
    // to 20. The order must match the one RankOf counts by.
    auto rows = c->Run(std::string(kEntry) + " WHERE b.board = $1" +
                           " ORDER BY b.score DESC, b.game LIMIT $2 OFFSET $3",
                       {board, int64_t{limit}, first - 1});
    return Entries(rows, first, 1);
  }

  std::vector<Entry> Around(const std::string& board, const Entry& own, int each) override {
    Lease c(*this);
    // Along the index from the player's own entry, up and down: no count of the
    // entries before it.
    auto near = [&](const char* sameScore, const char* otherScores, const char* order,
                    const char* orderSame) {
      // Entries of the same score are the nearest neighbours, so they come first, then those of
      // other scores. Either query alone may fill the quota, so both ask for `each` rows and the
      // joined list is cut to that length.
      auto rows = c->Run(std::string(kEntry) + " WHERE b.board = $1 AND b.score = $2 AND b.game " +
                             sameScore + " $3 ORDER BY b.game " + orderSame + " LIMIT $4",
                         {board, int64_t{own.score}, own.game, int64_t{each}});
      auto more =
          c->Run(std::string(kEntry) + " WHERE b.board = $1 AND b.score " + otherScores +
                     " $2 ORDER BY b.score " + order + ", b.game " + orderSame + " LIMIT $3",
                 {board, int64_t{own.score}, int64_t{each}});
      rows.insert(rows.end(), more.begin(), more.end());
      rows.resize(std::min(rows.size(), static_cast<size_t>(each)));
      return rows;
    };
    // Both lists start next to the player and move away. Upwards that means lower game numbers at
    // the same score, then the next higher scores, each from its latest game.
    auto above = near("<", ">", "ASC", "DESC");
    auto below = near(">", "<", "DESC", "ASC");
    // With own.rank 5 and each 2, the rows above are numbered 4, 3 and reversed to 3, 4. Then come
    // the own entry at 5 and those below at 6, 7.
    std::vector<Entry> out = Entries(above, own.rank - 1, -1);
    std::reverse(out.begin(), out.end());
    out.push_back(own);
    for (Entry& e : Entries(below, own.rank + 1, 1)) out.push_back(std::move(e));
    return out;
  }

  int64_t Count(const std::string& board) override {
    Lease c(*this);
    // A sum without GROUP BY gives one row even for an empty board, and COALESCE turns its null
    // into 0.
    return Number(
        c->Run("SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE board = $1", {board})
            .at(0)
            .at(0));
  }

  std::optional<std::string> Replay(int64_t game) override {
    Lease c(*this);
    auto rows = c->Run("SELECT replay FROM games WHERE id = $1", {game});
    if (rows.empty() || !rows[0][0]) return std::nullopt;
    return rows[0][0];
  }

  // Taking the lease may already connect and make the schema. The query then tests a connection
  // that was lying idle.
  void Check() override {
    Lease c(*this);
    c->Run("SELECT 1");
  }

 private:
  // A connection of the pool, for one call; the first makes the schema.
  class Lease {
   public:
    // Waits until a connection is idle or there is room to make another, and prefers the idle one.
    explicit Lease(SqlStore& s) : s_(s) {
      std::unique_lock lock(s_.mutex_);
      s_.freed_.wait(lock, [&] { return !s_.idle_.empty() || s_.made_ < s_.size_; });
      if (!s_.idle_.empty()) {
        c_ = std::move(s_.idle_.back());
        s_.idle_.pop_back();
      } else {
        // The place is counted before the lock is dropped, so that other threads cannot go past
        // size_ during a slow connect, yet can still lease and return connections.
        ++s_.made_;
        lock.unlock();
        try {
          c_ = s_.connect_(s_.where_);
        } catch (...) {
          lock.lock();
          // The place is given up again and one waiter woken, who may try to connect itself.
          --s_.made_;
          s_.freed_.notify_one();
          throw;
        }
        lock.lock();
      }
      if (!s_.schemaMade_) {
        // Under the lock, so that two connections do not race to make it.
        for (const std::string& statement : Schema(*c_)) Use(statement);
        // Set only after every statement has run. If one throws, the next lease starts the list
        // again.
        s_.schemaMade_ = true;
      }
    }
    ~Lease() {
      std::lock_guard lock(s_.mutex_);
      s_.idle_.push_back(std::move(c_));
      s_.freed_.notify_one();
    }
    SqlConnection* operator->() { return c_.get(); }
    SqlConnection& operator*() { return *c_; }

   private:
    void Use(const std::string& statement) {
      try {
        c_->Run(statement);
      } catch (...) {
        // The constructor is about to throw, so ~Lease will not run and the connection is returned
        // here. The caller already holds mutex_, so it must not be locked again.
        s_.idle_.push_back(std::move(c_));
        s_.freed_.notify_one();
        throw;
      }
    }
    SqlStore& s_;
    std::unique_ptr<SqlConnection> c_;
  };

  // Errors are dropped so that the caller's own exception, or its next attempt, goes on. This also
  // covers a BEGIN that failed and left nothing to roll back.
  static void Rollback(SqlConnection& c) {
    try {
      c.Run("ROLLBACK");
    } catch (...) {  // a connection that is gone has no transaction left
    }
  }

  static Submitted SubmitOnce(SqlConnection& c, const GameRecord& g) {
    Submitted out;
    // The write transaction begins before the checks, so that they and the inserts belong
    // together.
    c.Run(c.BeginWrite());
    // Ends a refused game before anything was written. The row holds the earlier game's number
    // and, for a duplicate, its player.
    auto finish = [&](Submitted::Outcome outcome, const SqlRow& row) {
      c.Run("ROLLBACK");
      out.outcome = outcome;
      out.game = Number(row.at(0));
      if (row.size() > 1) out.player = row[1].value_or("");
      return out;
    };
    // The hash is checked before the seed: a replay sent twice has a used seed as well, and must
    // be answered as Duplicate.
    auto same = c.Run("SELECT id, player FROM games WHERE hash = $1", {g.hash});
    if (!same.empty()) return finish(Submitted::Outcome::Duplicate, same[0]);
    if (g.board == "all") {
      auto used = c.Run("SELECT id FROM games WHERE board = 'all' AND seed = $1", {g.seed});
      if (!used.empty()) return finish(Submitted::Outcome::SeedUsed, used[0]);
    } else {
      auto played =
          c.Run("SELECT game FROM bests WHERE board = $1 AND player = $2", {g.board, g.player});
      if (!played.empty()) return finish(Submitted::Outcome::Practice, played[0]);
    }
    // The player's row must be there before the game that refers to it. A known player takes the
    // nickname sent with this game.
    c.Run(
        "INSERT INTO players (id, nickname) VALUES ($1, $2)"
        " ON CONFLICT (id) DO UPDATE SET nickname = excluded.nickname",
        {g.player, g.nickname});
    auto made = c.Run(
        "INSERT INTO games (hash, player, board, seed, score, frames, at, replay)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
        {g.hash, g.player, g.board, g.seed, int64_t{g.score}, int64_t{g.frames}, g.at,
         Bytes{g.replayZlib}});
    out.game = Number(made.at(0).at(0));
    auto old =
        c.Run(std::string("SELECT score FROM bests WHERE board = $1 AND player = $2") + c.LockRow(),
              {g.board, g.player});
    // An equal score is no new best, so the earlier game keeps its place.
    out.best = old.empty() || Number(old[0][0]) < g.score;
    if (out.best) {
      c.Run(
          "INSERT INTO bests (board, player, score, game) VALUES ($1, $2, $3, $4)"
          " ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, game = excluded.game",
          {g.board, g.player, int64_t{g.score}, out.game});
      // score_counts must follow bests in the same transaction, or ranks and totals drift. A best
      // going from 100 to 150 takes one player from 100 and adds one at 150; a first best only
      // adds.
      if (!old.empty())
        c.Run("UPDATE score_counts SET players = players - 1 WHERE board = $1 AND score = $2",
              {g.board, Number(old[0][0])});
      c.Run(
          "INSERT INTO score_counts (board, score, players) VALUES ($1, $2, 1)"
          " ON CONFLICT (board, score) DO UPDATE SET players = score_counts.players + 1",
          {g.board, int64_t{g.score}});
    }
    c.Run("COMMIT");
    return out;
  }

  Connect connect_;
  std::string where_;
  int size_;
  // Guards idle_, made_ and schemaMade_.
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  // Connections idle, leased or being made; it goes down only when a connect fails.
  int made_ = 0;
  bool schemaMade_ = false;
};

}  // namespace

std::unique_ptr<Store> OpenSqliteStore(const std::string& path) {
  auto store = std::make_unique<SqlStore>(&ConnectSqlite, path, 4);
  // This first lease opens the file and makes the schema, so either failure is thrown from here.
  store->Check();  // a file that cannot be opened is said at the start
  return store;
}

std::unique_ptr<Store> OpenPostgresStore(const std::string& conninfo) {
  // Not checked: the server starts while PostgreSQL is down and answers 503 until
  // it is back.
  return std::make_unique<SqlStore>(&ConnectPostgres, conninfo, 4);
}

std::unique_ptr<Store> OpenStore(const std::string& where) {
  // rfind with position 0 tests for a prefix.
  if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
    return OpenPostgresStore(where);
  // The prefix has 7 characters: "sqlite:games.db" opens games.db, and a plain path is taken
  // whole.
  return OpenSqliteStore(where.rfind("sqlite:", 0) == 0 ? where.substr(7) : where);
}

}  // namespace quintet::server
