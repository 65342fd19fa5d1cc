// quintet-powercut: a game plays over a save file on a test disk whose power is
// cut at a random write, again and again over the same file. After each cut the
// disk keeps only what was synced (and, half the time, some of the writes since);
// the game's commits also rewrite a few hundred more keys, so that the file spans
// several pages. The file must then open without a word, pass SQLite's integrity check and hold
// what the game had at its last durable point (the end of a move) or later. Every
// frame in which a move ends must mark a durable point.
//
//   quintet-powercut [--cuts N] [--seed K] [--longest WRITES]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sqlite/sqlite_store.h"
#include "game/board/GameData.h"
#include "game/board/rules.h"
#include "game/flow/EGameState.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "tools/soak/game_run.h"
#include "tools/soak/options.h"
#include "tools/soak/padding.h"
#include "tools/soak/test_disk.h"

namespace {

namespace fs = std::filesystem;
using quintet::soak::TestDisk;
using Values = std::map<std::string, int>;

struct Options {
  long long cuts = 50;
  long long seed = 1;
  long long longest = 1500;
};

// Keeps every state a commit made durable or may have, in order, and where the
// last durable point was reached.
class RecordingStore : public eng::KeyValueStore {
 public:
  RecordingStore(eng::SqliteStore& inner, TestDisk& disk) : inner_(inner), disk_(disk) {
    states_.push_back(inner.All());
  }

  void Set(const std::string& key, int value) override {
    changed_ = changed_ || !inner_.Has(key) || inner_.Get(key, 0) != value;
    inner_.Set(key, value);
  }
  int Get(const std::string& key, int fallback) const override { return inner_.Get(key, fallback); }
  bool Has(const std::string& key) const override { return inner_.Has(key); }
  void Clear() override {
    changed_ = true;
    inner_.Clear();
  }
  Values All() const override { return inner_.All(); }
  void DurablePoint() override {
    settle_ = true;
    inner_.DurablePoint();
  }
  void Commit() override {
    if (disk_.dead()) return;
    // Most frames change nothing: the copy of every value is made only when needed.
    Values now = changed_ ? inner_.All() : Values{};
    bool changed = changed_ && now != states_.back();
    changed_ = false;
    if (changed) {
      quintet::soak::Pad(inner_);
      now = inner_.All();
      begun_ = now;
    }
    inner_.Commit();
    if (disk_.dead()) return;  // the power failed inside: begun_ may or may not be there
    begun_.reset();
    if (changed) states_.push_back(std::move(now));
    if (settle_) {
      floor_ = states_.size() - 1;
      ++durablePoints_;
    }
    settle_ = false;
  }

  // Whether `onDisk` is a state from the last durable point on.
  bool Allowed(const Values& onDisk, long long* lost) const {
    if (begun_ && *begun_ == onDisk) return (*lost = 0, true);
    for (size_t i = states_.size(); i-- > floor_;) {
      if (states_[i] == onDisk)
        return (*lost = static_cast<long long>(states_.size() - 1 - i), true);
    }
    return false;
  }
  long long durablePoints() const { return durablePoints_; }

