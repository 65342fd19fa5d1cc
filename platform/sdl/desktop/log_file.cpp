/*
 * Appends time-stamped lines to one file and cuts it down when it would pass its limit. Write
 * counts the bytes in size_ rather than asking the disk, and Trim ends in Open, which measures the
 * file afresh. A null file_ means the log is off: the failure paths leave it null, and Write then
 * returns at once.
 */
#include "platform/sdl/desktop/log_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

namespace quintet::desktop {

LogFile::LogFile(std::string path, Report report, long limit)
    : path_(std::move(path)), limit_(limit), report_(std::move(report)) {
  if (path_.empty()) return;  // no folder: the store has said that this run keeps nothing
  std::error_code ec;
  auto size = std::filesystem::file_size(path_, ec);
  // A missing file sets ec and so goes to Open, which creates it.
  if (!ec && static_cast<long long>(size) > limit_)
    Trim();
  else
    Open();
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

void LogFile::Open() {
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    Fail("cannot write the log " + path_ + ": " + std::strerror(errno));
    return;
  }
  // Append mode need not start at the end, so the seek makes ftell give the file's length.
  std::fseek(file_, 0, SEEK_END);
  size_ = std::ftell(file_);
}

std::string LogFile::Stamped(const std::string& text, std::chrono::system_clock::time_point at) {
  using namespace std::chrono;
  std::time_t seconds = system_clock::to_time_t(at);
  auto millis = duration_cast<milliseconds>(at.time_since_epoch()).count() % 1000;
  if (millis < 0) millis += 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[40];
  size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  // Writes over strftime's terminator; 7 ms becomes ".007Z ".
  std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ ", static_cast<int>(millis));
  std::string line = stamp;
  line.reserve(line.size() + text.size());
  // A line break inside a text would start a line without a time.
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else if (c != '\r')
      line += c;
  }
  return line;
}

void LogFile::Write(const std::string& text) {
  if (!file_) return;
  std::string line = Stamped(text, std::chrono::system_clock::now());
  // The extra byte is the newline. With a limit of 100 and 90 bytes written, a stamped line of 9
  // characters still fits untrimmed.
  long length = static_cast<long>(line.size()) + 1;
  if (size_ + length > limit_) {
    Trim();
    if (!file_) return;
  }
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
  size_ += length;
}

void LogFile::Trim() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::vector<char> tail;
  if (std::FILE* in = std::fopen(path_.c_str(), "rb")) {
    std::fseek(in, 0, SEEK_END);
    long size = std::ftell(in);
    // At a limit of 1,000,000, a file of 1,200,000 bytes keeps its last 500,000, less the line cut
    // at the front.
    long keep = std::min(size, limit_ / 2);
    std::fseek(in, size - keep, SEEK_SET);
    tail.resize(static_cast<size_t>(keep));
    tail.resize(std::fread(tail.data(), 1, tail.size(), in));
    std::fclose(in);
    // The cut falls inside a line unless it is at the very start: that line goes.
    if (keep < size) {
      auto newline = std::find(tail.begin(), tail.end(), '\n');
      tail.erase(tail.begin(), newline == tail.end() ? tail.end() : newline + 1);
    }
  }
  // Written aside and renamed over the log, so that a crash leaves one whole file.
  std::string aside = path_ + ".new";
  std::FILE* out = std::fopen(aside.c_str(), "wb");
  bool written = out && std::fwrite(tail.data(), 1, tail.size(), out) == tail.size();
  // Buffered bytes may be written out only at the close, so a full disk can first show here.
  if (out && std::fclose(out) != 0) written = false;
  std::error_code ec;
  if (written) std::filesystem::rename(aside, path_, ec);
  if (!written || ec) {
    std::filesystem::remove(aside, ec);
    Fail("cannot trim the log " + path_ + " to its newest lines");
    return;
  }
  Open();
}

// Only reports: the log is off because the callers have left file_ null.
void LogFile::Fail(const std::string& problem) {
  report_(problem + "; the log is not kept from now on");
}

}  // namespace quintet::desktop
