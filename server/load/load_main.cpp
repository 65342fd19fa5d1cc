// quintet-server-load: the score server under load, on localhost, and stopping by
// itself. Plays N ranked games with the balancing bot (kept in DIR/games for the
// next run), starts quintet-server as a process on a SQLite store in DIR, and
// sends every game from C clients at once, each on a connection it keeps.
// With --kill-at K it kills the server (SIGKILL) once K games were answered and
// starts it again; the clients send again what was cut off. At the end every game
// answered "accepted" must be kept, as it was sent.
//   quintet-server-load --server PATH --dir DIR [--games N] [--clients C]
//                       [--workers W] [--kill-at K]
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/tests/ranked_games.h"
#include "server/ticket.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// killAt of 0 means no kill, since main acts on it only when it is above 0.
struct Options {
  std::string server, dir;
  long games = 20'000, clients = 64, workers = 6, killAt = 0;
};

// One game as it is sent: the replay's raw bytes, the ticket that goes with them and the score the
// bot reached. The replay stays in memory until the end, to be compared with what the server kept.
struct Game {
  std::string replay, ticket;
  int score = 0;
};

// Opened as binary so that replay bytes come through unchanged. A file that can't be opened gives
// an empty string, not an error.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The games from seeds 1 to n, played on `threads` threads the first time.
std::vector<Game> Games(const Options& o, const quintet::server::Tickets& tickets) {
  fs::path folder = fs::path(o.dir) / "games";
  fs::create_directories(folder);
  // Sized before the threads start: each thread writes only the elements it claimed, so no lock is
  // needed and nothing moves in memory.
  std::vector<Game> games(static_cast<size_t>(o.games));
  std::atomic<long> next{0};
  auto play = [&] {
    // next++ hands each index to one thread, and a thread ends when it draws an index past the
    // last game. Index 0 is seed 1.
    for (long i; (i = next++) < o.games;) {
      uint64_t seed = static_cast<uint64_t>(i + 1);
      fs::path file = folder / (std::to_string(seed) + ".replay");
      Game& g = games[static_cast<size_t>(i)];
      // The replay file alone marks a game as already played; its score is then read from the file
      // beside it.
      if (fs::exists(file)) {
        g.replay = Read(file);
        g.score = std::stoi(Read(folder / (std::to_string(seed) + ".score")));
      } else {
        quintet::server::test::RankedGame r = quintet::server::test::PlayRanked(seed);
        g.replay = r.replay;
        g.score = r.score;
        // The score is written before the replay: a run stopped between the two leaves no replay
        // file, so the next run plays that game again instead of looking for a score that isn't
        // there.
        std::ofstream(folder / (std::to_string(seed) + ".score")) << g.score;
        std::ofstream(file, std::ios::binary) << g.replay;
      }
      // Tickets are not kept in the folder. Each run writes them anew with the current time and
      // its own key, for games read from disk too.
      g.ticket = tickets.Write({"all", seed, time(nullptr)});
    }
  };
  std::vector<std::thread> threads;
  // Half the hardware threads, from 1 to 6: 4 give 2 and 16 give 6. hardware_concurrency may
  // return 0 when it can't tell, which becomes 1.
  for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u); ++t)
    threads.emplace_back(play);
  for (auto& t : threads) t.join();
  return games;
}

// Binds to port 0, for which the kernel picks a free port, reads that port back and closes the
// socket so that the server can take it. main asks once and uses the same port for the restart, so
// the clients' address stays good.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  close(fd);
  return ntohs(a.sin_port);
}

