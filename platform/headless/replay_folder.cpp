/*
 * Verifies a folder's replays on several threads while the calling thread writes the verdicts in
 * name order. Workers take the next index from a shared counter, play that file and put its
 * verdict in the slot of the same index; the caller waits for slot 0, then 1 and so on, writing
 * each once it is there. One mutex guards the slots, and the count of valid verdicts decides the
 * summary and the exit status.
 */
#include "platform/headless/replay_folder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/headless/answer.h"
#include "platform/headless/replay_verdict.h"

namespace quintet::sim {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".replay";

// The names of the folder's replay files, sorted as bytes; as a shell's
// `DIR/*.replay` would give them, hidden files left out. "" or why not.
std::string ReplayNames(const std::string& folder, std::vector<std::string>* names) {
  std::error_code error;
  fs::directory_iterator entry(folder, error), end;
  // increment reports a failure in error instead of throwing; a read that breaks off midway makes
  // the whole listing fail, whatever names it had found.
  for (; !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename().string();
    if (name.size() > kSuffix.size() && name[0] != '.' && name.ends_with(kSuffix))
      names->push_back(std::move(name));
  }
  if (error) return "cannot read the folder " + Quote(folder) + ": " + error.message();
  std::sort(names->begin(), names->end());
  return {};
}

// One file's verdict; whatever escapes the game is a refusal of that file alone.
Json Verdict(const std::string& path) {
  std::string problem;
  try {
    return VerifyReplayFile(path);
  } catch (const std::exception& e) {
    problem = e.what();
  } catch (...) {
    problem = "an error of an unknown kind";
  }
  Json verdict = Answer(false, 3);
  verdict["valid"] = false;
  verdict["error"] = "the replay " + Quote(path) + " cannot be played: " + problem;
  return verdict;
}

// The verdict with the file's name after "ok".
Json Named(const std::string& name, const Json& verdict) {
  Json line = Answer(verdict.value("ok", false), verdict.size() + 1);
  line["file"] = name;
  for (const auto& [key, value] : verdict.items())
    if (key != "ok") line[key] = value;
  return line;
}

}  // namespace

int VerifyReplayFolder(const std::string& folder, long jobs, std::FILE* out, std::FILE* err) {
  auto start = std::chrono::steady_clock::now();
  std::vector<std::string> names;
  if (std::string problem = ReplayNames(folder, &names); !problem.empty()) {
    std::fprintf(err, "quintet-sim: %s\n", problem.c_str());
    return 2;
  }

  // The threads take the next file left; this one writes the verdicts in the
  // files' order as they come in.
  std::vector<std::optional<Json>> verdicts(names.size());
  std::mutex mutex;
  std::condition_variable ready;
  std::atomic<size_t> next{0};
  auto worker = [&] {
    // fetch_add gives each index to one thread only: with 3 files and 2 threads, 0, 1 and 2 are
    // played and the threads stop on 3 and 4.
    for (size_t i; (i = next.fetch_add(1)) < names.size();) {
      Json verdict = Named(names[i], Verdict((fs::path(folder) / names[i]).string()));
      // The replay has been played before the lock is taken, so threads hold each other up only
      // while storing.
      std::lock_guard<std::mutex> lock(mutex);
      verdicts[i] = std::move(verdict);
      ready.notify_one();
    }
  };
  std::vector<std::thread> threads;
  // No more threads than files; an empty folder starts none and ends as valid, 0 of 0.
  for (long j = 0; j < std::min<long>(jobs, static_cast<long>(names.size())); ++j)
    threads.emplace_back(worker);

  AnswerWriter writer;
  long valid = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    Json verdict;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // A wake-up may be for another file, so the wait tests this slot.
      ready.wait(lock, [&] { return verdicts[i].has_value(); });
      verdict = std::move(*verdicts[i]);
      // Empties the slot, so verdicts already written are not kept.
      verdicts[i].reset();
    }
    valid += verdict.value("valid", false);
    writer.Write(out, verdict);
  }
  // The workers use this function's locals by reference, so they must end before it returns.
  for (std::thread& t : threads) t.join();

  long files = static_cast<long>(names.size());
  Json summary = Answer(valid == files, 6);
  if (valid != files)
    summary["error"] = std::to_string(files - valid) + " of the " + std::to_string(files) +
                       " replays are not valid";
  summary["files"] = files;
  summary["valid"] = valid;
  summary["refused"] = files - valid;
  summary["seconds"] =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  writer.Write(out, summary);
  return valid == files ? 0 : 1;
}

}  // namespace quintet::sim
