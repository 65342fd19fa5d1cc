#include "platform/headless/http_score_server.h"

#include <httplib.h>

#include <chrono>

namespace quintet::sim {

namespace {

constexpr int kConnectSeconds = 5, kAnswerSeconds = 30;

bool ValidAddress(const std::string& a) {
  size_t host = a.rfind("http://", 0) == 0 ? 7 : a.rfind("https://", 0) == 0 ? 8 : 0;
  if (host == 0 || host == a.size()) return false;
  for (size_t i = host; i < a.size(); ++i) {
    char c = a[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

HttpScoreServer::HttpScoreServer() : worker_([this] { Work(); }) {}

HttpScoreServer::~HttpScoreServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

std::string HttpScoreServer::SetAddress(const std::string& address) {
  std::string a = address == "off" ? "" : address;
  while (!a.empty() && a.back() == '/') a.pop_back();
  if (!a.empty() && !ValidAddress(a))
    return "a score server's address is http://HOST[:PORT] or https://HOST[:PORT], or off";
  std::lock_guard<std::mutex> lock(mutex_);
  address_ = a;
  return "";
}

std::string HttpScoreServer::address() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return address_;
}

void HttpScoreServer::Send(const std::string& method, const std::string& path,
                           const std::string& body,
                           eng::Function<void(const eng::sdk::ServerAnswer&)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (address_.empty()) {
    answered_.push_back({done, {0, "", "no score server is set"}});
    return;
  }
  waiting_.push_back({address_, method, path, body, done});
  wake_.notify_one();
}

void HttpScoreServer::Deliver() {
  decltype(answered_) answers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    answers.swap(answered_);
  }
  for (auto& [done, answer] : answers)
    if (done) done(answer);
}

bool HttpScoreServer::WaitIdle(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                        [this] { return !busy_ && waiting_.empty(); });
}

eng::sdk::ServerAnswer HttpScoreServer::Ask(const Request& r) {
  httplib::Client client(r.address);
  if (!client.is_valid()) return {0, "", "the address " + r.address + " cannot be reached"};
  client.set_connection_timeout(kConnectSeconds, 0);
  client.set_read_timeout(kAnswerSeconds, 0);
  client.set_write_timeout(kAnswerSeconds, 0);
  httplib::Result result =
      r.method == "POST" ? client.Post(r.path, r.body, "application/json") : client.Get(r.path);
  if (!result)
    return {0, "", "no answer from " + r.address + ": " + httplib::to_string(result.error())};
  return {result->status, result->body, ""};
}

void HttpScoreServer::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (stop_) return;
    Request r = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    eng::sdk::ServerAnswer answer = Ask(r);
    lock.lock();
    answered_.push_back({r.done, std::move(answer)});
    busy_ = false;
    if (waiting_.empty()) idle_.notify_all();
  }
}

}  // namespace quintet::sim
