/*
 * Cuts the bytes read from a descriptor into lines: Next hands out lines from the buffer and calls
 * Fill for another chunk when it holds no line end, with at_ marking where the unread part starts.
 */
#include "platform/headless/line_reader.h"

#include <unistd.h>

#include <cerrno>

namespace quintet::sim {

bool LineReader::Fill() {
  if (ended_) return false;
  if (at_ > 0) {
    buffer_.erase(0, at_);
    at_ = 0;
  }
  char chunk[64 * 1024];
  ssize_t n;
  do {
    n = ::read(fd_, chunk, sizeof chunk);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(chunk, static_cast<size_t>(n));
  return true;
}

LineReader::Got LineReader::Next(std::string* line) {
  bool tooLong = false;
  size_t looked = at_;
  while (true) {
    size_t end = buffer_.find('\n', looked);
    if (end != std::string::npos) {
      if (!tooLong && end - at_ > longest_) tooLong = true;
      if (!tooLong) line->assign(buffer_, at_, end - at_);
      at_ = end + 1;
      return tooLong ? Got::TooLong : Got::Line;
    }
    if (buffer_.size() - at_ > longest_) {
      // Too long already: what has been read of it is dropped.
      tooLong = true;
      buffer_.clear();
      at_ = 0;
    }
    // Fill drops the at_ bytes already handed out, so the search resumes by distance from at_:
    // with at_ 10 and 14 bytes held, scanned is 4 and looked becomes 4.
    size_t scanned = buffer_.size() - at_;
    if (!Fill()) {
      if (tooLong) return Got::TooLong;
      if (at_ == buffer_.size()) return Got::End;
      line->assign(buffer_, at_, buffer_.size() - at_);
      at_ = buffer_.size();
      return Got::Line;
    }
    looked = at_ + scanned;
  }
}

}  // namespace quintet::sim
