/*
 * Hands requests to one worker thread and brings the answers back to the thread that calls
 * Deliver. Send queues in waiting_, Work takes requests in order and calls Fetch, and the results
 * gather in answered_. One mutex guards both queues, the address and the flags; it is released
 * around Fetch and the callbacks.
 */
#include "engine/sdk/threaded_score_server.h"

#include <chrono>

namespace eng::sdk {

namespace {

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

void ThreadedScoreServer::Run() {
  worker_ = std::thread([this] { Work(); });
}

void ThreadedScoreServer::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    // Requests still in line are dropped without an answer; one already in Fetch runs to its end,
    // and the join waits for it.
    waiting_.clear();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

std::string ThreadedScoreServer::SetAddress(const std::string& address) {
  std::string a = address == "off" ? "" : address;
  while (!a.empty() && a.back() == '/') a.pop_back();
  if (!a.empty() && !ValidAddress(a))
    return "a score server's address is http://HOST[:PORT] or https://HOST[:PORT], or off";
  std::lock_guard<std::mutex> lock(mutex_);
  address_ = a;
  return "";
}

std::string ThreadedScoreServer::address() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return address_;
}

void ThreadedScoreServer::Send(const std::string& method, const std::string& path,
                               const std::string& body, Function<void(const ServerAnswer&)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (address_.empty()) {
    // Queued like a real answer, so `done` runs from Deliver and never inside Send.
    answered_.push_back({done, {0, "", "no score server is set"}});
    return;
  }
  // The address is copied into the request, so a later SetAddress does not redirect it.
  waiting_.push_back({address_, method, path, body, done});
  wake_.notify_one();
}

void ThreadedScoreServer::Deliver() {
  decltype(answered_) answers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Callbacks run after the lock is released, so `done` may call Send, which takes the same
    // mutex.
    answers.swap(answered_);
  }
  for (auto& [done, answer] : answers)
    if (done) done(answer);
}

bool ThreadedScoreServer::WaitIdle(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // busy_ covers the request that has left waiting_ but is still in Fetch.
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                        [this] { return !busy_ && waiting_.empty(); });
}

void ThreadedScoreServer::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (stop_) return;
    Request r = std::move(waiting_.front());
    waiting_.pop_front();
    busy_ = true;
    lock.unlock();
    ServerAnswer answer = Fetch(r.address, r.method, r.path, r.body);
    lock.lock();
    answered_.push_back({r.done, std::move(answer)});
    busy_ = false;
    if (waiting_.empty()) idle_.notify_all();
    if (answered) {
      lock.unlock();
      answered();
      lock.lock();
    }
  }
}

}  // namespace eng::sdk
