// quintet-sim: the real game without a window, on virtual time, driven by a
// script of text commands, one JSON answer per command; or, with --replay, a
// replay played by the game's own replay reader.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/file_text.h"
#include "engine/quote.h"
#include "platform/headless/line_reader.h"
#include "platform/headless/replay_verdict.h"
#include "platform/headless/session.h"

namespace {

constexpr const char* kUsage =
    "usage: quintet-sim --replay FILE\n"
    "       quintet-sim [--store PATH] [--script FILE]\n"
    "  --replay FILE  plays a replay and prints one line of JSON: whether it is a valid\n"
    "                 replay, its seed, the frames played and how the game ended; it runs\n"
    "                 only the commands a replay holds and writes nothing\n"
    "  --script FILE  runs every driver command in FILE (standard input without it),\n"
    "                 including those that write files (shot, replay save): run only\n"
    "                 scripts of your own\n"
    "  --store PATH   keeps the persistent store in that file\n";

// Scripts are larger than replays may be, for long runs of one's own; a longer
// one can still come on standard input.
constexpr size_t kMostScriptBytes = 64 << 20;
constexpr size_t kLongestLine = 1 << 20;

struct Options {
  std::string storePath;
  std::string scriptPath;
  std::string replayPath;
};

bool ReadOptions(int argc, char** argv, Options* out) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--store" || arg == "--script" || arg == "--replay") && i + 1 < argc) {
      (arg == "--store"    ? out->storePath
       : arg == "--script" ? out->scriptPath
                           : out->replayPath) = argv[++i];
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      std::fprintf(stderr, "quintet-sim: unexpected argument %s\n%s", eng::Quote(arg).c_str(),
                   kUsage);
      return false;
    }
  }
  if (!out->replayPath.empty() && (!out->storePath.empty() || !out->scriptPath.empty())) {
    std::fprintf(stderr, "quintet-sim: --replay takes no other option\n%s", kUsage);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quintet::sim;
  Options options;
  if (!ReadOptions(argc, argv, &options)) return 2;
  if (!options.replayPath.empty()) return PlayReplayFile(options.replayPath, stdout);

  int in = STDIN_FILENO;
  if (!options.scriptPath.empty()) {
    std::string problem;
    in = eng::OpenFileToRead(options.scriptPath, kMostScriptBytes, "the script", &problem);
    if (in < 0) {
      std::fprintf(stderr, "quintet-sim: %s\n", problem.c_str());
      return 2;
    }
  }

  Session session(options.storePath);

  AnswerWriter writer;
  LineReader reader(in, kLongestLine);
  std::string line;
  Words words;
  for (LineReader::Got got;
       !session.QuitRequested() && (got = reader.Next(&line)) != LineReader::Got::End;) {
    Json answer;
    if (got == LineReader::Got::TooLong) {
      answer = Fail("the line is longer than the " + std::to_string(kLongestLine) +
                    " characters a command may be");
    } else {
      Tokenize(line, &words);
      if (words.empty()) continue;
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
  session.Shutdown();
  if (in != STDIN_FILENO) ::close(in);
  return 0;
}