// Starts the server and returns only when it answers, so a caller can send at once. The restart
// after a kill goes through here too, with the same port, store and key file, and so finds the
// games kept before it.
pid_t Start(const Options& o, int port) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string p = std::to_string(port), w = std::to_string(o.workers);
    std::string db = o.dir + "/scores.db", key = o.dir + "/scores.key";
    // The key file is the one main wrote the tickets with; with another key the server could not
    // recognise them.
    execl(o.server.c_str(), o.server.c_str(), "--host", "127.0.0.1", "--port", p.c_str(), "--db",
          db.c_str(), "--key-file", key.c_str(), "--workers", w.c_str(), "--requests-per-minute",
          "0", "--games-per-minute", "0", "--queue", "1024", static_cast<char*>(nullptr));
    // Reached only if execl failed. _exit ends the child without flushing the stdio buffers it
    // copied from the parent, which would print their text twice.
    _exit(127);
  }
  httplib::Client c("127.0.0.1", port);
  // Up to 300 tries with 20 ms between them, so about 6 seconds of waiting. Until the server
  // listens, Get gives an empty result, which is tested before the status is read.
  for (int i = 0; i < 300; ++i) {
    if (auto r = c.Get("/healthz"); r && r->status == 200) return pid;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::fprintf(stderr, "quintet-server-load: the server did not start\n");
  kill(pid, SIGKILL);
  std::exit(1);
}