 private:
  eng::SqliteStore& inner_;
  TestDisk& disk_;
  std::vector<Values> states_;
  std::optional<Values> begun_;
  size_t floor_ = 0;
  bool settle_ = false;
  bool changed_ = false;
  long long durablePoints_ = 0;
};

// What tells, from one frame to the next, that a move has ended.
struct Moment {
  quintet::EGameState state = quintet::EGameState::None;
  quintet::rules::Board board;
  long long restarts = 0;
};

Moment Now(const quintet::soak::GameRun& run) {
  Moment m;
  // Between a close and the next start the run has no game.
  if (eng::Engine* engine = run.engine()) {
    quintet::RunningGame& game = quintet::RunningGame::Of(*engine);
    m.state = quintet::GameState::GetState(game);
    if (quintet::GameData* data = game.gameData; data && run.figures().frames > 0)
      m.board = data->Mirror();
  }
  m.restarts = run.figures().restarts;
  return m;
}

// A move has ended when the game comes back from the move's states to wait for the
// player, on the play screen or the game-over screen, or when a drop that merges
// nothing changed the board and the game waits again within the same frame.
bool MoveEnded(const Moment& from, const Moment& to) {
  using S = quintet::EGameState;
  if (from.restarts != to.restarts) return false;
  bool waits = to.state == S::UserPlay || to.state == S::Home_GameOver;
  bool fromMove = from.state == S::ComPlay_NewBlock || from.state == S::ComPlay_CheckComplite ||
                  from.state == S::ComPlay_AnimationMerge || from.state == S::ComPlay_Boomp ||
                  from.state == S::ComPlay_CheckGameOver;
  bool atOnce = from.state == S::UserPlay && !(from.board == to.board);
  return waits && (fromMove || atOnce);
}

std::string Describe(const Values& v) {
  std::string out;
  for (const auto& [key, value] : v)
    if (!quintet::soak::IsPadKey(key))
      out += (out.empty() ? "" : " ") + key + "=" + std::to_string(value);
  return out.empty() ? "nothing" : out;
}

bool ReadOptions(int argc, char** argv, Options* o) {
  return quintet::soak::ReadNumberOptions(
      argc, argv, "quintet-powercut [--cuts N] [--seed K] [--longest WRITES]",
      {{"--cuts", 1, &o->cuts}, {"--seed", 0, &o->seed}, {"--longest", 2, &o->longest}});
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, &o)) return 2;
  char folder[] = "/tmp/quintet-powercut-XXXXXX";
  if (!mkdtemp(folder)) return 2;
  const std::string path = std::string(folder) + "/quintet.db";
  TestDisk& disk = TestDisk::Install();
  std::mt19937_64 rng(static_cast<uint64_t>(o.seed));
  auto start = std::chrono::steady_clock::now();
  long long failures = 0, moves = 0, frames = 0, durablePoints = 0, statesLost = 0;
  long long movesEnded = 0, movesEndedUnsettled = 0;
  for (long long cut = 0; cut < o.cuts; ++cut) {
    auto fail = [&](const std::string& what) {
      ++failures;
      std::printf("powercut: cut %lld: %s\n", cut, what.c_str());
    };
    std::vector<std::string> lines;
    disk.FailAfter(std::uniform_int_distribution<long long>(1, o.longest)(rng));
    auto file = std::make_unique<eng::SqliteStore>(path, [&](const std::string& l) {
      if (!disk.dead()) lines.push_back(l);
    });
    RecordingStore store(*file, disk);
    long long unsettled = 0;  // moves of this run that ended with no durable point
    {
      quintet::soak::GameRun run(store, static_cast<uint64_t>(o.seed) * 100003u + cut);
      while (!disk.dead()) {
        Moment before = Now(run);
        long long points = store.durablePoints();
        std::string problem = run.Step();
        if (!disk.dead() && MoveEnded(before, Now(run))) {
          ++movesEnded;
          unsettled += store.durablePoints() == points;
        }
        if (problem.empty() && run.figures().frames > 1000000) problem = "no power cut in time";
        if (!problem.empty()) {
          fail("the game: " + problem);
          break;
        }
      }
      moves += run.figures().moves;
      frames += run.figures().frames;
    }
    if (unsettled > 0) fail(std::to_string(unsettled) + " moves ended with no durable point");
    movesEndedUnsettled += unsettled;
    // Closed while the power is off, so that nothing more reaches the disk.
    file.reset();
    for (const std::string& l : lines) fail("the store said: " + l);
    disk.Cut(rng);
    eng::SqliteStore::Check check = eng::SqliteStore::CheckFile(path);
    long long lost = 0;
    if (!check.ok && fs::exists(path)) {
      fail("the file does not pass the check: " + check.verdict);
      for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    } else if (!store.Allowed(check.values, &lost)) {
      fail("the file holds " + Describe(check.values) +
           ", not a state from the last durable point on");
    }
    statesLost += lost;
    durablePoints += store.durablePoints();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const TestDisk::Counts& c = disk.counts();
  std::printf(
      "powercut: %lld power cuts in %.1f s over %lld frames, %lld moves, %lld durable points; "
      "syncs: %lld of the file, %lld of the journal (%.2f a move); largest journal %lld bytes; "
      "%lld committed states lost after their last durable point\n",
      o.cuts, seconds, frames, moves, durablePoints, c.fileSyncs, c.journalSyncs,
      moves ? double(c.fileSyncs + c.journalSyncs) / moves : 0.0, c.largestJournal, statesLost);
  std::printf("powercut: %lld moves ended, %lld of them with no durable point\n", movesEnded,
              movesEndedUnsettled);
  if (movesEnded == 0) {
    ++failures;
    std::printf("powercut: no move ended, so none was checked\n");
  }
  if (c.largestJournal > 64 * 1024) {
    ++failures;
    std::printf("powercut: the journal grew past 64 KB\n");
  }
  std::printf("powercut: %lld passed, %lld failed\n", o.cuts - failures, failures);
  TestDisk::Uninstall();
  fs::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
