// The driver's input read a line at a time in bounded memory: a line longer than
// `longest` is not kept whole, only said to be too long, and a file or pipe with
// no end of line in it is never taken into memory at once.
#pragma once

#include <cstddef>
#include <string>

namespace quintet::sim {

class LineReader {
 public:
  LineReader(int fd, size_t longest) : fd_(fd), longest_(longest) {}

  enum class Got { Line, TooLong, End };
  // The next line, without its end, in *line; TooLong when it had more than
  // `longest` characters (the rest of it is skipped).
  Got Next(std::string* line);

 private:
  bool Fill();

  int fd_;
  size_t longest_;
  std::string buffer_;
  size_t at_ = 0;
  bool ended_ = false;
};

}  // namespace quintet::sim