// Reads the peak resident memory that Linux keeps for a process. stol skips the blanks before the
// number and stops at the unit after it. Gives 0 if the process or the line is gone, so it has to
// be called while the server still runs.
long PeakKilobytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// Takes the values by copy, since it sorts them. The index is p times the count, rounded down: of
// 5 values, 0.5 gives index 2, the third smallest. The cap keeps a p of 1 inside the vector.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--server")
      o.server = v;
    else if (a == "--dir")
      o.dir = v;
    else if (a == "--games")
      o.games = std::stol(v);
    else if (a == "--clients")
      o.clients = std::stol(v);
    else if (a == "--workers")
      o.workers = std::stol(v);
    else if (a == "--kill-at")
      o.killAt = std::stol(v);
    else {
      std::fprintf(stderr, "quintet-server-load: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (o.server.empty() || o.dir.empty() || o.games < 1 || o.clients < 1) {
    std::fprintf(stderr,
                 "usage: quintet-server-load --server PATH --dir DIR [--games N] "
                 "[--clients C] [--workers W] [--kill-at K]\n");
    return 2;
  }
  fs::create_directories(o.dir);
  // The run needs an empty board, because the last check compares its total with the number of
  // games. SQLite's side files go along with the database they belong to; the key and the played
  // games stay.
  fs::remove(o.dir + "/scores.db");
  fs::remove(o.dir + "/scores.db-wal");
  fs::remove(o.dir + "/scores.db-shm");
  std::string key;
  // The key has to exist before the server starts: the tickets are written with it here, and the
  // server then loads the same file.
  if (std::string problem = quintet::server::LoadOrMakeKey(o.dir + "/scores.key", &key);
      !problem.empty()) {
    std::fprintf(stderr, "quintet-server-load: %s\n", problem.c_str());
    return 1;
  }
  auto t0 = Clock::now();
  std::vector<Game> games = Games(o, quintet::server::Tickets(key));
  std::printf("%ld games ready in %.1f s\n", o.games,
              std::chrono::duration<double>(Clock::now() - t0).count());

  int port = FreePort();
  std::atomic<pid_t> server{Start(o, port)};
  std::atomic<long> next{0}, answered{0}, busy{0}, cut{0}, refused{0};
  std::atomic<bool> killed{false};
  long peak = 0;
  std::mutex mutex;
  std::vector<double> latencies;
  std::vector<std::pair<size_t, int64_t>> accepted;  // the game and its number on the server
  auto began = Clock::now();
  // What each client thread runs: it claims a game, sends it until it gets an answer other than
  // 503, notes the outcome and claims the next.
  auto client = [&] {
    httplib::Client c("127.0.0.1", port);
    c.set_keep_alive(true);
    // A read that times out also leaves the result empty, so it is counted as cut off and the game
    // is sent again.
    c.set_read_timeout(120, 0);
    for (long i; (i = next++) < o.games;) {
      const Game& g = games[static_cast<size_t>(i)];
      Json body{{"player", "00000000000000000000000000000000"},
                {"nickname", "Load"},
                {"ticket", g.ticket},
                {"score", g.score},
                {"replay", g.replay}};
      // Each game gets a player of its own, its index padded with zeros to 32 digits: game 41 is
      // thirty zeros and 41. With one shared player the board would hold a single best, and its
      // total could not match the number of games.
      body["player"] = std::string(32 - std::to_string(i).size(), '0') + std::to_string(i);
      std::string text = body.dump();
      for (;;) {
        // Taken anew for each try, so a latency covers only the request that was answered, without
        // earlier tries or the sleeps between them.
        auto sent = Clock::now();
        auto r = c.Post("/v1/games", text, "application/json");
        if (!r) {  // the server was killed: wait for it to be back, and send again
          ++cut;
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          continue;
        }
        if (r->status == 503) {
          ++busy;
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          continue;
        }
        double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
        // With exceptions off, a body that isn't JSON gives a discarded value instead of throwing
        // in the client's thread.
        Json answer = Json::parse(r->body, nullptr, false);
        // Guards latencies, accepted and peak. It is released at the break, which matters because
        // the kill below locks the same mutex, and a std::mutex can't be locked twice by one
        // thread.
        std::lock_guard lock(mutex);
        latencies.push_back(seconds);
        if (r->status == 200)
          accepted.push_back({static_cast<size_t>(i), answer["game"].get<int64_t>()});
        else if (r->status != 409)  // 409: sent again after a kill, and kept before it
          ++refused, std::fprintf(stderr, "game %ld: %d %s\n", i, r->status, r->body.c_str());
        break;
      }
      long done = ++answered;
      // Each thread gets a different number from ++answered, so a single one sees killAt and does
      // the restart.
      if (o.killAt > 0 && done == o.killAt && !killed.exchange(true)) {
        // Held through the whole restart: clients that already have an answer wait here to record
        // it, while those cut off go on retrying without the lock.
        std::lock_guard lock(mutex);
        // Read before the kill, as the new process starts its own peak from nothing.
        peak = std::max(peak, PeakKilobytes(server));
        kill(server, SIGKILL);
        // Waits until the old process is really gone, so that its port and database files are
        // released before the next server opens them.
        waitpid(server, nullptr, 0);
        std::printf("killed the server after %ld answers\n", done);
        std::fflush(stdout);
        server = Start(o, port);
      }
    }
  };
  std::vector<std::thread> threads;
  for (long t = 0; t < o.clients; ++t) threads.emplace_back(client);
  for (auto& t : threads) t.join();
  double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  peak = std::max(peak, PeakKilobytes(server));

  // Every game answered "accepted" is kept, as it was sent.
  long missing = 0;
  httplib::Client c("127.0.0.1", port);
  for (auto [index, number] : accepted) {
    auto r = c.Get("/v1/games/" + std::to_string(number) + "/replay");
    // The replay must come back byte for byte; a lost answer counts as missing too.
    if (!r || r->status != 200 || r->body != games[index].replay) ++missing;
  }
  auto board = c.Get("/v1/boards/all");
  // Without an answer the total is -1, which can't equal the number of games, so the run fails.
  long total = board ? Json::parse(board->body)["total"].get<long>() : -1;
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  std::printf(
      "%ld games from %ld clients in %.1f s: %.0f games verified a second; latency p50 %.0f ms, "
      "p99 %.0f ms; %ld answered 503 and sent again, %ld cut off and sent again; server's peak "
      "memory %.0f MB; %zu accepted, %ld on the board, %ld accepted but not kept, %ld refused\n",
      o.games, o.clients, seconds, static_cast<double>(o.games) / seconds,
      1000 * Percentile(latencies, 0.5), 1000 * Percentile(latencies, 0.99), busy.load(),
      cut.load(), static_cast<double>(peak) / 1024, accepted.size(), total, missing,
      refused.load());
  // The total also covers games answered 409: they are not in accepted, so their replays aren't
  // fetched, but each has its own player and must appear on the board.
  bool ok = missing == 0 && refused == 0 && total == o.games;
  if (!ok) std::fprintf(stderr, "quintet-server-load: FAILED\n");
  return ok ? 0 : 1;
}
