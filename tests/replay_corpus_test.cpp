// The replay corpus: every recorded game of tests/replays plays, on today's build, to
// the end it was recorded with, frame for frame (see tests/replays/corpus.h). The
// games are dealt to a few shards so that ctest plays them in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/replays/corpus.h"
#include "tests/sim_harness.h"

namespace quintet::test {
namespace {

namespace fs = std::filesystem;

constexpr int kShards = 8;

const fs::path kCorpus = fs::path(QUINTET_SOURCE_DIR) / "tests" / "replays";

std::vector<fs::path> FilesEndingIn(const std::string& suffix) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(kCorpus)) {
    std::string name = e.path().filename().string();
    if (name.size() > suffix.size() && name.ends_with(suffix)) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

fs::path EndOf(const fs::path& replay) {
  return replay.parent_path() / (replay.stem().string() + ".end.json");
}

class ReplayCorpus : public ::testing::TestWithParam<int> {};

TEST_P(ReplayCorpus, EveryGamePlaysToItsRecordedEnd) {
  std::vector<fs::path> replays = FilesEndingIn(".replay");
  ASSERT_FALSE(replays.empty()) << "no replays in " << kCorpus;
  int played = 0;
  for (size_t i = static_cast<size_t>(GetParam()); i < replays.size(); i += kShards) {
    const fs::path& replay = replays[i];
    std::string name = replay.stem().string();
    corpus::Json recorded = corpus::Json::parse(corpus::ReadFile(EndOf(replay)), nullptr, false);
    if (recorded.is_discarded() || !recorded.is_object()) {
      ADD_FAILURE() << name << ": no recorded end in " << EndOf(replay).filename();
      continue;
    }
    std::string error;
    corpus::Json end = corpus::Play(QUINTET_SIM_PATH, replay, &error);
    ++played;
    if (!error.empty()) {
      ADD_FAILURE() << name << ": " << error;
      continue;
    }
    if (std::string what = corpus::FirstDifference(recorded, end); !what.empty())
      ADD_FAILURE() << name << ": " << what;
  }
  EXPECT_GT(played, 0);
}

// The same games through `quintet-sim --replay`, the reader that replays from
// anyone are played with: each is a valid replay and ends as recorded.
TEST_P(ReplayCorpus, EveryGameIsAValidReplayThatEndsAsRecorded) {
  int played = 0;
  std::vector<fs::path> replays = FilesEndingIn(".replay");
  for (size_t i = static_cast<size_t>(GetParam()); i < replays.size(); i += kShards) {
    std::string name = replays[i].stem().string();
    corpus::Json recorded =
        corpus::Json::parse(corpus::ReadFile(EndOf(replays[i])), nullptr, false);
    SimRun run = RunSimArgs({"--replay", replays[i].string()}, {});
    ++played;
    nlohmann::json& verdict = run.last();
    if (verdict["valid"] != true) {
      ADD_FAILURE() << name << ": " << verdict;
      continue;
    }
    for (const char* field :
         {"frames", "time", "state", "board", "score", "best", "maxData", "diamond"})
      if (recorded.is_object() && nlohmann::json(recorded[field]) != verdict[field])
        ADD_FAILURE() << name << ": " << field << " is " << verdict[field] << ", not "
                      << recorded[field];
  }
  EXPECT_GT(played, 0);
}

INSTANTIATE_TEST_SUITE_P(Shard, ReplayCorpus, ::testing::Range(0, kShards));

// The whole corpus in one process on threads: a line for each replay, in the
// names' order, each valid and ending as recorded, then the sum of them.
TEST(ReplayCorpusFolder, EveryGameIsValidAndEndsAsRecordedOnThreads) {
  std::vector<fs::path> replays = FilesEndingIn(".replay");
  SimRun run = RunSimArgs({"--replays", kCorpus.string(), "--jobs", "4"}, {}, 300);
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_EQ(run.answers.size(), replays.size() + 1) << run.errorOutput;
  for (size_t i = 0; i < replays.size(); ++i) {
    const nlohmann::json& verdict = run.answers[i];
    std::string name = replays[i].filename().string();
    ASSERT_EQ(verdict["file"], name);
    if (verdict["valid"] != true) {
      ADD_FAILURE() << name << ": " << verdict;
      continue;
    }
    corpus::Json recorded =
        corpus::Json::parse(corpus::ReadFile(EndOf(replays[i])), nullptr, false);
    for (const char* field :
         {"frames", "time", "state", "board", "score", "best", "maxData", "diamond"})
      if (recorded.is_object() && nlohmann::json(recorded[field]) != verdict[field])
        ADD_FAILURE() << name << ": " << field << " is " << verdict[field] << ", not "
                      << recorded[field];
  }
  const nlohmann::json& sum = run.last();
  EXPECT_EQ(sum["ok"], true) << sum;
  EXPECT_EQ(sum["files"], replays.size());
  EXPECT_EQ(sum["valid"], replays.size());
  EXPECT_EQ(sum["refused"], 0);
  EXPECT_TRUE(sum["seconds"].is_number()) << sum;
}

TEST(ReplayCorpusFiles, EveryRecordedEndHasItsReplay) {
  for (const fs::path& end : FilesEndingIn(".end.json")) {
    std::string name = end.filename().string();
    fs::path replay = kCorpus / (name.substr(0, name.size() - 9) + ".replay");
    EXPECT_TRUE(fs::exists(replay)) << name << " has no " << replay.filename();
  }
}

}  // namespace
}  // namespace quintet::test
