// quintet-sim: the real game without a window, on virtual time, driven by a
// script of text commands, one JSON answer per command.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/headless/session.h"

namespace {

constexpr const char* kUsage = "usage: quintet-sim [--store PATH] [--script FILE]\n";

struct Options {
  std::string storePath;
  std::string scriptPath;
};

// An option counts only when a value follows it, so a trailing "--store" is reported as
// unexpected. When an option is repeated, the last value wins.
bool ReadOptions(int argc, char** argv, Options* out) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--store" || arg == "--script") && i + 1 < argc) {
      (arg == "--store" ? out->storePath : out->scriptPath) = argv[++i];
    } else {
      std::fprintf(stderr, "quintet-sim: unexpected argument \"%s\"\n%s", argv[i], kUsage);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quintet::sim;
  Options options;
  // Bad arguments and an unreadable script both end with 2 before a session exists, so no store is
  // opened for them.
  if (!ReadOptions(argc, argv, &options)) return 2;

  std::ifstream script;
  if (!options.scriptPath.empty()) {
    script.open(options.scriptPath);
    if (!script) {
      std::fprintf(stderr, "quintet-sim: cannot read the script \"%s\": %s\n",
                   options.scriptPath.c_str(), std::strerror(errno));
      return 2;
    }
  }
  std::istream& in = options.scriptPath.empty() ? std::cin : script;

  Session session(options.storePath);

  AnswerWriter writer;
  std::string line;
  Words words;
  // The quit flag is tested first, so no further line is read once quit has been answered.
  while (!session.QuitRequested() && std::getline(in, line)) {
    Tokenize(line, &words);
    if (words.empty()) continue;
    Json answer;
    // An exception becomes a failed answer, so the commands after it still run and get their own
    // answers.
    try {
      answer = session.Run(words);
    } catch (const std::exception& e) {
      answer = Fail(std::string("the command failed: ") + e.what());
    } catch (...) {
      answer = Fail("the command failed for an unknown reason");
    }
    writer.Write(stdout, answer);
  }
  // Reached after quit and at the end of the input alike, so both commit the store.
  session.Shutdown();
  return 0;
}
