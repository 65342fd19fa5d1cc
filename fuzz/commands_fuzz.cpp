// Feeds the driver's command reader and commands with arbitrary scripts, line by
// line, exactly as quintet-sim's main loop does. A bad line must come back as a
// failure answer; anything else that escapes a command is a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/session.h"
#include "platform/headless/words.h"

namespace {

using quintet::sim::Words;

// Frames one command may run here, so that an input stays quick; the driver's own
// limits are far larger.
constexpr double kMostFrames = 200;

// Lines left out: "crash" ends the process by design, and commands that would run
// for long only slow the search down.
bool LeftOut(const Words& w) {
  if (w[0] == "crash") return true;
  auto frameTime = [&](size_t i) {
    auto dt = w.size() > i ? quintet::sim::ReadNumber(w[i]) : 1.0 / 60;
    return dt && *dt > 0 ? *dt : 1.0;
  };
  if (w[0] == "frames" && w.size() >= 2) {
    auto n = quintet::sim::ReadInteger(w[1]);
    return n && *n > kMostFrames;
  }
  if (w[0] == "run" && w.size() >= 2) {
    auto seconds = quintet::sim::ReadNumber(w[1]);
    return seconds && *seconds / frameTime(2) > kMostFrames;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* sink = std::fopen("/dev/null", "w");
  std::string_view script(reinterpret_cast<const char*>(data), size);
  quintet::sim::Session session("");
  size_t start = 0;
  while (start <= script.size() && !session.QuitRequested()) {
    size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    Words words = quintet::sim::Tokenize(script.substr(start, end - start));
    start = end + 1;
    if (words.empty() || LeftOut(words)) continue;
    quintet::sim::Json answer;
    try {
      answer = session.Run(words);
    } catch (const quintet::sim::Failure& f) {
      answer = quintet::sim::Fail(f.what());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "a command threw past its failure answer: %s\n", e.what());
      std::abort();
    }
    quintet::sim::WriteAnswer(sink, answer);
  }
  session.Shutdown();
  return 0;
}
