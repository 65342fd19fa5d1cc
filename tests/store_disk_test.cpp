// The durable store on a disk that fills up or loses power, a file it may not
// write, and two copies of the game that start at the same moment.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/engine.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "tests/game_fixture.h"
#include "tests/store_fixture.h"
#include "tools/soak/test_disk.h"

namespace store_test {
namespace {

using quintet::soak::TestDisk;

// GoogleTest calls TearDown even after a failed ASSERT, so the test disk never outlives its test.
// It is uninstalled before the base class removes the folder. Tests that installed no disk pass
// through here too.
class DiskTest : public StoreTest {
 protected:
  void TearDown() override {
    TestDisk::Uninstall();
    StoreTest::TearDown();
  }
};

TEST_F(DiskTest, AFullDiskStopsSavingOnceAndSavingResumesByItself) {
  TestDisk& disk = TestDisk::Install();
  auto store = Open();
  Values shown;
  int frame = 0;
  // Each frame adds a key, so that the file has to grow.
  auto play = [&](int frames) {
    // The frame counter lives outside the lambda and keeps rising across calls, so no key is ever
    // written twice.
    for (int i = 0; i < frames; ++i, ++frame) {
      std::string key = "key of frame " + std::to_string(frame) + std::string(40, '.');
      store->Set(key, frame);
      shown[key] = frame;
      if (frame % 10 == 0) store->DurablePoint();
      store->Commit();
    }
  };
  play(20);
  const char* resumedBy[] = {"a frame that changes something", "a second without changes"};
  for (int episode = 0; episode < 2; ++episode) {
    SCOPED_TRACE(resumedBy[episode]);
    lines_.clear();
    // With the limit at what is already used, the file has no room to grow.
    disk.SetLimit(disk.used());
    play(300);
    // 300 frames are played on the full disk, yet one line is expected: the store reports the
    // start of the trouble, not each failed commit.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("Progress cannot be saved"), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[0].find("disk is full"), std::string::npos) << lines_[0];
    // A full disk is a passing trouble: the store still counts as saving and has not turned to
    // memory only.
    EXPECT_TRUE(store->saving());
    EXPECT_EQ(store->All(), shown) << "the game goes on with what it shows";
    disk.SetLimit(-1);
    // The first episode resumes through a commit that has something new to write. The second has
    // no new change, so the store must retry by itself, but not sooner than a second after its
    // last try; 1050 ms leaves a small margin.
    if (episode == 0) {
      play(1);
    } else {
      store->Commit();
      EXPECT_EQ(lines_.size(), 1u) << "tried again before a second had passed";
      std::this_thread::sleep_for(std::chrono::milliseconds(1050));
      store->Commit();
    }
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_NE(lines_[1].find("is saved to"), std::string::npos) << lines_[1];
  }
  // The store is closed before its file is checked. By now 20 + 300 + 1 + 300 = 621 keys were set,
  // and those set while the disk was full must be in the file as well.
  store.reset();
  EXPECT_EQ(SqliteStore::CheckFile(path_).values, shown);
}

// The game waits for the player once a move has ended: a power cut then, with every
// write since the last sync lost, still leaves the move's board in the file.
TEST_F(DiskTest, APowerCutRightAfterAMoveKeepsThatMove) {
  using quintet::EGameState;
  using quintet::GameState;
  TestDisk& disk = TestDisk::Install();
  auto store = Open();
  Values ended;
  {
    quintet::test::Game game(*store);
    game.ToPlay();
    game.SetCells({{11, 1}, {13, 1}});
    store->DurablePoint();  // the board before the move is on the disk
    game.Frame();
    game.Drop(12, 1);
    ASSERT_NE(GameState::GetState(quintet::RunningGame::Of(*game.engine)), EGameState::UserPlay);
    for (int i = 0; i < 600 && GameState::GetState(quintet::RunningGame::Of(*game.engine)) !=
                                   EGameState::UserPlay;
         ++i)
      game.Frame();
    ASSERT_EQ(GameState::GetState(quintet::RunningGame::Of(*game.engine)), EGameState::UserPlay);
    ended = store->All();
    ASSERT_EQ(ended["12"], 2) << "the three 1s merged";
    disk.FailAfter(1);
    game.Frames(60);
  }
  store.reset();
  disk.CutAll();
  SqliteStore::Check check = SqliteStore::CheckFile(path_);
  ASSERT_TRUE(check.ok) << check.verdict;
  EXPECT_EQ(check.values, ended);
}

// Runs `body` in a child process and returns what it wrote to the given pipe end.
std::string InChild(const std::function<void(int out)>& body) {
  int out[2];
  if (pipe(out) != 0) return "pipe failed";
  pid_t child = fork();
  // The child leaves by _exit, so it neither returns into the test runner nor runs the destructors
  // of objects copied from the parent.
  if (child == 0) {
    close(out[0]);
    body(out[1]);
    _exit(0);
  }
  // The parent must drop its own write end, or the read loop below would never see the end of the
  // pipe.
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  // Waiting also means that the child's file locks are gone when this returns, which callers that
  // open the same file next depend on.
  waitpid(child, nullptr, 0);
  return text;
}

void Send(int out, const std::string& text) {
  (void)!write(out, text.data(), text.size());
}

// A save as a killed game leaves it: what it holds is in the journal.
void SeedAsKilled(const std::string& path, const Values& values) {
  InChild([&](int) {
    SqliteStore store(path, {});
    for (const auto& [key, value] : values) store.Set(key, value);
    store.Commit();
    // Leaving here skips the store's destructor, so nothing is tidied up on closing.
    _exit(0);
  });
}

// Works in a mount namespace of the calling process, made private so that the mounts don't spread
// to the rest of the system. The folder is bound onto itself first because only a mount point can
// be remounted read-only. False means that the system does not allow it.
bool MountReadOnly(const std::string& dir) {
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// The modes are changed while the process still owns the files, and the group is given up before
// the user, since after setuid it may no longer change its group.
bool TakeAwayWritePermission(const std::string& dir) {
  if (chmod((dir + "/quintet.db").c_str(), 0444) != 0 || chmod(dir.c_str(), 0555) != 0)
    return false;
  // Permissions do not hold for root: play the user nobody.
  return getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
}

TEST_F(DiskTest, ASaveThatCannotBeWrittenIsLoadedAndLeftAsItIs) {
  const struct {
    const char* name;
    bool (*restrict)(const std::string& dir);
    const char* cause;
  } cases[] = {
      {"a read-only file system", MountReadOnly, "Read-only file system"},
      {"no permission to write", TakeAwayWritePermission, "Permission denied"},
  };
  const Values saved = {{"bestScore", 50}, {"diamond", 7}, {"12", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each case, so that the second doesn't start from the first one's files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SeedAsKilled(path_, saved);
    const std::string before = ReadBytes(path_) + ReadBytes(path_ + "-wal");
    // The restriction is applied in the child because the parent could not take back a changed
    // user or mount namespace.
    std::string text = InChild([&](int out) {
      if (!c.restrict(dir_)) return Send(out, "skip");
      std::string lines;
      SqliteStore store(path_, [&](const std::string& line) { lines += line + "\n"; });
      store.Set("diamond", 8);
      store.Commit();
      std::string values;
      for (const auto& [key, value] : store.All())
        values += key + "=" + std::to_string(value) + " ";
      Send(out, lines + values + (store.notice().empty() ? "" : "|notice"));
    });
    if (text == "skip") {
      std::printf("  (%s cannot be made here: not checked)\n", c.name);
      continue;
    }
    const std::string line = text.substr(0, text.find('\n'));
    EXPECT_NE(line.find("is read-only (" + std::string(c.cause) + ")"), std::string::npos) << text;
    EXPECT_NE(line.find("this run's progress will not be saved"), std::string::npos) << text;
    // The values follow the first line directly, so this also proves that only one line was
    // reported. They come in key order, with diamond at 8 in memory although the file holds 7.
    EXPECT_EQ(text.substr(text.find('\n') + 1), "12=3 bestScore=50 diamond=8 |notice") << text;
    EXPECT_EQ(ReadBytes(path_) + ReadBytes(path_ + "-wal"), before);
    // Gives the folder back its write permission, without which its files could not be removed.
    chmod(dir_.c_str(), 0700);
  }
}

TEST_F(DiskTest, TwoCopiesStartedTogetherNeverBothRefuse) {
  for (int round = 0; round < 30; ++round) {
    int go[2], result[2], release[2];
    // The single bars make all three calls run; one result of -1 makes the whole nonzero.
    ASSERT_EQ(pipe(go) | pipe(result) | pipe(release), 0);
    pid_t copies[2];
    for (pid_t& copy : copies) {
      copy = fork();
      if (copy == 0) {
        // Each copy closes its own write end, so that the parent's close alone ends the read that
        // keeps the copy alive.
        close(release[1]);
        char c;
        (void)!read(go[0], &c, 1);
        SqliteStore store(path_, {});
        c = store.saving() ? 'y' : 'n';
        (void)!write(result[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);
      }
    }
    // One byte for each copy: both wait on the same pipe and start as close together as possible.
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    char first = 0, second = 0;
    ASSERT_EQ(read(result[0], &first, 1), 1);
    // The first copy lets go at once: the second may still get the file.
    close(release[1]);
    ASSERT_EQ(read(result[0], &second, 1), 1);
    for (pid_t copy : copies) waitpid(copy, nullptr, 0);
    for (int fd : {go[0], go[1], result[0], result[1], release[0]}) close(fd);
    // Two 'y' answers are fine, as the first copy may have left before the second opened the file.
    // Only two 'n' answers fail.
    ASSERT_TRUE(first == 'y' || second == 'y') << "round " << round << ": both copies refused";
  }
}

// Each unreadable file is moved aside under a name of its own, and the newest
// five are kept: by their time, then their number ("-10" after "-9"), with
// their journals; a name of another kind is left alone.
TEST_F(StoreTest, DamagedFilesEachKeepTheirOwnNameAndTheNewestFiveStay) {
  const std::string aside = path_ + ".damaged-";
  for (const char* old : {"20200101-000000", "20200101-000000-2", "20200101-000000-9",
                          "20200101-000000-10", "20210101-000000", "20220101-000000"})
    WriteBytes(aside + old, old);
  WriteBytes(aside + "20200101-000000-wal", "journal");
  WriteBytes(aside + "notes.txt", "mine");

  std::vector<std::string> damaged;
  for (unsigned run = 0; run < 2; ++run) {
    damaged.push_back(RandomBytes(4096, 10 + run));
    WriteBytes(path_, damaged.back());
    lines_.clear();
    Open();
    ASSERT_EQ(lines_.size(), 1u);
  }
  std::vector<std::string> kept = Named("quintet.db.damaged-");
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 6u) << ::testing::PrintToString(kept);
  EXPECT_EQ(std::vector<std::string>(kept.begin(), kept.begin() + 3),
            (std::vector<std::string>{"quintet.db.damaged-20200101-000000-10",
                                      "quintet.db.damaged-20210101-000000",
                                      "quintet.db.damaged-20220101-000000"}));
  EXPECT_EQ(kept[5], "quintet.db.damaged-notes.txt");
  // The two moved now, each under its own name, the second named in its line.
  EXPECT_NE(kept[3], kept[4]);
  EXPECT_EQ(ReadBytes(dir_ + "/" + kept[3]), damaged[0]);
  EXPECT_EQ(ReadBytes(dir_ + "/" + kept[4]), damaged[1]);
  EXPECT_NE(lines_[0].find("\"" + dir_ + "/" + kept[4] + "\""), std::string::npos) << lines_[0];
  EXPECT_EQ(Open()->keptAside(), "") << "the new file is read";
}

TEST_F(StoreTest, AFolderInPlaceOfTheSaveIsNamedAsSuch) {
  fs::create_directories(path_);
  auto store = Open();
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("it is a folder, not a regular file"), std::string::npos) << lines_[0];
  EXPECT_FALSE(store->saving());
}

}  // namespace
}  // namespace store_test
