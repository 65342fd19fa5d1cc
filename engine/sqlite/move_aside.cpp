/*
 * Renames a save and its journal files to a time-stamped name that is free for all of them, then
 * deletes the oldest such copies. The pruning finds copies by parsing their names, so the format
 * made when moving and the one parsed when pruning must change together.
 */
#include "engine/sqlite/move_aside.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

namespace eng::sqlite {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
  // Unlike stat, lstat also finds a link whose target is gone, so such a name counts as taken.
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// A free main name is not enough: a leftover "-wal" there would be overwritten, or end up beside a
// save it does not belong to.
bool Taken(const std::string& name) {
  if (Exists(name)) return true;
  for (const char* suffix : kCompanions) {
    if (Exists(name + suffix)) return true;
  }
  return false;
}

// Fixed-width fields from year down to second make text order the same as time order, which the
// sort in KeepNewest relies on.
std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Where a copy's name, after "<save>.damaged-", places it among the others: its
// time, then its number (1 without one); false for a name of another kind,
// which is left alone.
bool Order(const std::string& rest, std::pair<std::string, long>* order) {
  constexpr size_t kStamp = 15;  // YYYYMMDD-HHMMSS
  if (rest.size() < kStamp || rest[8] != '-') return false;
  for (size_t i = 0; i < kStamp; ++i)
    if (i != 8 && !std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
  long number = 1;
  if (rest.size() > kStamp) {
    // At most nine digits fit a 32-bit long, so stol cannot overflow. As numbers, "-10" sorts
    // after "-9", which it would not as text.
    std::string digits = rest.substr(kStamp + 1);
    if (rest[kStamp] != '-' || digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    number = std::stol(digits);
  }
  *order = {rest.substr(0, kStamp), number};
  return true;
}

bool IsCompanion(const std::string& name) {
  for (const char* suffix : kCompanions) {
    std::string s = suffix;
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      return true;
  }
  return false;
}

void KeepNewest(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path save(path);
  // A bare file name has an empty parent path, which cannot be listed; "." stands for the current
  // folder.
  fs::path folder = save.has_parent_path() ? save.parent_path() : fs::path(".");
  const std::string prefix = save.filename().string() + ".damaged-";
  std::vector<std::pair<std::pair<std::string, long>, fs::path>> copies;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::pair<std::string, long> order;
    if (name.rfind(prefix, 0) == 0 && !IsCompanion(name) &&
        Order(name.substr(prefix.size()), &order))
      copies.push_back({order, it->path()});
  }
  if (copies.size() <= kDamagedCopiesKept) return;
  std::sort(copies.begin(), copies.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  // Newest come first, so with seven copies and five kept, indexes 5 and 6 are removed, each with
  // its journal files.
  for (size_t i = kDamagedCopiesKept; i < copies.size(); ++i) {
    std::string old = copies[i].second.string();
    std::remove(old.c_str());
    for (const char* suffix : kCompanions) std::remove((old + suffix).c_str());
  }
}

}  // namespace

bool MoveAside(const std::string& path, std::string* movedTo, std::string* reason) {
  movedTo->clear();
  std::string base = path + ".damaged-" + Stamp();
  std::string name = base;
  for (int n = 2; Taken(name); ++n) name = base + "-" + std::to_string(n);

  // The save goes first: if this fails, nothing has been moved and `movedTo` is still empty.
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
  // Pruning comes last, so a failed move costs no older copy.
  KeepNewest(path);
  return true;
}

}  // namespace eng::sqlite
