// quintet-kill: a game that plays over a real save file is killed with SIGKILL at
// random moments, half of them aimed just after a commit has begun, again and
// again over the same file. Each commit also rewrites a few hundred more keys, so
// that the file spans several pages and a commit writes more than one. After each kill the file
// must open, pass SQLite's integrity check and hold exactly what one whole frame
// committed: the last commit the child reported as done, or the one it had begun;
// and the board it holds must have no group left unmerged.
//
//   quintet-kill [--kills N] [--seed K] [--jobs J] [--longest MS]
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/sqlite/sqlite_store.h"
#include "tools/soak/game_run.h"
#include "tools/soak/invariants.h"
#include "tools/soak/options.h"
#include "tools/soak/padding.h"
#include "tools/soak/workers.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

struct Options {
  long long kills = 50;
  long long seed = 1;
  long long jobs = 1;
  long long longestMs = 400;
};

using quintet::soak::IsPadKey;
using quintet::soak::kPadKeys;
using quintet::soak::PadKey;

// A message names the pad keys as "*pad VALUE".
constexpr const char* kPadToken = "*pad";

// Says to the parent, one whole message per write, what the store is doing: the
// values a commit is about to make durable ("C"), that it returned ("D"), an error
// line of the store ("E") or a broken rule of the game ("P").
class ReportingStore : public eng::KeyValueStore {
 public:
  ReportingStore(std::string path, int out) : path_(std::move(path)), out_(out) { Open(); }

  void Set(const std::string& key, int value) override { inner_->Set(key, value); }
  int Get(const std::string& key, int fallback) const override {
    return inner_->Get(key, fallback);
  }
  bool Has(const std::string& key) const override { return inner_->Has(key); }
  void Clear() override { inner_->Clear(); }
  Values All() const override { return inner_->All(); }
  void Commit() override {
    Values now = inner_->All();
    if (now == committed_) return;
    const int pad = quintet::soak::Pad(*inner_);
    now = inner_->All();
    std::string message = "C " + std::string(kPadToken) + " " + std::to_string(pad);
    for (const auto& [key, value] : now)
      if (!IsPadKey(key)) message += " " + key + " " + std::to_string(value);
    Send(message);
    inner_->Commit();
    Send("D");
    committed_ = std::move(now);
  }

  // The game closed by the player ends its program, whose store drops what it had
  // not committed: the next start opens the file again.
  void Reopen() {
    inner_.reset();
    Open();
  }

  void Send(std::string message) const {
    message.resize(std::min<size_t>(message.size(), 3000));
    message += '\n';
    if (write(out_, message.data(), message.size()) != static_cast<ssize_t>(message.size()))
      _exit(4);
  }

 private:
  void Open() {
    inner_ = std::make_unique<eng::SqliteStore>(
        path_, [this](const std::string& line) { Send("E " + line); });
  }

  std::string path_;
  int out_;
  std::unique_ptr<eng::SqliteStore> inner_;
  Values committed_;
};

[[noreturn]] void PlayUntilKilled(const std::string& path, uint64_t seed, int out) {
  ReportingStore store(path, out);
  quintet::soak::GameRun run(store, seed);
  run.reopenStore = [&store] { store.Reopen(); };
  for (;;) {
    std::string problem = run.Step();
    // The file holds only what the game wrote: nothing in it is worth a line.
    if (problem.empty() && run.figures().errorLines > 0) problem = "an error line at the start";
    if (!problem.empty()) {
      store.Send("P " + problem);
      _exit(1);
    }
  }
}

struct Figures {
  long long kills = 0;
  long long duringStart = 0;   // before the first commit of the round
  long long duringCommit = 0;  // between a commit's start and its return
  long long newerKept = 0;     // of those, how many left the commit's values
  long long commits = 0;
  long long failures = 0;  // rounds with anything wrong
};

Values Parse(const std::string& message) {
  Values v;
  std::istringstream in(message.substr(1));
  std::string key;
  int value;
  while (in >> key >> value) {
    if (key != kPadToken) {
      v[key] = value;
      continue;
    }
    for (int i = 0; i < kPadKeys; ++i) v[PadKey(i)] = value;
  }
  return v;
}

std::string Describe(const Values& v) {
  std::string out;
  if (auto pad = v.find(PadKey(0)); pad != v.end())
    out = std::to_string(kPadKeys) + " pads=" + std::to_string(pad->second);
  for (const auto& [key, value] : v)
    if (!IsPadKey(key)) out += (out.empty() ? "" : " ") + key + "=" + std::to_string(value);
  return out.empty() ? "nothing" : out;
}

class KillRounds {
 public:
  KillRounds(const Options& o, int job) : o_(o), job_(job), rng_(o.seed * 7717 + job) {
    char folder[] = "/tmp/quintet-kill-XXXXXX";
    if (!mkdtemp(folder)) std::exit(2);
    dir_ = folder;
    path_ = dir_ + "/quintet.db";
  }
  ~KillRounds() { fs::remove_all(dir_); }

  Figures Run(long long rounds) {
    for (long long r = 0; r < rounds; ++r) Round(r);
    return f_;
  }

 private:
  void Fail(long long round, const std::string& what) {
    if (failedRound_ != round) ++f_.failures;
    failedRound_ = round;
    std::printf("kill: job %d, round %lld: %s\n", job_, round, what.c_str());
    std::fflush(stdout);
  }

