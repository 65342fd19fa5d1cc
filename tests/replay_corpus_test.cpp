// The replay corpus: every recorded game of tests/replays plays, on today's build, to
// the end it was recorded with, frame for frame (see tests/replays/corpus.h). The
// games are dealt to a few shards so that ctest plays them in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/replays/corpus.h"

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

INSTANTIATE_TEST_SUITE_P(Shard, ReplayCorpus, ::testing::Range(0, kShards));

TEST(ReplayCorpusFiles, EveryRecordedEndHasItsReplay) {
  for (const fs::path& end : FilesEndingIn(".end.json")) {
    std::string name = end.filename().string();
    fs::path replay = kCorpus / (name.substr(0, name.size() - 9) + ".replay");
    EXPECT_TRUE(fs::exists(replay)) << name << " has no " << replay.filename();
  }
}

}  // namespace
}  // namespace quintet::test
