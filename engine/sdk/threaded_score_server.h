// A score server reached on a worker thread of its own: requests wait in line for
// the worker, which asks the network through Fetch; each answer waits for the
// next Deliver, at the start of a frame. Front ends give Fetch their HTTP client.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sdk/score_server.h"

namespace eng::sdk {

class ThreadedScoreServer : public ScoreServer {
 public:
  static constexpr int kConnectSeconds = 5, kAnswerSeconds = 30;

  ThreadedScoreServer() = default;
  ThreadedScoreServer(const ThreadedScoreServer&) = delete;
  ThreadedScoreServer& operator=(const ThreadedScoreServer&) = delete;

  // Points at `address` (http://HOST[:PORT] or https://HOST[:PORT], a trailing
  // slash left out), or at none for "" or "off"; "" or why it cannot be one.
  std::string SetAddress(const std::string& address);
  // Waits up to `seconds` of real time until no request is left unanswered; false
  // when some still are.
  bool WaitIdle(double seconds);
  // Runs on the worker thread after each answer has come in: a front end that
  // sleeps while nothing is due wakes its loop, so that a frame delivers it.
  Function<void()> answered;

  std::string address() const override;
  void Send(const std::string& method, const std::string& path, const std::string& body,
            Function<void(const ServerAnswer&)> done) override;
  void Deliver() override;

 protected:
  // On the worker thread: one request, answered or not, within the timeouts above.
  virtual ServerAnswer Fetch(const std::string& address, const std::string& method,
                             const std::string& path, const std::string& body) = 0;
  // Starts the worker; a derived class calls it once it can Fetch, and Stop
  // before it is destroyed.
  void Run();
  void Stop();

 private:
  struct Request {
    std::string address, method, path, body;
    Function<void(const ServerAnswer&)> done;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::string address_;
  std::deque<Request> waiting_;
  std::vector<std::pair<Function<void(const ServerAnswer&)>, ServerAnswer>> answered_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;
};

}  // namespace eng::sdk
