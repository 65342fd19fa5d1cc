// quintet-sim driven one command at a time, for tests that answer what the game
// shows (a game played to its end, a wait for the network).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/board/board_geometry.h"

namespace quintet::server::test {

class LiveSim {
 public:
  explicit LiveSim(std::vector<std::string> args = {}) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      std::vector<char*> argv{const_cast<char*>(QUINTET_SIM_PATH)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(QUINTET_SIM_PATH, argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~LiveSim() {
    if (to_) std::fclose(to_);
    if (from_) std::fclose(from_);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  LiveSim(const LiveSim&) = delete;
  LiveSim& operator=(const LiveSim&) = delete;

  // The answer to one command line; null when the driver has gone.
  nlohmann::json operator()(const std::string& line) {
    auto began = std::chrono::steady_clock::now();
    if (!to_ || std::fputs((line + "\n").c_str(), to_) < 0 || std::fflush(to_) != 0) return {};
    std::string answer;
    for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer += static_cast<char>(c);
    lastSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (line.rfind("frame", 0) == 0 || line.rfind("run", 0) == 0) {
      slowestFrames = std::max(slowestFrames, lastSeconds);
      ++frameCommands;
    }
    return nlohmann::json::parse(answer, nullptr, false);
  }
  // How long the last command took, answer included, in real seconds; the longest
  // that a command running frames took (one frame or more), and how many ran.
  double lastSeconds = 0, slowestFrames = 0;
  long frameCommands = 0;

  // Plays the game on screen until it is over: each piece is carried by keys to the
  // next of the board's cells, in both turns, and dropped. The last state dump.
  nlohmann::json PlayToTheEnd(int most = 3000) {
    nlohmann::json state;
    for (int n = 0, next = 0; n < most; ++n) {
      state = (*this)("state");
      if (state["state"] == "Home_GameOver") return state;
      if (state["state"] == "UserPlay") {
        int cell = next++ % (2 * kCellCount), x = Column(cell % kCellCount),
            y = Row(cell % kCellCount), middle = kSide / 2;
        if (cell >= kCellCount) (*this)("key r"), (*this)("run 0.5");
        (*this)("key up");  // onto the board's middle
        for (int i = middle; i < y; ++i) (*this)("key up");
        for (int i = y; i < middle; ++i) (*this)("key down");
        for (int i = middle; i < x; ++i) (*this)("key right");
        for (int i = x; i < middle; ++i) (*this)("key left");
        (*this)("key enter");
      }
      (*this)("run 0.5");
    }
    return state;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace quintet::server::test
