// Opens arbitrary bytes as the game's save file (and its write-ahead journal) with
// the game's store, reads, writes and commits, and opens the file once more. The
// store must never crash, must say what is wrong in single lines, and once a
// commit has returned the next open must give back exactly what it held.
//
// Input: two bytes, little-endian, give the length of the save file; the file's
// bytes follow, and whatever is left is the journal.
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/sqlite/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own, removed when the process ends.
const std::string& Folder() {
  static const std::string* folder = [] {
    char name[] = "/tmp/quintet-fuzz-store-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(*folder, ignored);
    });
    return new std::string(name);
  }();
  return *folder;
}

void Write(const std::string& path, const uint8_t* bytes, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

void OneLine(const std::string& line) {
  if (line.empty() || line.find('\n') != std::string::npos) {
    std::fprintf(stderr, "an error line that is not one line: \"%s\"\n", line.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/quintet.db";
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
  size_t fileSize = size >= 2 ? std::min<size_t>(size - 2, data[0] | (data[1] << 8)) : 0;
  const uint8_t* file = data + (size >= 2 ? 2 : size);
  Write(path, file, fileSize);
  if (size_t journal = size - std::min(size, 2 + fileSize); journal > 0)
    Write(path + "-wal", file + fileSize, journal);

  eng::SqliteStore::CheckFile(path);
  std::map<std::string, int> expected;
  bool saving = false;
  {
    eng::SqliteStore store(path, OneLine);
    saving = store.saving();
    store.Get("bestScore", 0);
    store.Has("0");
    for (const auto& [key, value] : store.All()) store.Set(key, value == INT_MIN ? 0 : value - 1);
    store.Set("diamond", INT_MAX);
    store.Set("24", 57);
    store.Commit();
    if (fileSize % 3 == 0) {
      store.Clear();
      store.Set("bestScore", INT_MIN);
    }
    store.Set("0", 51);
    store.Commit();
    expected = store.All();
  }
  if (!saving) return 0;
  eng::SqliteStore again(path, OneLine);
  if (again.All() != expected) {
    std::fprintf(stderr, "the file does not give back what its last commit held\n");
    std::abort();
  }
  return 0;
}
