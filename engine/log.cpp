/*
 * Gathers log lines under one mutex until Drain swaps them out.
 */
#include "engine/log.h"

namespace eng {

void LogSink::Write(bool error, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back({error, std::move(text)});
  // The echo runs with the mutex held, so it must not call back into this sink.
  if (echo_) echo_(lines_.back());
}

std::vector<LogLine> LogSink::Drain() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<LogLine> out;
  out.swap(lines_);
  return out;
}

void LogSink::SetEcho(Function<void(const LogLine&)> echo) {
  std::lock_guard<std::mutex> lock(mutex_);
  echo_ = std::move(echo);
}

}  // namespace eng
