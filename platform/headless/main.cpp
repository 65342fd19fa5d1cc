// quintet-sim: the real game without a window, on virtual time, driven by a
// script of text commands, one JSON answer per command; or, with --replay, a
// replay played by the game's own replay reader, and with --replays, every replay
// of a folder, on threads.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/file_text.h"
#include "engine/quote.h"
#include "platform/headless/line_reader.h"
#include "platform/headless/replay_folder.h"
#include "platform/headless/replay_verdict.h"
#include "platform/headless/session.h"

namespace {

constexpr const char* kUsage =
    "usage: quintet-sim --replay FILE\n"
    "       quintet-sim --replays DIR [--jobs N]\n"
    "       quintet-sim [--store PATH] [--script FILE]\n"
    "  --replay FILE  plays a replay and prints one line of JSON: whether it is a valid\n"
    "                 replay, its seed, the frames played and how the game ended; it runs\n"
    "                 only the commands a replay holds and writes nothing\n"
    "  --replays DIR  plays every DIR/*.replay as --replay does, in this one process on N\n"
    "                 threads (--jobs, 1 to 256; the machine's cores without it), and\n"
    "                 prints each file's line with its \"file\" name, in the names' order,\n"
    "                 then one line of files, valid, refused and seconds; exits 0 when\n"
    "                 every replay is valid, 1 when one is not\n"
    "  --script FILE  runs every driver command in FILE (standard input without it),\n"
    "                 including those that write files (shot, replay save): run only\n"
    "                 scripts of your own\n"
    "  --store PATH   keeps the persistent store in that file\n"
    "the score server, among the commands:\n"
    "  server URL|off         the score server the game reaches (http://HOST[:PORT]);\n"
    "                         none at first\n"
    "  server nickname NAME   the nickname sent with the games, 1 to 20 letters,\n"
    "                         digits, spaces and - _ . '\n"
    "  server queue           the finished games waiting to be sent, one entry each\n"
    "  server wait [SECONDS]  waits in real time (10 s, at most 120) for the answers\n"
    "                         on their way; the next frame hands them to the game\n";

// Scripts are larger than replays may be, for long runs of one's own; a longer
// one can still come on standard input.
constexpr size_t kMostScriptBytes = 64 << 20;
// The limit holds for standard input too, which has no size check beforehand; a longer line gets a
// failed answer and the session goes on.
constexpr size_t kLongestLine = 1 << 20;

// An empty string means the option was not given; ReadOptions and main choose the mode by that.
struct Options {
  std::string storePath;
  std::string scriptPath;
  std::string replayPath;
  std::string replayFolder;
  long jobs = 0;  // 0: not given
};

bool ReadJobs(const std::string& text, long* jobs) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: for "8x" *end is the x, and an overflowing number comes back
  // from strtol as a limit of long, which the range refuses. *jobs is set only on success.
  if (text.empty() || *end || n < 1 || n > quintet::sim::kMostReplayJobs) return false;
  *jobs = n;
  return true;
}

// Combinations are checked after the loop, so the order of the options does not matter; a repeated
// option keeps its last value. False means the problem has already been said on stderr.
bool ReadOptions(int argc, char** argv, Options* out) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // An option at the very end, with no value after it, fails this test and is reported as an
    // unexpected argument. The value is taken as it is, even if it begins with dashes.
    if ((arg == "--store" || arg == "--script" || arg == "--replay" || arg == "--replays") &&
        i + 1 < argc) {
      (arg == "--store"    ? out->storePath
       : arg == "--script" ? out->scriptPath
       : arg == "--replay" ? out->replayPath
                           : out->replayFolder) = argv[++i];
    } else if (arg == "--jobs" && i + 1 < argc) {
      if (!ReadJobs(argv[++i], &out->jobs)) {
        std::fprintf(stderr, "quintet-sim: --jobs takes a whole number from 1 to %ld, not %s\n%s",
                     quintet::sim::kMostReplayJobs, eng::Quote(argv[i]).c_str(), kUsage);
        return false;
      }
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      // Ends the program at once, so arguments after --help are not looked at.
      std::exit(0);
    } else {
      std::fprintf(stderr, "quintet-sim: unexpected argument %s\n%s", eng::Quote(arg).c_str(),
                   kUsage);
      return false;
    }
  }
  // Either of these asks for a session, which cannot be combined with playing replays.
  bool script = !out->storePath.empty() || !out->scriptPath.empty();
  if (!out->replayPath.empty() && (script || !out->replayFolder.empty() || out->jobs > 0)) {
    std::fprintf(stderr, "quintet-sim: --replay takes no other option\n%s", kUsage);
    return false;
  }
  if (!out->replayFolder.empty() && script) {
    std::fprintf(stderr, "quintet-sim: --replays takes no other option but --jobs\n%s", kUsage);
    return false;
  }
  if (out->jobs > 0 && out->replayFolder.empty()) {
    std::fprintf(stderr, "quintet-sim: --jobs goes with --replays\n%s", kUsage);
    return false;
  }
  return true;
}

}  // namespace

// Three modes are tried in order: one replay, a folder of replays, then a session of commands.
// Status 2 means bad options or a script or folder that cannot be read; a session that runs to its
// end returns 0 even if commands in it failed.
int main(int argc, char** argv) {
  using namespace quintet::sim;
  Options options;
  if (!ReadOptions(argc, argv, &options)) return 2;
  if (!options.replayPath.empty()) return PlayReplayFile(options.replayPath, stdout);
  if (!options.replayFolder.empty()) {
    // hardware_concurrency may return 0 when it cannot tell, which the clamp raises to 1; 300
    // would come down to 256.
    long jobs = options.jobs > 0
                    ? options.jobs
                    : std::clamp<long>(std::thread::hardware_concurrency(), 1, kMostReplayJobs);
    return VerifyReplayFolder(options.replayFolder, jobs, stdout, stderr);
  }

  int in = STDIN_FILENO;
  if (!options.scriptPath.empty()) {
    std::string problem;
    in = eng::OpenFileToRead(options.scriptPath, kMostScriptBytes, "the script", &problem);
    if (in < 0) {
      std::fprintf(stderr, "quintet-sim: %s\n", problem.c_str());
      return 2;
    }
  }

  // Created only after the script is open, so a script that cannot be read ends the program before
  // a session exists.
  Session session(options.storePath);

  AnswerWriter writer;
  LineReader reader(in, kLongestLine);
  std::string line;
  Words words;
  // Quit is tested before Next, which could otherwise wait on an open pipe for a further line.
  for (LineReader::Got got;
       !session.QuitRequested() && (got = reader.Next(&line)) != LineReader::Got::End;) {
    Json answer;
    if (got == LineReader::Got::TooLong) {
      answer = Fail("the line is longer than the " + std::to_string(kLongestLine) +
                    " characters a command may be");
    } else {
      Tokenize(line, &words);
      // A line without words gets no answer, so answers match up with the other lines, one each.
      if (words.empty()) continue;
      // What a command throws becomes its answer, and the next line is still run.
      try {
        answer = session.Run(words);
      } catch (const std::exception& e) {
        answer = Fail(std::string("the command failed: ") + e.what());
      } catch (...) {
        answer = Fail("the command failed for an unknown reason");
      }
    }
    writer.Write(stdout, answer);
  }
  // Reached after a quit and at the end of the input alike.
  session.Shutdown();
  if (in != STDIN_FILENO) ::close(in);
  return 0;
}
