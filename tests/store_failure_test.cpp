// The durable store when its file is busy, cannot be made, or stops taking writes.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "tests/store_fixture.h"

namespace store_test {
namespace {

// Holds the file at `path` until destroyed.
using Holder = std::function<std::shared_ptr<void>(const std::string& path)>;

// A second running copy of the game, in a process of its own.
std::shared_ptr<void> AnotherCopy(const std::string& path) {
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) return nullptr;
  pid_t child = fork();
  if (child == 0) {
    close(release[1]);
    SqliteStore store(path, {});
    char c = store.saving() ? 'y' : 'n';
    if (write(ready[1], &c, 1) == 1) (void)!read(release[0], &c, 1);
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char c = 0;
  (void)!read(ready[0], &c, 1);
  close(ready[0]);
  if (c != 'y') ADD_FAILURE() << "the other copy could not open the file";
  return std::shared_ptr<void>(nullptr, [child, fd = release[1]](void*) {
    close(fd);
    waitpid(child, nullptr, 0);
  });
}

// A connection of another program that takes the file's exclusive lock.
std::shared_ptr<void> ExclusiveTransaction(const std::string& path) {
  auto session = std::make_shared<eng::sqlite::SqlSession>(path);
  EXPECT_EQ(session->Run("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"), "");
  return session;
}

TEST_F(StoreTest, AFileInUseIsLeftAloneAndTheRunStaysInMemory) {
  const std::pair<const char*, Holder> holders[] = {
      {"another running copy", AnotherCopy},
      {"an exclusive transaction", ExclusiveTransaction},
  };
  Seed({{"a", 1}});
  for (const auto& [name, hold] : holders) {
    SCOPED_TRACE(name);
    lines_.clear();
    {
      std::shared_ptr<void> held = hold(path_);
      auto store = Open();
      ASSERT_EQ(lines_.size(), 1u);
      EXPECT_NE(lines_[0].find("is in use by another running copy of the game"), std::string::npos)
          << lines_[0];
      EXPECT_FALSE(store->saving());
      store->Set("b", 2);
      store->Commit();
      EXPECT_EQ(store->Get("b", 0), 2);
    }
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_TRUE(Named("quintet.db.damaged").empty());
    EXPECT_EQ(SqliteStore::CheckFile(path_).values, (Values{{"a", 1}}));
  }
}

TEST_F(StoreTest, AFileThatCannotBeOpenedLeavesTheRunInMemory) {
  path_ = dir_ + "/missing folder/quintet.db";
  auto store = Open();
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("cannot be opened"), std::string::npos) << lines_[0];
  store->Set("a", 1);
  store->Commit();
  EXPECT_EQ(store->Get("a", 0), 1);
  EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(StoreTest, AFileRemovedWhileRunningIsWrittenAgainInFull) {
  auto store = Open();
  store->Set("a", 1);
  store->Commit();
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix);
  store->Set("b", 2);
  store->Commit();
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("was removed"), std::string::npos) << lines_[0];
  store->Set("c", 3);
  store->Commit();
  store.reset();
  EXPECT_EQ(lines_.size(), 1u);
  EXPECT_EQ(SqliteStore::CheckFile(path_).values, (Values{{"a", 1}, {"b", 2}, {"c", 3}}));
}

// The child fills its file size limit, so that commits fail as on a full disk,
// then lifts it. It sends every error line, and "|" after each step.
void FailThenRecover(const std::string& path, int out) {
  signal(SIGXFSZ, SIG_IGN);
  auto send = [out](const std::string& text) { (void)!write(out, text.data(), text.size()); };
  SqliteStore store(path, [&](const std::string& line) { send(line + "\n"); });
  rlimit limit;
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit unlimited = limit;
  int value = 0;
  store.Set("k", ++value);
  store.Commit();
  for (int round = 0; round < 2; ++round) {
    limit.rlim_cur = fs::file_size(path + "-wal");
    setrlimit(RLIMIT_FSIZE, &limit);
    for (int frame = 0; frame < 3; ++frame) {
      store.Set("k", ++value);
      store.Commit();
    }
    send("|");
    setrlimit(RLIMIT_FSIZE, &unlimited);
    store.Commit();
    send("|");
  }
}

TEST_F(StoreTest, AFailingCommitIsToldOnceAndRetried) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(out[0]);
    FailThenRecover(path_, out[1]);
    _exit(0);
  }
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;

  std::vector<std::string> steps;
  std::stringstream split(text);
  for (std::string step; std::getline(split, step, '|');) steps.push_back(step);
  ASSERT_EQ(steps.size(), 4u) << text;
  for (int round = 0; round < 2; ++round) {
    const std::string& failing = steps[2 * round];
    EXPECT_EQ(std::count(failing.begin(), failing.end(), '\n'), 1) << failing;
    EXPECT_NE(failing.find("Progress cannot be saved"), std::string::npos) << failing;
    EXPECT_EQ(steps[2 * round + 1], "") << "the commit after the limit is lifted goes through";
  }
  EXPECT_EQ(SqliteStore::CheckFile(path_).values, (Values{{"k", 7}}));
}

}  // namespace
}  // namespace store_test
