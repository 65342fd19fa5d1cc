// The desktop game's log on disk: every line the game logs, appended to one file
// that keeps only its newest lines once it grows past its limit.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace quintet::desktop {

class LogFile {
 public:
  static constexpr long kLimit = 1'000'000;  // bytes

  using Report = std::function<void(const std::string&)>;

  // Opens `path` for appending, first trimmed if it is over `limit`. An empty
  // path, or a file that cannot be written or trimmed, keeps nothing from then
  // on, and `report` is told why in one line.
  LogFile(std::string path, Report report, long limit = kLimit);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Appends one line that begins with the time it was written, trimming the file
  // first when the line would take it past the limit.
  void Write(const std::string& text);

  // `text` as the line of the log written at `at`: the time in UTC to the
  // millisecond (ISO 8601), a space, and the text on one line.
  static std::string Stamped(const std::string& text, std::chrono::system_clock::time_point at);

 private:
  void Open();
  // Keeps the newest whole lines that fit in half the limit, so that trimming
  // happens seldom.
  void Trim();
  void Fail(const std::string& problem);

  std::string path_;
  long limit_;
  long size_ = 0;
  Report report_;
  std::FILE* file_ = nullptr;
};

}  // namespace quintet::desktop
