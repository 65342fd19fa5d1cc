// The durable store: what a commit makes durable, what a killed process leaves,
// and what becomes of a file that cannot be read.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "game/board/board_geometry.h"
#include "tests/store_fixture.h"

namespace store_test {
namespace {

// Exercises the SQLite store both through a live object and through its file, which is checked,
// edited by SQL or overwritten with raw bytes. Tests write with Set and Commit, let go of the
// store, then open or check the file again. What the store reports lands in lines_, so a test can
// demand silence or exactly one line. The kill test writes from a forked child instead and follows
// its progress over a pipe.
TEST_F(StoreTest, ValuesSurviveAReopen) {
  // Keys and values at the edges: an empty key, SQL text, letters beyond ASCII and both ends of a
  // 32-bit int. The key with a zero byte needs its length, 10, as a plain literal would end at
  // that byte.
  const Values values = {
      {"bestScore", 1234},
      {"0", 51},
      {"24", -1},
      {"", 7},
      {"it's \"quoted\"'); DROP TABLE prefs; --", 2147483647},
      {"ключ", -2147483647 - 1},
      {std::string("nul\0inside", 10), 3},
  };
  Seed(values);
  auto store = Open();
  EXPECT_EQ(store->All(), values);
  EXPECT_TRUE(store->Has("0"));
  EXPECT_FALSE(store->Has("1"));
  // The key "1" was not saved, so Get hands back its second argument.
  EXPECT_EQ(store->Get("1", 9), 9);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(StoreTest, OnlyCommittedWritesReachTheFile) {
  {
    // The store dies with this block, before the file is checked. If closing it committed, the
    // file would hold only a = 5.
    auto store = Open();
    store->Set("a", 1);
    store->Set("b", 2);
    store->Commit();
    // A frame that ends without a commit, as when the process is killed.
    store->Clear();
    store->Set("a", 5);
  }
  SqliteStore::Check check = SqliteStore::CheckFile(path_);
  ASSERT_TRUE(check.ok) << check.verdict;
  EXPECT_EQ(check.values, (Values{{"a", 1}, {"b", 2}}));

  {
    auto store = Open();
    store->Clear();
    store->Set("c", 3);
    store->Commit();
  }
  EXPECT_EQ(SqliteStore::CheckFile(path_).values, (Values{{"c", 3}}));
  EXPECT_TRUE(lines_.empty());
}

// A frame that writes much more than usual grows the journal past its limit for a
// while; once that is folded back into the file, the journal is cut back.
TEST_F(StoreTest, TheJournalIsCutBackToItsLimitAfterALargeCommit) {
  constexpr uintmax_t kLimit = 64 * 1024;
  auto store = Open();
  for (int i = 0; i < 4000; ++i)
    store->Set("a long key of the large commit " + std::to_string(i), i);
  store->Commit();
  // Without this, the last size check could pass on a journal that had never outgrown the limit.
  ASSERT_GT(fs::file_size(path_ + "-wal"), kLimit) << "the commit is not large enough";
  for (int frame = 0; frame < 3; ++frame) {
    // A new value each time, so that every commit has something to write.
    store->Set("frame", frame);
    store->DurablePoint();
    store->Commit();
  }
  EXPECT_LE(fs::file_size(path_ + "-wal"), kLimit);
  EXPECT_TRUE(lines_.empty());
}

// The child commits frame after frame, each a consistent set of three keys, and
// reports every frame whose commit returned.
[[noreturn]] void CommitFramesUntilKilled(const std::string& path, int reportTo) {
  SqliteStore store(path, [](const std::string& line) { fprintf(stderr, "%s\n", line.c_str()); });
  // Goes on from the frame in the file, so numbers keep rising over the rounds: after a saved 17
  // the next child starts at 18, and on a new file at 1.
  for (int frame = store.Get("frame", 0) + 1;; ++frame) {
    store.Set("frame", frame);
    store.Set("a", frame * 7);
    store.Set("b", -frame);
    store.Commit();
    // Sent only after Commit has returned, so a number in the pipe stands for a finished commit.
    if (write(reportTo, &frame, sizeof frame) != sizeof frame) _exit(1);
  }
}

TEST_F(StoreTest, AKilledProcessLeavesItsLastWholeCommit) {
  std::mt19937 rng(1223);
  // Kept across rounds, as the file is: a child killed before its first report must still leave
  // the earlier frames.
  int lastReported = 0;
  for (int round = 0; round < 20; ++round) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      CommitFramesUntilKilled(path_, report[1]);
    }
    // The parent has to close its own write end, or the reads below would never meet the end of
    // the pipe after the child's death.
    close(report[1]);
    int frame = 0;
    const int framesBeforeKill = std::uniform_int_distribution<int>(0, 40)(rng);
    for (int n = 0; n < framesBeforeKill && read(report[0], &frame, sizeof frame) == sizeof frame;
         ++n) {
      lastReported = frame;
    }
    // Up to 3 ms more, so that the kill can land anywhere in a frame and not just after a report.
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));
    // Reports sent before the kill may still wait in the pipe. They are read to the end, or
    // lastReported would be too low and the upper bound below could fail.
    kill(child, SIGKILL);
    while (read(report[0], &frame, sizeof frame) == sizeof frame) lastReported = frame;
    close(report[0]);
    waitpid(child, nullptr, 0);

