// The kept game's script so far, in the file that plays it again. The file is
// mapped into memory: a line reaches it without a system call, and stays in it
// however the process ends, even killed. Past the script the file holds blank
// lines, which the driver skips; it is cut to the script when the process exits.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace quintet::fuzz {

class ScriptFile {
 public:
  ~ScriptFile() {
    if (text_ && ftruncate(fd_, static_cast<off_t>(used_)) != 0) Fail();
  }

  void Open(const std::string& path) {
    path_ = path;
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    if (fd_ < 0 || !Grow(kFirstSize)) Fail();
  }
  // A new game: the file starts again with its first lines.
  void Begin(std::string_view first) {
    if (!text_) return;
    std::memset(text_, '\n', used_);
    used_ = 0;
    Write(first);
  }
  void Write(std::string_view lines) {
    if (!text_) return;
    if (used_ + lines.size() > size_ && !Grow(std::max(2 * size_, used_ + lines.size())))
      return Fail();
    std::memcpy(text_ + used_, lines.data(), lines.size());
    used_ += lines.size();
  }

 private:
  static constexpr size_t kFirstSize = 1 << 20;

  bool Grow(size_t size) {
    if (ftruncate(fd_, static_cast<off_t>(size)) != 0) return false;
    void* map = text_ ? mremap(text_, size_, size, MREMAP_MAYMOVE)
                      : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (map == MAP_FAILED) return false;
    text_ = static_cast<char*>(map);
    std::memset(text_ + size_, '\n', size - size_);
    size_ = size;
    return true;
  }
  void Fail() {
    std::fprintf(stderr, "the kept game's script %s cannot be written; it is no longer kept\n",
                 path_.c_str());
    if (text_) munmap(text_, size_);
    if (fd_ >= 0) close(fd_);
    text_ = nullptr;
    fd_ = -1;
  }

  int fd_ = -1;
  std::string path_;
  char* text_ = nullptr;
  size_t size_ = 0, used_ = 0;
};

}  // namespace quintet::fuzz
