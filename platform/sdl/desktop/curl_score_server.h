// The desktop's way to the score server: libcurl on the worker thread.
#pragma once

#include <string>

#include "engine/sdk/threaded_score_server.h"

namespace quintet::desktop {

class CurlScoreServer : public eng::sdk::ThreadedScoreServer {
 public:
  CurlScoreServer();
  ~CurlScoreServer() override;

 protected:
  eng::sdk::ServerAnswer Fetch(const std::string& address, const std::string& method,
                               const std::string& path, const std::string& body) override;
};

}  // namespace quintet::desktop
