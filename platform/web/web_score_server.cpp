/*
 * Passes requests to the page and holds the answers until Deliver runs their callbacks. Send files
 * a callback under a new id, Answer moves it to a queue with its answer, and Deliver empties that
 * queue. With no address, Send queues a status 0 answer itself, so even then the callback waits
 * for Deliver.
 */
#include "platform/web/web_score_server.h"

#include <emscripten.h>

#include <cstdlib>

namespace quintet::web {

namespace {

EM_JS(char*, qt_score_server, (), { return Quintet.scoreServer(); });
EM_JS(void, qt_ask_nickname, (const char* rules), { Quintet.askNickname(UTF8ToString(rules)); });
EM_JS(void, qt_score_send, (int id, const char* method, const char* url, const char* body),
      { Quintet.scoreSend(id, UTF8ToString(method), UTF8ToString(url), UTF8ToString(body)); });

}  // namespace

std::string WebScoreServer::address() const {
  if (!read_) {
    // Set before asking, so a page that names no server is not asked again.
    read_ = true;
    if (char* text = qt_score_server()) {
      address_ = text;
      std::free(text);
    }
    while (!address_.empty() && address_.back() == '/') address_.pop_back();
  }
  return address_;
}

void WebScoreServer::Send(const std::string& method, const std::string& path,
                          const std::string& body,
                          eng::Function<void(const eng::sdk::ServerAnswer&)> done) {
  if (address().empty()) {
    answered_.push_back({done, {0, "", "no score server is set"}});
    return;
  }
  int id = ++next_;
  asked_[id] = done;
  qt_score_send(id, method.c_str(), (address_ + path).c_str(), body.c_str());
}

void WebScoreServer::Answer(int id, eng::sdk::ServerAnswer answer) {
  auto it = asked_.find(id);
  // The entry goes with its first answer, so a second one for the same id is dropped here.
  if (it == asked_.end()) return;
  answered_.push_back({it->second, std::move(answer)});
  asked_.erase(it);
}

void WebScoreServer::AskNickname(const std::string& rules,
                                 eng::Function<std::string(const std::string&)> enter) {
  enter_ = enter;
  qt_ask_nickname(rules.c_str());
}

std::string WebScoreServer::Entered(const std::string& nickname) {
  if (!enter_) return "";
  std::string problem = enter_(nickname);
  // A refused nickname keeps the handler for another try.
  if (problem.empty()) enter_ = nullptr;
  return problem;
}

void WebScoreServer::Deliver() {
  // Moved out first because a callback may call Send, which can append to answered_ during the
  // loop; such an answer waits for the next Deliver.
  auto answers = std::move(answered_);
  answered_.clear();
  for (auto& [done, answer] : answers)
    if (done) done(answer);
}

}  // namespace quintet::web
