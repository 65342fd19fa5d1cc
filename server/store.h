// Where the server keeps its games, its players and their best per board: one
// interface with two stores behind it, SQLite (a file, the embedded default) and
// PostgreSQL. Every query binds its values as parameters. A store that cannot be
// reached throws StoreDown, which the server answers with 503 and Retry-After;
// the store comes back by itself on a later call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quintet::server {

struct StoreDown : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A verified game, as the server keeps it.
struct GameRecord {
  std::string hash;  // of the replay's text, in hex
  std::string player, nickname;
  std::string board;  // "all" or a daily game's date
  int64_t seed = 0;
  int score = 0;
  long frames = 0;
  int64_t at = 0;          // when it was accepted, seconds since 1970
  std::string replayZlib;  // the replay, compressed
};

struct Entry {
  int64_t rank = 0;
  int64_t game = 0;
  std::string player, nickname;
  int score = 0;
  int64_t at = 0;
};

struct Submitted {
  enum class Outcome {
    Accepted,   // kept; `game` is its number
    Duplicate,  // this replay was accepted before, as `game` by `player`
    SeedUsed,   // an earlier game drew from this seed
    Practice,   // the player's daily game of this day counts already: `game`
  };
  Outcome outcome = Outcome::Accepted;
  int64_t game = 0;
  std::string player;
  bool best = false;  // Accepted: the player's new best on the board
};

class Store {
 public:
  virtual ~Store() = default;
  // Keeps the game in one transaction, when it counts.
  virtual Submitted Submit(const GameRecord& game) = 0;
  // The player's rank on the board, by the best game: the higher score first, of two
  // equal scores the earlier game.
  virtual std::optional<Entry> RankOf(const std::string& board, const std::string& player) = 0;
  // `limit` entries from rank `first` (1 is the top) on.
  virtual std::vector<Entry> Ranks(const std::string& board, int64_t first, int limit) = 0;
  // The entry `own` (as RankOf gives it) with up to `each` entries above and below.
  virtual std::vector<Entry> Around(const std::string& board, const Entry& own, int each) = 0;
  // Entries on the board.
  virtual int64_t Count(const std::string& board) = 0;
  // A kept game's compressed replay.
  virtual std::optional<std::string> Replay(int64_t game) = 0;
  // Throws StoreDown when the store cannot be reached.
  virtual void Check() = 0;
};

// "sqlite:PATH", a plain path, or "postgresql://..." (or "postgres://...").
// Throws std::runtime_error with one line when the store cannot be opened.
std::unique_ptr<Store> OpenStore(const std::string& where);
std::unique_ptr<Store> OpenSqliteStore(const std::string& path);
std::unique_ptr<Store> OpenPostgresStore(const std::string& conninfo);

}  // namespace quintet::server
