// quintet-server: the score server. Plays every submitted game again and ranks the
// score it computed itself (docs/server.md).
//   quintet-server [--host H] [--port N] [--db PATH | --db postgresql://...]
//                  [--key-file PATH] [--workers N] [--queue N] [--body-limit BYTES]
//                  [--requests-per-minute N] [--games-per-minute N] [--behind-proxy]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "server/score_server.h"

namespace {

// A signal handler is given nothing but the signal's number, so it finds the server through this
// pointer. It is set only while main has a bound server, and null before and after.
quintet::server::ScoreServer* gServer = nullptr;

extern "C" void OnSignal(int) {
  if (gServer) gServer->Stop();
}

constexpr const char* kUsage =
    "usage: quintet-server [--host H] [--port N] [--db PATH|postgresql://...] [--key-file PATH]\n"
    "                      [--workers N] [--queue N] [--body-limit BYTES]\n"
    "                      [--requests-per-minute N] [--games-per-minute N] [--behind-proxy]\n";

// Accepts the text only if all of it is a number from least to most: an empty text and "12x" both
// fail. strtoll clamps a number too big for it to the largest long long, which is above every
// limit used here. *out is written only on success.
bool Number(const char* text, long long least, long long most, long long* out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!*text || *end || v < least || v > most) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quintet::server;
  ServerOptions options;
  std::string db = "quintet-scores.db", keyFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The options without a value come first, before the check that a value follows. A bad command
    // line ends with 2, a failure to start with 1.
    if (a == "--behind-proxy") {
      options.behindProxy = true;
      continue;
    }
    if (a == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "quintet-server: %s needs a value\n%s", a.c_str(), kUsage);
      return 2;
    }
    const char* v = argv[++i];
    long long n = 0;
    // Reads the current option's value into n and, when it is out of range, tells the user the
    // range; the caller then only has to return.
    auto number = [&](long long least, long long most) {
      if (Number(v, least, most, &n)) return true;
      std::fprintf(stderr, "quintet-server: %s takes a number from %lld to %lld, not \"%s\"\n",
                   a.c_str(), least, most, v);
      return false;
    };
    if (a == "--host") {
      options.host = v;
    } else if (a == "--db") {
      db = v;
    } else if (a == "--key-file") {
      keyFile = v;
    } else if (a == "--port") {
      if (!number(0, 65535)) return 2;
      options.port = static_cast<int>(n);
    } else if (a == "--workers") {
      if (!number(1, 1024)) return 2;
      options.workers = static_cast<int>(n);
    } else if (a == "--queue") {
      if (!number(1, 1'000'000)) return 2;
      options.queue = static_cast<size_t>(n);
    } else if (a == "--body-limit") {
      // From 1 KiB to 64 MiB (67,108,864 bytes).
      if (!number(1024, 64 << 20)) return 2;
      options.bodyLimit = static_cast<size_t>(n);
    } else if (a == "--requests-per-minute") {
      if (!number(0, 1'000'000'000)) return 2;
      options.requestsPerMinute = static_cast<double>(n);
      // A third of a minute's requests may come at once, but never less than one: 60 a minute
      // allow 20, and 2 a minute allow 1 instead of 0.67.
      options.requestBurst = std::max(1.0, static_cast<double>(n) / 3);
    } else if (a == "--games-per-minute") {
      if (!number(0, 1'000'000'000)) return 2;
      options.gamesPerMinute = static_cast<double>(n);
      options.gameBurst = std::max(1.0, static_cast<double>(n) / 3);
    } else {
      std::fprintf(stderr, "quintet-server: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  bool postgres = db.rfind("postgres", 0) == 0;
  // A SQLite store has its key beside it, by default quintet-scores.db.key. A URL can't serve as a
  // file name, so PostgreSQL gets a fixed one in the working directory.
  if (keyFile.empty()) keyFile = postgres ? "quintet-server.key" : db + ".key";
  std::string key;
  if (std::string problem = LoadOrMakeKey(keyFile, &key); !problem.empty()) {
    std::fprintf(stderr, "quintet-server: %s\n", problem.c_str());
    return 1;
  }
  // Declared outside the try because the server keeps using it, and before the server so that it
  // is destroyed after it. OpenStore reports failure by throwing, unlike the key's loader, which
  // returns a message.
  std::unique_ptr<Store> store;
  try {
    store = OpenStore(db);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quintet-server: %s\n", e.what());
    return 1;
  }
  ScoreServer server(options, *store, Tickets(key));
  std::string error;
  int port = server.Bind(&error);
  if (port < 0) {
    std::fprintf(stderr, "quintet-server: %s\n", error.c_str());
    return 1;
  }
  // Set before the handlers are installed, so that the first signal they catch already finds the
  // server.
  gServer = &server;
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  // By default, writing to a connection the client has closed would end the process; ignored, the
  // write just fails with an error.
  std::signal(SIGPIPE, SIG_IGN);
  // Prints the port Bind returned rather than the option, which may be 0. The PostgreSQL URL is
  // left out, as it can hold a password.
  std::printf("quintet-server: listening on http://%s:%d/ (scores in %s)\n", options.host.c_str(),
              port, postgres ? "PostgreSQL" : db.c_str());
  // Run doesn't return until the server stops, and output to a pipe or file is buffered, so
  // without the flush whoever waits for this line would not see it.
  std::fflush(stdout);
  server.Run();
  gServer = nullptr;
  return 0;
}
