/*
 * Opens a path and judges the descriptor it got with fstat, not the path, so what is checked is
 * the same file that is read. ReadFileText starts from OpenFileToRead, then gathers the text in 64
 * KB pieces and holds it to `most` a second time, as the size seen at opening may be out of date.
 * A failure travels as a line of text: in *problem beside a -1, or as the return value.
 */
#include "engine/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/quote.h"

namespace eng {
namespace {

// Rounds down: 1,572,864 bytes read "1 MB".
std::string Megabytes(size_t bytes) {
  return std::to_string(bytes / (1024 * 1024)) + " MB";
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

}  // namespace

int OpenFileToRead(const std::string& path, size_t most, const std::string& what,
                   std::string* problem) {
  const std::string name = what + " " + Quote(path, kLongestPath);
  // Without O_NONBLOCK, opening a FIFO would wait for a writer before its kind could be checked.
  // O_NOCTTY keeps a terminal from becoming the process's controlling one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *problem = "cannot read " + name + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    *problem = "cannot read " + name + ": " + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    *problem = "cannot read " + name + ": it is " + KindOf(st.st_mode) + ", not a file";
  } else if (static_cast<unsigned long long>(st.st_size) > most) {
    *problem = "cannot read " + name + ": it is " + Megabytes(static_cast<size_t>(st.st_size)) +
               ", more than the " + Megabytes(most) + " that it may be";
  } else {
    // Reads of a regular file never wait; a blocking descriptor is what the
    // stream readers expect.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the caller owns the descriptor and must close it; the refusals above fall through
    // to the close below.
    return fd;
  }
  ::close(fd);
  return -1;
}

std::string ReadFileText(const std::string& path, size_t most, const std::string& what,
                         std::string* text) {
  std::string problem;
  int fd = OpenFileToRead(path, most, what, &problem);
  if (fd < 0) return problem;
  // When opening fails, *text keeps what it held.
  text->clear();
  char buffer[64 * 1024];
  // The file may grow while it is read: no more than `most` is taken either way.
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal came before any byte was read: nothing is lost, so the read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem =
          "cannot read " + what + " " + Quote(path, kLongestPath) + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // Tested before appending, so *text never exceeds `most`: with a limit of 100 and 90 held, a
    // piece of 10 fits and one of 11 fails.
    if (text->size() + static_cast<size_t>(n) > most) {
      problem = "cannot read " + what + " " + Quote(path, kLongestPath) + ": it grew past the " +
                Megabytes(most) + " that it may be";
      break;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // A failure midway leaves no partial text behind.
  if (!problem.empty()) text->clear();
  return problem;
}

}  // namespace eng