    SqliteStore::Check check = SqliteStore::CheckFile(path_);
    ASSERT_TRUE(check.ok) << "round " << round << ": " << check.verdict;
    // No "frame" key means that no commit has landed yet, which counts as 0.
    const int saved = check.values.count("frame") ? check.values.at("frame") : 0;
    // The commit of the frame after the last report may have landed, nothing later.
    ASSERT_GE(saved, lastReported) << "round " << round;
    ASSERT_LE(saved, lastReported + 1) << "round " << round;
    if (saved > 0) {
      // All three keys must come from one frame: a saved 12 needs a = 84 and b = -12, and a mix
      // would be half a commit.
      ASSERT_EQ(check.values, (Values{{"frame", saved}, {"a", saved * 7}, {"b", -saved}}))
          << "round " << round;
    }
  }
  // Makes sure that the rounds did commit something, as zeros throughout would pass the checks
  // above.
  EXPECT_GT(lastReported, 0);
  EXPECT_TRUE(Named("quintet.db.damaged").empty());
}

// Files that are not a readable save: the bytes are moved aside, under the name
// the one error line gives, and a new file takes their place.
struct BadFile {
  const char* name;
  // Gets the bytes of a good save; a case that makes up its own content ignores them.
  std::function<std::string(const std::string& good)> bytes;
  // False when the file is taken as a new one, with no line and nothing moved.
  bool movedAside;
};

// The cuts fall around the page edge at 4096: one keeps just the first page, 4097 adds a single
// byte of the second, and 8191 lacks only the last. Fixed seeds give the same random bytes on each
// run.
const BadFile kBadFiles[] = {
    {"random bytes", [](const std::string&) { return RandomBytes(8192, 1); }, true},
    {"a damaged table page",
     [](const std::string& good) { return good.substr(0, 4096) + RandomBytes(4096, 2); }, true},
    {"cut inside the header", [](const std::string& good) { return good.substr(0, 50); }, true},
    {"cut after the first page", [](const std::string& good) { return good.substr(0, 4096); },
     true},
    {"cut inside the table page", [](const std::string& good) { return good.substr(0, 4097); },
     true},
    {"cut by its last byte", [](const std::string& good) { return good.substr(0, 8191); }, true},
    {"cut to nothing", [](const std::string&) { return std::string(); }, false},
};

