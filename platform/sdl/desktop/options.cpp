/*
 * Turns two environment variables and the command line into an Options, or into one line that says
 * what is wrong. The environment is read first, so that --color-scheme can override it; the
 * arguments are then taken from left to right, with small lambdas that fetch an option's value and
 * check it. Parsing stops at the first mistake and leaves in `out` what was set before it.
 */
#include "platform/sdl/desktop/options.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/random.h"

namespace quintet::desktop {

// The window's default size here is written again in Options, and the seed's upper limit again in
// the message for --seed, so change them together.
const char* const kUsage =
    "usage: quintet [options]\n"
    "  --store PATH       keep the saved game in PATH (default: the user's data folder)\n"
    "  --assets DIR       read the art and sounds from DIR\n"
    "  --size WxH         window size in pixels (default 540x960)\n"
    "  --frames N         run N frames, then exit\n"
    "  --screenshot PATH  write the last frame's pixels to PATH as PNG\n"
    "  --watch NAME       print a line when the control NAME below Canvas is shown or\n"
    "                     hidden, with its place in the window (may be repeated)\n"
    "  --seed N           deal the pieces from random seed N (0 to 9223372036854775807),\n"
    "                     the same pieces every time; without it every start differs\n"
    "  --deal N           print the first N pieces that the game deals, one a line, as the\n"
    "                     delete booster deals them, then exit\n"
    "  --reduced-motion   less motion: the rotate guide stands still and the 7s do\n"
    "                     not shimmer; so does QUINTET_REDUCED_MOTION=1 in the\n"
    "                     environment\n"
    "  --color-scheme light|dark\n"
    "                     the system's look, which the game's look setting may follow\n"
    "                     (SDL 2 cannot tell it); so does QUINTET_COLOR_SCHEME in the\n"
    "                     environment; without either it is dark\n"
    "  --nickname NAME    the name that everyone's boards show for your games: 1 to 20\n"
    "                     letters, digits, spaces and - _ . '; kept until changed\n"
    "  --version          print the game's name and version, then exit\n"
    "  --help             show this text\n"
    "The game's log is the file quintet.log beside the saved game; errors also go to\n"
    "the terminal. F11 or Alt+Enter toggles full screen, Ctrl+Q quits.\n";

// --help and --version only set a flag and the loop goes on, so `--help --foo` still gives the
// line about an unknown option.
std::string ParseOptions(int argc, char** argv, Options* out) {
  // An empty value or "0" means off; any other text, even "no", turns it on.
  if (const char* env = std::getenv("QUINTET_REDUCED_MOTION"))
    out->reducedMotion = *env && std::string(env) != "0";
  // Shared by the environment and --color-scheme; a word it refuses leaves `out` as it was.
  auto scheme = [out](const std::string& v) {
    if (v != "light" && v != "dark") return false;
    out->systemLight = v == "light";
    out->schemeGiven = true;
    return true;
  };
  if (const char* env = std::getenv("QUINTET_COLOR_SCHEME"); env && *env && !scheme(env))
    return "QUINTET_COLOR_SCHEME needs light or dark, not " + std::string(env);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves `i` on to the value, so that the loop does not read it again as an option. Whatever
    // comes next is taken: `--store --help` names a file called --help.
    auto value = [&](std::string* v) {
      if (i + 1 >= argc) return false;
      *v = argv[++i];
      return true;
    };
    std::string v;
    // A whole number from 1 to `max` after the option, or a line saying what is wrong.
    auto count = [&](long max, long* n) -> std::string {
      char* end = nullptr;
      // The number is stored before it is checked, so it means something only when the answer is
      // "".
      if (!value(&v)) return a + " needs a count";
      *n = std::strtol(v.c_str(), &end, 10);
      // For "12x" strtol stops at the x, so *end is not 0. An empty argument passes that test but
      // gives 0, which the lower limit refuses.
      if (*end != 0 || *n < 1 || *n > max)
        return a + " needs a whole number from 1 to " + std::to_string(max) + ", not " + v;
      return "";
    };
    if (a == "--help" || a == "-h") {
      out->help = true;
    } else if (a == "--version") {
      out->version = true;
    } else if (a == "--nickname") {
      if (!value(&out->nickname)) return "--nickname needs a name";
    } else if (a == "--store") {
      if (!value(&out->store)) return "--store needs a file path";
    } else if (a == "--assets") {
      if (!value(&out->assets)) return "--assets needs a folder";
    } else if (a == "--screenshot") {
      if (!value(&out->screenshot)) return "--screenshot needs a file path";
    } else if (a == "--watch") {
      if (!value(&v)) return "--watch needs a control name";
      out->watch.push_back(v);
    } else if (a == "--size") {
      int w = 0, h = 0;
      char tail = 0;
      // The %c is there to catch leftovers: "540x960" fills two fields, "540x960px" three and
      // "540" one, and only two will do.
      if (!value(&v) || std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 ||
          w > 16384 || h > 16384)
        return "--size needs WIDTHxHEIGHT, each 64 to 16384, such as 540x960";
      out->width = w;
      out->height = h;
      out->sizeGiven = true;
    } else if (a == "--frames") {
      if (std::string e = count(LONG_MAX, &out->frames); !e.empty()) return e;
    } else if (a == "--seed") {
      uint64_t seed = 0;
      // Options::seed is optional, so that seed 0 is a real seed and differs from no seed at all.
      if (!value(&v) || !eng::ParseSeed(v, &seed))
        return "--seed needs a whole number from 0 to 9223372036854775807";
      out->seed = seed;
    } else if (a == "--reduced-motion") {
      out->reducedMotion = true;
    } else if (a == "--color-scheme") {
      if (!value(&v) || !scheme(v)) return "--color-scheme needs light or dark";
    } else if (a == "--deal") {
      long n = 0;
      if (std::string e = count(10000, &n); !e.empty()) return e;
      // The cast loses nothing, as count has already held `n` to 10000.
      out->deal = static_cast<int>(n);
    } else {
      return "unknown option " + a + " (try --help)";
    }
  }
  return "";
}

}  // namespace quintet::desktop
