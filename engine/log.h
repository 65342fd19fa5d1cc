// The log: plain lines and error-level lines. Safe to write from any thread.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/function.h"

namespace eng {

struct LogLine {
  bool error = false;
  std::string text;
};

class LogSink {
 public:
  void Write(bool error, std::string text);
  void Info(std::string text) { Write(false, std::move(text)); }
  void Error(std::string text) { Write(true, std::move(text)); }
  // Takes every line written since the last call.
  std::vector<LogLine> Drain();
  // Also hands each line to `echo` as it is written (a front end's console).
  void SetEcho(Function<void(const LogLine&)> echo);

 private:
  std::mutex mutex_;
  std::vector<LogLine> lines_;
  Function<void(const LogLine&)> echo_;
};

class Log {
 public:
  static void Info(const std::string& text);
  static void Error(const std::string& text);
};

}  // namespace eng
