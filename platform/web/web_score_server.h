// The browser's way to the score server: the page's fetch, which answers between
// frames; the next frame delivers the answer. The server is the one the page's
// meta "quintet-score-server" names (the bundle's setting), or none.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/score_server.h"

namespace quintet::web {

class WebScoreServer : public eng::sdk::ScoreServer {
 public:
  std::string address() const override;
  void Send(const std::string& method, const std::string& path, const std::string& body,
            eng::Function<void(const eng::sdk::ServerAnswer&)> done) override;
  void Deliver() override;
  void AskNickname(const std::string& rules,
                   eng::Function<std::string(const std::string&)> enter) override;
  // What the player entered in the page's nickname field: "" or why it is none.
  std::string Entered(const std::string& nickname);
  // The page's answer to request `id`.
  void Answer(int id, eng::sdk::ServerAnswer answer);

 private:
  mutable bool read_ = false;
  mutable std::string address_;
  int next_ = 0;
  eng::Function<std::string(const std::string&)> enter_;
  std::map<int, eng::Function<void(const eng::sdk::ServerAnswer&)>> asked_;
  std::vector<std::pair<eng::Function<void(const eng::sdk::ServerAnswer&)>, eng::sdk::ServerAnswer>>
      answered_;
};

}  // namespace quintet::web
