// The durable store when its file is busy, cannot be made, or stops taking writes.
#include <signal.h>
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
  // The child reports on one pipe once its store is open, then blocks on the other, keeping the
  // file until the parent closes its end.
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
  // This failure doesn't end the function, so the child is still handed to a holder that waits for
  // it.
  if (c != 'y') ADD_FAILURE() << "the other copy could not open the file";
  // A shared_ptr calls its deleter even for a null pointer, so the null here still stands for a
  // held file. The pipe is closed before the wait; the other way round, the child would never
  // leave.
  return std::shared_ptr<void>(nullptr, [child, fd = release[1]](void*) {
    close(fd);
    waitpid(child, nullptr, 0);
  });
}

// A connection of another program that takes the file's exclusive lock.
std::shared_ptr<void> ExclusiveTransaction(const std::string& path) {
  // The transaction is never committed, so the lock lasts as long as the session that the caller
  // holds.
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
      // Declared before the store and so destroyed after it: the store also closes while the file
      // is in use, and must not write then either.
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
    // The holder is gone by now, and the file still has only the seeded value; "b" lived in memory
    // alone.
    EXPECT_EQ(SqliteStore::CheckFile(path_).values, (Values{{"a", 1}}));
  }
}

TEST_F(StoreTest, AFileThatCannotBeOpenedLeavesTheRunInMemory) {
  // The parent folder does not exist, so no file can be made at this path.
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
  // The journal files go too, so nothing of the first commit can be read back from the folder.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix);
  store->Set("b", 2);
  store->Commit();
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("was removed"), std::string::npos) << lines_[0];
  store->Set("c", 3);
  store->Commit();
  store.reset();
  EXPECT_EQ(lines_.size(), 1u);
  // "a" was committed only to the removed file. Finding it here shows that the store wrote all its
  // values again, not just the changed "b".
  EXPECT_EQ(SqliteStore::CheckFile(path_).values, (Values{{"a", 1}, {"b", 2}, {"c", 3}}));
}

}  // namespace
}  // namespace store_test
