// The score server, reached over the network by the front end: every request is
// started in a frame and its answer is handed back in a later frame, from the
// engine's delivery at the frame's start; a frame never waits for the network.
#pragma once

#include <string>

#include "engine/function.h"

namespace eng::sdk {

struct ServerAnswer {
  // The HTTP status, or 0 when no answer came (no network, no server there, a
  // timeout); `body` is the answer's text, `problem` one line on why none came.
  int status = 0;
  std::string body;
  std::string problem;
};

class ScoreServer {
 public:
  virtual ~ScoreServer() = default;
  // The server's address as set ("https://scores.example.org"), or "" when none is.
  virtual std::string address() const = 0;
  // Starts `method` ("GET" or "POST") of `path` ("/v1/daily"), with a JSON body for
  // a POST; `done` runs in a later frame, on the game's thread, with the answer.
  virtual void Send(const std::string& method, const std::string& path, const std::string& body,
                    Function<void(const ServerAnswer&)> done) = 0;
  // Runs the `done` of every answer that has come in; the engine calls it at the
  // start of each frame.
  virtual void Deliver() = 0;
  // The game needs a nickname before it sends a game: a front end with a text field
  // shows it, with `rules` (the allowed length and characters), and gives what the
  // player enters to `enter`, which returns "" or why it is no nickname.
  virtual void AskNickname(const std::string& rules,
                           Function<std::string(const std::string&)> enter) {
    (void)rules;
    (void)enter;
  }
};

}  // namespace eng::sdk
