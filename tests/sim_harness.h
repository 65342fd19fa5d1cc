// Runs the built quintet-sim on a list of command lines and collects what it
// answered, for end-to-end tests:
//
//   SimRun run = RunSim({"start", "frames 60", "state"});
//   EXPECT_EQ(run.last()["state"], "Home_First");
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace quintet::test {

struct SimRun {
  std::vector<nlohmann::json> answers;  // one per answered line; a line that is not
                                        // JSON is kept as a string
  int exitCode = -1;                    // 128 + signal when killed by a signal
  std::string errorOutput;              // everything written to standard error

  // The last answer, or null when there was none. Not const, so that reading a
  // missing field gives null and a failed comparison rather than an assertion.
  nlohmann::json& last() {
    if (answers.empty()) answers.emplace_back();
    return answers.back();
  }
};

// A path in a fresh folder of the temporary directory, for store files and shots.
inline std::string TempPath(const std::string& name) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("quintet-sim-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Removes the folder that TempPath made for `path`, with everything in it.
inline void RemoveTempPath(const std::string& path) {
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs quintet-sim with `args`, feeding `lines` on standard input; killed after
// `seconds` when that is given (then the exit code is 128 + 9).
inline SimRun RunSimArgs(const std::vector<std::string>& args,
                         const std::vector<std::string>& lines, int seconds = 0) {
  std::string in = TempPath("in.txt"), out = in + ".out", err = in + ".err";
  {
    std::ofstream script(in, std::ios::binary);
    for (const std::string& line : lines) script << line << '\n';
  }
  std::string command = std::string("'") + QUINTET_SIM_PATH + "'";
  if (seconds > 0) command = "timeout -s KILL " + std::to_string(seconds) + " " + command;
  for (const std::string& a : args) command += " '" + a + "'";
  command += " < '" + in + "' > '" + out + "' 2> '" + err + "'";
  int status = std::system(command.c_str());

  SimRun run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);
  std::istringstream answers(ReadWholeFile(out));
  for (std::string line; std::getline(answers, line);) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    run.answers.push_back(j.is_discarded() ? nlohmann::json(line) : j);
  }
  run.errorOutput = ReadWholeFile(err);
  RemoveTempPath(in);
  return run;
}

// Runs quintet-sim on `lines`, with its store in `storePath` when one is given.
inline SimRun RunSim(const std::vector<std::string>& lines, const std::string& storePath = "") {
  if (storePath.empty()) return RunSimArgs({}, lines);
  return RunSimArgs({"--store", storePath}, lines);
}

}  // namespace quintet::test
