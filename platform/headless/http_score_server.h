// The driver's way to a real score server: cpp-httplib on a worker thread of its
// own. A request waits in line for the worker; its answer waits for the next frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sdk/score_server.h"

namespace quintet::sim {

class HttpScoreServer : public eng::sdk::ScoreServer {
 public:
  HttpScoreServer();
  ~HttpScoreServer() override;
  HttpScoreServer(const HttpScoreServer&) = delete;
  HttpScoreServer& operator=(const HttpScoreServer&) = delete;

  // Points at `address` (http://HOST[:PORT] or https://...), or at none for "off";
  // "" or why the address cannot be one.
  std::string SetAddress(const std::string& address);
  // Waits up to `seconds` of real time until no request is left unanswered; false
  // when some still are.
  bool WaitIdle(double seconds);

  std::string address() const override;
  void Send(const std::string& method, const std::string& path, const std::string& body,
            eng::Function<void(const eng::sdk::ServerAnswer&)> done) override;
  void Deliver() override;

 private:
  struct Request {
    std::string address, method, path, body;
    eng::Function<void(const eng::sdk::ServerAnswer&)> done;
  };
  void Work();
  static eng::sdk::ServerAnswer Ask(const Request& r);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::string address_;
  std::deque<Request> waiting_;
  std::vector<std::pair<eng::Function<void(const eng::sdk::ServerAnswer&)>, eng::sdk::ServerAnswer>>
      answered_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;
};

}  // namespace quintet::sim