  void Round(long long round) {
    int report[2];
    if (pipe(report) != 0) std::exit(2);
    std::fflush(stdout);
    uint64_t seed = static_cast<uint64_t>(o_.seed) * 1000003u +
                    static_cast<uint64_t>(job_) * 10007u + static_cast<uint64_t>(round);
    pid_t child = fork();
    if (child < 0) std::exit(2);
    if (child == 0) {
      close(report[0]);
      PlayUntilKilled(path_, seed, report[1]);
    }
    close(report[1]);

    // A quarter of the kills land while the game opens the file and starts.
    long long ms = std::uniform_int_distribution<long long>(0, 3)(rng_) == 0
                       ? std::uniform_int_distribution<long long>(0, 20)(rng_)
                       : std::uniform_int_distribution<long long>(20, o_.longestMs)(rng_);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::string buffer;
    bool open = true;
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now())
                      .count();
      if (left <= 0 || !open) break;
      pollfd p{report[0], POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) > 0) open = ReadSome(report[0], buffer);
    }
    // Half the kills wait for the next commit to begin and land inside it.
    if (open && std::uniform_int_distribution<int>(0, 1)(rng_) == 1) {
      size_t seen = buffer.size();
      while (open && buffer.find("\nC ", seen > 0 ? seen - 1 : 0) == std::string::npos) {
        pollfd p{report[0], POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) break;
        open = ReadSome(report[0], buffer);
      }
      usleep(std::uniform_int_distribution<useconds_t>(0, 300)(rng_));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (open) open = ReadSome(report[0], buffer);
    close(report[0]);
    ++f_.kills;

    // What the child said, in order.
    const Values before = expected_;
    Values done = before;
    std::optional<Values> begun;
    bool anyCommit = false;
    std::istringstream lines(buffer);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty()) continue;
      switch (line[0]) {
        case 'C':
          begun = Parse(line);
          anyCommit = true;
          break;
        case 'D':
          done = *begun;
          begun.reset();
          ++f_.commits;
          break;
        case 'E':
          Fail(round, "the store said: " + line.substr(2));
          break;
        case 'P':
          Fail(round, "seed " + std::to_string(seed) + ": " + line.substr(2));
          break;
      }
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      Fail(round, "the game ended by itself (status " + std::to_string(status) + ")");
    f_.duringStart += !anyCommit;
    f_.duringCommit += begun.has_value();

    Values onDisk;
    if (fs::exists(path_)) {
      eng::SqliteStore::Check check = eng::SqliteStore::CheckFile(path_);
      if (!check.ok) {
        Fail(round, "the file does not pass the check after the kill: " + check.verdict);
        fs::remove(path_);
        expected_.clear();
        return;
      }
      onDisk = check.values;
    }
    if (begun && onDisk == *begun) {
      ++f_.newerKept;
    } else if (onDisk != done) {
      Fail(round, "the file holds " + Describe(onDisk) + "; the last whole commit was " +
                      Describe(done) + (begun ? " and the one begun " + Describe(*begun) : ""));
    }
    // The game writes a move whole: no kill leaves a merge half done.
    if (std::string group = quintet::soak::UnmergedGroup(onDisk); !group.empty())
      Fail(round, "seed " + std::to_string(seed) + ": the file reopens with " + group);
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.find("damaged") != std::string::npos) {
        Fail(round, "the file was moved aside as " + name);
        fs::remove(entry.path());
      }
    }
    expected_ = onDisk;
  }

  // Appends what the pipe has; false at its end.
  static bool ReadSome(int fd, std::string& buffer) {
    char chunk[65536];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
    return true;
  }

  const Options& o_;
  int job_;
  std::mt19937_64 rng_;
  std::string dir_, path_;
  Values expected_;
  Figures f_;
  long long failedRound_ = -1;
};

bool ReadOptions(int argc, char** argv, Options* o) {
  return quintet::soak::ReadNumberOptions(
      argc, argv, "quintet-kill [--kills N] [--seed K] [--jobs J] [--longest MS]",
      {{"--kills", 1, &o->kills},
       {"--seed", 0, &o->seed},
       {"--jobs", 1, &o->jobs},
       {"--longest", 21, &o->longestMs}});
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, &o)) return 2;
  auto start = std::chrono::steady_clock::now();
  Figures total;
  auto rounds = [&o](int job) {
    return KillRounds(o, job).Run(o.kills / o.jobs + (job < o.kills % o.jobs ? 1 : 0));
  };
  for (const Figures& f :
       quintet::soak::RunInProcesses<Figures>("kill", o.jobs, rounds, total.failures)) {
    total.kills += f.kills;
    total.duringStart += f.duringStart;
    total.duringCommit += f.duringCommit;
    total.newerKept += f.newerKept;
    total.commits += f.commits;
    total.failures += f.failures;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "kill: %lld kills in %.1f s over %lld commits; %lld before the first commit of their run, "
      "%lld inside a commit (%lld of which left that commit's values, the rest the one before); "
      "%lld failures\n",
      total.kills, seconds, total.commits, total.duringStart, total.duringCommit, total.newerKept,
      total.failures);
  std::printf("kill: %lld passed, %lld failed\n", total.kills - total.failures, total.failures);
  return total.failures == 0 ? 0 : 1;
}
