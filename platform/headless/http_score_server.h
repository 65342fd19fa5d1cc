// The driver's way to a real score server: cpp-httplib on the worker thread.
#pragma once

#include <string>

#include "engine/sdk/threaded_score_server.h"

namespace quintet::sim {

class HttpScoreServer : public eng::sdk::ThreadedScoreServer {
 public:
  HttpScoreServer() { Run(); }
  ~HttpScoreServer() override { Stop(); }

 protected:
  eng::sdk::ServerAnswer Fetch(const std::string& address, const std::string& method,
                               const std::string& path, const std::string& body) override;
};

}  // namespace quintet::sim
