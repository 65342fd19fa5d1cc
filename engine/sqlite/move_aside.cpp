/*
 * Renames a database file and its companion files to an unused, time-stamped name, so that a new
 * file can start at the old path. The main file goes first: if that fails, nothing has moved and
 * `movedTo` stays empty. If a companion fails later, the result is false but `movedTo` names where
 * the main file went.
 */
#include "engine/sqlite/move_aside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace eng::sqlite {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so even a dangling symbolic link counts as taken.
  return lstat(path.c_str(), &info) == 0;
}

bool Taken(const std::string& name) {
  if (Exists(name)) return true;
  for (const char* suffix : kCompanions) {
    if (Exists(name + suffix)) return true;
  }
  return false;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

bool MoveAside(const std::string& path, std::string* movedTo, std::string* reason) {
  movedTo->clear();
  std::string base = path + ".damaged-" + Stamp();
  std::string name = base;
  // Two moves within one second share a stamp; the second gets "-2", then "-3". Companion names
  // are checked too, since rename() would silently replace an existing file.
  for (int n = 2; Taken(name); ++n) name = base + "-" + std::to_string(n);

  if (std::rename(path.c_str(), name.c_str()) != 0) {
    *reason = std::strerror(errno);
    return false;
  }
  // A journal left at the old name would be read into the new file.
  for (const char* suffix : kCompanions) {
    std::string from = path + suffix;
    if (Exists(from) && std::rename(from.c_str(), (name + suffix).c_str()) != 0) {
      *movedTo = name;
      *reason = "\"" + from + "\" cannot be moved: " + std::strerror(errno);
      return false;
    }
  }
  *movedTo = name;
  return true;
}

}  // namespace eng::sqlite
