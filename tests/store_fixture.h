// The durable store's tests share a temporary folder per test and a few helpers
// for the bytes of its file.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/sqlite/sql_session.h"
#include "engine/sqlite/sqlite_store.h"

namespace store_test {

namespace fs = std::filesystem;
using eng::SqliteStore;
using Values = std::map<std::string, int>;

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/quintet-store-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    dir_ = folder;
    path_ = dir_ + "/quintet.db";
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<SqliteStore> Open() {
    return std::make_unique<SqliteStore>(
        path_, [this](const std::string& line) { lines_.push_back(line); });
  }

  // A file written by the store itself.
  void Seed(const Values& values) {
    auto store = Open();
    for (const auto& [key, value] : values) store->Set(key, value);
    store->Commit();
  }

  // Runs `sql` on the file as another program would.
  void Sql(const std::string& sql) { EXPECT_EQ(eng::sqlite::SqlSession(path_).Run(sql), ""); }

  // Names in the folder that start with `prefix`.
  std::vector<std::string> Named(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  std::string dir_;
  std::string path_;
  std::vector<std::string> lines_;
};

}  // namespace store_test
