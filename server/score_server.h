// The score server's HTTP side: the routes of the API (docs/server.md), the
// verification of submitted games on the pool's workers, the rate limits and the
// size and time limits of a request.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/playback.h"
#include "server/store.h"
#include "server/ticket.h"

namespace quintet::server {

struct ServerOptions {
  std::string host = "localhost";  // 127.0.0.1 and ::1; or one address
  int port = 8090;                 // 0: any free port
  int workers = 0;                 // verifier threads; 0: one a core
  size_t queue = 256;              // games waiting for a verifier, beyond which the answer is 503
  int httpThreads = 128;
  size_t bodyLimit = 2 << 20;  // bytes of a request's body
  int readTimeout = 5;         // seconds that a read of a request may wait
  int bodySeconds = 30;        // seconds that a whole body may take to arrive
  // Per address: any request; per player: games sent. 0 turns a limit off.
  double requestsPerMinute = 300, requestBurst = 100;
  double gamesPerMinute = 6, gameBurst = 10;
  // Behind nginx on this machine: a request from localhost is limited by the
  // address in its X-Real-IP header.
  bool behindProxy = false;
  // What a replay may hold to be played: a ranked game is a single game, so it is
  // held to less than the reader takes (two hours at 60 frames a second).
  eng::Playback::Limits limits = {.bytes = 2 << 20,
                                  .lineLength = 4096,
                                  .frames = 432'000,
                                  .seconds = 4 * 3600.0,
                                  .linesAFrame = 1000};
  // The time, in seconds since 1970; the system's clock unless a test sets one.
  std::function<double()> now;
};

class ScoreServer {
 public:
  ScoreServer(ServerOptions options, Store& store, Tickets tickets);
  ~ScoreServer();
  // Binds the address; the port bound, or -1 with `error` set.
  int Bind(std::string* error);
  // Answers requests until Stop.
  void Run();
  // Ends Run, also when called before Run began; safe in a signal handler.
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quintet::server