TEST_F(StoreTest, AnUnreadableFileIsMovedAsideAndANewOneStarted) {
  Values many;
  for (int i = 0; i < quintet::kCellCount; ++i) many[std::to_string(i)] = i;
  Seed(many);
  const std::string good = ReadBytes(path_);
  ASSERT_EQ(good.size(), 8192u) << "the cases below assume a file of two pages";

  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    // An empty folder for each case, or files moved aside by the one before would be counted
    // again.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    lines_.clear();
    const std::string bytes = bad.bytes(good);
    const std::string journal = RandomBytes(1000, 3);
    WriteBytes(path_, bytes);
    if (bad.movedAside) WriteBytes(path_ + "-wal", journal);

    auto store = Open();
    EXPECT_TRUE(store->All().empty());
    std::vector<std::string> moved = Named("quintet.db.damaged-");
    if (bad.movedAside) {
      ASSERT_EQ(lines_.size(), 1u);
      EXPECT_EQ(lines_[0].find('\n'), std::string::npos) << lines_[0];
      ASSERT_EQ(moved.size(), 2u) << "the file and its journal";
      // The folder is listed in no fixed order. The journal has the file's name plus "-wal", so
      // the smaller name is the file.
      const std::string aside = dir_ + "/" + std::min(moved[0], moved[1]);
      EXPECT_NE(lines_[0].find("moved aside as \"" + aside + "\""), std::string::npos) << lines_[0];
      EXPECT_EQ(ReadBytes(aside), bytes);
      EXPECT_EQ(ReadBytes(aside + "-wal"), journal);
    } else {
      EXPECT_TRUE(lines_.empty());
      EXPECT_TRUE(moved.empty());
    }
    store->Set("after", 1);
    store->Commit();
    store.reset();
    EXPECT_EQ(Open()->All(), (Values{{"after", 1}}));
    // lines_ was not cleared before the second Open, so an unchanged count shows that the new file
    // opened without a word.
    EXPECT_EQ(lines_.size(), bad.movedAside ? 1u : 0u);
  }
}

TEST_F(StoreTest, RowsThatAreNotIntegersAreIgnoredOneLineEach) {
  struct Row {
    const char* key;
    // SQL text, pasted unquoted into the INSERT; for a row that is taken, std::stoi reads it too.
    const char* value;
    bool taken;
  };
  // The whole numbers lie at both ends of a 32-bit int and one step beyond each.
  const Row rows[] = {
      {"lowest", "-2147483648", true},  {"highest", "2147483647", true},
      {"text", "'12 apples'", false},   {"fraction", "1.5", false},
      {"nothing", "NULL", false},       {"bytes", "x'00ff'", false},
      {"too big", "2147483648", false}, {"too small", "-2147483649", false},
  };
  // Creates the file with its prefs table; the row itself is deleted before the test rows go in.
  Seed({{"seed", 0}});
  std::string sql = "DELETE FROM prefs;";
  for (const Row& row : rows) {
    sql += std::string("INSERT INTO prefs VALUES ('") + row.key + "', " + row.value + ");";
  }
  Sql(sql);

  auto store = Open();
  Values taken;
  size_t ignored = 0;
  for (const Row& row : rows) {
    const std::string key = std::string("\"") + row.key + "\"";
    size_t naming = 0;
    for (const std::string& line : lines_) naming += line.find(key) != std::string::npos;
    EXPECT_EQ(naming, row.taken ? 0u : 1u) << row.key;
    if (row.taken) taken[row.key] = std::stoi(row.value);
    ignored += !row.taken;
  }
  // Together with the count per key, this rules out lines that name none of the rows: six ignored,
  // six lines.
  EXPECT_EQ(lines_.size(), ignored);
  EXPECT_EQ(store->All(), taken);

  // The file is kept as it is; a later write replaces an ignored row.
  store->Set("text", 12);
  store->Commit();
  store.reset();
  EXPECT_TRUE(Named("quintet.db.damaged").empty());
  taken["text"] = 12;
  EXPECT_EQ(SqliteStore::CheckFile(path_).values, taken);
}

}  // namespace
}  // namespace store_test
